// Starting another program, as the runtime's run-program command does.
#pragma once

#include <string>

enum class WaitFor { Ready, End };

// Starts the command line (no application name, no inherited handles, no flags, this process's environment
// and current directory) with `show` as its first window's show mode. Waits until the program is ready for
// input (at most a second) or until it ends. False when the process could not be created.
bool RunProgram(const std::string& commandLine, WaitFor wait, int show);
