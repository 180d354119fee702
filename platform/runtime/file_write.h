// Writing a file in one piece: the runtime's "write file".
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "platform/runtime/held_folder.h"
#include "platform/runtime/owned.h"

// Creates the file, or truncates it when it exists, opened for exclusive writing, and writes the bytes in
// one piece straight from the caller's memory. 1 on success; 0 for an empty path, a file that cannot be
// opened, or a failed write or close (whatever the failed write left on disk stays there).
int WriteWholeFile(std::string_view path, std::span<const std::byte> bytes);

// The same write into the file `name` (one part) of a held folder, opened as itself, never through a link; the
// file stays open for as long as the returned handle lives: others may read it meanwhile, but no other program
// can write, replace, rename or delete it, while the holder may read it and delete it (held::Delete) through
// the handle. An empty handle on failure.
OwnedFile WriteAndHoldFile(const held::Folder& folder, std::wstring_view name, std::span<const std::byte> bytes);
