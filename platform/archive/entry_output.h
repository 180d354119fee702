// Putting one entry on disk at its target path below the target folder, both wide.
#pragma once

#include <span>
#include <string>

#include "platform/archive/byte_source.h"
#include "platform/archive/entry_checks.h"

namespace archive {

// A directory entry: the folder with every missing parent, unless something exists at the path already.
// False when a part of the path below `folder` is a link, or a folder cannot be created.
bool WriteFolderEntry(const std::wstring& folder, const std::wstring& path);

// A file entry: its data streamed through `buffer` into a new file beside the target, which replaces the
// target (whatever its attributes) only once the data are complete and match the entry's size and CRC-32;
// the entry's times are set and the file ends with normal attributes. False when a part of the path below
// `folder` is a link, the file cannot be created or moved into place, or on a read, inflate or write error;
// the new file is then removed and an existing file stays as it was.
bool WriteFileEntry(ByteSource& source, const CheckedEntry& entry, const std::wstring& folder,
                    const std::wstring& path, std::span<char> buffer);

}  // namespace archive
