// What the tests of the extraction share: scratch folders, file helpers and archives made byte by byte.
#pragma once

#include <windows.h>
#include <zlib.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/held_folder.h"
#include "platform/runtime/owned.h"
#include "tests/unit/support/remove_tree.h"

namespace ziptest {

// --- files and folders -------------------------------------------------------------------------------

inline bool Exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// A plain file with none of the read-only, hidden and system attributes. (Wine reports a file whose
// attributes were set to FILE_ATTRIBUTE_NORMAL with the archive bit.)
inline bool HasNormalAttributes(DWORD attributes) {
    constexpr DWORD kSpecial =
        FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_DIRECTORY;
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & kSpecial) == 0;
}

inline void WriteBytes(const std::string& path, std::string_view bytes) {
    const HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE) << path;
    DWORD written = 0;
    WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
    ASSERT_EQ(written, bytes.size()) << path;
}

inline std::optional<std::string> ReadBytes(const std::string& path) {
    const HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return std::nullopt;
    std::string bytes;
    char chunk[65536];
    DWORD got = 0;
    while (ReadFile(file, chunk, sizeof chunk, &got, nullptr) && got > 0) bytes.append(chunk, got);
    CloseHandle(file);
    return bytes;
}

// The files (with their paths relative to `root`) below a folder, and the number of folders.
struct TreeListing {
    std::vector<std::string> files;
    int folders = 0;
};

inline void ListTree(const std::string& root, const std::string& relative, TreeListing& listing) {
    WIN32_FIND_DATAA found;
    const HANDLE find = FindFirstFileA((root + relative + "*").c_str(), &found);
    if (find == INVALID_HANDLE_VALUE) return;
    do {
        const std::string name = found.cFileName;
        if (name == "." || name == "..") continue;
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            ++listing.folders;
            ListTree(root, relative + name + "\\", listing);
        } else {
            listing.files.push_back(relative + name);
        }
    } while (FindNextFileA(find, &found));
    FindClose(find);
}

// A folder of its own under the temporary folder, empty at the start and removed at the end.
class ScratchFolder {
public:
    explicit ScratchFolder(std::string_view name) {
        char temp[MAX_PATH] = {};
        GetTempPathA(MAX_PATH, temp);
        root_ = std::string(temp) + std::string(name) + "-" + std::to_string(GetCurrentProcessId());
        RemoveTree(root_);
        CreateDirectoryA(root_.c_str(), nullptr);
    }
    ~ScratchFolder() { RemoveTree(root_); }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    // The folder itself, without a trailing "\", or a path below it.
    std::string Path(std::string_view relative = {}) const {
        return relative.empty() ? root_ : root_ + "\\" + std::string(relative);
    }

private:
    std::string root_;
};

// --- what the extraction is handed ------------------------------------------------------------------

