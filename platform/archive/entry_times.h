// The times an extracted file takes from its entry: the Info-ZIP extended timestamp ("UT") where the entry
// has one, else its MS-DOS date and time.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string_view>

namespace archive {

struct EntryTimes {
    std::optional<FILETIME> created;
    std::optional<FILETIME> accessed;
    std::optional<FILETIME> modified;
};

// The local header's timestamp field wins over the central directory's, which holds the modification time
// alone. A time the entry does not carry is the modification time.
EntryTimes TimesOf(std::string_view localExtra, std::string_view centralExtra, std::uint32_t dosDateTime);

}  // namespace archive
