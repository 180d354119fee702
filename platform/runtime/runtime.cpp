#include "platform/runtime/runtime.h"

#include <windows.h>

#include <float.h>

#include <memory>

#include "platform/runtime/declared_function.h"
#include "platform/runtime/exit_routines.h"
#include "platform/runtime/fatal.h"
#include "platform/runtime/owned.h"
#include "platform/runtime/pages.h"
#include "platform/runtime/text.h"
#include "platform/skin/images.h"

namespace runtime {

namespace {

constexpr char kOwnerClass[] = "InstallerRuntimeOwner";

struct State {
    std::unique_ptr<ComApartment> ole;
    std::string executableFolder;
    OwnedWindow owner;
    bool graphics = false;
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
    return CreateWindowExA(WS_EX_TOOLWINDOW, kOwnerClass, "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                           GetModuleHandleA(nullptr), nullptr);
}

std::string ModulePath() {
    char path[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
    return std::string(path, length < MAX_PATH ? length : 0);
}

}  // namespace

std::string CurrentDirectoryFor(const std::string& folder) {
    if (folder.size() == 2 && folder[1] == ':') return folder + "\\";
    return folder;
}

void Startup(std::span<const WindowTemplate> templates) {
    State& state = TheState();
    state.ole = std::make_unique<ComApartment>();
    state.executableFolder = text::SplitAtLastBackslash(ModulePath()).folder;
    SetCurrentDirectoryA(CurrentDirectoryFor(state.executableFolder).c_str());
    state.owner.reset(CreateOwnerWindow());
    declared::UnbindAll();
    state.graphics = skin::StartGraphics();
    if (!LoadWindowTemplates(templates)) fatal::Raise(fatal::kTemplatesUnreadable);
}

void Cleanup() {
    State& state = TheState();
    ReleaseAllWindows();
    ExitRoutines().RunAll();
    if (state.graphics) skin::StopGraphics();
    state.graphics = false;
    declared::UnbindAll();
    ReleaseTemplates();
    state.owner.reset();
    state.ole.reset();
}

const std::string& ExecutableFolder() { return TheState().executableFolder; }

void LoadStartupWindow(WindowId window) {
    if (!OpenPage(window)) fatal::Raise(fatal::kStartupWindowFailed);
}

void ResetFloatingPoint() { _fpreset(); }

}  // namespace runtime
