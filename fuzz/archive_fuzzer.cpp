// Any bytes as an archive, taken through the extraction's own walk over the entries, against memory instead
// of the disk: every check of the entries and their layout, their timestamps, and the data of each file entry
// that passes read to the end. What the walk accepts is held against properties checked here on their own,
// natively: a violation aborts, so that the run fails and leaves its input as a crash does.
#include <locale.h>
#include <wctype.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/native_text.h"
#include "platform/archive/byte_source.h"
#include "platform/archive/entry_data.h"
#include "platform/archive/entry_walk.h"
#include "platform/archive/extended_timestamp.h"

namespace {

// Enough output to cross the copy buffer many times; a small input can inflate to far more.
constexpr std::uint64_t kDataLimit = 1 << 22;

void Require(bool holds, const char* property, std::string_view name) {
    if (holds) return;
    std::fprintf(stderr, "accepted entry breaks a property: %s (name of %zu bytes)\n", property, name.size());
    std::abort();
}

std::vector<std::wstring> Parts(const std::wstring& name) {
    std::vector<std::wstring> parts(1);
    for (wchar_t c : name) {
        if (c == L'/' || c == L'\\') {
            parts.emplace_back();
        } else {
            parts.back() += c;
        }
    }
    return parts;
}

// Windows opens a device for a part whose text before the first "." (blanks at its end dropped) is CON,
// PRN, AUX, NUL, CONIN$, CONOUT$, or COM or LPT and a digit 1 to 9, in any case.
bool IsDevice(const std::wstring& part) {
    std::wstring base = part.substr(0, part.find(L'.'));
    while (!base.empty() && base.back() == L' ') base.pop_back();
    std::string ascii;
    for (wchar_t c : base) {
        if (c > 0x7F) return false;
        ascii += static_cast<char>(c >= L'a' && c <= L'z' ? c - L'a' + L'A' : c);
    }
    if (ascii == "CON" || ascii == "PRN" || ascii == "AUX" || ascii == "NUL" || ascii == "CONIN$" ||
        ascii == "CONOUT$")
        return true;
    return ascii.size() == 4 && (ascii.starts_with("COM") || ascii.starts_with("LPT")) && ascii[3] >= '1' &&
           ascii[3] <= '9';
}

// The name as Windows compares names: upper case by Unicode's simple mapping, empty parts dropped.
std::wstring Compared(const std::wstring& name) {
    std::wstring compared;
    for (const std::wstring& part : Parts(name)) {
        if (part.empty()) continue;
        if (!compared.empty()) compared += L'\\';
        for (wchar_t c : part) compared += static_cast<wchar_t>(towupper(static_cast<wint_t>(c)));
    }
    return compared;
}

void CheckAccepted(const archive::CheckedEntry& entry, std::set<std::wstring>& seen) {
    const std::string& raw = entry.info.name;
    // iconv alone, not the walk's own conversion with its checks in front.
    const std::optional<std::wstring> name = native::FromCp936(raw);
    Require(name.has_value(), "the name converts from code page 936", raw);
    std::wstring separated = *name;
    for (wchar_t& c : separated)
        if (c == L'/') c = L'\\';
    Require(separated == entry.name,
            "files are made from the name as converted", raw);
    Require(name->find(L'\0') == std::wstring::npos, "no NUL in the name", raw);
    Require(name->find(L':') == std::wstring::npos, "no drive or stream", raw);
    Require(name->empty() || (name->front() != L'/' && name->front() != L'\\'), "no leading separator", raw);
    const std::vector<std::wstring> parts = Parts(*name);
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const std::wstring& part = parts[i];
        Require(part != L"..", "no parent part", raw);
        if (part.empty()) continue;
        Require(part.back() != L'.' && part.back() != L' ', "no part ending in a dot or a blank", raw);
        Require(!IsDevice(part), "no device name", raw);
    }
    Require(seen.insert(Compared(*name)).second, "no two names that Windows takes for the same", raw);
}

void ReadData(archive::ByteSource& source, const archive::CheckedEntry& entry) {
    archive::EntryData data(source, entry.info, entry.layout);
    std::vector<char> buffer(16384);
    std::uint64_t total = 0;
    int n;
    while (total < kDataLimit && (n = data.Read(buffer)) > 0) total += static_cast<std::uint64_t>(n);
    (void)data.Complete();
}

}  // namespace

// Upper case by Unicode's tables, for the walk's comparison of names and for the check of it here.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (setlocale(LC_CTYPE, "C.UTF-8") == nullptr) std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    archive::MemorySource source(std::string_view(reinterpret_cast<const char*>(data), size));
    archive::EntryWalk walk(source);
    if (!walk.Open()) return 0;
    Require(walk.Count() > 0, "an archive of no entries is refused", {});
    std::set<std::wstring> seen;
    for (std::uint64_t i = 0; i < walk.Count(); ++i) {
        const std::optional<archive::CheckedEntry> entry = walk.Next();
        if (!entry) return 0;
        CheckAccepted(*entry, seen);
        (void)archive::ExtendedTimestamp(entry->info.centralExtra);
        (void)archive::ExtendedTimestamp(entry->layout.localExtra);
        if (!entry->folder) ReadData(source, *entry);
    }
    return 0;
}
