#include "platform/runtime/file_write.h"

#include <windows.h>

#include <string>

namespace {

OwnedFile WrittenInOnePiece(OwnedFile file, std::span<const std::byte> bytes) {
    if (!file) return {};
    DWORD written = 0;
    const DWORD size = static_cast<DWORD>(bytes.size());
    if (!WriteFile(file.get(), bytes.data(), size, &written, nullptr) || written != size) return {};
    return file;
}

}  // namespace

OwnedFile WriteAndHoldFile(const held::Folder& folder, std::wstring_view name, std::span<const std::byte> bytes) {
    if (bytes.size() > MAXDWORD) return {};
    return WrittenInOnePiece(
        held::OpenFile(folder, name, {GENERIC_READ | GENERIC_WRITE | DELETE, FILE_SHARE_READ, held::Create::Truncate}),
        bytes);
}
