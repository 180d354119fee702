// Off-screen pixels that GDI draws from and into: a 32-bit DIB section selected into a memory DC of its own.
// Under Wine, a GDI+ DrawImage costs about a millisecond whatever the picture's size, and a GDI blend of the
// same pixels a twentieth of that; the skin layer's pictures are therefore scaled once into surfaces and blended.
#pragma once

#include <windows.h>

#include "platform/runtime/owned.h"

namespace skin {

struct Surface {
    OwnedBitmap bitmap;  // declared before the DC, so the DC goes first and lets the bitmap go
    OwnedMemoryDC dc;
    void* bits = nullptr;  // top-down rows of premultiplied BGRA, width * 4 bytes each
    int width = 0;
    int height = 0;

    explicit operator bool() const { return dc != nullptr; }
};

// A surface of the size, all transparent; empty when GDI cannot make one.
Surface MakeSurface(int width, int height);
// A surface in the format of the screen, without `bits`, for putting paints together: GDI+ draws text and
// pictures into a 32-bit DIB section through its own slow pixel code under Wine, keeping the alpha channel
// that a window never shows.
Surface MakeScreenSurface(int width, int height);

// Blends `part` of a premultiplied surface over `to` of `into`, stretched (nearest pixels) when the sizes differ.
void Blend(HDC into, const RECT& to, const Surface& from, const RECT& part);
inline void Blend(HDC into, const RECT& to, const Surface& from) {
    Blend(into, to, from, {0, 0, from.width, from.height});
}

}  // namespace skin
