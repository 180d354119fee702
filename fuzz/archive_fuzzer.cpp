// Any bytes as an archive: walked the way the extraction walks one, with every check of its entries, their
// timestamps, and the data of each entry that passes them read to the end, against memory instead of the disk.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/archive/byte_source.h"
#include "platform/archive/entry_checks.h"
#include "platform/archive/extended_timestamp.h"
#include "platform/archive/zip_reader.h"

namespace {

// Enough output to cross the copy buffer many times; a small input can inflate to far more.
constexpr std::uint64_t kDataLimit = 1 << 22;

void ReadData(archive::ZipReader& reader) {
    if (!reader.OpenData()) return;
    (void)archive::ExtendedTimestamp(reader.LocalExtra());
    std::vector<char> buffer(16384);
    std::uint64_t total = 0;
    int n;
    while (total < kDataLimit && (n = reader.ReadData(buffer)) > 0) total += static_cast<std::uint64_t>(n);
    (void)reader.CloseData();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    archive::MemorySource source(std::string_view(reinterpret_cast<const char*>(data), size));
    (void)archive::StartsWithLocalHeader(source);
    archive::ZipReader reader(source);
    if (!reader.IsOpen()) return 0;
    const std::uint64_t count = reader.CountReadableEntries();
    if (count != reader.AnnouncedEntries()) return 0;
    for (std::uint64_t i = 0; i < count; ++i) {
        archive::EntryInfo entry;
        if (!(i == 0 ? reader.GoToFirst() : reader.GoToNext()) || !reader.ReadCurrent(entry)) return 0;
        const std::optional<archive::CheckedEntry> checked = archive::CheckEntry(entry);
        if (!checked) return 0;
        (void)archive::ExtendedTimestamp(entry.centralExtra);
        if (!checked->folder) ReadData(reader);
    }
    return 0;
}
