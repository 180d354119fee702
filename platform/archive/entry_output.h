// Putting entries on disk below the target folder, held open: every folder and file is reached relative to a
// held folder handle, one name at a time, and nothing below the target folder is reached through a link.
#pragma once

#include <map>
#include <span>
#include <string>
#include <string_view>

#include "platform/archive/byte_source.h"
#include "platform/archive/entry_checks.h"
#include "platform/runtime/held_folder.h"

namespace archive {

class EntryOutput {
public:
    // `target` stays held for as long as the output lives.
    explicit EntryOutput(const held::Folder& target) : target_(target) {}

    // A directory entry at `relative` (wide, "\" between its parts): the folder with every missing parent,
    // unless it exists already. False when a part is a link or not a folder, or a folder cannot be created.
    bool WriteFolderEntry(std::wstring_view relative);

    // A file entry, at its converted name: its data streamed through `buffer` into a new file beside the target, which
    // replaces the target (whatever its attributes) only once the data are complete and match the entry's size
    // and CRC-32; the entry's times are set and the file ends with normal attributes. Its folder must exist.
    // False when a part of the path or the target is a link, the file cannot be created or moved into place,
    // or on a read, inflate or write error; the new file is then removed and an existing file stays as it was.
    bool WriteFileEntry(ByteSource& source, const CheckedEntry& entry, std::span<char> buffer);

private:
    const held::Folder* FolderAt(std::wstring_view relative, held::Create create);

    const held::Folder& target_;
    // Every folder below the target reached so far, by its relative path, held until the output ends: each
    // is checked once, when it is opened, and cannot be moved or replaced by a link while held.
    std::map<std::wstring, held::Folder, std::less<>> folders_;
};

}  // namespace archive
