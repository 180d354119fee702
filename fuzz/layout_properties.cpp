/*
 * Holds each entry the walk accepts against the archive as zip_format reads it, with the central
 * directory read once at construction. Accepted matches the walk's info to the central record at
 * the same index, checks method, encryption and folder rules, reads the local header, works out
 * where the entry's bytes end, and requires the walk's layout to be exactly that. Each accepted
 * byte range joins taken_, and the record and local header stay in record_ and local_ for Read.
 * Read must follow Accepted for the same entry. Any broken rule aborts through Require.
 */
#include "fuzz/layout_properties.h"

#include "fuzz/entry_content.h"
#include "fuzz/native_text.h"
#include "fuzz/require.h"

namespace fuzz {

namespace {

constexpr std::uint16_t kStored = 0;
constexpr std::uint16_t kDeflated = 8;
constexpr std::uint16_t kEncrypted = 0x41;  // bit 0 and strong encryption's bit 6
constexpr std::uint16_t kDescriptorFlag = 0x08;
constexpr std::uint32_t kDeferred = 0xFFFFFFFF;
constexpr std::uint32_t kFolderAttributes = 0x10 | 0x40000000;  // MS-DOS directory, Unix directory type

bool Share(std::uint64_t from, std::uint64_t to, std::uint64_t otherFrom, std::uint64_t otherTo) {
    return from < otherTo && otherFrom < to;
}

}  // namespace

void LayoutProperties::Accepted(std::uint64_t index, const archive::CheckedEntry& entry) {
    const archive::EntryInfo& info = entry.info;
    const std::string_view name = info.name;
    Require(directory_.has_value(), "the archive has a whole end record", name);
    // The index is held against the records actually read. That can be fewer than the end record
    // announces when reading stopped at an unreadable record.
    Require(index < directory_->records.size(), "its central record is one the end record leads to", name);
    const CentralRecord& record = directory_->records[index];
    Require(record.name == info.name && record.flags == info.flags && record.method == info.method &&
                record.crc == info.crc && record.packedSize == info.packedSize && record.size == info.size &&
                record.attributes == info.attributes,
            "the walk read the central record that stands in its place", name);

    Require(info.method == kStored || info.method == kDeflated, "stored or deflated", name);
    Require(!(info.flags & kEncrypted), "not encrypted", name);
    Require(info.method != kStored || info.packedSize == info.size, "stored with equal sizes", name);
    // Either attribute bit makes a folder. A name that fails to convert counts as not ending in a
    // separator, so such an entry must not be a folder.
    const bool folder = (info.attributes & kFolderAttributes) != 0;
    const std::optional<std::wstring> converted = native::FromCp936(name);
    const bool endsInSeparator =
        converted && !converted->empty() && (converted->back() == L'/' || converted->back() == L'\\');
    Require(entry.folder == folder && folder == endsInSeparator,
            "a folder by its attributes exactly when its name ends in a separator", name);

    const std::optional<LocalHeader> local = ReadLocalHeader(zip_, record.header);
    Require(local.has_value(), "a local header stands where its record says", name);
    Require(local->name == record.name, "the local header's name is its record's", name);
    Require(local->method == record.method && local->flags == record.flags,
            "the local header's method and flags are its record's", name);
    // With the descriptor flag, the local header may leave these fields unset and give them after
    // the data, so they are only compared without it. A size of 0xFFFFFFFF defers to the ZIP64
    // field and is accepted as it stands.
    if (!(record.flags & kDescriptorFlag)) {
        Require(local->crc == record.crc &&
                    (local->packedSize == kDeferred || local->packedSize == record.packedSize) &&
                    (local->size == kDeferred || local->size == record.size),
                "without a data descriptor, the local header's CRC-32 and sizes are its record's", name);
    }
    // This end includes the data descriptor when one is announced, so the range below covers it
    // too.
    const std::optional<std::uint64_t> end = EntryEnd(zip_, record, *local);
    Require(end.has_value(), "the data (and data descriptor) end inside the archive", name);
    Require(entry.layout.header == record.header && entry.layout.data == local->data && entry.layout.end == *end,
            "the walk's layout is where the headers put the entry's bytes", name);

    // Records are read one right after another, so the first record's offset up to the last
    // record's end covers the whole directory. The list is not empty, because index passed the
    // size check above.
    const CentralRecord& first = directory_->records.front();
    const CentralRecord& last = directory_->records.back();
    Require(!Share(record.header, *end, first.offset, last.end),
            "no accepted entry's bytes are in the central directory", name);
    for (const auto& [from, to] : taken_)
        Require(!Share(record.header, *end, from, to), "no two accepted entries share bytes", name);
    // Kept as half-open [header, end), the same form that Share tests.
    taken_.emplace_back(record.header, *end);
    record_ = record;
    local_ = local;
}

void LayoutProperties::Read(const archive::CheckedEntry& entry, bool complete, const std::string& data) const {
    const std::string_view name = entry.info.name;
    // Dereferences record_ and local_, so an entry must have gone through Accepted before Read.
    // The stated content is decoded here with zlib, independently of the extraction.
    const std::optional<std::string> stated = StatedContent(zip_, *record_, local_->data);
    if (complete) {
        Require(stated.has_value(),
                "finished data are exactly the stated compressed bytes, stored or one deflate stream ending at "
                "their last byte, giving the stated size and CRC-32",
                name);
        Require(data == *stated, "the extraction writes the stated data", name);
    } else {
        Require(!stated.has_value(), "whole data are read to their end", name);
    }
}

}  // namespace fuzz
