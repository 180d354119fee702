// The process entry: the runtime owns the process and calls the program's start routine once.
#include <windows.h>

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

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    RestrictDllSearch();
    ProgramStart();
    runtime::Cleanup();
    // The quit request carries 0, the only code of a normal end.
    ExitProcess(0);
}
