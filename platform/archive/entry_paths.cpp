#include "platform/archive/entry_paths.h"

#include <windows.h>

#include <algorithm>

#include "platform/runtime/text.h"

namespace archive {

std::string TargetPath(std::string_view folder, std::string_view name) {
    std::string path(folder);
    if (!text::LastCharIs(folder, '\\')) path += '\\';
    const std::size_t start = path.size();
    path += name;
    // "/" is never part of a GBK character, so the bytes can be replaced one by one.
    std::replace(path.begin() + static_cast<std::ptrdiff_t>(start), path.end(), '/', '\\');
    return path;
}

bool Exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

bool CreateFolders(std::string_view path) {
    std::string full(path);
    if (!text::LastCharIs(full, '\\')) full += '\\';
    for (std::size_t i = 0; i < full.size(); ++i) {
        if (text::IsLeadByte(full[i])) {
            ++i;
            continue;
        }
        if (full[i] != '\\') continue;
        const std::string folder = full.substr(0, i + 1);
        if (!Exists(folder) && !CreateDirectoryA(folder.c_str(), nullptr)) return false;
    }
    return true;
}

}  // namespace archive
