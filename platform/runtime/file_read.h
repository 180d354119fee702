// Reading an open file at a place of the caller's choosing, whatever the handle's own position.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <span>

// Reads into `into` from `offset` on, again wherever the system gives only part, until `into` is full or the
// file ends; the number of bytes read, fewer than asked also when a read fails.
std::size_t ReadAt(HANDLE file, std::uint64_t offset, std::span<char> into);
