// Ending a running program by name.
#pragma once

#include <string_view>

namespace shell {

// Ends at most one process whose executable file name is `name` (ASCII letters in either case), with exit
// code 0: the owner of the top-level window whose whole title is `name` when it runs that program, or else
// the first such process in the system's list. Waits at most 5 s for it to go. An empty name ends nothing.
// True when a process was told to end.
bool EndProcess(std::string_view name);

}  // namespace shell
