#include "platform/runtime/file_read.h"

#include <algorithm>

namespace {

// What one ReadFile is asked for at the most; its count is a DWORD.
constexpr std::size_t kLargestRead = std::size_t{1} << 30;

}  // namespace

std::size_t ReadAt(HANDLE file, std::uint64_t offset, std::span<char> into) {
    std::size_t done = 0;
    while (done < into.size()) {
        OVERLAPPED at{};
        const std::uint64_t where = offset + done;
        at.Offset = static_cast<DWORD>(where);
        at.OffsetHigh = static_cast<DWORD>(where >> 32);
        const auto ask = static_cast<DWORD>(std::min(into.size() - done, kLargestRead));
        DWORD got = 0;
        if (!ReadFile(file, into.data() + done, ask, &got, &at) || got == 0) break;
        done += got;
    }
    return done;
}
