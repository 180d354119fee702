// The product's program as the installation placed and held it, kept from the installation page to the end of
// the finish page, which may start it; the folder typed (InstallDir) is never what is started.
#pragma once

#include "platform/runtime/held_program.h"

// Keeps `program` for the finish page, in place of any kept before.
void KeepInstalledProgram(held::Program program);

// Starts the kept program, when there is one, and lets it go: a second call starts nothing.
void StartInstalledProgram();

// Lets the kept program go unstarted: its file and folders are others' to change again.
void ReleaseInstalledProgram();
