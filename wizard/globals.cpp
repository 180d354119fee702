#include "wizard/globals.h"

std::optional<std::string> InstallDir;

void FreeGlobals() { InstallDir.reset(); }
