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

bool StaysInsideTarget(std::string_view name) {
    // ":" is never part of a GBK character either; it also catches alternate data streams.
    if (name.find(':') != std::string_view::npos) return false;
    if (!name.empty() && (name.front() == '/' || name.front() == '\\')) return false;
    std::size_t partStart = 0;
    for (std::size_t i = 0; i <= name.size(); ++i) {
        if (i < name.size() && text::IsLeadByte(name[i])) {
            ++i;
            continue;
        }
        if (i == name.size() || name[i] == '/' || name[i] == '\\') {
            if (name.substr(partStart, i - partStart) == "..") return false;
            partStart = i + 1;
        }
    }
    return true;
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
