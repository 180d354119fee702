#include "platform/runtime/text.h"

#include <gtest/gtest.h>

namespace {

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
};

TEST(Text, SplitsAtTheLastBackslashThatIsNotATrailByte) {
    for (const SplitCase& c : kSplitCases) {
        const text::SplitPath split = text::SplitAtLastBackslash(c.path);
        EXPECT_EQ(split.folder, c.folder) << c.path;
        EXPECT_EQ(split.file, c.file) << c.path;
    }
}

TEST(Text, LastCharacterCountsADoubleByteCharacterAsOne) {
    EXPECT_TRUE(text::LastCharIs("D:\\games\\", '\\'));
    EXPECT_FALSE(text::LastCharIs("D:\\\xD5\x5C", '\\'));
    EXPECT_TRUE(text::LastCharIs("D:\\\xD5\x5C\\", '\\'));
    EXPECT_FALSE(text::LastCharIs("", '\\'));
}

}  // namespace
