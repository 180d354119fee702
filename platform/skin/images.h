// The skin kit's pictures, decoded once from the executable's resources and kept for the process.
#pragma once

#include <windows.h>

#include <memory>
#include <span>
#include <string>

#include "platform/runtime/window_template.h"

namespace Gdiplus {
class Bitmap;
class Font;
}  // namespace Gdiplus

namespace skin {

enum class ButtonState { Idle, Hover, Pressed };

// Starts GDI+ for the process (the skin kit's start-up) and shuts it down at clean-up.
bool StartGraphics();
void StopGraphics();

// Decodes an image file held in memory; null when GDI+ cannot read it.
std::unique_ptr<Gdiplus::Bitmap> DecodeImage(std::span<const std::byte> bytes);

// The bytes of an RCDATA resource of the executable, valid for the process's life.
std::span<const std::byte> ResourceBytes(int id);

Gdiplus::Bitmap* WindowBackground(WindowSkin skin);
Gdiplus::Bitmap* CloseButtonImage(ButtonState state);
Gdiplus::Bitmap* ButtonImage(ButtonSkin skin, ButtonState state);
Gdiplus::Bitmap* Picture(int resourceId);

// 宋体 at size 12, the font of every text the kit draws.
Gdiplus::Font& TextFont();
// The same face for the edit boxes, which are real edit controls drawn by the system.
HFONT TextGdiFont();

// Releases every decoded picture and font; before GDI+ shuts down.
void ReleaseImages();

}  // namespace skin
