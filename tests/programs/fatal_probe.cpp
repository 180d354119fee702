// Misuses the runtime the way the fatal runtime error exists for: a property written to a window that is
// not loaded. Its exit routine leaves a marker file, which must not appear.
#include <windows.h>

#include "platform/runtime/control_ref.h"
#include "platform/runtime/exit_routines.h"
#include "platform/runtime/owned.h"
#include "platform/runtime/runtime.h"
#include "wizard/windows.h"

namespace {
void LeaveMarker() {
    OwnedFile(CreateFileA("fatal_probe.exit-routine-ran", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
}
}  // namespace

int main() {
    runtime::Startup(WizardTemplates());
    RegisterExitRoutine(LeaveMarker);
    Control(FinishWindow, finish::kFinish).SetDisabled(true);
    runtime::Cleanup();
    return 0;
}
