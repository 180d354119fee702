#include "platform/runtime/file_write.h"

#include <windows.h>

#include <string>

#include "platform/runtime/owned.h"

int WriteWholeFile(std::string_view path, std::span<const std::byte> bytes) {
    if (path.empty() || bytes.size() > MAXDWORD) return 0;
    OwnedFile file(CreateFileA(std::string(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                               FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return 0;
    DWORD written = 0;
    const DWORD size = static_cast<DWORD>(bytes.size());
    const bool wrote = WriteFile(file.get(), bytes.data(), size, &written, nullptr) && written == size;
    // A close can still fail to put the data on disk; that counts as a failed write too.
    const bool closed = file.close();
    return wrote && closed ? 1 : 0;
}

