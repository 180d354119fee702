// The program's only global: the installation folder, exactly as the user typed or browsed it.
#pragma once

#include <optional>
#include <string>

// Empty (no text) until the folder page's Next first sets it; never normalised.
extern std::optional<std::string> InstallDir;

// The exit routine: releases InstallDir, and the installed program the finish page did not start.
void FreeGlobals();
