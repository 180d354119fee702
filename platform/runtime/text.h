// Byte operations on GBK texts. A lead byte (0x81 to 0xFE in code page 936) starts a double-byte character
// and takes the next byte with it, so a trail byte such as 0x5C ("\") inside a character is never taken for
// ASCII. 0x80 and 0xFF stand alone.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace text {

constexpr bool IsLeadByte(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 0x81 && byte <= 0xFE;
}

// A byte that can follow a lead byte in code page 936.
constexpr bool IsTrailByte(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return (byte >= 0x40 && byte <= 0x7E) || (byte >= 0x80 && byte <= 0xFE);
}

// False for a text with a lead byte at its end or a lead byte followed by a byte that cannot trail it: the
// system's conversion drops or replaces such bytes, so what a check of the bytes saw is not what the file
// functions would receive.
constexpr bool IsCompleteGbk(std::string_view s) {
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (!IsLeadByte(s[i])) continue;
        if (i + 1 >= s.size() || !IsTrailByte(s[i + 1])) return false;
        ++i;
    }
    return true;
}

// The walk over a path's parts: calls `visit` with every part between separators ("\" and "/"), the empty
// parts at the start, between two separators and after a final separator included, each a view into `path`.
// A GBK path is split only outside double-byte characters, and one that is not a complete code page 936
// text is not walked at all. False when the text was not walked or `visit` answered false to a part (the
// walk stops there); true when every part was visited.
template <class Char, class Visit>
bool EveryPart(std::basic_string_view<Char> path, Visit&& visit) {
    if constexpr (std::is_same_v<Char, char>) {
        if (!IsCompleteGbk(path)) return false;
    }
    std::size_t start = 0;
    for (std::size_t i = 0; i < path.size(); ++i) {
        if constexpr (std::is_same_v<Char, char>) {
            if (IsLeadByte(path[i])) {
                ++i;
                continue;
            }
        }
        if (path[i] == Char('\\') || path[i] == Char('/')) {
            if (!visit(path.substr(start, i - start))) return false;
            start = i + 1;
        }
    }
    return visit(path.substr(start));
}

// Offset of the last single-byte `c` in `s`, skipping double-byte characters; npos when none.
std::size_t FindLastChar(std::string_view s, char c);

// True when the last character of `s` (a double-byte character counting as one) is the byte `c`.
bool LastCharIs(std::string_view s, char c);

template <class Char>
struct SplitPath {
    std::basic_string_view<Char> folder;  // without the "\" that ends it
    std::basic_string_view<Char> file;
};

// Splits a path at its last "\" (in a GBK path, outside double-byte characters), into views of `path`; a path
// without one is all file name.
SplitPath<char> SplitAtLastBackslash(std::string_view path);
SplitPath<wchar_t> SplitAtLastBackslash(std::wstring_view path);

// A name below a folder that the system gave: the folder, then "\" unless its last character is one, then the
// name. (The product's own paths are joined to the folder as it was typed, without this: install/product.h.)
std::string JoinPath(std::string_view folder, std::string_view name);
std::wstring JoinPath(std::wstring_view folder, std::wstring_view name);

// Whether two names name the same file: equal as Windows compares file names, ordinal and ignoring case.
bool SameFileName(std::wstring_view a, std::wstring_view b);

// ASCII letters lowered; double-byte characters copied whole and unchanged.
std::string ToLower(std::string_view s);

// GBK bytes to UTF-16 for the drawing functions, which take wide texts.
std::wstring Widen(std::string_view gbk);

// A path as the ANSI file functions read it: through the system's ANSI code page, up to its first NUL.
std::wstring WidenPath(std::string_view ansi);

// A name from outside (an archive's entry) in the wide characters that the file functions receive: the
// system's own conversion from code page 936, refusing what it cannot map. None for a text that is not a
// complete code page 936 text or holds a byte the code page does not map (Wine refuses the single byte 0xFF).
// Natively (the fuzzer's build) the conversion is iconv's "CP936", which also refuses the user-defined areas
// (0xAAA1-0xAFFE, 0xF8A1-0xFEFE, 0xA140-0xA7A0) that Windows maps to private-use characters.
std::optional<std::wstring> FromCodePage936(std::string_view gbk);

// The text upper-cased as Windows compares file names (ordinal, ignoring case): two names that give the same
// text here name the same file.
std::wstring UpperAsFileNames(std::wstring_view name);

}  // namespace text
