/*
 * Keeps one process-wide cache of decoded resource pictures, their scaled copies, composed window
 * backgrounds and the text fonts, each made on first request and kept until ReleaseImages empties
 * it. StartGraphics must succeed before anything decodes, because DecodeImage returns null while
 * the GDI+ token is zero. A failed picture is decoded again on the next Picture call. PictureAt
 * and WindowBackground keep an empty surface once made for a key, so a failure there lasts until
 * ReleaseImages. StopGraphics empties the cache before shutting GDI+ down, since the cached
 * bitmaps and fonts are GDI+ objects.
 */
#include "platform/skin/images.h"

#include <map>
#include <tuple>

#include "platform/runtime/owned.h"
#include "platform/runtime/resource_bytes.h"
#include "platform/skin/artwork_ids.h"
#include "platform/skin/gdiplus.h"
#include "platform/skin/surface.h"

namespace skin {

namespace {

// Zero means GDI+ is not running; DecodeImage and StopGraphics both check it.
ULONG_PTR g_gdiplusToken = 0;

// Scaled pictures and backgrounds are keyed by size as well, so each distinct width and height is
// its own entry kept for the process; ReleaseImages resets font before the family it was built
// from.
struct Cache {
    std::map<int, std::unique_ptr<Gdiplus::Bitmap>> pictures;
    std::map<std::tuple<int, int, int>, Surface> scaled;
    std::map<std::tuple<WindowSkin, int, int>, Surface> backgrounds;
    std::unique_ptr<Gdiplus::FontFamily> family;
    std::unique_ptr<Gdiplus::Font> font;
    OwnedFont gdiFont;
};

// Built on first use; entries are only removed by ReleaseImages, so pointers handed out stay valid
// until then.
Cache& TheCache() {
    static Cache cache;
    return cache;
}

// The first resource id of a button's pictures, with the states at consecutive ids after it (Idle,
// Hover, Pressed as 0, 1, 2); 0 for None, which ButtonImage treats as no picture.
int ButtonBaseId(ButtonSkin skin) {
    switch (skin) {
        case ButtonSkin::Start: return IDB_BTN_START;
        case ButtonSkin::Back: return IDB_BTN_BACK;
        case ButtonSkin::Next: return IDB_BTN_NEXT;
        case ButtonSkin::Cancel: return IDB_BTN_CANCEL;
        case ButtonSkin::Browse: return IDB_BTN_BROWSE;
        case ButtonSkin::Finish: return IDB_BTN_FINISH;
        case ButtonSkin::None: break;
    }
    return 0;
}

}  // namespace

bool StartGraphics() {
    Gdiplus::GdiplusStartupInput input;
    return Gdiplus::GdiplusStartup(&g_gdiplusToken, &input, nullptr) == Gdiplus::Ok;
}

void StopGraphics() {
    ReleaseImages();
    if (g_gdiplusToken) Gdiplus::GdiplusShutdown(g_gdiplusToken);
    g_gdiplusToken = 0;
}

std::unique_ptr<Gdiplus::Bitmap> DecodeImage(std::span<const std::byte> bytes) {
    // Empty bytes or GDI+ not started give null before any memory is allocated.
    if (bytes.empty() || !g_gdiplusToken) return nullptr;
    // The stream takes the memory over; GDI+ may read from it for as long as the bitmap lives, so the
    // bitmap is copied out into one of its own before the stream goes.
    OwnedGlobal memory(GlobalAlloc(GMEM_MOVEABLE, bytes.size()));
    if (!memory) return nullptr;
    if (const LockedGlobal locked(memory.get()); locked.data())
        std::copy(bytes.begin(), bytes.end(), static_cast<std::byte*>(locked.data()));
    ComPtr<IStream> stream;
    // With TRUE the stream frees the memory when it is released, so ownership is dropped on the
    // next line only once the stream exists; on failure `memory` still frees it.
    if (FAILED(CreateStreamOnHGlobal(memory.get(), TRUE, stream.put()))) return nullptr;
    (void)memory.release();
    Gdiplus::Bitmap decoded(stream.get());
    if (decoded.GetLastStatus() != Gdiplus::Ok) return nullptr;
    // Drawing into a fresh premultiplied bitmap gives a copy that no longer reads from the stream,
    // which goes when this function returns.
    auto copy = std::make_unique<Gdiplus::Bitmap>(decoded.GetWidth(), decoded.GetHeight(), PixelFormat32bppPARGB);
    {
        Gdiplus::Graphics g(copy.get());
        g.DrawImage(&decoded, 0, 0, decoded.GetWidth(), decoded.GetHeight());
    }
    if (copy->GetLastStatus() != Gdiplus::Ok) return nullptr;
    return copy;
}

// A null slot is decoded again on every call, so a picture that failed is retried; a decoded one
// is owned by the cache and shared by all callers.
Gdiplus::Bitmap* Picture(int resourceId) {
    auto& slot = TheCache().pictures[resourceId];
    if (!slot) slot = DecodeImage(runtime::ResourceBytes(resourceId));
    return slot.get();
}

namespace {

// The picture scaled by GDI+ into a new premultiplied surface; empty when there is no picture.
Surface Scaled(int resourceId, int width, int height) {
    Gdiplus::Bitmap* picture = Picture(resourceId);
    Surface surface = picture ? MakeSurface(width, height) : Surface();
    if (surface) {
        // Wraps the surface's own pixels with a stride of width * 4 bytes (a 100-pixel row is 400
        // bytes), so GDI+ draws straight into the surface.
        Gdiplus::Bitmap pixels(width, height, width * 4, PixelFormat32bppPARGB, static_cast<BYTE*>(surface.bits));
        Gdiplus::Graphics g(&pixels);
        g.DrawImage(picture, 0, 0, width, height);
    }
    return surface;
}

}  // namespace

const Surface* PictureAt(int resourceId, int width, int height) {
    // try_emplace inserts an empty surface once per key, so a size that failed to scale stays
    // empty and is not retried.
    auto [slot, made] = TheCache().scaled.try_emplace({resourceId, width, height});
    if (made) slot->second = Scaled(resourceId, width, height);
    return slot->second ? &slot->second : nullptr;
}

const Surface* WindowBackground(WindowSkin skin, int width, int height) {
    auto [slot, made] = TheCache().backgrounds.try_emplace({skin, width, height});
    if (made) {
        // Paper is filled first so the blended skin's transparent parts show paper and the result
        // is opaque; without a skin picture the background is plain paper.
        Surface surface = MakeScreenSurface(width, height);
        if (surface) {
            const RECT all{0, 0, width, height};
            const OwnedBrush paper(CreateSolidBrush(RGB(244, 244, 244)));
            FillRect(surface.dc.get(), &all, paper.get());
            // WindowSkin::A picks IDB_SKIN_A; any other skin picks IDB_SKIN_B.
            if (const Surface skinned = Scaled(skin == WindowSkin::A ? IDB_SKIN_A : IDB_SKIN_B, width, height))
                Blend(surface.dc.get(), all, skinned);
        }
        slot->second = std::move(surface);
    }
    return slot->second ? &slot->second : nullptr;
}

// The close pictures sit at consecutive ids indexed by state, so Hover is IDB_CLOSE_NORMAL + 1.
Gdiplus::Bitmap* CloseButtonImage(ButtonState state) { return Picture(IDB_CLOSE_NORMAL + static_cast<int>(state)); }

Gdiplus::Bitmap* ButtonImage(ButtonSkin skin, ButtonState state) {
    const int base = ButtonBaseId(skin);
    if (!base) return nullptr;
    // The finish button's skin has one picture for every state.
    return Picture(skin == ButtonSkin::Finish ? base : base + static_cast<int>(state));
}

Gdiplus::Font& TextFont() {
    Cache& cache = TheCache();
    if (!cache.font) {
        // 宋体 by its Chinese name, its English one, then any face the system surely has.
        for (const wchar_t* face : {L"宋体", L"SimSun", L"Tahoma"}) {
            cache.family = std::make_unique<Gdiplus::FontFamily>(face);
            if (cache.family->GetLastStatus() == Gdiplus::Ok) break;
        }
        // A 12-pixel em, the same size as the -12 height TextGdiFont asks GDI for.
        cache.font = std::make_unique<Gdiplus::Font>(cache.family.get(), 12.0f, Gdiplus::FontStyleRegular, Gdiplus::UnitPixel);
    }
    return *cache.font;
}

HFONT TextGdiFont() {
    Cache& cache = TheCache();
    if (!cache.gdiFont) {
        // A negative height selects by character height rather than cell height; GB2312_CHARSET
        // asks for the face's Chinese glyphs.
        cache.gdiFont.reset(CreateFontA(-12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, GB2312_CHARSET, OUT_DEFAULT_PRECIS,
                                        CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, "宋体"));
    }
    return cache.gdiFont.get();
}

// Must run while GDI+ is still started; StopGraphics calls it first. Every pointer handed out
// earlier dangles afterwards.
void ReleaseImages() {
    Cache& cache = TheCache();
    cache.pictures.clear();
    cache.scaled.clear();
    cache.backgrounds.clear();
    cache.font.reset();
    cache.family.reset();
    cache.gdiFont.reset();
}

}  // namespace skin
