/*
 * Applies a list of profile-file writes to a file the caller holds open. ReadWhole loads the bytes
 * through the handle, PatchProfile changes them in memory one write after another, and WriteBack
 * replaces the content and cuts the file to the new length, but only when something changed.
 */
#include "platform/runtime/ini_write.h"

#include <windows.h>

#include <span>
#include <string>

#include "platform/runtime/file_read.h"
#include "platform/runtime/file_write.h"

namespace {

// Profile files are small; anything larger is not one.
constexpr LONGLONG kLargestProfile = 16 * 1024 * 1024;

bool ReadWhole(HANDLE file, std::string& bytes) {
    LARGE_INTEGER size{};
    // Anything over 16 MiB is refused, so the cast to size_t below cannot lose bits and the buffer
    // stays bounded.
    if (!GetFileSizeEx(file, &size) || size.QuadPart > kLargestProfile) return false;
    bytes.assign(static_cast<std::size_t>(size.QuadPart), '\0');
    // A short read counts as failure, so a partly read file is never patched and written back.
    return ReadAt(file, 0, std::span(bytes.data(), bytes.size())) == bytes.size();
}

// The content replaced from the file's start, and the file ended where it ends.
bool WriteBack(HANDLE file, const std::string& bytes) {
    if (!SetFilePointerEx(file, LARGE_INTEGER{}, nullptr, FILE_BEGIN) ||
        !WriteWhole(file, std::as_bytes(std::span(bytes.data(), bytes.size()))))
        return false;
    // Ending the file at the new size drops the old tail when the content shrank; for example, 120
    // bytes written over 150 would otherwise leave 30 stale bytes.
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
    // `&& all` comes second, so a failed write does not short-circuit the PatchProfile calls that
    // follow it.
    for (const IniItemWrite& write : writes) all = PatchProfile(bytes, write) && all;
    // When every write left the bytes as they were, nothing is written and the file is untouched.
    return (bytes == before || WriteBack(file, bytes)) && all;
}
