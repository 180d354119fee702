// The runtime around the program: its start-up before the first window, and its clean-up at the end.
#pragma once

#include <string>

namespace runtime {

// What the layers above add to the clean-up: their part before the exit routines run (their windows) and
// their part after (the graphics and the templates they started). Either may be null.
struct LayerCleanup {
    void (*beforeExitRoutines)() = nullptr;
    void (*afterExitRoutines)() = nullptr;
};

// OLE, the current directory, the hidden owner window, the declared functions; remembers the clean-up of the
// layers above, and makes Cleanup the fatal error's clean-up.
void Startup(LayerCleanup above = {});

// The layers' windows, exit routines, the layers' graphics and templates, declared libraries, owner window, OLE; in
// that order. The layers' parts run once per Startup.
void Cleanup();

// The current directory for a folder taken from the executable's path: a drive alone ("C:") means its root.
std::string CurrentDirectoryFor(const std::string& folder);

// Puts the floating-point unit back to its defaults.
void ResetFloatingPoint();

}  // namespace runtime
