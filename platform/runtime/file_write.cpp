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

int WriteWholeFile(std::string_view path, std::span<const std::byte> bytes) {
    if (path.empty() || bytes.size() > MAXDWORD) return 0;
    OwnedFile file = WrittenInOnePiece(OwnedFile(CreateFileA(std::string(path).c_str(), GENERIC_WRITE, 0, nullptr,
                                                             CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr)),
                                       bytes);
    // A close can still fail to put the data on disk; that counts as a failed write too.
    return file && file.close() ? 1 : 0;
}

OwnedFile WriteAndHoldFile(const held::Folder& folder, std::wstring_view name, std::span<const std::byte> bytes) {
    if (bytes.size() > MAXDWORD) return {};
    return WrittenInOnePiece(
        held::OpenFile(folder, name, {GENERIC_READ | GENERIC_WRITE | DELETE, FILE_SHARE_READ, held::Create::Truncate}),
        bytes);
}
