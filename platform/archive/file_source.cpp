/*
 * Takes the file's size once, when the source is built. Every read is clipped to that size, so
 * bytes past it are never returned.
 */
#include "platform/archive/file_source.h"

#include <algorithm>

#include "platform/runtime/file_read.h"

namespace archive {

FileSource::FileSource(HANDLE file) : file_(file) {
    LARGE_INTEGER size{};
    // When the size cannot be taken, size_ stays 0, so every ReadAt returns 0.
    sized_ = GetFileSizeEx(file, &size) && size.QuadPart >= 0;
    if (sized_) size_ = static_cast<std::uint64_t>(size.QuadPart);
}

std::size_t FileSource::ReadAt(std::uint64_t offset, char* into, std::size_t length) {
    if (offset >= size_) return 0;
    length = static_cast<std::size_t>(std::min<std::uint64_t>(length, size_ - offset));
    return ::ReadAt(file_, offset, {into, length});
}

}  // namespace archive
