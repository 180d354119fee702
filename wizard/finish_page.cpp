// The finish page: the box that starts the installed program, and the finish button that ends the wizard.
#include "install/product.h"
#include "platform/runtime/run_program.h"
#include "platform/skin/control_ref.h"
#include "platform/skin/pages.h"
#include "wizard/globals.h"
#include "wizard/wizard_pages.h"

namespace {

constexpr int kShowNormal = 1;

void OnFinishClick() {
    if (Control(FinishWindow, finish::kRunProduct).Ticked()) {
        // Quoted whole, so a folder with blanks names this program and no other.
        std::string commandLine = "\"";
        commandLine += InstallDir.value_or("");
        commandLine += product::kExecutable;
        commandLine += '"';
        (void)RunProgram(commandLine, WaitFor::Ready, kShowNormal);
    }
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
