// The one walk over an archive's entries, as the extraction takes them: the archive's structure read and
// checked first, then each entry in archive order with every check of its name, kind, method and layout,
// before anything of it is written.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/archive/byte_source.h"
#include "platform/archive/entry_checks.h"
#include "platform/archive/entry_layout.h"
#include "platform/archive/zip_reader.h"

namespace archive {

class EntryWalk {
public:
    explicit EntryWalk(ByteSource& source) : source_(source) {}

    // False when the archive cannot be walked: its first 32 bytes are not a local header's start, it has no
    // valid end record, its readable central records differ in number from what the end record announces,
    // or it has no entries.
    bool Open();
    // The readable central records, once Open has counted them; 0 before.
    std::uint64_t Count() const { return count_; }

    // The next entry in archive order, when it may be extracted: it passes the entry checks, its record and
    // local header stand where the archive says and agree, its bytes share none with another entry's or the
    // central directory, and no entry before it has a name that Windows takes for the same. None when it is
    // refused or there is no next entry; the walk ends at the first entry refused.
    std::optional<CheckedEntry> Next();

private:
    std::optional<CheckedEntry> Checked(std::uint64_t index);
    bool GoTo(std::uint64_t index);

    ByteSource& source_;
    std::unique_ptr<ZipReader> reader_;
    std::uint64_t count_ = 0;
    std::uint64_t next_ = 0;
    std::vector<std::optional<EntryLayout>> layouts_;
    std::vector<bool> overlapping_;
    std::set<std::wstring> names_;  // the names walked so far, as Windows compares them
};

}  // namespace archive
