// Writing one text value into the registry, addressed by a root and a path that ends in the value's name.
#pragma once

#include <string_view>

// The runtime's codes for the registry roots; only the one the program writes to is named.
enum class RegistryRoot : int { LocalMachine = 4 };

// Splits `path` at its last "\" into key and value name, opens the key for writing or, when that fails,
// creates it with every missing parent, and writes `text` as REG_SZ with its terminating NUL over any
// earlier value. True on success.
bool WriteRegistryItem(RegistryRoot root, std::string_view path, std::string_view text);
