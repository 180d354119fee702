// Special folders and shortcuts, read back through the shell's own link object.
#include <windows.h>
#include <objidl.h>
#include <shlobj.h>

#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/runtime/owned.h"
#include "platform/shell/shortcut.h"
#include "platform/shell/special_folder.h"

namespace {

// What the shell's link object reads back from a .lnk file; loaded stays false, with every string
// empty, when the object cannot be made or the file cannot be loaded.
struct Link {
    bool loaded = false;
    std::string target, description, arguments, workingFolder;
};

Link ReadLink(const std::string& path) {
    Link link;
    ComPtr<IShellLinkA> shellLink;
    ComPtr<IPersistFile> file;
    // The file is loaded through the link object's IPersistFile; failing to create the object or
    // to get that interface returns the unloaded Link.
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA, shellLink.put_void())) ||
        FAILED(shellLink->QueryInterface(IID_IPersistFile, file.put_void())))
        return link;
    wchar_t wide[MAX_PATH];
    // IPersistFile::Load takes a wide path, so the narrow path is converted from the ANSI code
    // page, as the tests' paths are passed in.
    MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, wide, MAX_PATH);
    if (FAILED(file->Load(wide, STGM_READ))) return link;
    char text[1024];
    // SLGP_RAWPATH gives the path as stored, unexpanded, so it can be compared with target_ as
    // written.
    shellLink->GetPath(text, sizeof text, nullptr, SLGP_RAWPATH);
    link.target = text;
    shellLink->GetDescription(text, sizeof text);
    link.description = text;
    shellLink->GetArguments(text, sizeof text);
    link.arguments = text;
    shellLink->GetWorkingDirectory(text, sizeof text);
    link.workingFolder = text;
    link.loaded = true;
    return link;
}

// The show command as the link file stores it (a 32-bit field at offset 0x3C of its header); the link object
// reads back any value but three as SW_SHOWNORMAL.
int StoredShowCommand(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    in.seekg(0x3C);
    unsigned char field[4] = {};
    // A file shorter than the header leaves the zeroed bytes in place, and the result is then 0.
    in.read(reinterpret_cast<char*>(field), 4);
    // Little-endian: the bytes 05 00 00 00 give 5, the value of SW_SHOW.
    return field[0] | field[1] << 8 | field[2] << 16 | field[3] << 24;
}

bool Exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

class ShellOperations : public testing::Test {
protected:
    void SetUp() override {
        char temp[MAX_PATH];
        GetTempPathA(MAX_PATH, temp);
        // The process id keeps runs that overlap from sharing a folder.
        folder_ = std::string(temp) + "shell_ops." + std::to_string(GetCurrentProcessId());
        CreateDirectoryA(folder_.c_str(), nullptr);
        // The program's target: a real file, so the shell has nothing to resolve.
        target_ = folder_ + "\\drovanth.exe";
        CloseHandle(CreateFileA(target_.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    }
    void TearDown() override {
        // Every name any test may make is deleted; a name never made just fails to delete, and the
        // folder goes only once it is empty.
        for (const char* name : {"\\喜鹊敲钟.lnk", "\\青橡喜鹊敲钟.lnk", "\\app.v2", "\\drovanth.exe"})
            DeleteFileA((folder_ + name).c_str());
        RemoveDirectoryA(folder_.c_str());
    }

    ComApartment com_;
    std::string folder_;
    std::string target_;
};

TEST_F(ShellOperations, WritesTargetShowCommandAndDescriptionOnly) {
    // The folder holds a "." and the link's own name none: ".lnk" is appended.
    EXPECT_TRUE(CreateShortcut(folder_ + "\\青橡喜鹊敲钟", target_, "青橡喜鹊敲钟"));
    const Link link = ReadLink(folder_ + "\\青橡喜鹊敲钟.lnk");
    ASSERT_TRUE(link.loaded);
    EXPECT_EQ(link.target, target_);
    EXPECT_EQ(link.description, "青橡喜鹊敲钟");
    // Read from the file's bytes, because the link object would report SW_SHOW as SW_SHOWNORMAL.
    EXPECT_EQ(StoredShowCommand(folder_ + "\\青橡喜鹊敲钟.lnk"), SW_SHOW);
    // Arguments and working folder stay empty, since only target, show command and description are
    // written.
    EXPECT_EQ(link.arguments, "");
    EXPECT_EQ(link.workingFolder, "");
}

TEST_F(ShellOperations, AppendsLnkOnlyWhenTheFileNameHasNoDot) {
    // The doubled backslash still yields the link at the single-backslash path, and the name's dot
    // means no second ".lnk" is added.
    EXPECT_TRUE(CreateShortcut(folder_ + "\\\\喜鹊敲钟.lnk", target_, "desktop"));
    EXPECT_TRUE(Exists(folder_ + "\\喜鹊敲钟.lnk"));
    EXPECT_FALSE(Exists(folder_ + "\\喜鹊敲钟.lnk.lnk"));
    // This name has a dot, so it is written as given, without ".lnk", and still loads as a link.
    EXPECT_TRUE(CreateShortcut(folder_ + "\\app.v2", target_, "dotted"));
    EXPECT_TRUE(ReadLink(folder_ + "\\app.v2").loaded);

    // Written again over the first: replaced, not duplicated.
    EXPECT_TRUE(CreateShortcut(folder_ + "\\\\喜鹊敲钟.lnk", target_, "again"));
    EXPECT_EQ(ReadLink(folder_ + "\\喜鹊敲钟.lnk").description, "again");

    // A missing parent folder makes creation fail rather than make the folder.
    EXPECT_FALSE(CreateShortcut(folder_ + "\\missing\\link", target_, "no folder"));
    // A file name of MAX_PATH characters puts the whole path over the limit, so creation fails.
    EXPECT_FALSE(CreateShortcut(folder_ + "\\" + std::string(MAX_PATH, 'x'), target_, "too long"));
}

TEST(SpecialFolders, EndInABackslash) {
    for (SpecialFolder folder : {SpecialFolder::Desktop, SpecialFolder::Programs}) {
        const std::string path = SpecialFolderPath(folder);
        ASSERT_FALSE(path.empty());
        EXPECT_EQ(path.back(), '\\');
        EXPECT_NE(path.substr(path.size() - 2), "\\\\");
    }
}

}  // namespace
