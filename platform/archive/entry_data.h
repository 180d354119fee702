// An entry's data, read straight from the archive where its layout says and inflated here (zlib, raw
// deflate), so that data which do not end exactly where the entry's sizes say are refused, not cut short.
#pragma once

#include <zlib.h>

#include <cstdint>
#include <span>
#include <vector>

#include "platform/archive/byte_source.h"
#include "platform/archive/entry_layout.h"
#include "platform/archive/zip_reader.h"

namespace archive {

class EntryData {
public:
    EntryData(ByteSource& source, const EntryInfo& entry, const EntryLayout& layout);
    ~EntryData();
    EntryData(const EntryData&) = delete;
    EntryData& operator=(const EntryData&) = delete;

    // Bytes placed in `into`; 0 once the data are complete; negative on a read or inflate error, or when
    // the data end before the stated size, or deflated data do not end their stream at the stated size
    // having used exactly the stated compressed size.
    int Read(std::span<char> into);
    // True once the data were read whole and match the stored CRC-32.
    bool Complete() const { return done_ && crc_ == crcStated_; }

private:
    int ReadStored(std::span<char> into);
    int Inflate(std::span<char> into);
    // At the stated size: the stream must end there, and its compressed bytes with it.
    int EndOfStream();
    bool Refill();
    int Fail();

    ByteSource& source_;
    bool deflated_;
    std::uint32_t crcStated_;
    std::uint64_t next_;  // the offset of the next stored byte to read
    std::uint64_t packedLeft_;  // stored bytes not yet read
    std::uint64_t left_;  // bytes of the stated size not yet produced
    std::uint32_t crc_ = 0;
    z_stream stream_{};
    bool inflating_ = false;
    bool ended_ = false;
    bool done_ = false;
    bool failed_ = false;
    std::vector<unsigned char> input_;
};

}  // namespace archive
