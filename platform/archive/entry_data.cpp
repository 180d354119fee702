/*
 * Streams one entry's bytes from a ByteSource, starting at the layout's data offset, either copied
 * as stored or inflated as raw deflate, while keeping a running CRC-32 that Complete compares with
 * the stated one. Read hands each call to ReadStored or Inflate until the stated size is produced.
 * Inflate then hands over to EndOfStream, which insists that the stream end with no spare output
 * and no unused compressed bytes. Refill tops up the input buffer only once zlib has consumed the
 * last one. A failure latches failed_, so every later Read returns -1.
 */
#include "platform/archive/entry_data.h"

#include <algorithm>

namespace archive {

namespace {

// Compressed bytes come in large reads: a system call per read is what costs under Wine.
constexpr std::size_t kInput = 1 << 18;

}  // namespace

EntryData::EntryData(ByteSource& source, const EntryInfo& entry, const EntryLayout& layout)
    : source_(source),
      deflated_(entry.method == kDeflated),
      crcStated_(entry.crc),
      next_(layout.data),
      packedLeft_(entry.packedSize),
      left_(entry.size) {
    if (!deflated_) return;
    // At most kInput bytes and at least one: 10 compressed bytes give a 10-byte buffer, and an
    // empty stream gives a 1-byte one.
    input_.resize(static_cast<std::size_t>(std::min<std::uint64_t>(kInput, std::max<std::uint64_t>(packedLeft_, 1))));
    // -MAX_WBITS selects raw deflate with no zlib header or trailer; a failed init leaves the
    // reader failed from the start and keeps the destructor from calling inflateEnd.
    inflating_ = inflateInit2(&stream_, -MAX_WBITS) == Z_OK;
    failed_ = !inflating_;
}

EntryData::~EntryData() {
    if (inflating_) inflateEnd(&stream_);
}

int EntryData::Read(std::span<char> into) {
    if (failed_) return -1;
    if (done_) return 0;
    return deflated_ ? Inflate(into) : ReadStored(into);
}

int EntryData::ReadStored(std::span<char> into) {
    // Capped by what remains of the stated size, which for a stored entry equals its packed size,
    // so no read runs past the entry's bytes.
    const auto n = static_cast<std::size_t>(std::min<std::uint64_t>(into.size(), left_));
    if (n == 0) {
        done_ = true;
        return 0;
    }
    if (source_.ReadAt(next_, into.data(), n) != n) return Fail();
    next_ += n;
    left_ -= n;
    crc_ = static_cast<std::uint32_t>(crc32(crc_, reinterpret_cast<const Bytef*>(into.data()), static_cast<uInt>(n)));
    return static_cast<int>(n);
}

bool EntryData::Refill() {
    // Pending input must be used up before the buffer is overwritten, and nothing is read once the
    // packed bytes are exhausted.
    if (stream_.avail_in > 0 || packedLeft_ == 0) return true;
    const auto n = static_cast<std::size_t>(std::min<std::uint64_t>(input_.size(), packedLeft_));
    if (source_.ReadAt(next_, reinterpret_cast<char*>(input_.data()), n) != n) return false;
    next_ += n;
    packedLeft_ -= n;
    stream_.next_in = input_.data();
    stream_.avail_in = static_cast<uInt>(n);
    return true;
}

int EntryData::Inflate(std::span<char> into) {
    for (;;) {
        if (left_ == 0) return EndOfStream();
        if (!Refill()) return Fail();
        stream_.next_out = reinterpret_cast<Bytef*>(into.data());
        // Output is capped at the remaining stated size, so no byte past it comes out here;
        // finding any excess is EndOfStream's task.
        stream_.avail_out = static_cast<uInt>(std::min<std::uint64_t>(into.size(), left_));
        const uInt asked = stream_.avail_out;
        const int status = inflate(&stream_, Z_NO_FLUSH);
        const uInt n = asked - stream_.avail_out;
        left_ -= n;
        crc_ = static_cast<std::uint32_t>(crc32(crc_, reinterpret_cast<const Bytef*>(into.data()), n));
        if (status == Z_STREAM_END) {
            ended_ = true;
            // The stream ended before producing the stated size.
            if (left_ > 0) return Fail();
        } else if (status != Z_OK && status != Z_BUF_ERROR) {
            return Fail();
        } else if (n == 0 && stream_.avail_in == 0 && packedLeft_ == 0) {
            return Fail();
        }
        // Zero output while input is still pending loops to feed inflate again.
        if (n > 0) return static_cast<int>(n);
    }
}

int EntryData::EndOfStream() {
    // A stream that would give even one byte more than stated is refused, as is one that needs more input.
    while (!ended_) {
        if (!Refill()) return Fail();
        unsigned char spare;
        stream_.next_out = &spare;
        stream_.avail_out = 1;
        const int status = inflate(&stream_, Z_NO_FLUSH);
        // A byte produced past the stated size fails the entry.
        if (stream_.avail_out == 0) return Fail();
        if (status == Z_STREAM_END) {
            ended_ = true;
        } else if ((status != Z_OK && status != Z_BUF_ERROR) || (stream_.avail_in == 0 && packedLeft_ == 0)) {
            return Fail();
        }
    }
    // Compressed bytes left after the stream's end mean the stated packed size is wrong.
    if (stream_.avail_in > 0 || packedLeft_ > 0) return Fail();
    done_ = true;
    return 0;
}

int EntryData::Fail() {
    failed_ = true;
    return -1;
}

}  // namespace archive
