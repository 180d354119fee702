#include "platform/runtime/text.h"

#include <windows.h>

namespace text {

namespace {
constexpr UINT kGbk = 936;
}

std::size_t FindLastChar(std::string_view s, char c) {
    std::size_t found = std::string_view::npos;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (IsLeadByte(s[i])) {
            ++i;
        } else if (s[i] == c) {
            found = i;
        }
    }
    return found;
}

bool LastCharIs(std::string_view s, char c) {
    bool last = false;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (IsLeadByte(s[i])) {
            ++i;
            last = false;
        } else {
            last = s[i] == c;
        }
    }
    return last;
}

SplitPath SplitAtLastBackslash(std::string_view path) {
    const std::size_t at = FindLastChar(path, '\\');
    if (at == std::string_view::npos) return {{}, std::string(path)};
    return {std::string(path.substr(0, at)), std::string(path.substr(at + 1))};
}

std::wstring Widen(std::string_view gbk) {
    if (gbk.empty()) return {};
    const int n = MultiByteToWideChar(kGbk, 0, gbk.data(), static_cast<int>(gbk.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(kGbk, 0, gbk.data(), static_cast<int>(gbk.size()), wide.data(), n);
    return wide;
}

}  // namespace text
