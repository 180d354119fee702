#include "fuzz/name_properties.h"

#include <optional>
#include <vector>

#include "fuzz/native_text.h"
#include "fuzz/require.h"
#include "fuzz/upper_case_table.h"

namespace fuzz {

namespace {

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

// The name as Windows compares names: upper case by the installer's own case table, empty parts dropped.
std::wstring Compared(const std::wstring& name) {
    std::wstring compared;
    for (const std::wstring& part : Parts(name)) {
        if (part.empty()) continue;
        if (!compared.empty()) compared += L'\\';
        for (wchar_t c : part)
            compared += static_cast<wchar_t>(UpperByRuns(kUpperCaseRuns, static_cast<std::uint32_t>(c)));
    }
    return compared;
}

}  // namespace

void CheckName(const archive::CheckedEntry& entry, std::set<std::wstring>& seen) {
    const std::string& raw = entry.info.name;
    // iconv alone, not the walk's own conversion with its checks in front.
    const std::optional<std::wstring> name = native::FromCp936(raw);
    Require(name.has_value(), "the name converts from code page 936", raw);
    std::wstring separated = *name;
    for (wchar_t& c : separated)
        if (c == L'/') c = L'\\';
    Require(separated == entry.name, "files are made from the name as converted", raw);
    Require(name->find(L'\0') == std::wstring::npos, "no NUL in the name", raw);
    Require(name->find(L':') == std::wstring::npos, "no drive or stream", raw);
    Require(name->empty() || (name->front() != L'/' && name->front() != L'\\'), "no leading separator", raw);
    for (const std::wstring& part : Parts(*name)) {
        Require(part != L"..", "no parent part", raw);
        if (part.empty()) continue;
        Require(part.back() != L'.' && part.back() != L' ', "no part ending in a dot or a blank", raw);
        Require(!IsDevice(part), "no device name", raw);
    }
    Require(seen.insert(Compared(*name)).second, "no two names that Windows takes for the same", raw);
}

}  // namespace fuzz
