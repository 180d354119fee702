#include "platform/runtime/file_write.h"

#include <windows.h>

#include <string>

namespace {

OwnedFile CreateAndWrite(std::string_view path, std::span<const std::byte> bytes, DWORD sharing) {
    if (path.empty() || bytes.size() > MAXDWORD) return {};
    OwnedFile file(CreateFileA(std::string(path).c_str(), GENERIC_WRITE, sharing, nullptr, CREATE_ALWAYS,
                               FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return {};
    DWORD written = 0;
    const DWORD size = static_cast<DWORD>(bytes.size());
    if (!WriteFile(file.get(), bytes.data(), size, &written, nullptr) || written != size) return {};
    return file;
}

}  // namespace

int WriteWholeFile(std::string_view path, std::span<const std::byte> bytes) {
    OwnedFile file = CreateAndWrite(path, bytes, 0);
    // A close can still fail to put the data on disk; that counts as a failed write too.
    return file && file.close() ? 1 : 0;
}

OwnedFile WriteAndHoldFile(std::string_view path, std::span<const std::byte> bytes) {
    return CreateAndWrite(path, bytes, FILE_SHARE_READ);
}
