/*
 * A picture control: the frame skin over its whole place, the decoded picture inside it, and
 * single presses passed to the template's handler.
 */
#include "platform/skin/artwork_ids.h"
#include "platform/skin/control.h"
#include "platform/skin/gdiplus.h"

namespace skin {

namespace {
// The frame skin's margins around the picture.
constexpr int kFrameMargin = 1;
}  // namespace

PictureControl::PictureControl(const ControlTemplate& t, HWND page) : SkinControl(t, page) {}
PictureControl::~PictureControl() = default;

void PictureControl::SetPicture(std::span<const std::byte> bytes) {
    bytes_.assign(bytes.begin(), bytes.end());
    image_ = DecodeImage(bytes_);
    Redraw();
}

void PictureControl::Paint(Gdiplus::Graphics& g) const {
    if (!Visible()) return;
    const Place& p = Template().place;
    if (Gdiplus::Bitmap* frame = Picture(IDB_PICTURE_FRAME)) g.DrawImage(frame, p.left, p.top, p.width, p.height);
    // With the 1-pixel margin a 100×80 place shows the picture at (left+1, top+1), 98×78.
    if (image_)
        g.DrawImage(image_.get(), p.left + kFrameMargin, p.top + kFrameMargin, p.width - 2 * kFrameMargin,
                    p.height - 2 * kFrameMargin);
}

void PictureControl::Press(POINT at, int keys, bool repeat) {
    if (repeat || !Template().onLeftButtonDown) return;
    const Place& p = Template().place;
    const int x = at.x - p.left;
    const int y = at.y - p.top;
    // Coordinates relative to the control, y in the high 16 bits and x in the low: a press at
    // (130, 75) on a place at (100, 50) passes 25 << 16 | 30 = 1638430.
    Template().onLeftButtonDown(static_cast<int>((static_cast<unsigned>(y) << 16) | (static_cast<unsigned>(x) & 0xFFFF)),
                                keys);
}

}  // namespace skin