// Makes the folder at `path` (GBK) and every missing folder above it, as the installation makes the folder the
// user chose before it extracts there.
inline void MakeFolders(const std::string& path) {
    const int length = MultiByteToWideChar(936, 0, path.data(), static_cast<int>(path.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(936, 0, path.data(), static_cast<int>(path.size()), wide.data(), length);
    for (std::size_t end = wide.find(L'\\');; end = wide.find(L'\\', end + 1)) {
        (void)CreateDirectoryW(wide.substr(0, end).c_str(), nullptr);
        if (end == std::wstring::npos) break;
    }
}

// The archive file open for reading and the folder made and held: what the installation hands the extraction,
// which reads the archive through that handle alone and reaches everything below the folder through its own.
struct HeldInputs {
    OwnedFile archive;
    held::Folder folder;
};

inline HeldInputs HoldInputs(const std::string& zip, const std::string& folder) {
    MakeFolders(folder);
    return {OwnedFile(CreateFileA(zip.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr)),
            held::Hold(folder)};
}

// --- archives ----------------------------------------------------------------------------------------

// Fixed times of the fixture entries (Unix seconds) and their MS-DOS date and time.
inline constexpr std::uint32_t kModified = 1600000000;  // 2020-09-13 12:26:40 UTC
inline constexpr std::uint32_t kAccessed = 1600100000;
inline constexpr std::uint32_t kCreated = 1599000000;
inline constexpr std::uint16_t kDosTime = (10 << 11) | (20 << 5) | (30 / 2);  // 10:20:30
inline constexpr std::uint16_t kDosDate = ((2019 - 1980) << 9) | (6 << 5) | 15;  // 2019-06-15

struct Entry {
    std::string name;  // GBK, "/" as separator, a trailing "/" for a folder
    std::string data;
    bool deflated = true;
    bool timestamp = true;  // carries the "UT" field
    std::optional<std::uint32_t> storedCrc;  // in place of the data's CRC-32
    // In place of what the entry's kind gives: a hostile archive's header fields.
    std::optional<std::uint16_t> method;
    std::optional<std::uint16_t> flags;
    std::optional<std::uint32_t> attributes;
    std::optional<std::uint32_t> statedSize;  // uncompressed
    std::optional<std::uint32_t> statedPackedSize;
    std::optional<std::string> localName;  // the local header's name in place of the entry's
    std::optional<std::uint16_t> localFlags;
    std::optional<std::size_t> localOf;  // the record points at that entry's local header; none of its own
    std::optional<std::uint64_t> zip64Offset;  // the local header's offset, given in a ZIP64 extra field
    bool IsFolder() const { return !name.empty() && name.back() == '/'; }
};

inline Entry File(std::string name, std::string data) {
    Entry e;
    e.name = std::move(name);
    e.data = std::move(data);
    return e;
}
inline Entry Folder(std::string name) {
    Entry e;
    e.name = std::move(name);
    e.deflated = false;
    return e;
}

// An archive as written, with the places a test may want to damage.
struct Archive {
    std::string bytes;
    std::vector<std::size_t> centralRecords;  // offset of each central-directory record
    std::size_t endRecord = 0;
};

inline void Put16(std::string& out, std::uint32_t v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>((v >> 8) & 0xFF);
}
inline void Put32(std::string& out, std::uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}
inline void Put64(std::string& out, std::uint64_t v) {
    Put32(out, static_cast<std::uint32_t>(v));
    Put32(out, static_cast<std::uint32_t>(v >> 32));
}
inline void Patch16(std::string& bytes, std::size_t at, std::uint32_t v) {
    bytes[at] = static_cast<char>(v & 0xFF);
    bytes[at + 1] = static_cast<char>((v >> 8) & 0xFF);
}
inline void Patch32(std::string& bytes, std::size_t at, std::uint32_t v) {
    Patch16(bytes, at, v & 0xFFFF);
    Patch16(bytes, at + 2, v >> 16);
}

inline std::uint32_t Crc(std::string_view data) {
    return static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(data.data()), static_cast<uInt>(data.size())));
}

inline std::string Deflate(std::string_view data) {
    z_stream z{};
    deflateInit2(&z, 9, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
    std::string out(deflateBound(&z, static_cast<uLong>(data.size())), '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    z.avail_in = static_cast<uInt>(data.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

inline Archive MakeArchive(const std::vector<Entry>& entries) {
    Archive archive;
    std::string central;
    std::vector<std::size_t> localOffsets;
    for (const Entry& e : entries) {
        const bool folder = e.IsFolder();
        const std::string packed = folder ? std::string() : e.deflated ? Deflate(e.data) : e.data;
        const std::uint32_t crc = e.storedCrc.value_or(
            folder ? 0 : static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(e.data.data()),
                                                          static_cast<uInt>(e.data.size()))));
        const std::uint16_t method = e.method.value_or(folder || !e.deflated ? 0 : 8);
        std::string localExtra, centralExtra;
        if (e.timestamp) {
            localExtra = "UT";
            Put16(localExtra, 13);
            localExtra += '\x07';
            Put32(localExtra, kModified);
            Put32(localExtra, kAccessed);
            Put32(localExtra, kCreated);
            centralExtra = "UT";
            Put16(centralExtra, 5);
            centralExtra += '\x07';
            Put32(centralExtra, kModified);
        }
        if (e.zip64Offset) {
            Put16(centralExtra, 0x0001);
            Put16(centralExtra, 8);
            Put64(centralExtra, *e.zip64Offset);
        }
        auto header = [&](std::uint16_t flags, std::string_view name) {
            std::string fields;
            Put16(fields, 20);
            Put16(fields, flags);
            Put16(fields, method);
            Put16(fields, kDosTime);
            Put16(fields, kDosDate);
            Put32(fields, crc);
            Put32(fields, e.statedPackedSize.value_or(static_cast<std::uint32_t>(packed.size())));
            Put32(fields, e.statedSize.value_or(static_cast<std::uint32_t>(folder ? 0 : e.data.size())));
            Put16(fields, static_cast<std::uint32_t>(name.size()));
            return fields;
        };
        const std::uint16_t flags = e.flags.value_or(folder ? 0 : 2);
        const std::string common = header(flags, e.name);

        localOffsets.push_back(archive.bytes.size());
        if (!e.localOf) {
            const std::string localName = e.localName.value_or(e.name);
            archive.bytes += "PK\x03\x04" + header(e.localFlags.value_or(flags), localName);
            Put16(archive.bytes, static_cast<std::uint32_t>(localExtra.size()));
            archive.bytes += localName + localExtra + packed;
        }
        archive.centralRecords.push_back(central.size());
        central += "PK\x01\x02";
        Put16(central, (11 << 8) | 23);
        central += common;
        Put16(central, static_cast<std::uint32_t>(centralExtra.size()));
        Put16(central, 0);  // comment
        Put16(central, 0);  // disk
        Put16(central, 0);  // internal attributes
        Put32(central, e.attributes.value_or(folder ? 0x41C00010u : 0x81800020u));
        Put32(central, e.zip64Offset ? 0xFFFFFFFFu : static_cast<std::uint32_t>(localOffsets.back()));
        central += e.name + centralExtra;
    }
    // A record may point at a later entry's local header.
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i].localOf)
            Patch32(central, archive.centralRecords[i] + 42, static_cast<std::uint32_t>(localOffsets[*entries[i].localOf]));
    const std::size_t centralStart = archive.bytes.size();
    for (std::size_t& record : archive.centralRecords) record += centralStart;
    archive.bytes += central;
    archive.endRecord = archive.bytes.size();
    archive.bytes += "PK\x05\x06";
    Put16(archive.bytes, 0);
    Put16(archive.bytes, 0);
    Put16(archive.bytes, static_cast<std::uint32_t>(entries.size()));
    Put16(archive.bytes, static_cast<std::uint32_t>(entries.size()));
    Put32(archive.bytes, static_cast<std::uint32_t>(central.size()));
    Put32(archive.bytes, static_cast<std::uint32_t>(centralStart));
    Put16(archive.bytes, 0);
    return archive;
}

