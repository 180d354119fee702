// Any bytes as an archive, taken through the extraction's own walk over the entries, against memory instead
// of the disk: every check of the entries and their layout, their timestamps, and the data of each file entry
// that passes read to the end. What the walk accepts is held against properties checked here on their own,
// natively, from the archive as read here by the format alone: a violation aborts, so that the run fails
// and leaves its input as a crash does.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/layout_properties.h"
#include "fuzz/name_properties.h"
#include "fuzz/require.h"
#include "platform/archive/byte_source.h"
#include "platform/archive/entry_data.h"
#include "platform/archive/entry_walk.h"
#include "platform/archive/extended_timestamp.h"

namespace {

// Data up to this size are read whole and held against their own decoding; a small input can state far
// more, and larger data are read this far only.
constexpr std::uint64_t kDataLimit = 1 << 22;

void ReadData(archive::ByteSource& source, const archive::CheckedEntry& entry, fuzz::LayoutProperties& layout) {
    archive::EntryData data(source, entry.info, entry.layout);
    std::vector<char> buffer(16384);
    std::string read;
    int n;
    while (read.size() < kDataLimit && (n = data.Read(buffer)) > 0)
        read.append(buffer.data(), static_cast<std::size_t>(n));
    if (entry.info.size <= kDataLimit) layout.Read(entry, data.Complete(), read);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view zip(reinterpret_cast<const char*>(data), size);
    archive::MemorySource source(zip);
    archive::EntryWalk walk(source);
    if (!walk.Open()) return 0;
    fuzz::Require(walk.Count() > 0, "an archive of no entries is refused", {});
    fuzz::LayoutProperties layout(zip);
    std::set<std::wstring> seen;
    for (std::uint64_t i = 0; i < walk.Count(); ++i) {
        const std::optional<archive::CheckedEntry> entry = walk.Next();
        if (!entry) return 0;
        fuzz::CheckName(*entry, seen);
        layout.Accepted(i, *entry);
        (void)archive::ExtendedTimestamp(entry->info.centralExtra);
        (void)archive::ExtendedTimestamp(entry->layout.localExtra);
        if (!entry->folder) ReadData(source, *entry, layout);
    }
    return 0;
}
