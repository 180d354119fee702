// Handing a text to the program the system has registered for it, through the declared ShellExecuteA.
#pragma once

#include <string>

// No owner window; the result is the shell's (above 32 on success).
long long ShellOpen(const std::string& verb, const std::string& file, const std::string& parameters,
                    const std::string& folder, int show);
