#include "platform/archive/entry_checks.h"

#include <algorithm>
#include <array>

#include "platform/runtime/text.h"

namespace archive {

namespace {

constexpr std::uint32_t kDosDirectory = 0x10;
constexpr std::uint32_t kUnixDirectory = 0x40000000;
// Bit 0: encrypted; bit 6: strong encryption.
constexpr std::uint16_t kEncrypted = 0x41;

constexpr std::array<std::wstring_view, 24> kDeviceNames = {
    L"CON",  L"PRN",  L"AUX",  L"NUL",  L"COM1", L"COM2", L"COM3", L"COM4", L"COM5", L"COM6",   L"COM7",   L"COM8",
    L"COM9", L"LPT1", L"LPT2", L"LPT3", L"LPT4", L"LPT5", L"LPT6", L"LPT7", L"LPT8", L"LPT9", L"CONIN$", L"CONOUT$"};

bool IsSeparator(wchar_t c) { return c == L'/' || c == L'\\'; }

wchar_t UpperAscii(wchar_t c) { return c >= L'a' && c <= L'z' ? static_cast<wchar_t>(c - L'a' + L'A') : c; }

bool SameLetters(std::wstring_view a, std::wstring_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](wchar_t x, wchar_t y) { return UpperAscii(x) == UpperAscii(y); });
}

// Windows takes a part for a device by what comes before its first "." with blanks at its end dropped:
// "com1.txt" and "NUL .log" name devices too.
bool IsDeviceName(std::wstring_view part) {
    std::wstring_view base = part.substr(0, part.find(L'.'));
    while (!base.empty() && base.back() == L' ') base.remove_suffix(1);
    return std::any_of(kDeviceNames.begin(), kDeviceNames.end(),
                       [&](std::wstring_view device) { return SameLetters(base, device); });
}

}  // namespace

bool IsFolderEntry(const EntryInfo& entry) { return (entry.attributes & (kDosDirectory | kUnixDirectory)) != 0; }

bool StaysInsideTarget(std::wstring_view name) {
    // Refusing every ":" also keeps out alternate data streams.
    if (name.find(L':') != std::wstring_view::npos) return false;
    if (!name.empty() && IsSeparator(name.front())) return false;
    return text::EveryPart(name, [](std::wstring_view part) { return part != L".."; });
}

bool NamesOrdinaryFiles(std::wstring_view name) {
    // The file functions end a name at its first NUL, and would write another file than the one checked.
    if (name.find(L'\0') != std::wstring_view::npos) return false;
    // Windows drops a final "." or " " from a name, so "drovanth.exe." would overwrite "drovanth.exe".
    return text::EveryPart(name, [](std::wstring_view part) {
        if (part.empty()) return true;
        return part.back() != L'.' && part.back() != L' ' && !IsDeviceName(part);
    });
}

std::optional<CheckedEntry> CheckEntry(const EntryInfo& entry) {
    std::optional<std::wstring> name = text::FromCodePage936(entry.name);
    if (!name || !StaysInsideTarget(*name) || !NamesOrdinaryFiles(*name)) return std::nullopt;
    if (entry.method != kStored && entry.method != kDeflated) return std::nullopt;
    if (entry.flags & kEncrypted) return std::nullopt;
    if (entry.method == kStored && entry.packedSize != entry.size) return std::nullopt;
    const bool folder = IsFolderEntry(entry);
    if (folder != (!name->empty() && IsSeparator(name->back()))) return std::nullopt;
    std::replace(name->begin(), name->end(), L'/', L'\\');
    return CheckedEntry{entry, std::move(*name), folder, {}};
}

}  // namespace archive
