// Writing a file in one piece and deleting one: the runtime's "write file" and "delete file".
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

// Creates the file, or truncates it when it exists, opened for exclusive writing, and writes the bytes in
// one piece straight from the caller's memory. 1 on success; 0 for an empty path, a file that cannot be
// opened, or a failed write or close (whatever the failed write left on disk stays there).
int WriteWholeFile(std::string_view path, std::span<const std::byte> bytes);

// DeleteFileA on the path; true when the file was deleted.
bool RemoveFile(std::string_view path);
