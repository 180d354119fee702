#include "platform/runtime/files.h"

#include <windows.h>

#include <string_view>
#include <vector>

#include "platform/runtime/owned.h"
#include "platform/runtime/text.h"

namespace files {

namespace {

struct Entry {
    std::string name;
    DWORD attributes;
};

bool IsFolder(DWORD attributes) { return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0; }
bool IsLink(DWORD attributes) { return (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0; }

// A character, a colon, and at most a "\" after it: "D:" or "D:\".
bool IsDriveRoot(std::string_view path) {
    if (path.empty()) return false;
    const std::size_t afterFirst = text::IsLeadByte(path[0]) ? 2 : 1;
    if (path.size() < afterFirst + 1 || path[afterFirst] != ':') return false;
    const std::string_view rest = path.substr(afterFirst + 1);
    return rest.empty() || rest == "\\";
}

std::string Join(const std::string& folder, const std::string& name) {
    return text::LastCharIs(folder, '\\') ? folder + name : folder + "\\" + name;
}

// Every entry of the folder but those whose name begins with a dot, listed before any is touched.
std::vector<Entry> ListEntries(const std::string& folder) {
    std::vector<Entry> entries;
    WIN32_FIND_DATAA found;
    OwnedFind search(FindFirstFileA(Join(folder, "*").c_str(), &found));
    if (!search) return entries;
    do {
        if (found.cFileName[0] != '.') entries.push_back({found.cFileName, found.dwFileAttributes});
    } while (FindNextFileA(search.get(), &found));
    return entries;
}

bool RemoveLink(const std::string& path, DWORD attributes) {
    return IsFolder(attributes) ? RemoveDirectoryA(path.c_str()) : DeleteFileA(path.c_str());
}

bool EmptyAndRemove(const std::string& folder) {
    for (const Entry& entry : ListEntries(folder)) {
        const std::string path = Join(folder, entry.name);
        if (IsLink(entry.attributes)) {
            (void)RemoveLink(path, entry.attributes);
        } else if (IsFolder(entry.attributes)) {
            (void)EmptyAndRemove(path);
        } else {
            (void)DeleteFileA(path.c_str());
        }
    }
    return RemoveDirectoryA(folder.c_str());
}

}  // namespace

bool Exists(const std::string& path) {
    WIN32_FIND_DATAA found;
    return static_cast<bool>(OwnedFind(FindFirstFileA(path.c_str(), &found)));
}

bool DeleteFolder(const std::string& path) {
    const std::size_t start = path.find_first_not_of(' ');
    if (start == std::string::npos) return false;
    const std::string folder = path.substr(start);
    if (IsDriveRoot(folder)) return false;
    const DWORD attributes = GetFileAttributesA(folder.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && IsLink(attributes)) return RemoveLink(folder, attributes);
    return EmptyAndRemove(folder);
}

bool Delete(const std::string& path) { return DeleteFileA(path.c_str()); }

}  // namespace files
