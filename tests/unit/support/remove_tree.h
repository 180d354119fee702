// Removing a scratch folder with everything in it, read-only files included, between runs of a test or
// a benchmark.
#pragma once

#include <windows.h>

#include <string>

#include "platform/runtime/owned.h"

inline void RemoveTree(const std::string& path) {
    const DWORD attributes = GetFileAttributesA(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return;
    SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    if (!(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        DeleteFileA(path.c_str());
        return;
    }
    WIN32_FIND_DATAA found;
    if (const OwnedFind find(FindFirstFileA((path + "\\*").c_str(), &found)); find) {
        do {
            const std::string name = found.cFileName;
            if (name != "." && name != "..") RemoveTree(path + "\\" + name);
        } while (FindNextFileA(find.get(), &found));
    }
    RemoveDirectoryA(path.c_str());
}
