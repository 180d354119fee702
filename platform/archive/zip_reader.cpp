#include "platform/archive/zip_reader.h"

#include <algorithm>
#include <cstring>

#include "unzip.h"

namespace archive {

namespace {

// Names and extra fields are at most 65,535 bytes long, plus minizip's terminating zero.
constexpr std::size_t kFieldBuffer = 65536;

}  // namespace

bool StartsWithLocalHeader(ByteSource& source) {
    char head[32];
    if (source.ReadAt(0, head, sizeof head) != sizeof head) return false;
    return std::memcmp(head, "PK\x03\x04", 4) == 0;
}

// minizip reads headers a few bytes at a time; those reads come from a window of the source, so that walking
// the central directory costs a handful of system calls rather than one per field. Large reads (entry data)
// go straight to the source. Offsets come from the archive itself: every move and every read is bounded by
// the source's size, so that no sum can wrap, and a position outside the source fails.
struct ZipReader::Stream {
    static constexpr std::size_t kWindow = 4096;

    explicit Stream(ByteSource& from) : source(from), size(from.Size()) {}

    ByteSource& source;
    std::uint64_t size;
    std::uint64_t position = 0;
    std::vector<char> window = std::vector<char>(kWindow);
    std::uint64_t windowStart = 0;
    std::size_t windowLength = 0;

    std::size_t Read(char* into, std::size_t length) {
        if (position >= size) return 0;
        length = static_cast<std::size_t>(std::min<std::uint64_t>(length, size - position));
        std::size_t n;
        if (length >= kWindow) {
            n = source.ReadAt(position, into, length);
        } else {
            const bool inside = position >= windowStart && position - windowStart <= windowLength &&
                                length <= windowLength - (position - windowStart);
            if (!inside) {
                windowStart = position;
                windowLength = source.ReadAt(position, window.data(), kWindow);
            }
            n = std::min<std::size_t>(length, windowLength - static_cast<std::size_t>(position - windowStart));
            std::memcpy(into, window.data() + (position - windowStart), n);
        }
        position += n;
        return n;
    }

    // Relative moves arrive as unsigned values holding signed ones.
    bool MoveTo(std::uint64_t base, std::uint64_t offset) {
        const bool back = offset >> 63;
        const std::uint64_t distance = back ? 0 - offset : offset;
        if (back ? distance > base : distance > size - base) return false;
        position = back ? base - distance : base + distance;
        return true;
    }

    static voidpf ZCALLBACK Open(voidpf, const void* stream, int) { return const_cast<void*>(stream); }
    static uLong ZCALLBACK ReadFn(voidpf, voidpf stream, void* into, uLong length) {
        return static_cast<uLong>(static_cast<Stream*>(stream)->Read(static_cast<char*>(into), length));
    }
    static uLong ZCALLBACK Write(voidpf, voidpf, const void*, uLong) { return 0; }
    static ZPOS64_T ZCALLBACK Tell(voidpf, voidpf stream) { return static_cast<Stream*>(stream)->position; }
    static long ZCALLBACK Seek(voidpf, voidpf stream, ZPOS64_T offset, int origin) {
        auto& s = *static_cast<Stream*>(stream);
        bool moved = false;
        switch (origin) {
            case ZLIB_FILEFUNC_SEEK_SET: moved = s.MoveTo(0, offset); break;
            case ZLIB_FILEFUNC_SEEK_CUR: moved = s.position <= s.size && s.MoveTo(s.position, offset); break;
            case ZLIB_FILEFUNC_SEEK_END: moved = s.MoveTo(s.size, offset); break;
            default: break;
        }
        return moved ? 0 : -1;
    }
    // The caller owns the source; minizip's close only lets go of it.
    static int ZCALLBACK Close(voidpf, voidpf) { return 0; }
    // minizip asks only after a field's byte could not be read, and takes "no error" for the field's end
    // being 0 (its UNZ_EOF is UNZ_OK): an end record cut short would read as whole. A field past the end of
    // the file is an error.
    static int ZCALLBACK Error(voidpf, voidpf) { return 1; }
};

void ZipReader::UnzCloser::operator()(void* unz) const { unzClose(unz); }

ZipReader::ZipReader(ByteSource& source) : stream_(std::make_unique<Stream>(source)) {
    zlib_filefunc64_def functions{&Stream::Open, &Stream::ReadFn, &Stream::Write, &Stream::Tell,
                                  &Stream::Seek,  &Stream::Close,  &Stream::Error, nullptr};
    unz_.reset(unzOpen2_64(stream_.get(), &functions));
}

ZipReader::~ZipReader() = default;

std::uint64_t ZipReader::AnnouncedEntries() const {
    unz_global_info64 info{};
    if (unzGetGlobalInfo64(unz_.get(), &info) != UNZ_OK) return 0;
    return info.number_entry;
}

std::uint64_t ZipReader::CountReadableEntries() {
    if (!GoToFirst()) return 0;
    std::uint64_t count = 1;
    while (GoToNext()) ++count;
    if (count == AnnouncedEntries() && RecordFollowsCurrent()) ++count;
    return count;
}

// minizip stops its walk at the announced number; whether a record stands right after the last one is
// asked by moving there.
bool ZipReader::RecordFollowsCurrent() {
    unz_file_info64 info{};
    if (unzGetCurrentFileInfo64(unz_.get(), &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) return false;
    const ZPOS64_T next = unzGetOffset64(unz_.get()) + kCentralRecordSize + info.size_filename +
                          info.size_file_extra + info.size_file_comment;
    return unzSetOffset64(unz_.get(), next) == UNZ_OK;
}

bool ZipReader::GoToFirst() { return unzGoToFirstFile(unz_.get()) == UNZ_OK; }

bool ZipReader::GoToNext() { return unzGoToNextFile(unz_.get()) == UNZ_OK; }

bool ZipReader::ReadCurrent(EntryInfo& entry) {
    name_.resize(kFieldBuffer);
    extra_.resize(kFieldBuffer);
    unz_file_info64 info{};
    if (unzGetCurrentFileInfo64(unz_.get(), &info, name_.data(), static_cast<uLong>(name_.size()), extra_.data(),
                                static_cast<uLong>(extra_.size()), nullptr, 0) != UNZ_OK)
        return false;
    entry.name.assign(name_.data(), info.size_filename);
    entry.attributes = static_cast<std::uint32_t>(info.external_fa);
    entry.method = static_cast<std::uint16_t>(info.compression_method);
    entry.flags = static_cast<std::uint16_t>(info.flag);
    entry.dosDateTime = static_cast<std::uint32_t>(info.dosDate);
    entry.crc = static_cast<std::uint32_t>(info.crc);
    entry.packedSize = info.compressed_size;
    entry.size = info.uncompressed_size;
    entry.centralExtra.assign(extra_.data(), info.size_file_extra);
    return true;
}

std::uint64_t ZipReader::RecordOffset() { return unzGetOffset64(unz_.get()); }

}  // namespace archive
