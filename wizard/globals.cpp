/*
 * Defines InstallDir; FreeGlobals empties it and releases the kept program.
 */
#include "wizard/globals.h"

#include "wizard/installed_program.h"

std::optional<std::string> InstallDir;

void FreeGlobals() {
    InstallDir.reset();
    ReleaseInstalledProgram();
}
