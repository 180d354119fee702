#include "install/ensure_folder_exists.h"

#include <windows.h>

#include <string>

#include <gtest/gtest.h>

namespace {

struct PathCase {
    const char* folder;
    const char* path;
};

// "\xD5\x5C" is one GBK character whose trail byte is the backslash: taken for a trailing "\".
constexpr PathCase kPathCases[] = {
    {"D:\\Program Files\\drovanth", "D:\\Program Files\\drovanth\\"},
    {"D:\\games\\", "D:\\games\\"},
    {"D:\\", "D:\\"},
    {"D:", "D:\\"},
    {"", "\\"},
    {"D:\\games\\\xD5\x5C", "D:\\games\\\xD5\x5C"},
    {"D:\\games\\\xD5\x5C\\", "D:\\games\\\xD5\x5C\\"},
    {"D:\\games\\\xD5\xC6", "D:\\games\\\xD5\xC6\\"},
};

TEST(FolderCreation, AppendsABackslashUnlessTheLastByteIsOne) {
    for (const PathCase& c : kPathCases) EXPECT_EQ(FolderCreationPath(c.folder), c.path) << c.folder;
}

bool IsFolder(const std::string& path) {
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::string TestRoot() {
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    return std::string(temp) + "folder_creation_" + std::to_string(GetCurrentProcessId());
}

TEST(FolderCreation, CreatesEveryMissingLevel) {
    const std::string root = TestRoot();
    const std::string deep = root + "\\one\\two words\\三";
    EXPECT_NE(EnsureFolderExists(deep), 0);
    EXPECT_TRUE(IsFolder(deep));
    // Again, and with a trailing "\": nothing to create, still a success.
    EXPECT_NE(EnsureFolderExists(deep + "\\"), 0);
    // A last character whose trail byte is "\" is created under its own name.
    const std::string trail = root + "\\\xD5\x5C";
    EXPECT_NE(EnsureFolderExists(trail), 0);
    EXPECT_TRUE(IsFolder(trail));

    // A file in the way of a level fails.
    const std::string blocked = root + "\\file";
    CloseHandle(CreateFileA(blocked.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    EXPECT_EQ(EnsureFolderExists(blocked + "\\below"), 0);

    DeleteFileA(blocked.c_str());
    for (const std::string& folder : {deep, root + "\\one\\two words", root + "\\one", trail, root})
        RemoveDirectoryA(folder.c_str());
}

}  // namespace
