// An archive's structure read here from the ZIP format alone, apart from the reader and the walk that the
// fuzzer checks: the end record, the central records one after the other, a local header. What the walk
// accepts is then held against what these say.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

struct CentralRecord {
    std::uint64_t offset = 0;  // where the record stands
    std::uint64_t end = 0;  // just past its comment
    std::string name;
    std::uint16_t flags = 0;
    std::uint16_t method = 0;
    std::uint32_t crc = 0;
    std::uint64_t packedSize = 0;  // the ZIP64 field's values where the 32-bit fields defer to it
    std::uint64_t size = 0;
    std::uint32_t attributes = 0;
    std::uint64_t header = 0;  // the local header's offset
};

// The central directory as the end record gives it: the records that can be read one after the other from
// its offset, up to the number it announces.
struct CentralDirectory {
    std::uint64_t announced = 0;
    std::vector<CentralRecord> records;
};

// The end record found as the archive's reader finds it (a ZIP64 locator anywhere in the last 64 KiB that
// leads to a ZIP64 end record, else the last end record there); none when there is none or it is cut short.
std::optional<CentralDirectory> ReadCentralDirectory(std::string_view zip);

struct LocalHeader {
    std::uint16_t flags = 0;
    std::uint16_t method = 0;
    std::uint32_t crc = 0;
    std::uint32_t packedSize = 0;  // as stored: 0xFFFFFFFF defers to the ZIP64 field
    std::uint32_t size = 0;
    std::string name;
    std::uint64_t data = 0;  // where the data begin
};

// The local header at `offset`; none when the signature is not there or its fields run past the end.
std::optional<LocalHeader> ReadLocalHeader(std::string_view zip, std::uint64_t offset);

// Just past the entry's bytes: its data, and the data descriptor after them when the flags announce one (an
// optional signature, the CRC-32, and both sizes in 8 bytes each when either needs more than 32 bits, else
// 4). None when that runs past the end of the archive.
std::optional<std::uint64_t> EntryEnd(std::string_view zip, const CentralRecord& record, const LocalHeader& local);

}  // namespace fuzz
