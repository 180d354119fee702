// Whether an open file holds exactly what an entry of an archive holds: the entry's data inflated again from the
// archive and compared with the file's bytes, read through its handle. Byte for byte, since a CRC-32 can be
// made to match any other bytes.
#pragma once

#include <windows.h>

#include <string_view>

#include "platform/archive/byte_source.h"

namespace archive {

// True when `file` (open for reading) holds the data of the file entry `name` (wide, "\" between its parts,
// matched as Windows compares names) of the archive in `source`, and nothing more. False when they differ,
// when the walk over the archive refuses it or an entry before it, or when the entry's data cannot be read
// whole with their stated size and CRC-32.
bool HoldsEntryData(HANDLE file, ByteSource& source, std::wstring_view name);

}  // namespace archive
