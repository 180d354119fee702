// The runtime's "write INI item": one key of a profile file.
#pragma once

#include <string_view>

// WritePrivateProfileStringA: the file, section and key are created when missing and the key's value is
// replaced by the value as passed. True on success.
bool WriteIniItem(std::string_view file, std::string_view section, std::string_view key, std::string_view value);
