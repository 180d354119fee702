#include "install/run_installation.h"

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "install/configure_product.h"
#include "install/product.h"
#include "platform/archive/byte_source.h"
#include "platform/archive/entry_match.h"
#include "platform/runtime/file_write.h"
#include "platform/runtime/held_folder.h"
#include "platform/runtime/held_program.h"
#include "platform/runtime/owned.h"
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

constexpr wchar_t kArchiveName[] = L"jurb.zip";
// The pause between the write and the extraction; the pages stay live during it.
constexpr int kPauseMilliseconds = 5000;

InstallationEnd Failure(InstallationView& view) {
    view.ShowFailure(kFailed);
    return InstallationEnd::Failed;
}

// The product's program as the extraction placed it, held, when it is the payload's own: the extraction closed
// it before this hold, and another program may have written into it or put another file in its place meanwhile.
// Its data are inflated again from the payload the installer carries, not read from the archive on disk.
held::Program HoldPlacedProgram(const held::Folder& folder) {
    const std::wstring name = product::NameIn(product::kExecutable);
    held::Program program = held::HoldProgram(folder, name);
    const std::span<const std::byte> payload = runtime::ResourceBytes(IDR_PAYLOAD);
    archive::MemorySource source(std::string_view(reinterpret_cast<const char*>(payload.data()), payload.size()));
    if (!program || !archive::HoldsEntryData(program.file(), source, name)) return {};
    return program;
}

}  // namespace

InstallationEnd RunInstallation(const std::string& folder, InstallationView& view, held::Program& program) {
    view.ShowStatus(kStarting);

    // The folder is looked up once, here, following a link the user chose, and held to the end of the run:
    // everything below it is reached through this handle, so pointing its path elsewhere meanwhile (a link
    // retargeted during the pause) changes nothing of what is read or written.
    const held::Folder held = held::Hold(folder);
    // The archive is held open from its writing to the end of the extraction, which reads it through this
    // very handle: no other program can put another archive in its place during the pause, and no other file
    // of that name is ever read, since the finish page would start what that archive brought, elevated.
    OwnedFile archive = WriteAndHoldFile(held, kArchiveName, runtime::ResourceBytes(IDR_PAYLOAD));
    if (!archive) return Failure(view);
    view.ShowStatus(kArchiveWritten);

    view.Pause(kPauseMilliseconds);
    // Closed during the pause (Cancel answered or the skin's close button): the program is ending.
    if (!view.StillOpen()) return InstallationEnd::Abandoned;

    if (view.ExtractFollowingProgress(archive.get(), held, folder + "\\") != 1) return Failure(view);
    // Held from here until the finish page ends, so that what it starts elevated is what was installed.
    held::Program placed = HoldPlacedProgram(held);
    (void)held::Delete(archive.get());
    archive.reset();

    view.ShowStatus(kWritingSettings);
    // Unconfigured, the product would run with another folder's pictures: no success, no entry points.
    if (!WriteProductSettings(held, folder)) return Failure(view);
    view.ShowStatus(kInstalled);
    CreateProductShortcuts(folder);
    RegisterForUninstall(folder);
    program = std::move(placed);
    return InstallationEnd::Installed;
}
