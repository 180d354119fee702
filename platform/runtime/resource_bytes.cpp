/*
 * Finds an RCDATA resource of the executable by numeric id and returns a view of its bytes, or an
 * empty span when finding, loading or locking fails.
 */
#include "platform/runtime/resource_bytes.h"

#include <windows.h>

namespace runtime {

std::span<const std::byte> ResourceBytes(int id) {
    HRSRC found = FindResourceA(nullptr, MAKEINTRESOURCEA(id), MAKEINTRESOURCEA(10) /* RT_RCDATA */);
    if (!found) return {};
    HGLOBAL loaded = LoadResource(nullptr, found);
    const void* data = loaded ? LockResource(loaded) : nullptr;
    if (!data) return {};
    return {static_cast<const std::byte*>(data), SizeofResource(nullptr, found)};
}

}  // namespace runtime
