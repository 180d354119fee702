/*
 * Checks whether an open file holds exactly one archive entry's data by inflating that entry again
 * and comparing bytes. The entry is found by walking the archive in order with EntryWalk. The walk
 * ends at the first entry it refuses, so a name listed after a refused entry is never found. The
 * data are then read in chunks of kChunk bytes and compared with the file at the same offsets.
 * Finally the entry must read as complete, and the file must end where the data end.
 */
#include "platform/archive/entry_match.h"

#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/archive/entry_data.h"
#include "platform/archive/entry_walk.h"
#include "platform/runtime/file_read.h"
#include "platform/runtime/text.h"

namespace archive {

namespace {

constexpr std::size_t kChunk = 65536;

std::optional<CheckedEntry> FileEntryNamed(EntryWalk& walk, std::wstring_view name) {
    // Folder entries are skipped, so a folder of the same name never matches.
    while (std::optional<CheckedEntry> entry = walk.Next())
        if (!entry->folder && text::SameFileName(entry->name, name)) return entry;
    return std::nullopt;
}

}  // namespace

bool HoldsEntryData(HANDLE file, ByteSource& source, std::wstring_view name) {
    EntryWalk walk(source);
    if (!walk.Open()) return false;
    const std::optional<CheckedEntry> entry = FileEntryNamed(walk, name);
    if (!entry) return false;
    EntryData data(source, entry->info, entry->layout);
    std::vector<char> expected(kChunk);
    std::vector<char> held(kChunk);
    std::uint64_t offset = 0;
    for (;;) {
        const int n = data.Read(expected);
        if (n < 0) return false;
        if (n == 0) break;
        const auto length = static_cast<std::size_t>(n);
        // A short read means the file ends before the entry's data do.
        if (ReadAt(file, offset, std::span(held.data(), length)) != length || std::memcmp(held.data(), expected.data(), length))
            return false;
        offset += length;
    }
    // Nothing after the entry's data either.
    char beyond = 0;
    // A one-byte read at the end offset that returns anything but 0 means the file runs on past
    // the entry's data.
    return data.Complete() && ReadAt(file, offset, std::span(&beyond, 1)) == 0;
}

}  // namespace archive
