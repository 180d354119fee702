/*
 * Writes a buffer whole to a handle, or creates a held folder's file, writes it and keeps its
 * handle open.
 */
#include "platform/runtime/file_write.h"

#include <algorithm>

bool WriteWhole(HANDLE file, std::span<const std::byte> bytes) {
    while (!bytes.empty()) {
        DWORD written = 0;
        // Each request is capped at MAXDWORD, the most one WriteFile takes, and the span then
        // moves past what was written.
        const auto size = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), MAXDWORD));
        if (!WriteFile(file, bytes.data(), size, &written, nullptr) || written == 0) return false;
        bytes = bytes.subspan(written);
    }
    return true;
}

OwnedFile WriteAndHoldFile(const held::Folder& folder, std::wstring_view name, std::span<const std::byte> bytes) {
    OwnedFile file =
        held::OpenFile(folder, name, {GENERIC_READ | GENERIC_WRITE | DELETE, FILE_SHARE_READ, held::Create::Truncate});
    if (!file || !WriteWhole(file.get(), bytes)) return {};
    return file;
}
