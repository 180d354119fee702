// The finish page: the box that starts the installed program, and the finish button that ends the wizard.
#include "platform/skin/control_ref.h"
#include "platform/skin/pages.h"
#include "wizard/installed_program.h"
#include "wizard/wizard_pages.h"

namespace {

void OnFinishClick() {
    // The program the installation placed and held, by the path that leads to it and to no other; never
    // whatever the typed folder leads to by now.
    if (Control(FinishWindow, finish::kRunProduct).Ticked()) StartInstalledProgram();
    ReleaseInstalledProgram();
    ClosePage(FinishWindow);
}

constexpr ControlTemplate kControls[] = {
    {.kind = ControlKind::Choicebox, .name = finish::kRunProduct, .place = {248, 280, 160, 32},
     .text = "安装成功，运行抽奖软件", .ticked = true},
    {.kind = ControlKind::Button, .name = finish::kFinish, .place = {275, 320, 109, 35}, .button = ButtonSkin::Finish,
     .onClick = OnFinishClick},
};

}  // namespace

const WindowTemplate& finish::Page::Template() {
    static const WindowTemplate t{"FinishWindow", WindowSkin::A, kControls};
    return t;
}
