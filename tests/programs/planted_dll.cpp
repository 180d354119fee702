// A DLL planted beside a program under the name of a system library. Loading it leaves a marker file
// beside it, named after it, so a test can tell that a program took it.
#include <windows.h>

#include <string>

#include "platform/runtime/owned.h"

BOOL WINAPI DllMain(HINSTANCE self, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        char path[MAX_PATH] = {};
        GetModuleFileNameA(self, path, MAX_PATH);
        const std::string marker = std::string(path) + ".loaded";
        OwnedFile(CreateFileA(marker.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    }
    return TRUE;
}
