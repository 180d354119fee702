// A page's window as the tests post to it and look at it: the live page's own, none when it is not loaded.
#pragma once

#include <windows.h>

#include "platform/skin/page_window.h"
#include "platform/skin/pages.h"

inline HWND WindowHandle(WindowId window) { return IsLoaded(window) ? LivePage(window).Handle() : nullptr; }
