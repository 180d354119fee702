/*
 * Works out the times an extracted file takes from its entry. The local "UT" field is read first,
 * and its modification time is filled from the central field when it lacks one. Unix seconds
 * become FILETIME ticks. Without any "UT" modification time, the MS-DOS date and time is read as
 * local time and converted to UTC. Access and creation times fall back to the modification time.
 */
#include "platform/archive/entry_times.h"

#include "platform/archive/extended_timestamp.h"

namespace archive {

namespace {

FILETIME FromUnix(std::int32_t seconds) {
    constexpr std::int64_t kEpochDifference = 11644473600;  // 1601-01-01 to 1970-01-01
    // The sum is 64-bit, so 0 seconds gives 11644473600 × 10^7 = 116444736000000000 ticks of 100
    // ns. Negative times before 1970 stay positive.
    const auto ticks = static_cast<std::uint64_t>((seconds + kEpochDifference) * 10000000);
    return {static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
}

// The date is in the high 16 bits and the time in the low 16 bits. A failed conversion leaves
// every time unset.
std::optional<FILETIME> FromDos(std::uint32_t dosDateTime) {
    FILETIME local, utc;
    if (!DosDateTimeToFileTime(static_cast<WORD>(dosDateTime >> 16), static_cast<WORD>(dosDateTime), &local) ||
        !LocalFileTimeToFileTime(&local, &utc))
        return std::nullopt;
    return utc;
}

}  // namespace

EntryTimes TimesOf(std::string_view localExtra, std::string_view centralExtra, std::uint32_t dosDateTime) {
    std::optional<UnixTimes> stamp = ExtendedTimestamp(localExtra);
    if (!stamp || !stamp->modified) {
        const std::optional<UnixTimes> central = ExtendedTimestamp(centralExtra);
        if (central && central->modified) {
            // A field only in the central directory still yields a stamp, holding the modification
            // time alone.
            if (!stamp) stamp = UnixTimes{};
            stamp->modified = central->modified;
        }
    }
    EntryTimes times;
    times.modified = stamp && stamp->modified ? FromUnix(*stamp->modified) : FromDos(dosDateTime);
    times.accessed = stamp && stamp->accessed ? FromUnix(*stamp->accessed) : times.modified;
    times.created = stamp && stamp->created ? FromUnix(*stamp->created) : times.modified;
    return times;
}

}  // namespace archive
