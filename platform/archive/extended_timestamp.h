// The Info-ZIP extended timestamp ("UT") among an entry's extra fields: Unix times, read with no file system.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace archive {

struct UnixTimes {
    std::optional<std::int32_t> modified, accessed, created;
};

// The times of the first "UT" field among the extra fields; each flagged time is read while the field's data
// last, so the central directory's short form yields the modification time alone. None when the extra
// fields hold no such field or run past their end first.
std::optional<UnixTimes> ExtendedTimestamp(std::string_view extra);

}  // namespace archive
