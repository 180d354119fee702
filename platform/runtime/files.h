// File operations of the runtime on GBK paths, taken as they stand (ANSI functions).
#pragma once

#include <string>

namespace files {

// One file, as it stands: no attribute change, no retry.
bool Delete(const std::string& path);

}  // namespace files
