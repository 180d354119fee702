#include "install/run_installation.h"

#include <string>
#include <string_view>

#include "install/configure_product.h"
#include "platform/runtime/file_write.h"
#include "platform/runtime/files.h"
#include "platform/runtime/resource_bytes.h"
#include "resources/resource_ids.h"

namespace {

// The status line's texts, in the order the run shows them.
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

InstallationEnd Failure(InstallationView& view) {
    view.ShowFailure(kFailed);
    return InstallationEnd::Failed;
}

}  // namespace

InstallationEnd RunInstallation(const std::string& folder, InstallationView& view) {
    const std::string archive = folder + kArchiveName;
    view.ShowStatus(kStarting);

    // Held open from its writing to the end of the extraction: no other program can put another archive in
    // its place during the pause, and the finish page would start what that archive brought, elevated.
    OwnedFile held = WriteAndHoldFile(archive, runtime::ResourceBytes(IDR_PAYLOAD));
    if (!held) return Failure(view);
    view.ShowStatus(kArchiveWritten);

    view.Pause(kPauseMilliseconds);
    // Closed during the pause (Cancel answered or the skin's close button): the program is ending.
    if (!view.StillOpen()) return InstallationEnd::Abandoned;

    if (view.ExtractFollowingProgress(archive, folder + "\\") != 1) return Failure(view);
    held.reset();
    (void)files::Delete(archive);

    view.ShowStatus(kWritingSettings);
    // Unconfigured, the product would run with another folder's pictures: no success, no entry points.
    if (!WriteProductSettings(folder)) return Failure(view);
    view.ShowStatus(kInstalled);
    CreateProductShortcuts(folder);
    RegisterForUninstall(folder);
    return InstallationEnd::Installed;
}
