// The process entry: the runtime owns the process and calls the program's start routine once.
#include <windows.h>

#include "platform/runtime/declared_function.h"
#include "platform/runtime/owned.h"
#include "platform/runtime/runtime.h"

int ProgramStart();

namespace {

// Before anything else: DLLs come from the system folder only, never from the executable's folder
// (often a download folder) or the current directory; the process runs elevated.
void RestrictDllSearch() {
    using SetDefaultDllDirectoriesFn = BOOL(WINAPI*)(DWORD);
    if (auto set = reinterpret_cast<SetDefaultDllDirectoriesFn>(reinterpret_cast<void*>(
            GetProcAddress(GetModuleHandleA("kernel32.dll"), "SetDefaultDllDirectories"))))
        set(LOAD_LIBRARY_SEARCH_SYSTEM32);
    SetDllDirectoryA("");
}

// Libraries that system components load on their own by bare name (the common controls load the theme
// library when the first edit box is made), taken from the system folder first so that a later load by
// name finds them in memory instead of searching beside the executable.
OwnedModule g_themeLibrary;

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    RestrictDllSearch();
    g_themeLibrary = LoadSystemLibrary("uxtheme.dll");
    ProgramStart();
    runtime::Cleanup();
    // The quit request carries 0, the only code of a normal end.
    ExitProcess(0);
}
