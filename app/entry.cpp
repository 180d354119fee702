// The process entry: the DLL search restricted before anything else, the program's start routine once, the
// runtime's clean-up, the end.
#include <windows.h>

#include <iterator>

#include "app/program_start.h"
#include "platform/runtime/declared_function.h"
#include "platform/runtime/dll_search.h"
#include "platform/runtime/owned.h"
#include "platform/runtime/runtime.h"

namespace {

// Libraries that system components load on their own, by bare name, on the road: the common controls load
// the theme library with the first edit box, the theme library loads msimg32 when it draws, and picture
// decoding loads the imaging codecs through COM. The graphics library itself is delay-loaded by bare name,
// which a loader without the system-folder search (Windows 7 before its loader update) looks for beside
// the executable first. Taken from the system folder before any of that, a later load by name finds them
// in memory.
constexpr const char* kLibrariesLoadedByName[] = {"uxtheme.dll", "msimg32.dll", "windowscodecs.dll", "gdiplus.dll"};

OwnedModule g_librariesLoadedByName[std::size(kLibrariesLoadedByName)];

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    RestrictDllSearch();
    for (std::size_t i = 0; i < std::size(kLibrariesLoadedByName); ++i)
        g_librariesLoadedByName[i] = LoadSystemLibrary(kLibrariesLoadedByName[i]);
    ProgramStart();
    runtime::Cleanup();
    // The quit request carries 0, the only code of a normal end.
    ExitProcess(0);
}
