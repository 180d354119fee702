// The welcome page: one button that starts the wizard.
#include "platform/skin/pages.h"
#include "wizard/wizard_pages.h"

namespace {

// The agreement page opens before this one closes, so a page stays loaded throughout.
void OnStartClick() {
    OpenPage(AgreementWindow);
    ClosePage(WelcomeWindow);
}

constexpr ControlTemplate kControls[] = {
    {.kind = ControlKind::Button, .name = welcome::kStart, .place = {240, 296, 152, 40}, .button = ButtonSkin::Start,
     .onClick = OnStartClick},
};

}  // namespace

// The template is built once, on the first call; later calls return the same template.
const WindowTemplate& welcome::Page::Template() {
    static const WindowTemplate t{"WelcomeWindow", WindowSkin::A, kControls};
    return t;
}
