#include "platform/archive/file_source.h"

#include <algorithm>

namespace archive {

FileSource::FileSource(HANDLE file) : file_(file) {
    LARGE_INTEGER size{};
    sized_ = GetFileSizeEx(file, &size) && size.QuadPart >= 0;
    if (sized_) size_ = static_cast<std::uint64_t>(size.QuadPart);
}

std::size_t FileSource::ReadAt(std::uint64_t offset, char* into, std::size_t length) {
    if (offset >= size_) return 0;
    length = static_cast<std::size_t>(std::min<std::uint64_t>(length, size_ - offset));
    std::size_t done = 0;
    while (done < length) {
        OVERLAPPED at{};
        const std::uint64_t where = offset + done;
        at.Offset = static_cast<DWORD>(where);
        at.OffsetHigh = static_cast<DWORD>(where >> 32);
        const DWORD ask = static_cast<DWORD>(std::min<std::size_t>(length - done, 1u << 30));
        DWORD got = 0;
        if (!ReadFile(file_, into + done, ask, &got, &at) || got == 0) break;
        done += got;
    }
    return done;
}

}  // namespace archive
