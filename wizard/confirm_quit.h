// The quit question behind the Cancel buttons.
#pragma once

#include "platform/skin/window_template.h"

// Asks whether to quit; on "确定" the asking page closes, which ends the program.
void ConfirmQuit(WindowId window);
