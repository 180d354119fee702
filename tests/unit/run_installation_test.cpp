// The installation run without a window: a view of the test's own follows it in a temporary folder.
#include "install/run_installation.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "install/product.h"
#include "platform/archive/extract.h"
#include "platform/runtime/held_program.h"
#include "platform/runtime/owned.h"
#include "platform/runtime/resource_bytes.h"
#include "platform/runtime/text.h"
#include "platform/shell/special_folder.h"
#include "resources/resource_ids.h"
#include "tests/unit/support/remove_tree.h"
#include "tests/unit/support/zip_fixtures.h"

namespace {

using ziptest::Exists;
using ziptest::ScratchFolder;

// What the view is shown, one entry per call, in order.
const std::string kStarting = "status 正在开始安装程序......";
const std::string kWritten = "status 程序配置释放成功，正在进行解压....";
const std::string kPause = "pause 5000";
const std::string kExtract = "extract";
const std::string kWritingSettings = "status 正在写入配置文件";
const std::string kInstalled = "status 安装成功！";
const std::string kFailed =
    "failure 程序安装失败！请右键点击【以管理员身份运行安装】，或右键点击属性在【兼容性】标签，勾选【以兼容模式运行这个程序】，"
    "或联系技术员解决！";

// The file a handle reads: its volume and its index there.
std::pair<DWORD, std::uint64_t> FileId(HANDLE file) {
    BY_HANDLE_FILE_INFORMATION information{};
    if (!GetFileInformationByHandle(file, &information)) return {};
    return {information.dwVolumeSerialNumber,
            (std::uint64_t{information.nFileIndexHigh} << 32) | information.nFileIndexLow};
}

class NoOneFollows final : public archive::ExtractCallback {
public:
    bool OnProgress(int, const std::string&) override { return true; }
};

// What another program does to the extracted drovanth.exe before the installation holds it.
enum class ProgramChange {
    None,
    Replaced,  // a file of other bytes moved over it
    Modified,  // one byte of it written over, its size kept
};

// Another program's changes to the placed program, made by name as that program would.
void Change(const std::string& program, ProgramChange change) {
    if (change == ProgramChange::Replaced) {
        ziptest::WriteBytes(program + ".other", "MZ another program");
        EXPECT_TRUE(MoveFileExA((program + ".other").c_str(), program.c_str(), MOVEFILE_REPLACE_EXISTING));
    } else if (change == ProgramChange::Modified) {
        const OwnedFile file(CreateFileA(program.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                         OPEN_EXISTING, 0, nullptr));
        ASSERT_TRUE(file);
        LARGE_INTEGER size{};
        ASSERT_TRUE(GetFileSizeEx(file.get(), &size));
        OVERLAPPED middle{};
        middle.Offset = static_cast<DWORD>(size.QuadPart / 2);
        char byte = 0;
        DWORD done = 0;
        ASSERT_TRUE(ReadFile(file.get(), &byte, 1, &done, &middle));
        byte = static_cast<char>(~byte);
        ASSERT_TRUE(WriteFile(file.get(), &byte, 1, &done, &middle));
    }
}

// The page as a script: the extraction's result given or the real extraction, the page closed during the
// pause or not, the product's config.ini held by another program from the end of the extraction or not, the
// placed program changed by another program right after the extraction or not; the pause itself returns at
// once.
class ScriptedView final : public InstallationView {
public:
    ScriptedView(std::optional<int> extraction, bool closedInPause, bool settingsHeld, ProgramChange change)
        : extraction_(extraction), closedInPause_(closedInPause), settingsHeld_(settingsHeld), change_(change) {}

    void ShowStatus(std::string_view text) override { shown.push_back(std::string("status ").append(text)); }

    void Pause(int milliseconds) override {
        shown.push_back(std::string("pause ").append(std::to_string(milliseconds)));
        if (closedInPause_) open_ = false;
    }

