#include "platform/archive/entry_output.h"

#include <windows.h>

#include "platform/archive/entry_paths.h"
#include "platform/archive/entry_times.h"
#include "platform/runtime/owned.h"

namespace archive {

namespace {

bool WriteAll(HANDLE file, const char* bytes, std::size_t length) {
    while (length > 0) {
        DWORD written = 0;
        if (!WriteFile(file, bytes, static_cast<DWORD>(length), &written, nullptr) || written == 0) return false;
        bytes += written;
        length -= written;
    }
    return true;
}

bool CopyData(ZipReader& reader, HANDLE file, std::span<char> buffer, std::uint64_t expectedSize) {
    std::uint64_t total = 0;
    for (;;) {
        const int n = reader.ReadData(buffer);
        if (n < 0) return false;
        if (n == 0) break;
        if (!WriteAll(file, buffer.data(), static_cast<std::size_t>(n))) return false;
        total += static_cast<std::uint64_t>(n);
    }
    // minizip compares the CRC-32 only when the stated size came out in full, so the size is checked too.
    return reader.CloseData() && total == expectedSize;
}

const FILETIME* OrNull(const std::optional<FILETIME>& time) { return time ? &*time : nullptr; }

}  // namespace

bool WriteFolderEntry(const std::string& path) { return Exists(path) || CreateFolders(path); }

bool WriteFileEntry(ZipReader& reader, const EntryInfo& entry, const std::string& path, std::span<char> buffer) {
    // A read-only, hidden or system file would refuse the replacement below.
    (void)SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    OwnedFile file(
        CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return false;
    if (!reader.OpenData()) return false;
    const EntryTimes times = TimesOf(reader.LocalExtra(), entry.centralExtra, entry.dosDateTime);
    if (!CopyData(reader, file.get(), buffer, entry.size)) return false;
    (void)SetFileTime(file.get(), OrNull(times.created), OrNull(times.accessed), OrNull(times.modified));
    file.reset();
    (void)SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    return true;
}

}  // namespace archive
