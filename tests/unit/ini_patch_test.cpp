// The installer's in-memory profile writer against the system's own: the same starting bytes and the same
// writes give the same bytes, whatever the starting file holds.
#include "platform/runtime/ini_patch.h"

#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "tests/unit/support/remove_tree.h"
#include "tests/unit/support/system_profile.h"

namespace {

using namespace std::string_literals;

// Writes a byte order mark, then each character as two bytes in the chosen order. For example,
// L'S' (0x53) becomes 53 00 little-endian and 00 53 big-endian.
std::string Utf16(std::wstring_view text, bool bigEndian) {
    std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (const wchar_t c : text) {
        const char high = static_cast<char>(c >> 8);
        const char low = static_cast<char>(c & 0xFF);
        bytes += bigEndian ? high : low;
        bytes += bigEndian ? low : high;
    }
    return bytes;
}

// start holds the file's bytes before any write, and writes are applied in order, each to the
// result of the one before.
struct ProfileCase {
    const char* name;
    std::string start;
    std::vector<IniItemWrite> writes;
};

// GBK characters whose second byte is ASCII: 乗 0x81 0x5C ("\"), 刓 0x84 0x5C, 乕 0x81 0x5B ("["),
// 乚 0x81 0x5D ("]"), 丄 0x81 0x41 ("A"), 乤 0x81 0x61 ("a").
const ProfileCase kCases[] = {
    {"an empty file", "", {{"S", "k", "v"}, {"S", "k2", "v2"}, {"T", "k", "v"}}},
    {"a missing section",
     "[A]\r\na=1\r\n\r\n[B]\r\nb=2\r\n",
     {{"C", "c", "3"}, {"C", "d", "4"}, {"A", "e", "5"}}},
    {"a missing key", "[S]\r\na=1\r\n\r\n[T]\r\nb=2\r\n", {{"S", "new", "x"}, {"T", "b", "3"}, {"S", "last", ""}}},
    {"keys differing in case",
     "[S]\r\nKey=1\r\nkey=2\r\n",
     {{"S", "KEY", "3"}, {"S", "kEy", "4"}, {"S", "key ", "4"}, {"S", "k", "5"}}},
    {"sections differing in case",
     "[Sec]\r\na=1\r\n[SEC]\r\nb=2\r\n[sec]\r\n",
     {{"sec", "b", "3"}, {"SEC", "a", "4"}, {"SeC", "c", "5"}}},
    {"blanks around names and values",
     "  [ S ]  \r\n  k  =  v  \r\n\tj\t=\t\" q \"\t\r\n\x0bl\x0c=\x0c" "1\x0b\r\n",
     {{" S ", "k ", " v "}, {"S", " new ", "x "}, {" N ", "k", " \"q\" "}, {"S\t", "\tj", "\" q \""}}},
    {"a value with a blank at both ends, then another write",
     "[S]\r\n",
     {{"S", "a", " 1 "}, {"S", "b", " 2 "}, {"S", "c", "\t3\t"}, {"S", "d", "  "}}},
    {"comments",
     "; top\r\n# hash\r\n[S]\r\n; k = v\r\n;k=v\r\nk=1\r\n# end\r\n\r\n[T]\r\n;only\r\n",
     {{"S", ";k", "x"}, {"S", "new", "y"}, {"T", "t", "z"}, {"S", "# end", ""}}},
    {"a last line without a line end", "[S]\r\na=1\r\nb=2", {{"S", "b", "3"}, {"S", "c", "4"}}},
    {"a last section line without a line end", "[S]\r\na=1\r\n[T]", {{"T", "t", "1"}}},
    {"writes that change nothing keep every byte", "[S]\nk = v \n\n;x\n  [T]\n", {{"S", "k", "v"}, {"s", "K", "v"}}},
    {"a value equal but for case", "[S]\nk = v \n\n;x\n", {{"S", "k", "V"}}},
    {"line ends of every kind and blank lines",
     "\r\n\r\n \t\r\n[S]\r\r\na=1\rb=2\n\n[T]\n\r",
     {{"S", "a", "2"}, {"T", "t", "3"}}},
    {"GBK names and values with ASCII second bytes",
     "[乗]\r\n刓=1\r\n[乚x]\r\n乕=刓\\\r\n[乕]\r\n",
     {{"乗", "刓", "乗\\刓"}, {"乚x", "乕", "3"}, {"乚", "乚", "乗"}, {"乕", "[乚]", "x"}}},
    {"letters are the same only when ASCII: second bytes and wide letters",
     "[丄]\r\n乤=1\r\n[Ａ]\r\nσ=1\r\nⅠ=1\r\nЯ=1\r\n",
     {{"乤", "乤", "2"}, {"丄", "丄", "3"}, {"ａ", "σ", "4"}, {"Ａ", "Σ", "5"}, {"Ａ", "ⅰ", "6"}, {"Ａ", "я", "7"}}},
    {"only ASCII blanks are blanks",
     "[S]\r\n\xA1\xA1k\xA1\xA1=\xA1\xA1v\xA1\xA1\r\n",
     {{"S", "k", "1"}, {"S", "\xA1\xA1k\xA1\xA1", "\xA1\xA1v\xA1\xA1"}, {"\xA1\xA1S", "k", "2"}}},
    {"section lines",
     "[a]b]\r\nk=1\r\n[T] junk\r\nj=1\r\n[a] ]\r\n[\r\n[U\r\n[]\r\nz=1\r\n[ ]\r\ny=2\r\n[S]=1\r\n",
     {{"a]b", "k", "2"}, {"T", "j", "2"}, {"a]", "k", "3"}, {"U", "u", "4"}, {"", "top", "5"}, {"S", "s", "6"}}},
    {"keys without a value and keys with an empty name",
     "=0\r\n=1\r\n[S]\r\nk3\r\nk4 \t\r\n=1\r\n=2\r\n  =  \r\nk5=\r\n=3\r\n",
     {{"S", "k3", "x"}, {"S", "k5", ""}, {"S", "", "9"}, {"S", "new", ""}}},
    {"names holding \"=\" and \"[\" and values holding line ends",
     "[S]\r\n",
     {{"S", "a=b", "v"}, {"S", "a=b", "w"}, {"S", "k", "x\r\ny=1"}, {"S", "y", "2"}, {"S", "[T]", "1"}, {"T", "z", "2"}}},
    {"the keys above the first section", "k=0\r\n[S]\r\nk=1\r\n", {{"", "k", "2"}, {"  ", "j", "3"}, {"S", "k", "4"}}},
    {"bytes that are no GBK text",
     "[S]\r\nk=\x80\r\nj=\xFF\r\nm=\x81\x30\r\nn=\x81\r\nl=\xA1\x40\r\nz=a\x81",
     {{"S", "new", "1"}}},
    {"a NUL inside a line",
     "[S]\r\na\0b=1\r\n\0=2\r\n=3\r\nk=1 \0 x\r\nc \0=1\r\n\0\r\n[\0T]\r\nd=1\r\n\0[U]\r\n"s,
     {{"S", "z", "1"}, {"U", "u", "2"}}},
    {"a UTF-8 byte order mark",
     "\xEF\xBB\xBF[S]\r\nk=\xE4\xB8\xAD\xC2\xA0\r\nbad=\xFF\xC3(\xE4\xB8\r\n",
     {{"S", "z", "中"}, {"S", "k", "中"}}},
    {"a UTF-8 byte order mark alone", "\xEF\xBB\xBF", {{"S", "k", "乗"}}},
    {"a UTF-16 byte order mark", Utf16(L"[S]\r\nk=1\r\n", false), {{"S", "k", "乗"}, {"T", "t", "1"}}},
    {"a big-endian UTF-16 byte order mark", Utf16(L"[S]\r\nk=1\r\n", true), {{"S", "k", "刓"}}},
    {"a UTF-16 byte order mark before code page text", "\xFF\xFE[S]\r\nk=1\r\n", {{"S", "k", "2"}}},
    {"UTF-16 text without a byte order mark", Utf16(L"[S]\r\nk=1\r\n", false).substr(2), {{"S", "k", "2"}}},
};

TEST(IniPatch, WritesTheBytesTheSystemsProfileWriterWrites) {
    char temp[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, temp);
    // The process id keeps concurrent runs apart. A tree left behind by an earlier run is removed
    // first, so CreateDirectoryA can succeed.
    const std::string folder = std::string(temp) + "ini_patch-" + std::to_string(GetCurrentProcessId());
    RemoveTree(folder);
    ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr));
    int number = 0;
    for (const ProfileCase& profile : kCases) {
        // Each case gets its own numbered file, so the system writer never starts from an earlier
        // case's result.
        const std::string path = folder + "\\" + std::to_string(number++) + ".ini";
        const std::string expected = SystemProfileWrites(path, profile.start, profile.writes);
        std::string patched = profile.start;
        // The same writes, in the same order, go to an in-memory copy, and each write must report
        // success.
        for (const IniItemWrite& write : profile.writes) EXPECT_TRUE(PatchProfile(patched, write)) << profile.name;
        // Both sides go through the same Escaped step before the comparison, so a difference in
        // any byte fails the case under its name.
        EXPECT_EQ(Escaped(patched), Escaped(expected)) << profile.name;
    }
    // Removed at the end as well, so the per-process folder does not stay in the temporary folder.
    RemoveTree(folder);
}

}  // namespace
