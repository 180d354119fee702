#include "platform/archive/entry_paths.h"

#include <windows.h>

#include <algorithm>

#include "platform/runtime/text.h"

namespace archive {

std::string TargetPath(std::string_view folder, std::string_view name) {
    std::string below(name);
    // "/" is never part of a GBK character, so the bytes can be replaced one by one.
    std::replace(below.begin(), below.end(), '/', '\\');
    return text::JoinPath(folder, below);
}

std::wstring TemporaryName(std::wstring_view name, unsigned attempt) {
    static const unsigned seed = GetCurrentProcessId() * 2654435761u;
    constexpr wchar_t kDigits[] = L"0123456789abcdefghijklmnopqrstuvwxyz";
    constexpr std::size_t kLongest = 9;
    const std::size_t length = std::min(name.size(), kLongest);
    if (length == 0) return {};
    unsigned value = seed + attempt;
    std::wstring temporary(length, L'~');
    // One character alone takes a digit; longer names start with "~" and end in digits.
    for (std::size_t i = length; i-- > (length == 1 ? 0 : 1);) {
        temporary[i] = kDigits[value % 36];
        value /= 36;
    }
    return temporary;
}

}  // namespace archive
