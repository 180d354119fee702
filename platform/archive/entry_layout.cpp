/*
 * Locates an entry's bytes by reading its central record and local header again from the
 * ByteSource and checking them against the EntryInfo already read, then flags entries whose spans
 * overlap each other or the central directory. ReadLayout compares name, flags, method, CRC, sizes
 * and attributes, takes sizes and offsets from the ZIP64 extra field where the 32-bit fields hold
 * the marker, and computes the data offset and an end that includes any data descriptor.
 * Overlapping takes those layouts, empty where ReadLayout failed, and sweeps them in header order.
 */
#include "platform/archive/entry_layout.h"

#include <algorithm>
#include <numeric>
#include <string_view>

namespace archive {

namespace {

// The local header's fixed part; the name and the extra field follow it.
constexpr std::size_t kLocalHeader = 30;
constexpr std::uint32_t kInExtra = 0xFFFFFFFF;  // a 32-bit size or offset that the ZIP64 field holds
constexpr std::uint16_t kZip64Field = 0x0001;
constexpr std::uint16_t kDescriptorFlag = 0x08;

// Reads `width` bytes at `at` as little-endian; the callers keep at + width within `bytes`.
std::uint64_t Little(std::string_view bytes, std::size_t at, std::size_t width) {
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < width; ++i)
        value |= static_cast<std::uint64_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
    return value;
}

// `length` bytes at `offset`, or none when the file ends first.
std::optional<std::string> Read(ByteSource& source, std::uint64_t offset, std::size_t length) {
    // Ordered so that neither test can overflow: the offset is bounded by the size first, then the
    // length is compared with what remains.
    if (offset > source.Size() || length > source.Size() - offset) return std::nullopt;
    std::string bytes(length, '\0');
    if (source.ReadAt(offset, bytes.data(), length) != length) return std::nullopt;
    return bytes;
}

// The ZIP64 field's values in place of the record's 32-bit fields that say they are there, in the order
// they stand: uncompressed size, compressed size, local header offset.
struct Zip64Values {
    std::uint64_t size, packedSize, header;
};

std::optional<Zip64Values> Widened(std::string_view extra, Zip64Values values, std::uint32_t size32,
                                   std::uint32_t packed32, std::uint32_t header32) {
    // With no field set to the marker, the record's own values stand and the extra field is not
    // parsed.
    if (size32 != kInExtra && packed32 != kInExtra && header32 != kInExtra) return values;
    for (std::size_t at = 0; at + 4 <= extra.size();) {
        const auto id = static_cast<std::uint16_t>(Little(extra, at, 2));
        const std::size_t length = Little(extra, at + 2, 2);
        at += 4;
        // A field claiming more bytes than the extra holds makes the record malformed.
        if (length > extra.size() - at) return std::nullopt;
        if (id == kZip64Field) {
            std::size_t pos = at;
            // Only marked fields take 8 bytes, in this fixed order: with only the compressed size
            // and the offset marked, the first 8 bytes are the compressed size and the next 8 the
            // offset.
            for (auto [field, value] : {std::pair{size32, &values.size}, std::pair{packed32, &values.packedSize},
                                        std::pair{header32, &values.header}}) {
                if (field != kInExtra) continue;
                if (pos + 8 > at + length) return std::nullopt;
                *value = Little(extra, pos, 8);
                pos += 8;
            }
            return values;
        }
        at += length;
    }
    // A marker with no ZIP64 field would leave a size or offset unknown.
    return std::nullopt;
}

}  // namespace

