// The start routine the runtime calls once: runtime up, exit routine registered, the welcome page, the loop.
#include "app/globals.h"
#include "platform/runtime/exit_routines.h"
#include "platform/runtime/pages.h"
#include "platform/runtime/runtime.h"
#include "wizard/windows.h"

int ProgramStart() {
    runtime::Startup(WizardTemplates());
    runtime::ResetFloatingPoint();
    // Global initialisation has nothing to do: InstallDir starts empty.
    RegisterExitRoutine(FreeGlobals);
    runtime::LoadStartupWindow(WelcomeWindow);
    RunMessageLoop();
    return 0;
}
