// An archive file on disk as a byte source, over a handle the caller keeps open.
#pragma once

#include <windows.h>

#include "platform/archive/byte_source.h"

namespace archive {

class FileSource final : public ByteSource {
public:
    explicit FileSource(HANDLE file);
    // False when the file's size could not be taken; such a source holds no bytes.
    bool Sized() const { return sized_; }
    std::uint64_t Size() const override { return size_; }
    std::size_t ReadAt(std::uint64_t offset, char* into, std::size_t length) override;

private:
    HANDLE file_;
    bool sized_ = false;
    std::uint64_t size_ = 0;
};

}  // namespace archive
