#include "platform/runtime/text.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

TEST(Text, LeadBytesAreThoseOfCodePage936) {
    for (int byte = 0; byte < 256; ++byte)
        EXPECT_EQ(text::IsLeadByte(static_cast<char>(byte)), IsDBCSLeadByteEx(936, static_cast<BYTE>(byte)) != 0)
            << byte;
}

struct SplitCase {
    const char* path;
    const char* folder;
    const char* file;
};

// "\xD5\x5C" is one GBK character whose trail byte is the backslash.
constexpr SplitCase kSplitCases[] = {
    {"C:\\Users\\me\\Downloads\\installer.exe", "C:\\Users\\me\\Downloads", "installer.exe"},
    {"C:\\\xD5\x5C\\installer.exe", "C:\\\xD5\x5C", "installer.exe"},
    {"C:\\dir\\\xD5\x5Cinstaller.exe", "C:\\dir", "\xD5\x5Cinstaller.exe"},
    {"C:\\\xD5\x5C", "C:", "\xD5\x5C"},
    {"installer.exe", "", "installer.exe"},
    {"C:\\installer.exe", "C:", "installer.exe"},
    // 0x80 and 0xFF are single bytes in code page 936: the backslash after them is a separator.
    {"C:\\\x80\\installer.exe", "C:\\\x80", "installer.exe"},
    {"C:\\\xFF\\installer.exe", "C:\\\xFF", "installer.exe"},
};

TEST(Text, SplitsAtTheLastBackslashThatIsNotATrailByte) {
    for (const SplitCase& c : kSplitCases) {
        const text::SplitPath<char> split = text::SplitAtLastBackslash(c.path);
        EXPECT_EQ(split.folder, c.folder) << c.path;
        EXPECT_EQ(split.file, c.file) << c.path;
    }
}

TEST(Text, LastCharacterCountsADoubleByteCharacterAsOne) {
    EXPECT_TRUE(text::LastCharIs("D:\\games\\", '\\'));
    EXPECT_FALSE(text::LastCharIs("D:\\\xD5\x5C", '\\'));
    EXPECT_TRUE(text::LastCharIs("D:\\\xD5\x5C\\", '\\'));
    EXPECT_TRUE(text::LastCharIs("D:\\\x80\\", '\\'));
    EXPECT_TRUE(text::LastCharIs("D:\\\xFF\\", '\\'));
    EXPECT_FALSE(text::LastCharIs("", '\\'));
}

struct JoinCase {
    const char* folder;
    const char* name;
    const char* path;
};

// A folder the system gave may end in "\" (a drive's root) or not; its last character decides, not its last byte.
constexpr JoinCase kJoinCases[] = {
    {"D:\\games", "drovanth.exe", "D:\\games\\drovanth.exe"},
    {"D:\\", "drovanth.exe", "D:\\drovanth.exe"},
    {"D:\\\xD5\x5C", "drovanth.exe", "D:\\\xD5\x5C\\drovanth.exe"},
    {"D:\\\xD5\x5C\\", "drovanth.exe", "D:\\\xD5\x5C\\drovanth.exe"},
    {"D:\\games", "", "D:\\games\\"},
    {"", "drovanth.exe", "\\drovanth.exe"},
};

TEST(Text, JoinsANameBelowAFolderWithOneBackslash) {
    for (const JoinCase& c : kJoinCases) {
        EXPECT_EQ(text::JoinPath(c.folder, c.name), c.path) << c.folder;
        EXPECT_EQ(text::JoinPath(text::Widen(c.folder), text::Widen(c.name)), text::Widen(c.path)) << c.folder;
    }
}

TEST(Text, SplitsAWidePathAtItsLastBackslash) {
    const text::SplitPath<wchar_t> split = text::SplitAtLastBackslash(L"kelvra\\images\\logo.png");
    EXPECT_EQ(split.folder, L"kelvra\\images");
    EXPECT_EQ(split.file, L"logo.png");
    EXPECT_EQ(text::SplitAtLastBackslash(L"logo.png").folder, L"");
}

TEST(Text, FileNamesAreTheSameIgnoringCaseAndNothingElse) {
    EXPECT_TRUE(text::SameFileName(L"Drovanth.EXE", L"drovanth.exe"));
    EXPECT_TRUE(text::SameFileName(L"\u00C4RGER", L"\u00E4rger"));
    EXPECT_FALSE(text::SameFileName(L"drovanth.exe", L"drovanth.exe "));
    EXPECT_FALSE(text::SameFileName(L"kelvra", L"kelvra\\"));
}

struct ByteCase {
    std::string text;
    std::string lowered;
};

