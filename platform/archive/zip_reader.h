// An archive's entries as minizip reads them, over a byte source that the caller keeps.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/archive/byte_source.h"

namespace archive {

// True when the first 32 bytes can be read and begin with a local file header's signature.
bool StartsWithLocalHeader(ByteSource& source);

// The methods an entry's data may be stored with: as they are, or deflated.
inline constexpr std::uint16_t kStored = 0;
inline constexpr std::uint16_t kDeflated = 8;

// The fixed part of a central directory record, before its name, extra field and comment.
inline constexpr std::size_t kCentralRecordSize = 46;

struct EntryInfo {
    std::string name;  // GBK bytes, as stored, NUL bytes included
    std::uint32_t attributes = 0;  // the external attributes
    std::uint16_t method = 0;  // as stored: the checks let kStored and kDeflated alone through
    std::uint16_t flags = 0;
    std::uint32_t dosDateTime = 0;
    std::uint32_t crc = 0;
    std::uint64_t packedSize = 0;
    std::uint64_t size = 0;  // uncompressed
    std::string centralExtra;  // the central directory's extra field
};

class ZipReader {
public:
    // Reads the end record; IsOpen() is false when the source has no valid one.
    explicit ZipReader(ByteSource& source);
    ~ZipReader();
    ZipReader(const ZipReader&) = delete;
    ZipReader& operator=(const ZipReader&) = delete;

    bool IsOpen() const { return unz_ != nullptr; }
    // The number of entries the end record gives.
    std::uint64_t AnnouncedEntries() const;
    // Central-directory records that can be read one after the other from the first. The walk stops at the
    // announced number, and then counts one more when a readable record follows there, so that a count that
    // differs from the announced one shows in both directions.
    std::uint64_t CountReadableEntries();

    // Moves to the first entry's record, then to each next one; false when the record cannot be read.
    bool GoToFirst();
    bool GoToNext();
    bool ReadCurrent(EntryInfo& entry);

    // Where the current entry's central record stands, as the archive states it.
    std::uint64_t RecordOffset();

private:
    struct Stream;
    struct UnzCloser {
        void operator()(void* unz) const;
    };

    bool RecordFollowsCurrent();

    std::unique_ptr<Stream> stream_;
    std::unique_ptr<void, UnzCloser> unz_;  // declared last: closed before the stream goes
    std::vector<char> name_;
    std::vector<char> extra_;
};

}  // namespace archive
