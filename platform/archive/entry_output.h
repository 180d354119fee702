// Putting one entry on disk at its target path.
#pragma once

#include <span>
#include <string>

#include "platform/archive/zip_reader.h"

namespace archive {

// A directory entry: the folder with every missing parent, unless something exists at the path already.
bool WriteFolderEntry(const std::string& path);

// A file entry: any existing file replaced, the data streamed through `buffer`, the entry's times set, and
// normal attributes at the end. False on a file that cannot be created, a read, inflate or write error, or
// data that do not match the entry's size and CRC-32; the partly written file stays.
bool WriteFileEntry(ZipReader& reader, const EntryInfo& entry, const std::string& path, std::span<char> buffer);

}  // namespace archive
