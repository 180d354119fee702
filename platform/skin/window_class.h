// The window classes of the skin kit's top-level windows: the pages and the message box.
#pragma once

#include <windows.h>

// Registers the class once for the process (later calls only report the first result).
bool RegisterSkinWindowClass(const char* name, UINT style, WNDPROC procedure);
