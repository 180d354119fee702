/*
 * Passes a NUL-terminated copy of the view to dbghelp's MakeSureDirectoryPathExists through its
 * declared binding.
 */
#include "platform/runtime/make_folder_path.h"

#include <windows.h>

#include <string>

#include "platform/runtime/declared_function.h"

int MakeSureFolderPathExists(std::string_view path) {
    using Function = BOOL(WINAPI*)(PCSTR);
    const std::string text(path);
    return declared::MakeSureDirectoryPathExists().As<Function>()(text.c_str());
}
