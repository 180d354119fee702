// Misuses the runtime the way the fatal runtime error exists for: a property written to a window that is
// not loaded. Its exit routine leaves a marker file, which must not appear. The argument sets the scene:
//   quit-queued   the quit request is already queued when the error comes;
//   twice         a second fatal error comes from a timer while the first one's box is open;
//   page          the welcome page is open, and the error comes from a timer a second later.
#include <windows.h>

#include <string_view>

#include "platform/runtime/exit_routines.h"
#include "platform/runtime/fatal.h"
#include "platform/runtime/owned.h"
#include "platform/runtime/runtime.h"
#include "platform/skin/control_ref.h"
#include "platform/skin/pages.h"
#include "platform/skin/startup.h"
#include "wizard/wizard_pages.h"

namespace {

void LeaveMarker() {
    OwnedFile(CreateFileA("fatal_probe.exit-routine-ran", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
}

void CALLBACK RaiseLater(HWND, UINT, UINT_PTR, DWORD) { fatal::Raise(fatal::kControlWindowGone); }

void CALLBACK RaiseOnce(HWND window, UINT, UINT_PTR timer, DWORD) {
    KillTimer(window, timer);
    fatal::Raise(fatal::kControlWindowGone);
}

}  // namespace

int main(int argc, char** argv) {
    const std::string_view scene = argc > 1 ? argv[1] : "";
    skin::Startup(WizardTemplates());
    RegisterExitRoutine(LeaveMarker);
    if (scene == "quit-queued") PostQuitMessage(0);
    if (scene == "twice") SetTimer(nullptr, 0, 500, RaiseLater);
    if (scene == "page") {
        skin::LoadStartupWindow(WelcomeWindow);
        SetTimer(nullptr, 0, 1000, RaiseOnce);
        RunMessageLoop();
    }
    Control(FinishWindow, finish::kFinish).SetDisabled(true);
    runtime::Cleanup();
    return 0;
}
