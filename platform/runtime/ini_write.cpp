#include "platform/runtime/ini_write.h"

#include <windows.h>

#include <string>

namespace {

// Profile files are small; anything larger is not one.
constexpr LONGLONG kLargestProfile = 16 * 1024 * 1024;

bool ReadWhole(HANDLE file, std::string& bytes) {
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file, &size) || size.QuadPart > kLargestProfile) return false;
    bytes.assign(static_cast<std::size_t>(size.QuadPart), '\0');
    std::size_t done = 0;
    while (done < bytes.size()) {
        OVERLAPPED at{};
        at.Offset = static_cast<DWORD>(done);
        DWORD got = 0;
        if (!ReadFile(file, bytes.data() + done, static_cast<DWORD>(bytes.size() - done), &got, &at) || got == 0)
            return false;
        done += got;
    }
    return true;
}

// A write may take fewer bytes than it was given: it goes on from where the last one stopped.
bool WriteWhole(HANDLE file, const std::string& bytes) {
    for (std::size_t done = 0; done < bytes.size();) {
        OVERLAPPED at{};
        at.Offset = static_cast<DWORD>(done);
        DWORD written = 0;
        if (!WriteFile(file, bytes.data() + done, static_cast<DWORD>(bytes.size() - done), &written, &at) ||
            written == 0)
            return false;
        done += written;
    }
    FILE_END_OF_FILE_INFO end{};
    end.EndOfFile.QuadPart = static_cast<LONGLONG>(bytes.size());
    return SetFileInformationByHandle(file, FileEndOfFileInfo, &end, sizeof end) != 0;
}

}  // namespace

bool WriteIniItems(HANDLE file, std::span<const IniItemWrite> writes) {
    std::string bytes;
    if (!ReadWhole(file, bytes)) return false;
    const std::string before = bytes;
    bool all = true;
    for (const IniItemWrite& write : writes) all = PatchProfile(bytes, write) && all;
    return (bytes == before || WriteWhole(file, bytes)) && all;
}
