// The runtime around the program: its start-up before the first window, and its clean-up at the end.
#pragma once

#include <span>
#include <string>

#include "platform/runtime/window_template.h"

namespace runtime {

// OLE, the current directory, the hidden owner window, the declared functions, the skin kit, the
// templates. Ends the process with the fatal error when the templates cannot be loaded.
void Startup(std::span<const WindowTemplate> templates);

// Windows, exit routines, support packs, declared libraries, icons and owner window, OLE; in that order.
void Cleanup();

// The folder of the running executable, without a trailing "\".
const std::string& ExecutableFolder();

// The current directory for a folder taken from the executable's path: a drive alone ("C:") means its root.
std::string CurrentDirectoryFor(const std::string& folder);

// Loads the start-up window, or ends the process with the fatal error.
void LoadStartupWindow(WindowId window);

// Puts the floating-point unit back to its defaults.
void ResetFloatingPoint();

}  // namespace runtime
