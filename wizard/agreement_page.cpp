// The agreement page: Next stays disabled until the agreement box is ticked.
#include "platform/skin/control_ref.h"
#include "platform/skin/pages.h"
#include "wizard/confirm_quit.h"
#include "wizard/long_texts.h"
#include "wizard/wizard_pages.h"

namespace {

// Runs on each click. Next's disabled state follows the tick, so clearing the box disables Next
// again.
void OnAgreementBoxClick() {
    const bool ticked = Control(AgreementWindow, agreement::kAgree).Ticked();
    Control(AgreementWindow, agreement::kNext).SetDisabled(!ticked);
}

// The neighbouring page opens before this one closes, so some wizard page is loaded at every
// moment.
void OnBackClick() {
    OpenPage(WelcomeWindow);
    ClosePage(AgreementWindow);
}

void OnNextClick() {
    OpenPage(DirectoryWindow);
    ClosePage(AgreementWindow);
}

void OnCancelClick() { ConfirmQuit(AgreementWindow); }

// Next starts disabled and stays that way until the agreement box is first ticked.
constexpr ControlTemplate kControls[] = {
    {.kind = ControlKind::Editbox, .name = agreement::kLicence, .place = {136, 56, 456, 200}, .text = kLicenceText,
     .multiline = true},
    {.kind = ControlKind::Choicebox, .name = agreement::kAgree, .place = {136, 280, 136, 24}, .text = "同意用户许可协议",
     .onClick = OnAgreementBoxClick},
    {.kind = ControlKind::Button, .name = agreement::kBack, .place = {328, 328, 88, 32}, .button = ButtonSkin::Back,
     .onClick = OnBackClick},
    {.kind = ControlKind::Button, .name = agreement::kNext, .place = {424, 328, 88, 32}, .button = ButtonSkin::Next,
     .disabled = true, .onClick = OnNextClick},
    {.kind = ControlKind::Button, .name = agreement::kCancel, .place = {520, 328, 88, 32}, .button = ButtonSkin::Cancel,
     .onClick = OnCancelClick},
};

}  // namespace

// The template is built on the first call, and every later call returns the same object.
const WindowTemplate& agreement::Page::Template() {
    static const WindowTemplate t{"AgreementWindow", WindowSkin::B, kControls};
    return t;
}
