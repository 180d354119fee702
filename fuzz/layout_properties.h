// The layout and data rules that the walk claims for every entry it accepts, held against the archive as
// read here from the format alone (fuzz/zip_format.h): the entry's central record and local header stand
// where the archive says and agree, the walk's layout is theirs, its bytes share none with another accepted
// entry's or the central directory, and the extraction finishes its data exactly when they are whole.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "fuzz/zip_format.h"
#include "platform/archive/entry_checks.h"

namespace fuzz {

class LayoutProperties {
public:
    explicit LayoutProperties(std::string_view zip) : zip_(zip), directory_(ReadCentralDirectory(zip)) {}

    // The walk accepted `entry` as the archive's `index`-th (accepted entries come in archive order, none
    // skipped). Checks its record, local header and layout, and its bytes against those accepted before.
    void Accepted(std::uint64_t index, const archive::CheckedEntry& entry);

    // What the extraction read of the entry last accepted, a file: `complete` when its reading said so.
    void Read(const archive::CheckedEntry& entry, bool complete, const std::string& data) const;

private:
    std::string_view zip_;
    std::optional<CentralDirectory> directory_;
    std::vector<std::pair<std::uint64_t, std::uint64_t>> taken_;  // accepted entries' bytes, from and to
    std::optional<CentralRecord> record_;  // the entry last accepted
    std::optional<LocalHeader> local_;
};

}  // namespace fuzz
