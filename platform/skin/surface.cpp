/*
 * Makes off-screen surfaces and blends them onto device contexts. MakeSurface gives a 32-bit
 * top-down DIB whose pixels the caller can write through `bits`; MakeScreenSurface gives a bitmap
 * in the screen's format that is reachable only through its DC. Each selects its bitmap into a
 * memory DC of its own, and any failed step returns the default surface, which tests false.
 */
#include "platform/skin/surface.h"

namespace skin {

Surface MakeSurface(int width, int height) {
    Surface surface;
    if (width <= 0 || height <= 0) return surface;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    OwnedBitmap bitmap(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    OwnedMemoryDC dc(CreateCompatibleDC(nullptr));
    // On this early return both owners close their handles, so a half-made surface is never handed
    // out.
    if (!bitmap || !dc || !bits) return surface;
    SelectObject(dc.get(), bitmap.get());
    surface.bitmap = std::move(bitmap);
    surface.dc = std::move(dc);
    surface.bits = bits;
    surface.width = width;
    surface.height = height;
    return surface;
}

Surface MakeScreenSurface(int width, int height) {
    Surface surface;
    if (width <= 0 || height <= 0) return surface;
    const HDC screen = GetDC(nullptr);
    OwnedBitmap bitmap(CreateCompatibleBitmap(screen, width, height));
    OwnedMemoryDC dc(CreateCompatibleDC(screen));
    // The screen DC only sets the format, so it goes back before the results are checked.
    ReleaseDC(nullptr, screen);
    if (!bitmap || !dc) return surface;
    SelectObject(dc.get(), bitmap.get());
    surface.bitmap = std::move(bitmap);
    surface.dc = std::move(dc);
    surface.width = width;
    surface.height = height;
    return surface;
}

void Blend(HDC into, const RECT& to, const Surface& from, const RECT& part) {
    if (!from || to.right <= to.left || to.bottom <= to.top || part.right <= part.left || part.bottom <= part.top)
        return;
    // Constant alpha 255 with AC_SRC_ALPHA leaves the blend to each pixel's own premultiplied
    // alpha.
    const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    GdiAlphaBlend(into, to.left, to.top, to.right - to.left, to.bottom - to.top, from.dc.get(), part.left, part.top,
                  part.right - part.left, part.bottom - part.top, blend);
}

}  // namespace skin