    int ExtractFollowingProgress(HANDLE archive, const held::Folder& folder, const std::string& folderText) override {
        shown.push_back(kExtract);
        const OwnedFile written(CreateFileA((folderText + "jurb.zip").c_str(), 0,
                                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                            OPEN_EXISTING, 0, nullptr));
        readsTheWrittenArchive = written && FileId(archive) == FileId(written.get());
        extractedInto = folderText;
        if (extraction_) return *extraction_;
        NoOneFollows callback;
        const int extracted = archive::Extract(archive, folder, folderText, callback);
        // Open for reading, letting no one write it.
        if (settingsHeld_)
            held_ = OwnedFile(CreateFileA((folderText + (product::kDataFolder + 1) + product::kConfigFile).c_str(),
                                          GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
        Change(folderText + (product::kExecutable + 1), change_);
        return extracted;
    }

    void ShowFailure(std::string_view text) override { shown.push_back(std::string("failure ").append(text)); }

    bool StillOpen() const override { return open_; }

    std::vector<std::string> shown;
    bool readsTheWrittenArchive = false;
    std::string extractedInto;

private:
    std::optional<int> extraction_;
    bool closedInPause_;
    bool settingsHeld_;
    ProgramChange change_;
    bool open_ = true;
    OwnedFile held_;
};

enum class Target { Folder, File };

struct Road {
    const char* name;
    Target target;  // what the installation folder's path names
    std::optional<int> extraction;
    bool closedInPause;
    InstallationEnd end;
    std::vector<std::string> shown;
    bool archiveLeft;
    bool settingsHeld = false;
    ProgramChange change = ProgramChange::None;
    bool programHeld = false;  // for the finish page to start
};

const Road kRoads[] = {
    {"the archive cannot be written: the folder's path names a file", Target::File, std::nullopt, false,
     InstallationEnd::Failed, {kStarting, kFailed}, false},
    {"the extraction fails on the way", Target::Folder, 0, false, InstallationEnd::Failed,
     {kStarting, kWritten, kPause, kExtract, kFailed}, true},
    {"the extraction finds no archive", Target::Folder, -1, false, InstallationEnd::Failed,
     {kStarting, kWritten, kPause, kExtract, kFailed}, true},
    {"the page is closed during the pause", Target::Folder, std::nullopt, true, InstallationEnd::Abandoned,
     {kStarting, kWritten, kPause}, true},
    {"everything succeeds", Target::Folder, std::nullopt, false, InstallationEnd::Installed,
     {kStarting, kWritten, kPause, kExtract, kWritingSettings, kInstalled}, false, false, ProgramChange::None, true},
    // Installed all the same, but the program is not the one the installation wrote: nothing will be started.
    {"the placed program is replaced before it is held", Target::Folder, std::nullopt, false,
     InstallationEnd::Installed, {kStarting, kWritten, kPause, kExtract, kWritingSettings, kInstalled}, false, false,
     ProgramChange::Replaced},
    {"the placed program is written into before it is held", Target::Folder, std::nullopt, false,
     InstallationEnd::Installed, {kStarting, kWritten, kPause, kExtract, kWritingSettings, kInstalled}, false, false,
     ProgramChange::Modified},
    {"the product's settings cannot be written", Target::Folder, std::nullopt, false, InstallationEnd::Failed,
     {kStarting, kWritten, kPause, kExtract, kWritingSettings, kFailed}, false, true},
};

std::string IniValue(const std::string& file, const char* section, const char* key) {
    char value[1024] = {};
    const DWORD length = GetPrivateProfileStringA(section, key, "", value, sizeof value, file.c_str());
    return std::string(value, length);
}

std::string UninstallValue(const char* name) {
    char value[1024] = {};
    DWORD size = sizeof value;
    if (RegGetValueA(HKEY_LOCAL_MACHINE, product::kUninstallKey, name, RRF_RT_REG_SZ, nullptr, value, &size) !=
        ERROR_SUCCESS)
        return {};
    return value;
}

std::string DesktopShortcut() { return SpecialFolderPath(SpecialFolder::Desktop) + product::kDesktopShortcut.link; }

// The shortcuts and the uninstall entry a successful run leaves outside its folder.
void RemoveProductRegistration() {
    RemoveTree(DesktopShortcut());
    RemoveTree(SpecialFolderPath(SpecialFolder::Programs) + product::kMenuFolder);
    (void)RegDeleteTreeA(HKEY_LOCAL_MACHINE, product::kUninstallKey);
}

TEST(RunInstallation, EachRoadShowsItsStepsInOrderAndLeavesItsFiles) {
    const std::size_t payload = runtime::ResourceBytes(IDR_PAYLOAD).size();
    ASSERT_GT(payload, 0u) << "the test program carries the payload";
    // The shortcuts need the thread's COM apartment, which the program's start-up opens.
    const ComApartment com;

    for (const Road& road : kRoads) {
        SCOPED_TRACE(road.name);
        // Nothing left by an earlier road that failed before its own removal.
        RemoveProductRegistration();
        const ScratchFolder scratch("run-installation");
        std::string folder = scratch.Path("product");
        if (road.target == Target::File)
            ziptest::WriteBytes(folder, "in the way");
        else
            ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr));
        const std::string archive = folder + "\\jurb.zip";

        ScriptedView view(road.extraction, road.closedInPause, road.settingsHeld, road.change);
        held::Program program;
        EXPECT_EQ(RunInstallation(folder, view, program), road.end);
        EXPECT_EQ(static_cast<bool>(program), road.programHeld);
        if (program) {
            EXPECT_EQ(program.Path(), text::Widen(folder + product::kExecutable));
        }

        EXPECT_EQ(view.shown, road.shown);
        if (!view.extractedInto.empty()) {
            EXPECT_TRUE(view.readsTheWrittenArchive);
            EXPECT_EQ(view.extractedInto, folder + "\\");
        }
        // What a failure or a closed page leaves stays: the whole archive, and nothing extracted by the script.
        if (road.archiveLeft) {
            WIN32_FILE_ATTRIBUTE_DATA data{};
            ASSERT_TRUE(GetFileAttributesExA(archive.c_str(), GetFileExInfoStandard, &data));
            EXPECT_EQ(data.nFileSizeLow, payload);
        } else {
            EXPECT_FALSE(Exists(archive));
        }
        if (road.end != InstallationEnd::Installed) {
            // Extracted only where the settings failed after it.
            EXPECT_EQ(Exists(folder + product::kExecutable), road.settingsHeld);
            EXPECT_TRUE(UninstallValue("DisplayIcon").empty());
            EXPECT_FALSE(Exists(DesktopShortcut()));
            continue;
        }

        for (const char* file : {product::kExecutable, product::kLibrary, product::kUninstaller})
            EXPECT_TRUE(Exists(folder + file)) << file;
        const std::string data = folder + product::kDataFolder;
        EXPECT_EQ(IniValue(data + product::kConfigFile, "编辑框EX", "logo图标"), data + "\\images\\logo.png");
        EXPECT_EQ(UninstallValue("DisplayIcon"), folder + product::kExecutable);
        EXPECT_TRUE(Exists(DesktopShortcut()));
        // The menu's links are named without ".lnk", which the shortcut's save adds.
        const std::string menu = SpecialFolderPath(SpecialFolder::Programs) + product::kMenuFolder + "\\";
        for (const product::Shortcut& shortcut : product::kMenuShortcuts)
            EXPECT_TRUE(Exists(menu + shortcut.link + ".lnk")) << shortcut.link;
        RemoveProductRegistration();
    }
}

// From the run's end the program it hands out is held: another program can neither put a file in its place, write
// into it or delete it, nor rename its folder or a folder above it, so its path leads to it alone.
TEST(RunInstallation, TheHeldProgramCanBeNeitherReplacedNorMovedOffItsPath) {
    const ComApartment com;
    RemoveProductRegistration();
    const ScratchFolder scratch("run-installation-held");
    const std::string folder = scratch.Path("product");
    ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr));
    const std::wstring program = text::Widen(folder + product::kExecutable);
    const std::wstring other = text::Widen(scratch.Path("other.exe"));
    ziptest::WriteBytes(scratch.Path("other.exe"), "MZ another program");
    const auto renamed = [](const std::string& from) {
        if (!MoveFileA(from.c_str(), (from + "-away").c_str())) return false;
        EXPECT_TRUE(MoveFileA((from + "-away").c_str(), from.c_str()));
        return true;
    };
    const struct {
        const char* name;
        std::function<bool()> attempt;
    } attempts[] = {
        {"another file moved over it",
         [&] { return MoveFileExW(other.c_str(), program.c_str(), MOVEFILE_REPLACE_EXISTING) != 0; }},
        {"written into",
         [&] {
             return static_cast<bool>(OwnedFile(CreateFileW(program.c_str(), GENERIC_WRITE,
                                                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                                            nullptr, OPEN_EXISTING, 0, nullptr)));
         }},
        {"deleted", [&] { return DeleteFileW(program.c_str()) != 0; }},
        {"its folder renamed", [&] { return renamed(folder); }},
        {"the folder above renamed", [&] { return renamed(scratch.Path()); }},
    };

    ScriptedView view(std::nullopt, false, false, ProgramChange::None);
    held::Program held;
    ASSERT_EQ(RunInstallation(folder, view, held), InstallationEnd::Installed);
    ASSERT_TRUE(held);
    for (const auto& attempt : attempts) EXPECT_FALSE(attempt.attempt()) << attempt.name;

    // Let go, it is others' again: the refusals were the hold's.
    held = held::Program();
    EXPECT_TRUE(renamed(folder));
    EXPECT_TRUE(MoveFileExW(other.c_str(), program.c_str(), MOVEFILE_REPLACE_EXISTING));
    RemoveProductRegistration();
}

}  // namespace
