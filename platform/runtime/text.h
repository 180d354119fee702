// Byte operations on GBK texts. A lead byte (0x81 to 0xFE in code page 936) starts a double-byte character
// and takes the next byte with it, so a trail byte such as 0x5C ("\") inside a character is never taken for
// ASCII. 0x80 and 0xFF stand alone.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace text {

constexpr bool IsLeadByte(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 0x81 && byte <= 0xFE;
}

// Offset of the last single-byte `c` in `s`, skipping double-byte characters; npos when none.
std::size_t FindLastChar(std::string_view s, char c);

// True when the last character of `s` (a double-byte character counting as one) is the byte `c`.
bool LastCharIs(std::string_view s, char c);

struct SplitPath {
    std::string folder;  // without the trailing "\"
    std::string file;
};

// Splits a full path at its last "\"; a path without one is all file name.
SplitPath SplitAtLastBackslash(std::string_view path);

// The pieces between the delimiters, scanned character by character. Empty pieces at the start and between
// two delimiters remain; the empty piece after a final delimiter is dropped; an empty text gives none.
std::vector<std::string> Split(std::string_view s, std::string_view delimiter);

// ASCII letters lowered; double-byte characters copied whole and unchanged.
std::string ToLower(std::string_view s);

// The last `count` bytes (bytes, not characters), or the whole text when it is shorter.
std::string Right(std::string_view s, std::size_t count);

// GBK bytes to UTF-16 for the drawing functions, which take wide texts.
std::wstring Widen(std::string_view gbk);

}  // namespace text
