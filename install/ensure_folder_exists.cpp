/*
 * Appends a trailing "\" when needed, then returns MakeSureFolderPathExists's result for that path
 * unchanged.
 */
#include "install/ensure_folder_exists.h"

#include "platform/runtime/make_folder_path.h"

std::string FolderCreationPath(std::string_view folder) {
    std::string path(folder);
    if (path.empty() || path.back() != '\\') path += '\\';
    return path;
}

int EnsureFolderExists(std::string_view folder) { return MakeSureFolderPathExists(FolderCreationPath(folder)); }
