// The folder page: the readme, the path box with its browser, Back, Next (the folder check) and Cancel.
#include <span>
#include <string>
#include <string_view>

#include "install/check_target_folder.h"
#include "platform/shell/folder_browser.h"
#include "platform/skin/control_ref.h"
#include "platform/skin/message_box.h"
#include "platform/skin/pages.h"
#include "wizard/confirm_quit.h"
#include "wizard/globals.h"
#include "wizard/long_texts.h"
#include "wizard/wizard_pages.h"

namespace {

constexpr char kBrowseTitle[] = "浏览安装目录";

// The folder check as this page shows it: the skin layer's message boxes, with no icon or picture.
class PageView final : public FolderCheckView {
public:
    int Ask(std::string_view title, std::string_view question, std::span<const std::string_view> captions) override {
        return SkinMessageBox({}, title, {}, question, captions);
    }

    void Tell(std::string_view title, std::string_view message) override {
        (void)SkinMessageBox({}, title, {}, message, {});
    }
};

// The chosen path goes into the box exactly as the shell gives it; Next judges it.
void OnBrowseClick() {
    const std::string chosen = shell::BrowseForFolder(kBrowseTitle, ProgramWindows());
    if (!chosen.empty()) Control(DirectoryWindow, directory::kFolder).SetContent(chosen);
}

void OnBackClick() {
    // The agreement was accepted to get here, so the page comes back ticked.
    OpenPage(AgreementWindow);
    Control(AgreementWindow, agreement::kAgree).SetTicked(true);
    Control(AgreementWindow, agreement::kNext).SetDisabled(false);
    ClosePage(DirectoryWindow);
}

void OnNextClick() {
    InstallDir = Control(DirectoryWindow, directory::kFolder).Content();
    PageView view;
    if (!CheckTargetFolder(*InstallDir, view)) return;
    OpenPage(InstallWindow);
    ClosePage(DirectoryWindow);
}

void OnCancelClick() { ConfirmQuit(DirectoryWindow); }

constexpr ControlTemplate kControls[] = {
    {.kind = ControlKind::Editbox, .name = directory::kReadme, .place = {136, 56, 456, 200}, .text = kReadmeText,
     .multiline = true},
    {.kind = ControlKind::Label, .name = directory::kFolderLabel, .place = {24, 280, 72, 26}, .text = "安装目录"},
    {.kind = ControlKind::Editbox, .name = directory::kFolder, .place = {93, 281, 419, 25},
     .text = "D:\\Program Files\\drovanth"},
    {.kind = ControlKind::Button, .name = directory::kBrowse, .place = {519, 278, 88, 32}, .button = ButtonSkin::Browse,
     .onClick = OnBrowseClick},
    {.kind = ControlKind::Button, .name = directory::kBack, .place = {328, 328, 88, 32}, .button = ButtonSkin::Back,
     .onClick = OnBackClick},
    {.kind = ControlKind::Button, .name = directory::kNext, .place = {424, 328, 88, 32}, .button = ButtonSkin::Next,
     .onClick = OnNextClick},
    {.kind = ControlKind::Button, .name = directory::kCancel, .place = {520, 328, 88, 32}, .button = ButtonSkin::Cancel,
     .onClick = OnCancelClick},
};

}  // namespace

const WindowTemplate& directory::Page::Template() {
    static const WindowTemplate t{"DirectoryWindow", WindowSkin::B, kControls};
    return t;
}
