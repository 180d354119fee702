// Icon files (the ICO format) held in memory: as a window icon, and as a picture that keeps its alpha.
#pragma once

#include <windows.h>

#include <cstddef>
#include <memory>
#include <span>

#include "platform/runtime/owned.h"

namespace Gdiplus {
class Bitmap;
}  // namespace Gdiplus

namespace skin {

// A window icon of size x size pixels from the icon file's image that fits that size best; null when the
// bytes are not an icon file the system can read.
OwnedIcon IconFromFile(std::span<const std::byte> file, int size);

// The picture an image file shows: for an icon file its largest image with its alpha channel, any other
// format as GDI+ decodes it; null when nothing can be decoded.
std::unique_ptr<Gdiplus::Bitmap> DecodePicture(std::span<const std::byte> file);

}  // namespace skin
