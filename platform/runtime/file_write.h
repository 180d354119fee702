// Writing a file in one piece: the runtime's "write file".
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "platform/runtime/held_folder.h"
#include "platform/runtime/owned.h"

// Creates the file `name` (one part) of a held folder, or truncates it when it exists, opened as itself, never
// through a link, and writes the bytes in one piece straight from the caller's memory. The file stays open for
// as long as the returned handle lives: others may read it meanwhile, but no other program can write, replace,
// rename or delete it, while the holder may read it and delete it (held::Delete) through the handle. An empty
// handle on failure.
OwnedFile WriteAndHoldFile(const held::Folder& folder, std::wstring_view name, std::span<const std::byte> bytes);
