// Writing files: a buffer whole, and a file of a held folder in one piece.
#pragma once

#include <windows.h>

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "platform/runtime/held_folder.h"
#include "platform/runtime/owned.h"

// Writes all of `bytes` at the file's position, straight from the caller's memory: one write, and another for
// the rest wherever the system takes only part. False when a write fails or takes nothing.
bool WriteWhole(HANDLE file, std::span<const std::byte> bytes);

// Creates the file `name` (one part) of a held folder, or truncates it when it exists, opened as itself, never
// through a link, and writes the bytes in one piece straight from the caller's memory. The file stays open for
// as long as the returned handle lives: others may read it meanwhile, but no other program can write, replace,
// rename or delete it, while the holder may read it and delete it (held::Delete) through the handle. An empty
// handle on failure.
OwnedFile WriteAndHoldFile(const held::Folder& folder, std::wstring_view name, std::span<const std::byte> bytes);
