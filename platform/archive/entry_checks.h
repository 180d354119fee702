// Which entries may be extracted at all: the checks of an entry's name, method and attributes, which need
// no file system. Names are GBK bytes; "\" is a separator only outside double-byte characters.
#pragma once

#include <string_view>

#include "platform/archive/zip_reader.h"

namespace archive {

// A directory by its attributes: the MS-DOS directory bit or the Unix directory type.
bool IsFolderEntry(const EntryInfo& entry);

// False for a name that could put an entry outside the target folder: one with a drive or any ":", a
// leading "/" or "\", or a ".." part.
bool StaysInsideTarget(std::string_view name);

// False for a name that the file functions would take for another than the one checked: one holding a NUL
// byte, or with a part that is a device name (any case, with or without an extension) or ends in "." or " ".
bool NamesOrdinaryFiles(std::string_view name);

// Both of the above, and: stored or deflated, not encrypted, a stored entry's two sizes equal, and a name
// that ends in "/" exactly when the attributes say folder.
bool MayExtract(const EntryInfo& entry);

}  // namespace archive
