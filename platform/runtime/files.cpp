/*
 * Deletes one file through DeleteFileA, whose nonzero result reads as true.
 */
#include "platform/runtime/files.h"

#include <windows.h>

namespace files {

bool Delete(const std::string& path) { return DeleteFileA(path.c_str()); }

}  // namespace files
