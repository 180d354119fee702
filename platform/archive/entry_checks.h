// Which entries may be extracted at all: the checks of an entry's name, method and attributes, which need
// no file system. A name is checked as the file functions will receive it: converted once from GBK (code
// page 936) to wide characters, and the files and folders are then made from that converted name.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/archive/entry_layout.h"
#include "platform/archive/zip_reader.h"

namespace archive {

// An entry that passed the checks.
struct CheckedEntry {
    EntryInfo info;  // as stored: its GBK name gives the texts the progress shows
    std::wstring name;  // converted from the GBK name, "\" as its separator: what files and folders are made from
    bool folder = false;
    EntryLayout layout;  // where its bytes stand; filled in by the walk over the entries
};

// A directory by its attributes: the MS-DOS directory bit or the Unix directory type.
bool IsFolderEntry(const EntryInfo& entry);

// False for a name that could put an entry outside the target folder: one with a drive or any ":", a
// leading "/" or "\", or a ".." part.
bool StaysInsideTarget(std::wstring_view name);

// False for a name that the file functions would take for another than the one checked: one holding a NUL
// character, or with a part that is a device name (any case, with or without an extension) or ends in "." or
// " ".
bool NamesOrdinaryFiles(std::wstring_view name);

// The entry with its converted name, when the name converts from code page 936 and passes both of the above,
// and the entry is stored or deflated, not encrypted, a stored entry's two sizes are equal, and its name ends
// in "/" exactly when the attributes say folder. None otherwise.
std::optional<CheckedEntry> CheckEntry(const EntryInfo& entry);

}  // namespace archive
