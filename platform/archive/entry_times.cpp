#include "platform/archive/entry_times.h"

namespace archive {

namespace {

constexpr std::uint16_t kExtendedTimestamp = 0x5455;  // "UT"

struct UnixTimes {
    std::optional<std::int32_t> modified, accessed, created;
};

std::uint32_t Little(std::string_view bytes, std::size_t at, std::size_t width) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < width; ++i)
        value |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
    return value;
}

// The times of the first "UT" field among the extra fields; each flagged time is read while the field's
// data last, so the central directory's short form yields the modification time alone.
std::optional<UnixTimes> ExtendedTimestamp(std::string_view extra) {
    std::size_t at = 0;
    while (at + 4 <= extra.size()) {
        const std::uint32_t id = Little(extra, at, 2);
        const std::size_t size = Little(extra, at + 2, 2);
        at += 4;
        if (size > extra.size() - at) return std::nullopt;
        if (id == kExtendedTimestamp && size >= 1) {
            const std::string_view data = extra.substr(at, size);
            const unsigned flags = static_cast<unsigned char>(data[0]);
            UnixTimes times;
            std::optional<std::int32_t>* slots[] = {&times.modified, &times.accessed, &times.created};
            std::size_t pos = 1;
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

FILETIME FromUnix(std::int32_t seconds) {
    constexpr std::int64_t kEpochDifference = 11644473600;  // 1601-01-01 to 1970-01-01
    const auto ticks = static_cast<std::uint64_t>((seconds + kEpochDifference) * 10000000);
    return {static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
}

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
