// GDI+ with the Windows headers as the rest of the program includes them (NOMINMAX, lean).
#pragma once

#include <windows.h>
#include <objidl.h>

#include <algorithm>

namespace Gdiplus {
using std::max;
using std::min;
}  // namespace Gdiplus

#include <gdiplus.h>
