/*
 * Keeps the process-wide runtime state in one function-local static. Startup fills it and hands
 * Cleanup to the fatal-error path. Cleanup tears it down, running the exit routines between the
 * upper layers' two hooks, then releasing the declared libraries, owner window and OLE.
 */
#include "platform/runtime/runtime.h"

#include <windows.h>

#include <float.h>

#include <memory>
#include <utility>

#include "platform/runtime/declared_function.h"
#include "platform/runtime/exit_routines.h"
#include "platform/runtime/fatal.h"
#include "platform/runtime/owned.h"
#include "platform/runtime/text.h"

namespace runtime {

namespace {

constexpr char kOwnerClass[] = "InstallerRuntimeOwner";

struct State {
    std::unique_ptr<ComApartment> ole;
    OwnedWindow owner;
    LayerCleanup above;
};

State& TheState() {
    static State state;
    return state;
}

HWND CreateOwnerWindow() {
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = kOwnerClass;
    RegisterClassExA(&wc);
    // A zero-sized tool window; the result of RegisterClassExA is not checked, so a class that is
    // already registered still allows the create.
    return CreateWindowExA(WS_EX_TOOLWINDOW, kOwnerClass, "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                           GetModuleHandleA(nullptr), nullptr);
}

std::string ModulePath() {
    char path[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
    // A path that filled the whole buffer may be cut short, so it yields an empty string instead.
    return std::string(path, length < MAX_PATH ? length : 0);
}

}  // namespace

std::string CurrentDirectoryFor(const std::string& folder) {
    // "C:\setup.exe" splits to the folder "C:", which alone names the drive's current directory,
    // so it becomes "C:\".
    if (folder.size() == 2 && folder[1] == ':') return folder + "\\";
    return folder;
}

void Startup(LayerCleanup above) {
    State& state = TheState();
    state.above = above;
    fatal::SetCleanup(&Cleanup);
    state.ole = std::make_unique<ComApartment>();
    SetCurrentDirectoryA(CurrentDirectoryFor(std::string(text::SplitAtLastBackslash(ModulePath()).folder)).c_str());
    state.owner.reset(CreateOwnerWindow());
    declared::UnbindAll();
}

void Cleanup() {
    State& state = TheState();
    // Taking the hooks out with exchange makes each run at most once per Startup, even if Cleanup
    // is reached again.
    const LayerCleanup above = std::exchange(state.above, {});
    if (above.beforeExitRoutines) above.beforeExitRoutines();
    ExitRoutines().RunAll();
    if (above.afterExitRoutines) above.afterExitRoutines();
    declared::UnbindAll();
    state.owner.reset();
    state.ole.reset();
}

void ResetFloatingPoint() { _fpreset(); }

}  // namespace runtime
