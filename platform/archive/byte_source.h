// The bytes of an archive, read at any offset: a file on disk, or a block in memory.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace archive {

class ByteSource {
public:
    // The number of bytes there are; no read reaches past it.
    virtual std::uint64_t Size() const = 0;
    // Reads up to `length` bytes at `offset`, an offset within the size; the number of bytes read.
    virtual std::size_t ReadAt(std::uint64_t offset, char* into, std::size_t length) = 0;

protected:
    ~ByteSource() = default;
};

class MemorySource final : public ByteSource {
public:
    explicit MemorySource(std::string_view bytes) : bytes_(bytes) {}
    std::uint64_t Size() const override { return bytes_.size(); }
    std::size_t ReadAt(std::uint64_t offset, char* into, std::size_t length) override {
        if (offset >= bytes_.size()) return 0;
        const std::size_t n = std::min<std::size_t>(length, bytes_.size() - static_cast<std::size_t>(offset));
        std::memcpy(into, bytes_.data() + offset, n);
        return n;
    }

private:
    std::string_view bytes_;
};

}  // namespace archive