std::optional<EntryLayout> ReadLayout(ByteSource& source, std::uint64_t record, const EntryInfo& entry) {
    const std::optional<std::string> fixed = Read(source, record, kCentralRecordSize);
    if (!fixed || fixed->compare(0, 4, "PK\x01\x02") != 0) return std::nullopt;
    const std::string_view central(*fixed);
    const std::size_t nameLength = Little(central, 28, 2);
    const std::size_t extraLength = Little(central, 30, 2);
    const std::size_t commentLength = Little(central, 32, 2);
    const std::optional<std::string> fields = Read(source, record + kCentralRecordSize, nameLength + extraLength);
    if (!fields || fields->compare(0, nameLength, entry.name) != 0 || nameLength != entry.name.size())
        return std::nullopt;
    const auto flags = static_cast<std::uint16_t>(Little(central, 8, 2));
    const auto method = static_cast<std::uint16_t>(Little(central, 10, 2));
    const auto crc = static_cast<std::uint32_t>(Little(central, 16, 4));
    const auto packed32 = static_cast<std::uint32_t>(Little(central, 20, 4));
    const auto size32 = static_cast<std::uint32_t>(Little(central, 24, 4));
    const auto header32 = static_cast<std::uint32_t>(Little(central, 42, 4));
    // The extra field follows the name; both were read in one block.
    const std::optional<Zip64Values> values = Widened(std::string_view(*fields).substr(nameLength),
                                                      {size32, packed32, header32}, size32, packed32, header32);
    // The record must match the entry it was read from: same flags, method, CRC, sizes and
    // external attributes.
    if (!values || flags != entry.flags || method != entry.method || crc != entry.crc ||
        values->packedSize != entry.packedSize || values->size != entry.size ||
        Little(central, 38, 4) != entry.attributes)
        return std::nullopt;

    EntryLayout layout;
    layout.header = values->header;
    // The record's end includes its name, extra field and comment.
    layout.recordEnd = record + kCentralRecordSize + nameLength + extraLength + commentLength;
    const std::optional<std::string> head = Read(source, layout.header, kLocalHeader);
    if (!head || head->compare(0, 4, "PK\x03\x04") != 0) return std::nullopt;
    const std::string_view local(*head);
    const std::size_t localExtraLength = Little(local, 28, 2);
    // The data offset is computed from the local header, so it must agree with the central record
    // on flags, method and name length.
    if (Little(local, 6, 2) != flags || Little(local, 8, 2) != method || Little(local, 26, 2) != nameLength)
        return std::nullopt;
    // Without a data descriptor the local CRC and sizes must match; a size holding the marker is
    // accepted as it stands.
    if (!(flags & kDescriptorFlag)) {
        const std::uint64_t localPacked = Little(local, 18, 4), localSize = Little(local, 22, 4);
        if (Little(local, 14, 4) != crc || (localPacked != kInExtra && localPacked != entry.packedSize) ||
            (localSize != kInExtra && localSize != entry.size))
            return std::nullopt;
    }
    const std::optional<std::string> localFields =
        Read(source, layout.header + kLocalHeader, nameLength + localExtraLength);
    if (!localFields || localFields->compare(0, nameLength, entry.name) != 0) return std::nullopt;
    layout.localExtra = localFields->substr(nameLength);
    // Data start after the local header, its name and its own extra field, whose length may differ
    // from the central one.
    layout.data = layout.header + kLocalHeader + nameLength + localExtraLength;
    // Compared with what remains so that the sum cannot overflow: data at 100 in a 1000-byte
    // source allow at most 900 packed bytes.
    if (entry.packedSize > source.Size() - layout.data) return std::nullopt;
    layout.end = layout.data + entry.packedSize;
    if (flags & kDescriptorFlag) {
        // CRC-32 and both sizes, 4 or 8 bytes each, after an optional signature.
        const std::optional<std::string> signature = Read(source, layout.end, 4);
        // A descriptor is 12 bytes with 4-byte sizes and 20 with 8-byte ones, and a leading
        // signature adds 4: a signed small entry takes 16.
        const std::uint64_t length = (signature && *signature == "PK\x07\x08" ? 4 : 0) +
                                     (entry.packedSize >= kInExtra || entry.size >= kInExtra ? 20 : 12);
        // The descriptor only has to fit before the source ends; its contents are not compared.
        if (length > source.Size() - layout.end) return std::nullopt;
        layout.end += length;
    }
    return layout;
}

std::vector<bool> Overlapping(const std::vector<std::optional<EntryLayout>>& layouts, std::uint64_t centralStart,
                              std::uint64_t centralEnd) {
    std::vector<bool> overlapping(layouts.size(), false);
    std::vector<std::size_t> order;
    for (std::size_t i = 0; i < layouts.size(); ++i) {
        if (!layouts[i]) continue;
        order.push_back(i);
        // A span that touches the central directory counts as overlapping too.
        overlapping[i] = layouts[i]->header < centralEnd && centralStart < layouts[i]->end;
    }
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return layouts[a]->header < layouts[b]->header; });
    // In the order of their offsets, an entry that begins before the furthest end so far shares bytes with
    // the entry that reaches that end; every entry of an overlapping pair is met this way.
    std::uint64_t furthest = 0;
    std::size_t reaching = 0;
    for (std::size_t i : order) {
        const EntryLayout& layout = *layouts[i];
        // With spans [0,50), [40,90) and [100,120), the second starts at 40, before the furthest
        // end 50, so it and the first are flagged; the third starts past 90 and is not.
        if (layout.header < furthest) overlapping[i] = overlapping[reaching] = true;
        if (layout.end > furthest) {
            furthest = layout.end;
            reaching = i;
        }
    }
    return overlapping;
}

}  // namespace archive
