// Places and points as the skin layer's windows use them: a template's place as a rectangle, the mouse's point
// from a message, and the one rule of hitting a place (strictly inside, so a shared edge belongs to neither).
#pragma once

#include <windows.h>

#include "platform/skin/window_template.h"

namespace skin {

constexpr RECT RectOf(const Place& p) { return {p.left, p.top, p.left + p.width, p.top + p.height}; }

constexpr bool Inside(const RECT& r, POINT p) { return r.left < p.x && p.x < r.right && r.top < p.y && p.y < r.bottom; }

// The client point of a mouse message; coordinates are signed, so captured moves left of the window count.
inline POINT PointOf(LPARAM lParam) {
    return {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
}

}  // namespace skin
