/*
 * Maps each enum value to a shell CSIDL and asks SHGetSpecialFolderPathA for that folder's path,
 * with the create flag off.
 */
#include "platform/shell/special_folder.h"

#include <windows.h>
#include <shlobj.h>

#include "platform/runtime/text.h"

namespace {

int ShellFolderId(SpecialFolder folder) {
    switch (folder) {
        case SpecialFolder::Desktop: return CSIDL_DESKTOPDIRECTORY;
        case SpecialFolder::Programs: return CSIDL_PROGRAMS;
    }
    // Any other enum value gives -1, which SpecialFolderPath turns into an empty result without
    // calling the shell.
    return -1;
}

}  // namespace

std::string SpecialFolderPath(SpecialFolder folder) {
    const int id = ShellFolderId(folder);
    char path[MAX_PATH] = {};
    if (id < 0 || !SHGetSpecialFolderPathA(nullptr, path, id, FALSE)) return {};
    // Ending in "\", for the names joined to it.
    return text::JoinPath(path, "");
}
