// Ending a running program by name.
#pragma once

#include <string_view>

namespace shell {

// Ends at most one process, with exit code 0, and returns without waiting for it to go: the owner of the
// top-level window whose whole title is `name`, or else the first process in the system's list whose
// executable file name is `name` (ASCII letters in either case). An empty name ends nothing. True when a
// process was told to end.
bool EndProcess(std::string_view name);

}  // namespace shell
