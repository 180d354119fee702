// Where an entry's bytes stand in the archive, read as stored: the central record minizip walked, the local
// header it points at, and the data after it. No offset is moved: an archive whose records and local
// headers do not stand where they say is not read at all.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/archive/byte_source.h"
#include "platform/archive/zip_reader.h"

namespace archive {

struct EntryLayout {
    std::uint64_t header = 0;  // the local header's offset
    std::uint64_t data = 0;  // the data's offset
    std::uint64_t end = 0;  // just past the data, and past the data descriptor when the flags announce one
    std::uint64_t recordEnd = 0;  // just past the central record
    std::string localExtra;
};

// The layout of the entry whose central record stands at `record` (an offset in the file as it is). None
// when the bytes there are not the record that `entry` was read from (its name, method, flags, CRC-32,
// sizes and attributes), or the local header it points at is missing or differs from the record in its
// name, method or flags (or, without a data descriptor, in its CRC-32 and sizes), or the data run past the
// end of the file.
std::optional<EntryLayout> ReadLayout(ByteSource& source, std::uint64_t record, const EntryInfo& entry);

// For each entry, true when its bytes (local header to the end of its data) share a byte with another
// entry's, or with the central directory from `centralStart` to `centralEnd`. Entries without a layout
// share nothing.
std::vector<bool> Overlapping(const std::vector<std::optional<EntryLayout>>& layouts, std::uint64_t centralStart,
                              std::uint64_t centralEnd);

}  // namespace archive
