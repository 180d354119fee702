// The finish page: the box that starts the installed program, and the finish button that ends the wizard.
#include "platform/runtime/control_ref.h"
#include "platform/runtime/pages.h"
#include "wizard/windows.h"

namespace {

void OnFinishClick() { ClosePage(FinishWindow); }

constexpr ControlTemplate kControls[] = {
    {.kind = ControlKind::Choicebox, .name = "选择框EX1", .place = {248, 280, 160, 32},
     .text = "安装成功，运行抽奖软件", .ticked = true},
    {.kind = ControlKind::Button, .name = "按钮EX1", .place = {275, 320, 109, 35}, .button = ButtonSkin::Finish,
     .onClick = OnFinishClick},
};

}  // namespace

const WindowTemplate& FinishTemplate() {
    static const WindowTemplate t{"FinishWindow", WindowSkin::A, kControls};
    return t;
}
