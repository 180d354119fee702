/*
 * Scans extra fields, each a little-endian 2-byte id and 2-byte size followed by its data, and
 * stops at the first "UT" field. Flag bits 0, 1 and 2 select the modification, access and creation
 * times in that order. Each selected time is a 4-byte signed value following the flags byte.
 */
#include "platform/archive/extended_timestamp.h"

namespace archive {

namespace {

constexpr std::uint16_t kExtendedTimestamp = 0x5455;  // "UT"

std::uint32_t Little(std::string_view bytes, std::size_t at, std::size_t width) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < width; ++i)
        value |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
    return value;
}

}  // namespace

std::optional<UnixTimes> ExtendedTimestamp(std::string_view extra) {
    std::size_t at = 0;
    while (at + 4 <= extra.size()) {
        const std::uint32_t id = Little(extra, at, 2);
        const std::size_t size = Little(extra, at + 2, 2);
        at += 4;
        // A field running past the end ends the scan with none, even if a later field would have
        // been "UT".
        if (size > extra.size() - at) return std::nullopt;
        // A size of 0 leaves no flags byte to read, so that field is passed over and the scan goes
        // on.
        if (id == kExtendedTimestamp && size >= 1) {
            const std::string_view data = extra.substr(at, size);
            const unsigned flags = static_cast<unsigned char>(data[0]);
            UnixTimes times;
            std::optional<std::int32_t>* slots[] = {&times.modified, &times.accessed, &times.created};
            std::size_t pos = 1;
            // Example: flags 0x03 with 5 bytes of data reads the modification time at bytes 1 to
            // 4. The access time is then left unset, since 5 + 4 > 5.
            for (unsigned bit = 0; bit < 3 && pos + 4 <= data.size(); ++bit) {
                if (!(flags & (1u << bit))) continue;
                *slots[bit] = static_cast<std::int32_t>(Little(data, pos, 4));
                pos += 4;
            }
            return times;
        }
        at += size;
    }
    return std::nullopt;
}

}  // namespace archive
