// The start of a program made of the skin layer's windows: the runtime, the graphics and the program's window
// templates; the clean-up is the runtime's (runtime::Cleanup), which takes the skin layer's part with it.
#pragma once

#include <span>

#include "platform/skin/window_template.h"

namespace skin {

// Ends the process with the fatal error when the templates cannot be loaded.
void Startup(std::span<const WindowTemplate> templates);

// Loads the start-up window, or ends the process with the fatal error.
void LoadStartupWindow(WindowId window);

}  // namespace skin
