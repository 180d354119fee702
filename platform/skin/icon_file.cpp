#include "platform/skin/icon_file.h"

#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/skin/gdiplus.h"
#include "platform/skin/images.h"

namespace skin {

namespace {

constexpr std::size_t kDirectorySize = 6;
constexpr std::size_t kEntrySize = 16;
constexpr std::size_t kDibHeaderSize = sizeof(BITMAPINFOHEADER);
constexpr unsigned char kPngSignature[] = {0x89, 'P', 'N', 'G'};

// One image of an icon file: its bytes (a DIB without its file header, or a whole PNG) and its size.
struct IconImage {
    std::span<const std::byte> bytes;
    int width;
    int height;
};

unsigned ReadU16(std::span<const std::byte> b, std::size_t at) {
    return std::to_integer<unsigned>(b[at]) | std::to_integer<unsigned>(b[at + 1]) << 8;
}

std::uint32_t ReadU32(std::span<const std::byte> b, std::size_t at) {
    return static_cast<std::uint32_t>(ReadU16(b, at)) | static_cast<std::uint32_t>(ReadU16(b, at + 2)) << 16;
}

// The images the file's directory lists, each one lying wholly within the file; none for other formats.
std::vector<IconImage> IconImages(std::span<const std::byte> file) {
    if (file.size() < kDirectorySize || ReadU16(file, 0) != 0 || ReadU16(file, 2) != 1) return {};
    const std::size_t count = ReadU16(file, 4);
    if (file.size() < kDirectorySize + count * kEntrySize) return {};
    std::vector<IconImage> images;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t entry = kDirectorySize + i * kEntrySize;
        const std::size_t size = ReadU32(file, entry + 8);
        const std::size_t offset = ReadU32(file, entry + 12);
        if (offset > file.size() || size > file.size() - offset || size < kDibHeaderSize) continue;
        // A size byte of 0 stands for 256 pixels.
        const int width = std::to_integer<int>(file[entry]);
        const int height = std::to_integer<int>(file[entry + 1]);
        images.push_back({file.subspan(offset, size), width ? width : 256, height ? height : 256});
    }
    return images;
}

// The smallest image at least `size` wide, or the largest when all are smaller.
const IconImage* BestFit(const std::vector<IconImage>& images, int size) {
    const IconImage* best = nullptr;
    for (const IconImage& image : images) {
        const bool fits = image.width >= size;
        if (!best || (fits && (best->width < size || image.width < best->width)) ||
            (!fits && best->width < size && image.width > best->width))
            best = &image;
    }
    return best;
}

bool IsPng(std::span<const std::byte> bytes) {
    return bytes.size() >= sizeof kPngSignature && std::memcmp(bytes.data(), kPngSignature, sizeof kPngSignature) == 0;
}

// A 32-bit icon image as a bitmap with its own alpha; null for other depths and for images whose alpha is
// all zero (older icons that keep their transparency in the mask alone).
std::unique_ptr<Gdiplus::Bitmap> FromAlphaDib(std::span<const std::byte> dib) {
    BITMAPINFOHEADER header;
    std::memcpy(&header, dib.data(), sizeof header);
    if (header.biSize < kDibHeaderSize || header.biBitCount != 32 || header.biCompression != BI_RGB) return nullptr;
    // The height counts the colour rows and the mask rows together.
    const int width = header.biWidth;
    const int height = header.biHeight / 2;
    if (width <= 0 || width > 256 || height <= 0 || height > 256) return nullptr;
    const std::size_t stride = static_cast<std::size_t>(width) * 4;
    if (header.biSize > dib.size() || stride * static_cast<std::size_t>(height) > dib.size() - header.biSize)
        return nullptr;
    const std::byte* pixels = dib.data() + header.biSize;
    bool anyAlpha = false;
    for (std::size_t i = 3; i < stride * static_cast<std::size_t>(height) && !anyAlpha; i += 4)
        anyAlpha = pixels[i] != std::byte{0};
    if (!anyAlpha) return nullptr;

    auto bitmap = std::make_unique<Gdiplus::Bitmap>(width, height, PixelFormat32bppARGB);
    Gdiplus::Rect all(0, 0, width, height);
    Gdiplus::BitmapData data;
    if (bitmap->LockBits(&all, Gdiplus::ImageLockModeWrite, PixelFormat32bppARGB, &data) != Gdiplus::Ok) return nullptr;
    // DIB rows run from the bottom up.
    for (int y = 0; y < height; ++y)
        std::memcpy(static_cast<std::byte*>(data.Scan0) + static_cast<std::ptrdiff_t>(y) * data.Stride,
                    pixels + static_cast<std::size_t>(height - 1 - y) * stride, stride);
    bitmap->UnlockBits(&data);
    return bitmap;
}

}  // namespace

OwnedIcon IconFromFile(std::span<const std::byte> file, int size) {
    const std::vector<IconImage> images = IconImages(file);
    const IconImage* image = BestFit(images, size);
    if (!image) return nullptr;
    // The system reads from a buffer it is handed as writable; give it a copy, not the program's resource.
    std::vector<BYTE> bits(image->bytes.size());
    std::memcpy(bits.data(), image->bytes.data(), bits.size());
    return OwnedIcon(CreateIconFromResourceEx(bits.data(), static_cast<DWORD>(bits.size()), TRUE, 0x00030000, size,
                                              size, LR_DEFAULTCOLOR));
}

std::unique_ptr<Gdiplus::Bitmap> DecodePicture(std::span<const std::byte> file) {
    const std::vector<IconImage> images = IconImages(file);
    if (const IconImage* largest = BestFit(images, 256)) {
        if (IsPng(largest->bytes)) return DecodeImage(largest->bytes);
        if (auto picture = FromAlphaDib(largest->bytes)) return picture;
    }
    return DecodeImage(file);
}

}  // namespace skin
