#include "install/check_target_folder.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "install/product.h"
#include "platform/runtime/held_delete.h"
#include "platform/runtime/text.h"
#include "platform/shell/drives.h"
#include "platform/shell/end_process.h"

namespace {

constexpr std::string_view kDriveRootSuffix = ":\\";

constexpr char kWarningTitle[] = "告警 :";
constexpr char kReinstallQuestion[] = "检测到已经安装过抽奖软件，若重新安装将会替换所有的内容，是否重新安装？";
constexpr std::string_view kReinstallCaptions[] = {"重新安装", "取消"};
constexpr int kReinstall = 1;
constexpr char kNoSuchDrive[] = "不存在的盘符目录，请重新选择安装目录";

}  // namespace

bool IsFolderOnListedDrive(std::string_view path, std::span<const std::string> drives) {
    // Anything but a letter, ":" and "\" at the start is relative to some current folder, and would name
    // another folder in the existence test, the clean-up, the shortcuts and the uninstall values.
    if (path.size() < 3 || path.substr(1, 2) != kDriveRootSuffix) return false;
    const std::string key = text::ToLower(path.substr(0, 2));
    for (const std::string& drive : drives)
        if (text::ToLower(drive) == key) return true;
    return false;
}

FolderLook LookAtTargetFolder(const std::string& folder) {
    // Taken before the question, so a drive attached meanwhile does not change this check.
    const std::vector<std::string> drives = shell::ListDrives();

    // Refused before the existence test: the clean-up must never reach a product that a relative path
    // happens to find beside the installer or in a drive's current folder.
    if (!IsFolderOnListedDrive(folder, drives)) return {FolderFinding::Refused};
    held::Folder chosen = held::Hold(folder);
    if (!chosen || !held::Exists(chosen, product::NameIn(product::kExecutable))) return {FolderFinding::Empty};
    return {FolderFinding::ProductThere, std::move(chosen)};
}

void RemoveOldProduct(const held::Folder& folder) {
    (void)shell::EndProcessesRunning(text::JoinPath(folder.FinalPath(), product::NameIn(product::kExecutable)));
    for (const product::OldItem& item : product::kRemovedOnReinstall) {
        const std::wstring name = product::NameIn(item.path);
        if (item.kind == product::Kind::Folder)
            (void)held::RemoveFolder(folder, name);
        else
            (void)held::RemoveFile(folder, name);
    }
}

bool CheckTargetFolder(const std::string& folder, FolderCheckView& view) {
    const FolderLook look = LookAtTargetFolder(folder);
    switch (look.finding) {
        case FolderFinding::Refused:
            view.Tell(kWarningTitle, kNoSuchDrive);
            return false;
        case FolderFinding::Empty:
            return true;
        case FolderFinding::ProductThere:
            if (view.Ask(kWarningTitle, kReinstallQuestion, kReinstallCaptions) != kReinstall) return false;
            RemoveOldProduct(look.folder);
            return true;
    }
    return false;
}
