/*
 * Starts the skin layer with the wizard's templates, resets floating point, registers the release
 * of the globals as an exit routine, opens the welcome page, then runs the message loop.
 */
#include "app/program_start.h"

#include "platform/runtime/exit_routines.h"
#include "platform/runtime/runtime.h"
#include "platform/skin/pages.h"
#include "platform/skin/startup.h"
#include "wizard/globals.h"
#include "wizard/wizard_pages.h"

int ProgramStart() {
    skin::Startup(WizardTemplates());
    runtime::ResetFloatingPoint();
    // Global initialisation has nothing to do: InstallDir starts empty.
    RegisterExitRoutine(FreeGlobals);
    skin::LoadStartupWindow(WelcomeWindow);
    // Returns 0 once the loop has ended.
    RunMessageLoop();
    return 0;
}