// "\xD5\x5C" has the backslash as its trail byte, "\x81\x41" and "\xC4\x5A" the letters A and Z.
const ByteCase kByteCases[] = {
    {"D:\\Program Files\\drovanth", "d:\\program files\\drovanth"},
    {"", ""},
    {"d", "d"},
    {"D:", "d:"},
    {":x", ":x"},
    {"a::B:", "a::b:"},
    {"::", "::"},
    {"C:\\\xD5\x5C", "c:\\\xD5\x5C"},
    {"\x81\x41:B", "\x81\x41:b"},
    {"Q\xC4\x5AX", "q\xC4\x5Ax"},
    {"\xC4\x5A", "\xC4\x5A"},
    // A lead byte takes the next byte whatever it is, and a lead byte at the very end stands alone.
    {"\xD5:A:\xD5", "\xD5:a:\xD5"},
    // 0x80 and 0xFF stand alone: the byte after them is a character of its own.
    {"\x80:A", "\x80:a"},
    {"\xFF" "A:\xFF", "\xFF" "a:\xFF"},
};

TEST(Text, LowerTakesDoubleByteCharactersWhole) {
    for (const ByteCase& c : kByteCases) EXPECT_EQ(text::ToLower(c.text), c.lowered) << c.text;
}

struct PartsCase {
    std::string path;
    std::optional<std::vector<std::string>> parts;  // none when the path is not walked
};

// "\x81\x40" and "\xD5\x5C" are characters whose trail bytes are "@" and "\"; 0x81 at the end or before 0x7F
// is not a character.
const PartsCase kPartsCases[] = {
    {"kelvra/images/logo.png", {{"kelvra", "images", "logo.png"}}},
    {"a\\b/c", {{"a", "b", "c"}}},
    {"kelvra/", {{"kelvra", ""}}},
    {"//x", {{"", "", "x"}}},
    {"", {{""}}},
    {"\xD5\x5C/\x81\x40", {{"\xD5\x5C", "\x81\x40"}}},
    {"\x80\\\xFF", {{"\x80", "\xFF"}}},
    {"keep.txt.\x81", std::nullopt},
    {"NUL\x81", std::nullopt},
    {"a/\x81\x7F/b", std::nullopt},
    {"\x81", std::nullopt},
};

TEST(Text, PathPartsSplitOutsideCharactersAndOnlyInCompleteText) {
    for (const PartsCase& c : kPartsCases) {
        std::vector<std::string> parts;
        const bool walked = text::EveryPart(std::string_view(c.path), [&](std::string_view part) {
            parts.emplace_back(part);
            return true;
        });
        EXPECT_EQ(walked, c.parts.has_value()) << c.path;
        if (c.parts) {
            EXPECT_EQ(parts, *c.parts) << c.path;
        } else {
            EXPECT_TRUE(parts.empty()) << c.path;
        }
    }
    std::vector<std::wstring> wide;
    EXPECT_FALSE(text::EveryPart(std::wstring_view(L"a\\b/c"), [&](std::wstring_view part) {
        wide.emplace_back(part);
        return part != L"b";
    }));
    EXPECT_EQ(wide, (std::vector<std::wstring>{L"a", L"b"}));
}

TEST(Text, NamesConvertFromCodePage936OnlyWhenComplete) {
    EXPECT_EQ(text::FromCodePage936("kelvra/\xC6\xBB\xB9\xFB.png"), L"kelvra/\x82F9\x679C.png");
    EXPECT_EQ(text::FromCodePage936("\xD5\x5C"), std::wstring(1, L'\x8AA0'));
    EXPECT_EQ(text::FromCodePage936(""), L"");
    EXPECT_EQ(text::FromCodePage936(std::string("a\0b", 3)), std::wstring(L"a\0b", 3));
    // Every byte after a lead byte that cannot trail it fails the conversion; every one that can is taken
    // with the lead byte as one character by the system's own conversion.
    for (int lead = 0x81; lead <= 0xFE; ++lead) {
        for (int trail = 0; trail < 256; ++trail) {
            const char pair[] = {static_cast<char>(lead), static_cast<char>(trail)};
            if (!text::IsTrailByte(pair[1])) {
                EXPECT_FALSE(text::FromCodePage936(std::string_view(pair, 2))) << lead << " " << trail;
                continue;
            }
            wchar_t wide[2] = {};
            EXPECT_EQ(MultiByteToWideChar(936, 0, pair, 2, wide, 2), 1) << lead << " " << trail;
        }
        EXPECT_FALSE(text::FromCodePage936(std::string("x") + static_cast<char>(lead))) << lead;
    }
}

TEST(Text, FileNamesCompareIgnoringCaseBeyondAscii) {
    EXPECT_EQ(text::UpperAsFileNames(L"Kelvra\\config.ini"), L"KELVRA\\CONFIG.INI");
    // Fullwidth "a" and Greek alpha have upper cases of their own; CJK characters have none.
    EXPECT_EQ(text::UpperAsFileNames(L"\xFF41\x03B1\x82F9"), L"\xFF21\x0391\x82F9");
}

}  // namespace
