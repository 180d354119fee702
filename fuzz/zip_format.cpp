/*
 * Reads ZIP structure straight from the archive bytes, with every read bounds-checked so that a
 * short or damaged archive gives none rather than reading past its end. ReadCentralDirectory finds
 * an end record in the final 0xFFFF bytes, trying a ZIP64 locator first and then a plain end
 * record. It then reads central records one after another from the directory offset, widening
 * deferred 32-bit fields from the ZIP64 extra field. A record's header offset leads to
 * ReadLocalHeader, and EntryEnd then takes both to find where the entry's data and descriptor
 * stop.
 */
#include "fuzz/zip_format.h"

#include <algorithm>
#include <initializer_list>

namespace fuzz {

namespace {

constexpr std::uint32_t kDeferred = 0xFFFFFFFF;
constexpr std::uint64_t kSearched = 0xFFFF;  // the end records are looked for in this many final bytes
constexpr std::uint16_t kDescriptorFlag = 0x08;

bool Inside(std::string_view zip, std::uint64_t at, std::uint64_t length) {
    // at is checked first, so zip.size() - at cannot wrap, and comparing length to the remainder
    // avoids overflow in at + length. For example, with size 100, at 98 and length 4, the test 4
    // <= 2 fails.
    return at <= zip.size() && length <= zip.size() - at;
}

// The little-endian number of `width` bytes at `at`, when they are all inside.
std::optional<std::uint64_t> Number(std::string_view zip, std::uint64_t at, unsigned width) {
    if (!Inside(zip, at, width)) return std::nullopt;
    std::uint64_t value = 0;
    // Little-endian: bytes 0x34 0x12 at width 2 give 0x1234.
    for (unsigned i = 0; i < width; ++i)
        value |= static_cast<std::uint64_t>(static_cast<unsigned char>(zip[at + i])) << (8 * i);
    return value;
}

bool SignatureAt(std::string_view zip, std::uint64_t at, std::string_view signature) {
    // substr shortens at the archive's end, so a signature cut off there compares unequal.
    return at <= zip.size() && zip.substr(at, signature.size()) == signature;
}

// The last place of `signature` among the final bytes searched.
std::optional<std::uint64_t> LastSignature(std::string_view zip, std::string_view signature) {
    // An archive shorter than kSearched is searched whole. The loop walks from the last byte down
    // to from, so the latest occurrence wins.
    const std::uint64_t from = zip.size() - std::min<std::uint64_t>(kSearched, zip.size());
    for (std::uint64_t at = zip.size(); at-- > from;)
        if (SignatureAt(zip, at, signature)) return at;
    return std::nullopt;
}

struct EndRecord {
    std::uint64_t announced, offset;
};

std::optional<EndRecord> Zip64End(std::string_view zip) {
    const std::optional<std::uint64_t> locator = LastSignature(zip, "PK\x06\x07");
    if (!locator) return std::nullopt;
    // The locator's fields: the disk at +4, the ZIP64 end record's offset at +8 and the disk count
    // at +16. Only a single disk, numbered 0, is accepted.
    const auto disk = Number(zip, *locator + 4, 4), at = Number(zip, *locator + 8, 8),
               disks = Number(zip, *locator + 16, 4);
    if (!disk || !at || !disks || *disk != 0 || *disks != 1 || !SignatureAt(zip, *at, "PK\x06\x06"))
        return std::nullopt;
    const auto offset = Number(zip, *at + 48, 8);
    const auto announced = Number(zip, *at + 32, 8);
    if (!offset || !announced) return std::nullopt;
    return EndRecord{*announced, *offset};
}

std::optional<EndRecord> PlainEnd(std::string_view zip) {
    const std::optional<std::uint64_t> end = LastSignature(zip, "PK\x05\x06");
    if (!end) return std::nullopt;
    // The record count is 2 bytes at +10 and the directory offset 4 bytes at +16. The fixed 22
    // bytes must all be inside.
    const auto announced = Number(zip, *end + 10, 2), offset = Number(zip, *end + 16, 4);
    if (!announced || !offset || !Inside(zip, *end, 22)) return std::nullopt;
    return EndRecord{*announced, *offset};
}

// The 64-bit values that stand in the extra field's first ZIP64 field, in its order, for those of the 32-bit
// fields that defer to it.
bool Widen(std::string_view extra, std::initializer_list<std::uint64_t*> fields) {
    bool deferred = false;
    for (std::uint64_t* field : fields) deferred = deferred || *field == kDeferred;
    // When no field holds 0xFFFFFFFF, the extra field is never consulted.
    if (!deferred) return true;
    // Walks the extra field's id-and-length blocks. The first block with id 1 (ZIP64) decides, and
    // a block running past the extra field fails.
    for (std::uint64_t at = 0; at + 4 <= extra.size();) {
        const std::uint64_t id = *Number(extra, at, 2), length = *Number(extra, at + 2, 2);
        at += 4;
        if (length > extra.size() - at) return false;
        if (id == 1) {
            const std::string_view field = extra.substr(at, length);
            std::uint64_t pos = 0;
            // Only deferred fields take values, in list order. For example, with packedSize and
            // header deferred but size not, packedSize comes from bytes 0 to 8 and header from
            // bytes 8 to 16.
            for (std::uint64_t* value : fields) {
                if (*value != kDeferred) continue;
                const std::optional<std::uint64_t> wide = Number(field, pos, 8);
                if (!wide) return false;
                *value = *wide;
                pos += 8;
            }
            return true;
        }
        at += length;
    }
    // A deferred field with no ZIP64 block fails the record.
    return false;
}

std::optional<CentralRecord> ReadRecord(std::string_view zip, std::uint64_t at) {
    if (!SignatureAt(zip, at, "PK\x01\x02") || !Inside(zip, at, 46)) return std::nullopt;
    // The fixed 46 bytes were checked above, so these dereferences stay inside.
    const auto field = [&](std::uint64_t from, unsigned width) { return *Number(zip, at + from, width); };
    const std::uint64_t nameLength = field(28, 2), extraLength = field(30, 2), commentLength = field(32, 2);
    if (nameLength + extraLength > zip.size() - (at + 46)) return std::nullopt;
    CentralRecord record;
    record.offset = at;
    // The comment length counts toward end. If end lies past the archive, the next ReadRecord
    // there fails its signature check.
    record.end = at + 46 + nameLength + extraLength + commentLength;
    record.name = std::string(zip.substr(at + 46, nameLength));
    record.flags = static_cast<std::uint16_t>(field(8, 2));
    record.method = static_cast<std::uint16_t>(field(10, 2));
    record.crc = static_cast<std::uint32_t>(field(16, 4));
    record.packedSize = field(20, 4);
    record.size = field(24, 4);
    record.attributes = static_cast<std::uint32_t>(field(38, 4));
    record.header = field(42, 4);
    // The order is uncompressed size, compressed size and header offset, the order in which the
    // ZIP64 field stores them.
    if (!Widen(zip.substr(at + 46 + nameLength, extraLength), {&record.size, &record.packedSize, &record.header}))
        return std::nullopt;
    return record;
}

}  // namespace

std::optional<CentralDirectory> ReadCentralDirectory(std::string_view zip) {
    std::optional<EndRecord> end = Zip64End(zip);
    if (!end) end = PlainEnd(zip);
    if (!end) return std::nullopt;
    CentralDirectory directory{end->announced, {}};
    std::uint64_t at = end->offset;
    // Stops at the announced count or at the first unreadable record. The directory is returned
    // with whatever records were read.
    while (directory.records.size() < directory.announced) {
        std::optional<CentralRecord> record = ReadRecord(zip, at);
        if (!record) break;
        at = record->end;
        directory.records.push_back(std::move(*record));
    }
    return directory;
}

std::optional<LocalHeader> ReadLocalHeader(std::string_view zip, std::uint64_t offset) {
    if (!SignatureAt(zip, offset, "PK\x03\x04") || !Inside(zip, offset, 30)) return std::nullopt;
    const auto field = [&](std::uint64_t from, unsigned width) { return *Number(zip, offset + from, width); };
    const std::uint64_t nameLength = field(26, 2), extraLength = field(28, 2);
    if (nameLength + extraLength > zip.size() - (offset + 30)) return std::nullopt;
    LocalHeader local;
    local.flags = static_cast<std::uint16_t>(field(6, 2));
    local.method = static_cast<std::uint16_t>(field(8, 2));
    local.crc = static_cast<std::uint32_t>(field(14, 4));
    // Kept as stored. 0xFFFFFFFF is not widened here.
    local.packedSize = static_cast<std::uint32_t>(field(18, 4));
    local.size = static_cast<std::uint32_t>(field(22, 4));
    local.name = std::string(zip.substr(offset + 30, nameLength));
    local.data = offset + 30 + nameLength + extraLength;
    return local;
}

std::optional<std::uint64_t> EntryEnd(std::string_view zip, const CentralRecord& record, const LocalHeader& local) {
    // ReadLocalHeader keeps data at or below zip.size(), so the subtraction cannot wrap.
    if (record.packedSize > zip.size() - local.data) return std::nullopt;
    std::uint64_t end = local.data + record.packedSize;
    if (!(record.flags & kDescriptorFlag)) return end;
    if (SignatureAt(zip, end, "PK\x07\x08")) end += 4;
    // The 12 bytes are a 4-byte CRC-32 and two 4-byte sizes, and the 20 bytes are the CRC-32 and
    // two 8-byte sizes. For example, packedSize 0xFFFFFFFF takes 20.
    end += record.packedSize >= kDeferred || record.size >= kDeferred ? 20 : 12;
    if (end > zip.size()) return std::nullopt;
    return end;
}

}  // namespace fuzz