// The archive with ZIP64 end records in front of its end record, which sends the reader to them; they give
// `centralOffset` as the central directory's offset.
inline std::string WithZip64End(const Archive& archive, std::uint64_t centralOffset) {
    const std::string_view end = std::string_view(archive.bytes).substr(archive.endRecord);
    auto u16 = [&](std::size_t at) {
        return static_cast<std::uint32_t>(static_cast<unsigned char>(end[at]) | static_cast<unsigned char>(end[at + 1]) << 8);
    };
    const std::uint64_t entries = u16(10);
    const std::uint64_t centralSize = u16(12) | u16(14) << 16;
    std::string bytes = archive.bytes.substr(0, archive.endRecord);
    const std::size_t zip64End = bytes.size();
    bytes += "PK\x06\x06";
    Put64(bytes, 44);
    Put16(bytes, 45);
    Put16(bytes, 45);
    Put32(bytes, 0);
    Put32(bytes, 0);
    Put64(bytes, entries);
    Put64(bytes, entries);
    Put64(bytes, centralSize);
    Put64(bytes, centralOffset);
    bytes += "PK\x06\x07";
    Put32(bytes, 0);
    Put64(bytes, zip64End);
    Put32(bytes, 1);
    std::string record(end);
    Patch16(record, 8, 0xFFFF);
    Patch16(record, 10, 0xFFFF);
    Patch32(record, 12, 0xFFFFFFFF);
    Patch32(record, 16, 0xFFFFFFFF);
    return bytes + record;
}

// The names of an archive's entries in central-directory order, read without the unit under test.
inline std::vector<std::string> CentralNames(std::string_view zip) {
    std::vector<std::string> names;
    const std::size_t end = zip.rfind("PK\x05\x06");
    if (end == std::string_view::npos) return names;
    auto u16 = [&](std::size_t at) {
        return static_cast<std::size_t>(static_cast<unsigned char>(zip[at]) | static_cast<unsigned char>(zip[at + 1]) << 8);
    };
    auto u32 = [&](std::size_t at) { return u16(at) | u16(at + 2) << 16; };
    std::size_t at = u32(end + 16);
    for (std::size_t i = 0; i < u16(end + 10); ++i) {
        names.emplace_back(zip.substr(at + 46, u16(at + 28)));
        at += 46 + u16(at + 28) + u16(at + 30) + u16(at + 32);
    }
    return names;
}

// The target path an entry gets, as the status line shows it.
inline std::string Joined(std::string folder, std::string_view name) {
    std::string path = std::move(folder) + std::string(name);
    for (char& c : path)
        if (c == '/') c = '\\';
    return path;
}

}  // namespace ziptest
