#include "fuzz/entry_content.h"

#include <zlib.h>

namespace fuzz {

namespace {

constexpr std::uint16_t kStored = 0;
constexpr std::uint16_t kDeflated = 8;

// One raw deflate stream over all of `packed`, giving `size` bytes and no more.
std::optional<std::string> Inflated(std::string_view packed, std::uint64_t size) {
    z_stream stream{};
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK) return std::nullopt;
    // One byte of room past the stated size, so that a stream that would give more shows it.
    std::string out(size + 1, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
    stream.avail_in = static_cast<uInt>(packed.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    const int status = inflate(&stream, Z_FINISH);
    const bool whole = status == Z_STREAM_END && stream.avail_in == 0 && stream.total_out == size;
    inflateEnd(&stream);
    if (!whole) return std::nullopt;
    out.resize(size);
    return out;
}

}  // namespace

std::optional<std::string> StatedContent(std::string_view zip, const CentralRecord& record, std::uint64_t data) {
    if (data > zip.size() || record.packedSize > zip.size() - data) return std::nullopt;
    const std::string_view packed = zip.substr(data, record.packedSize);
    std::optional<std::string> content;
    if (record.method == kStored && record.size == packed.size()) content = std::string(packed);
    if (record.method == kDeflated) content = Inflated(packed, record.size);
    if (!content) return std::nullopt;
    const auto crc = crc32(0, reinterpret_cast<const Bytef*>(content->data()), static_cast<uInt>(content->size()));
    if (crc != record.crc) return std::nullopt;
    return content;
}

}  // namespace fuzz
