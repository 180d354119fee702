/*
 * GBK-aware byte scans plus path, case and code-page helpers. The narrow scans step over each lead
 * byte together with its trail. The wide overloads need no such skipping.
 */
#include "platform/runtime/text.h"

#include <windows.h>

#include <algorithm>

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
        // A double-byte character at the end sets `last` to false, so a text ending in a lead byte
        // followed by 0x5C answers false for '\'.
        if (IsLeadByte(s[i])) {
            ++i;
            last = false;
        } else {
            last = s[i] == c;
        }
    }
    return last;
}

namespace {

template <class Char>
SplitPath<Char> SplitAt(std::basic_string_view<Char> path, std::size_t at) {
    // The separator itself goes to neither side: "a\b\c" split at 3 gives "a\b" and "c".
    if (at == std::basic_string_view<Char>::npos) return {{}, path};
    return {path.substr(0, at), path.substr(at + 1)};
}

template <class Char>
std::basic_string<Char> Joined(std::basic_string_view<Char> folder, std::basic_string_view<Char> name,
                               bool endsInSeparator) {
    std::basic_string<Char> path(folder);
    // For a folder such as "C:\" no second separator is added, giving "C:\name".
    if (!endsInSeparator) path += Char('\\');
    path += name;
    return path;
}

}  // namespace

SplitPath<char> SplitAtLastBackslash(std::string_view path) { return SplitAt(path, FindLastChar(path, '\\')); }

SplitPath<wchar_t> SplitAtLastBackslash(std::wstring_view path) { return SplitAt(path, path.rfind(L'\\')); }

std::string JoinPath(std::string_view folder, std::string_view name) {
    return Joined(folder, name, LastCharIs(folder, '\\'));
}

std::wstring JoinPath(std::wstring_view folder, std::wstring_view name) {
    return Joined(folder, name, folder.ends_with(L'\\'));
}

bool SameFileName(std::wstring_view a, std::wstring_view b) {
    return CompareStringOrdinal(a.data(), static_cast<int>(a.size()), b.data(), static_cast<int>(b.size()), TRUE) ==
           CSTR_EQUAL;
}

std::string ToLower(std::string_view s) {
    std::string lowered(s);
    for (std::size_t i = 0; i < lowered.size(); ++i) {
        if (IsLeadByte(lowered[i])) {
            ++i;
        } else if (lowered[i] >= 'A' && lowered[i] <= 'Z') {
            lowered[i] = static_cast<char>(lowered[i] - 'A' + 'a');
        }
    }
    return lowered;
}

namespace {

std::wstring WidenThrough(UINT codePage, std::string_view bytes) {
    if (bytes.empty()) return {};
    // The first call only measures the length; a failed conversion measures 0 and yields an empty
    // text.
    const int n = MultiByteToWideChar(codePage, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(codePage, 0, bytes.data(), static_cast<int>(bytes.size()), wide.data(), n);
    return wide;
}

}  // namespace

std::wstring Widen(std::string_view gbk) { return WidenThrough(kGbk, gbk); }

// Cut at the first NUL: "a.txt\0junk" widens to L"a.txt".
std::wstring WidenPath(std::string_view ansi) { return WidenThrough(CP_ACP, ansi.substr(0, ansi.find('\0'))); }

std::optional<std::wstring> FromCodePage936(std::string_view gbk) {
    if (!IsCompleteGbk(gbk)) return std::nullopt;
    // Handled here because the system conversion fails on a length of 0.
    if (gbk.empty()) return std::wstring();
    const int length = static_cast<int>(gbk.size());
    const int n = MultiByteToWideChar(kGbk, MB_ERR_INVALID_CHARS, gbk.data(), length, nullptr, 0);
    if (n <= 0) return std::nullopt;
    std::wstring wide(static_cast<std::size_t>(n), L'\0');
    // Both calls refuse invalid bytes, and a count that differs between the measuring call and the
    // writing call is also treated as failure.
    if (MultiByteToWideChar(kGbk, MB_ERR_INVALID_CHARS, gbk.data(), length, wide.data(), n) != n) return std::nullopt;
    return wide;
}

std::wstring UpperAsFileNames(std::wstring_view name) {
    std::wstring upper(name);
    if (upper.empty()) return upper;
    // The invariant upper case is the one ordinal comparisons that ignore case use.
    const int length = static_cast<int>(upper.size());
    (void)LCMapStringEx(LOCALE_NAME_INVARIANT, LCMAP_UPPERCASE, name.data(), length, upper.data(), length, nullptr,
                        nullptr, 0);
    return upper;
}

}  // namespace text
