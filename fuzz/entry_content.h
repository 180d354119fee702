// An entry's data as its central record states them, decoded here with zlib directly, apart from the
// extraction's own reading: the fuzzer's measure of whether the extraction was right to finish or refuse.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "fuzz/zip_format.h"

namespace fuzz {

// The data from `data` on: exactly the stated compressed size of bytes, which hold a stored copy or one raw
// deflate stream ending at their last byte, and give exactly the stated size with the stated CRC-32. None
// when any of that fails.
std::optional<std::string> StatedContent(std::string_view zip, const CentralRecord& record, std::uint64_t data);

}  // namespace fuzz
