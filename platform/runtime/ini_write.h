// Writing keys into a profile (INI) file that the caller holds open.
#pragma once

#include <windows.h>

#include <span>

#include "platform/runtime/ini_patch.h"

// The writes, in order, into a profile file the caller holds open for reading and writing, each as the
// system's WritePrivateProfileStringA would make it (PatchProfile): the content is read through the handle,
// changed in memory and written back through it, so no path and no other file is used. True when every write
// succeeded and the result went back; a failed write leaves its value out, and when the file cannot be read
// it stays as it was.
bool WriteIniItems(HANDLE file, std::span<const IniItemWrite> writes);
