// The installation page: progress bar, status line, the support contact shown after a failure, Back,
// the install button and Cancel.
#include <string>
#include <utility>

#include "install/ensure_folder_exists.h"
#include "install/run_installation.h"
#include "platform/runtime/resource_bytes.h"
#include "platform/shell/shell_open.h"
#include "platform/skin/control_ref.h"
#include "platform/skin/pages.h"
#include "resources/resource_ids.h"
#include "wizard/confirm_quit.h"
#include "wizard/extraction_progress.h"
#include "wizard/globals.h"
#include "wizard/install_page_view.h"
#include "wizard/installed_program.h"
#include "wizard/wizard_pages.h"

namespace {

// Set at build time (the SUPPORT_LINK cache variable); the badge's artwork belongs with it.
constexpr char kSupportLink[] = SUPPORT_LINK;
// Written into the heading label only when installation starts; the table leaves that label empty.
constexpr char kHeading[] = "安装信息：";

void OpenWithShell(const std::string& text) {
    // The Win32 show command for a normally shown window.
    constexpr int kShowNormal = 1;
    (void)ShellOpen("open", text, "", "", kShowNormal);
}

// This is the page's creation callback. The badge gets its picture here but stays hidden until
// ShowFailure makes it visible.
void OnCreated() {
    // Loaded now, shown only when an installation fails.
    Control(InstallWindow, installing::kBadge).SetPicture(runtime::ResourceBytes(IDR_BADGE));
}

// The press coordinates are ignored; any left-button press on the badge opens the support link.
void OnBadgePress(int, int) { OpenWithShell(kSupportLink); }

void OnBackClick() {
    OpenPage(DirectoryWindow);
    ClosePage(InstallWindow);
}

// The folder comes from InstallDir as the folder page's Next set it; if nothing was set, an empty
// string is passed on.
void OnInstallClick() {
    const std::string folder = InstallDir.value_or(std::string());
    (void)EnsureFolderExists(folder);
    // Install and Back are disabled before the run because its pause processes messages, so they
    // could otherwise be clicked mid-installation; no path here enables them again.
    Control(InstallWindow, installing::kInstall).SetDisabled(true);
    Control(InstallWindow, installing::kBack).SetDisabled(true);
    Control(InstallWindow, installing::kHeading).SetCaption(kHeading);
    InstallPageView view;
    held::Program program;
    // Any end other than Installed leaves the page open with its buttons disabled, and the local
    // program is dropped without being kept.
    if (RunInstallation(folder, view, program) != InstallationEnd::Installed) return;
    // Handed to the keeper so that the finish page can start it.
    KeepInstalledProgram(std::move(program));
    OpenPage(FinishWindow);
    ClosePage(InstallWindow);
}

void OnCancelClick() { ConfirmQuit(InstallWindow); }

// The ZIP unit has no place and reports to OnExtractionProgress; the bar's maximum of 100 matches
// the percents it receives.
constexpr ControlTemplate kControls[] = {
    {.kind = ControlKind::Progressbar, .name = installing::kProgress, .place = {16, 232, 592, 25}, .maximum = 100},
    {.kind = ControlKind::Label, .name = installing::kHeading, .place = {15, 278, 72, 26}},
    {.kind = ControlKind::Label, .name = installing::kStatus, .place = {87, 278, 520, 46}},
    {.kind = ControlKind::Label, .name = installing::kContact, .place = {32, 336, 112, 16}, .text = "联系青橡技术员",
     .hidden = true},
    {.kind = ControlKind::Picture, .name = installing::kBadge, .place = {144, 335, 80, 20}, .hidden = true,
     .onLeftButtonDown = OnBadgePress},
    {.kind = ControlKind::ZipUnit, .name = installing::kZipUnit, .onProgress = OnExtractionProgress},
    {.kind = ControlKind::Button, .name = installing::kBack, .place = {336, 327, 88, 32}, .button = ButtonSkin::Back,
     .onClick = OnBackClick},
    {.kind = ControlKind::Button, .name = installing::kInstall, .place = {432, 327, 88, 32}, .button = ButtonSkin::Next,
     .onClick = OnInstallClick},
    {.kind = ControlKind::Button, .name = installing::kCancel, .place = {528, 327, 88, 32}, .button = ButtonSkin::Cancel,
     .onClick = OnCancelClick},
};

}  // namespace

const WindowTemplate& installing::Page::Template() {
    static const WindowTemplate t{"InstallWindow", WindowSkin::A, kControls, OnCreated};
    return t;
}
