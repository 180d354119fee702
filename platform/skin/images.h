// The skin layer's pictures, decoded once from the executable's resources and kept for the process.
#pragma once

#include <windows.h>

#include <memory>
#include <span>
#include <string>

#include "platform/skin/window_template.h"

namespace Gdiplus {
class Bitmap;
class Font;
}  // namespace Gdiplus

namespace skin {

struct Surface;

enum class ButtonState { Idle, Hover, Pressed };

// Starts GDI+ for the process (the skin layer's start-up) and shuts it down at clean-up.
bool StartGraphics();
void StopGraphics();

// Decodes an image file held in memory; null when GDI+ cannot read it.
std::unique_ptr<Gdiplus::Bitmap> DecodeImage(std::span<const std::byte> bytes);

// The window's skin scaled to the page over the skin layer's paper colour, opaque, in the screen's format: made once
// and shared by every page that wears it, so a paint copies the part it needs.
const Surface* WindowBackground(WindowSkin skin, int width, int height);
Gdiplus::Bitmap* CloseButtonImage(ButtonState state);
Gdiplus::Bitmap* ButtonImage(ButtonSkin skin, ButtonState state);
Gdiplus::Bitmap* Picture(int resourceId);
// The picture scaled once to width x height, as GDI+ scales it, for GDI to blend; kept for the process. Null
// when the picture cannot be decoded.
const Surface* PictureAt(int resourceId, int width, int height);

// 宋体 at size 12, the font of every text the skin layer draws.
Gdiplus::Font& TextFont();
// The same face for the edit boxes, which are real edit controls drawn by the system.
HFONT TextGdiFont();

// Releases every decoded picture and font; before GDI+ shuts down.
void ReleaseImages();

}  // namespace skin
