#include "platform/archive/zip_reader.h"

#include <algorithm>
#include <cstring>

#include "unzip.h"

namespace archive {

namespace {

constexpr std::uint32_t kDosDirectory = 0x10;
constexpr std::uint32_t kUnixDirectory = 0x40000000;
// Names and extra fields are at most 65,535 bytes long, plus minizip's terminating zero.
constexpr std::size_t kFieldBuffer = 65536;

// Reads at `offset` until `length` bytes are in or the file ends; the number of bytes read.
std::size_t ReadAt(HANDLE file, std::uint64_t offset, char* into, std::size_t length) {
    std::size_t done = 0;
    while (done < length) {
        OVERLAPPED at{};
        const std::uint64_t where = offset + done;
        at.Offset = static_cast<DWORD>(where);
        at.OffsetHigh = static_cast<DWORD>(where >> 32);
        const DWORD ask = static_cast<DWORD>(std::min<std::size_t>(length - done, 1u << 30));
        DWORD got = 0;
        if (!ReadFile(file, into + done, ask, &got, &at) || got == 0) break;
        done += got;
    }
    return done;
}

}  // namespace

bool StartsWithLocalHeader(HANDLE file) {
    char head[32];
    if (ReadAt(file, 0, head, sizeof head) != sizeof head) return false;
    return std::memcmp(head, "PK\x03\x04", 4) == 0;
}

// minizip reads headers a few bytes at a time; those reads come from a window of the file, so that walking
// the central directory costs a handful of system calls rather than one per field. Large reads (entry data)
// go straight to the file.
struct ZipReader::Stream {
    static constexpr std::size_t kWindow = 4096;

    HANDLE file;
    std::uint64_t size = 0;
    std::uint64_t position = 0;
    std::vector<char> window = std::vector<char>(kWindow);
    std::uint64_t windowStart = 0;
    std::size_t windowLength = 0;

    std::size_t Read(char* into, std::size_t length) {
        std::size_t n;
        if (length >= kWindow) {
            n = ReadAt(file, position, into, length);
        } else {
            const bool inside = position >= windowStart && position + length <= windowStart + windowLength;
            if (!inside) {
                windowStart = position;
                windowLength = ReadAt(file, position, window.data(), kWindow);
            }
            n = static_cast<std::size_t>(std::min<std::uint64_t>(length, windowStart + windowLength - position));
            std::memcpy(into, window.data() + (position - windowStart), n);
        }
        position += n;
        return n;
    }

    static voidpf ZCALLBACK Open(voidpf, const void* stream, int) { return const_cast<void*>(stream); }
    static uLong ZCALLBACK ReadFn(voidpf, voidpf stream, void* into, uLong length) {
        return static_cast<uLong>(static_cast<Stream*>(stream)->Read(static_cast<char*>(into), length));
    }
    static uLong ZCALLBACK Write(voidpf, voidpf, const void*, uLong) { return 0; }
    static ZPOS64_T ZCALLBACK Tell(voidpf, voidpf stream) { return static_cast<Stream*>(stream)->position; }
    static long ZCALLBACK Seek(voidpf, voidpf stream, ZPOS64_T offset, int origin) {
        auto& s = *static_cast<Stream*>(stream);
        // Relative moves arrive as unsigned values; the sums wrap as the signed ones would.
        switch (origin) {
            case ZLIB_FILEFUNC_SEEK_SET: s.position = offset; break;
            case ZLIB_FILEFUNC_SEEK_CUR: s.position += offset; break;
            case ZLIB_FILEFUNC_SEEK_END: s.position = s.size + offset; break;
            default: return -1;
        }
        return 0;
    }
    // The caller owns the file handle; minizip's close only lets go of it.
    static int ZCALLBACK Close(voidpf, voidpf) { return 0; }
    static int ZCALLBACK Error(voidpf, voidpf) { return 0; }
};

void ZipReader::UnzCloser::operator()(void* unz) const { unzClose(unz); }

ZipReader::ZipReader(HANDLE file) : stream_(std::make_unique<Stream>()) {
    stream_->file = file;
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file, &size)) return;
    stream_->size = static_cast<std::uint64_t>(size.QuadPart);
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
    return count;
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
    entry.directory = (info.external_fa & (kDosDirectory | kUnixDirectory)) != 0;
    entry.dosDateTime = static_cast<std::uint32_t>(info.dosDate);
    entry.size = info.uncompressed_size;
    entry.centralExtra.assign(extra_.data(), info.size_file_extra);
    return true;
}

bool ZipReader::OpenData() { return unzOpenCurrentFile(unz_.get()) == UNZ_OK; }

int ZipReader::ReadData(std::span<char> into) {
    return unzReadCurrentFile(unz_.get(), into.data(), static_cast<unsigned>(into.size()));
}

std::string ZipReader::LocalExtra() {
    const int size = unzGetLocalExtrafield(unz_.get(), nullptr, 0);
    if (size <= 0) return {};
    std::string extra(static_cast<std::size_t>(size), '\0');
    const int read = unzGetLocalExtrafield(unz_.get(), extra.data(), static_cast<unsigned>(size));
    if (read != size) return {};
    return extra;
}

bool ZipReader::CloseData() { return unzCloseCurrentFile(unz_.get()) == UNZ_OK; }

}  // namespace archive
