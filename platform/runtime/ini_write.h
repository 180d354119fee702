// The runtime's "write INI item": one key of a profile file.
#pragma once

#include <windows.h>

#include <span>
#include <string>
#include <string_view>

// WritePrivateProfileStringA: the file, section and key are created when missing and the key's value is
// replaced by the value as passed. True on success.
bool WriteIniItem(std::string_view file, std::string_view section, std::string_view key, std::string_view value);

struct IniItemWrite {
    std::string section;
    std::string key;
    std::string value;
};

// The same writes, in order, into a profile file the caller holds open for reading and writing: the profile
// functions work on a private copy of its content in the program's own temporary folder, and the result
// replaces the content through the handle, so no path to the file is looked up. True when every write
// succeeded and the result went back; a failed write leaves its value out, as WriteIniItem does, and when the
// copy cannot be made or read back the file stays as it was.
bool WriteIniItems(HANDLE file, std::span<const IniItemWrite> writes);
