#include "install/run_installation.h"

#include <string>
#include <string_view>

#include "app/globals.h"
#include "install/configure_product.h"
#include "install/ensure_folder_exists.h"
#include "platform/archive/zip_unit.h"
#include "platform/runtime/control_ref.h"
#include "platform/runtime/file_write.h"
#include "platform/runtime/files.h"
#include "platform/runtime/pages.h"
#include "platform/runtime/wait.h"
#include "platform/skin/images.h"
#include "resources/resource_ids.h"
#include "wizard/windows.h"

namespace {

// The status line's texts, in the order the run shows them.
constexpr char kHeading[] = "安装信息：";
constexpr char kStarting[] = "正在开始安装程序......";
constexpr char kArchiveWritten[] = "程序配置释放成功，正在进行解压....";
constexpr char kWritingSettings[] = "正在写入配置文件";
constexpr char kInstalled[] = "安装成功！";
constexpr char kFailed[] =
    "程序安装失败！请右键点击【以管理员身份运行安装】，或右键点击属性在【兼容性】标签，勾选【以兼容模式运行这个程序】，"
    "或联系技术员解决！";

constexpr char kArchiveName[] = "\\jurb.zip";
// The pause between the write and the extraction; the pages stay live during it.
constexpr int kPauseMilliseconds = 5000;

std::string InFolder(std::string_view suffix) { return InstallDir.value_or(std::string()) + std::string(suffix); }

void ShowStatus(std::string_view text) { Control(InstallWindow, installing::kStatus).SetCaption(text); }

void ShowFailure() {
    ShowStatus(kFailed);
    Control(InstallWindow, installing::kBadge).SetVisible(true);
    Control(InstallWindow, installing::kContact).SetVisible(true);
}

bool InstallWindowOpen() { return IsLoaded(InstallWindow) && !IsPendingDestruction(InstallWindow); }

}  // namespace

void InstallIntoChosenFolder() {
    (void)EnsureFolderExists(InstallDir.value_or(std::string()));
    RunInstallation();
}

void RunInstallation() {
    Control(InstallWindow, installing::kInstall).SetDisabled(true);
    Control(InstallWindow, installing::kBack).SetDisabled(true);
    Control(InstallWindow, installing::kHeading).SetCaption(kHeading);
    ShowStatus(kStarting);

    // Held open from its writing to the end of the extraction: no other program can put another archive in
    // its place during the pause, and the finish page would start what that archive brought, elevated.
    OwnedFile archive = WriteAndHoldFile(InFolder(kArchiveName), skin::ResourceBytes(IDR_PAYLOAD));
    if (!archive) return ShowFailure();
    ShowStatus(kArchiveWritten);

    WaitProcessingMessages(kPauseMilliseconds);
    // Closed during the pause (Cancel answered or the skin's close button): the program is ending.
    if (!InstallWindowOpen()) return;

    if (ExtractArchive(InstallWindow, installing::kZipUnit, InFolder(kArchiveName), InFolder("\\")) != 1) return ShowFailure();
    archive.reset();
    (void)files::Delete(InFolder(kArchiveName));

    ShowStatus(kWritingSettings);
    WriteProductSettings();
    ShowStatus(kInstalled);
    CreateProductShortcuts();
    RegisterForUninstall();

    OpenPage(FinishWindow);
    ClosePage(InstallWindow);
}
