#include "platform/archive/entry_checks.h"

#include <array>
#include <cctype>
#include <functional>

#include "platform/runtime/text.h"

namespace archive {

namespace {

constexpr std::uint32_t kDosDirectory = 0x10;
constexpr std::uint32_t kUnixDirectory = 0x40000000;
constexpr std::uint16_t kStored = 0;
constexpr std::uint16_t kDeflated = 8;
// Bit 0: encrypted; bit 6: strong encryption.
constexpr std::uint16_t kEncrypted = 0x41;

constexpr std::array<std::string_view, 24> kDeviceNames = {
    "CON",  "PRN",  "AUX",  "NUL",  "COM1", "COM2", "COM3", "COM4", "COM5", "COM6",   "COM7",   "COM8",
    "COM9", "LPT1", "LPT2", "LPT3", "LPT4", "LPT5", "LPT6", "LPT7", "LPT8", "LPT9", "CONIN$", "CONOUT$"};

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

// Calls `visit` with every part between separators, double-byte characters kept whole; the empty part
// after a final separator included. Stops at the first part `visit` answers false to.
bool EveryPart(std::string_view name, const std::function<bool(std::string_view)>& visit) {
    std::size_t start = 0;
    std::size_t i = 0;
    while (i < name.size()) {
        if (text::IsLeadByte(name[i])) {
            i += 2;
            continue;
        }
        if (IsSeparator(name[i])) {
            if (!visit(name.substr(start, i - start))) return false;
            start = i + 1;
        }
        ++i;
    }
    return visit(name.substr(start));
}

bool SameLetters(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// Windows takes a part for a device by what comes before its first "." with blanks at its end dropped:
// "com1.txt" and "NUL .log" name devices too. Neither "." nor " " is ever part of a GBK character.
bool IsDeviceName(std::string_view part) {
    std::string_view base = part.substr(0, part.find('.'));
    while (!base.empty() && base.back() == ' ') base.remove_suffix(1);
    for (std::string_view device : kDeviceNames)
        if (SameLetters(base, device)) return true;
    return false;
}

bool EndsInSeparator(std::string_view name) {
    bool last = false;
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (text::IsLeadByte(name[i])) {
            ++i;
            last = false;
        } else {
            last = IsSeparator(name[i]);
        }
    }
    return last;
}

}  // namespace

bool IsFolderEntry(const EntryInfo& entry) { return (entry.attributes & (kDosDirectory | kUnixDirectory)) != 0; }

bool StaysInsideTarget(std::string_view name) {
    // ":" is never part of a GBK character; refusing it also keeps out alternate data streams.
    if (name.find(':') != std::string_view::npos) return false;
    if (!name.empty() && IsSeparator(name.front())) return false;
    return EveryPart(name, [](std::string_view part) { return part != ".."; });
}

bool NamesOrdinaryFiles(std::string_view name) {
    // The file functions end a name at its first NUL byte, and would write another file than the one checked.
    if (name.find('\0') != std::string_view::npos) return false;
    // Windows drops a final "." or " " from a name, so "drovanth.exe." would overwrite "drovanth.exe".
    return EveryPart(name, [](std::string_view part) {
        if (part.empty()) return true;
        return part.back() != '.' && part.back() != ' ' && !IsDeviceName(part);
    });
}

bool MayExtract(const EntryInfo& entry) {
    if (!StaysInsideTarget(entry.name) || !NamesOrdinaryFiles(entry.name)) return false;
    if (entry.method != kStored && entry.method != kDeflated) return false;
    if (entry.flags & kEncrypted) return false;
    if (entry.method == kStored && entry.packedSize != entry.size) return false;
    return IsFolderEntry(entry) == EndsInSeparator(entry.name);
}

}  // namespace archive
