#include "platform/skin/artwork_ids.h"
#include "platform/skin/control.h"
#include "platform/skin/gdiplus.h"

namespace skin {

namespace {
constexpr int kBoxSize = 16;
constexpr int kCaptionGap = 4;
}  // namespace

void ChoiceboxControl::SetTicked(bool ticked) {
    ticked_ = ticked;
    Redraw();
}

void ChoiceboxControl::Paint(Gdiplus::Graphics& g) const {
    const Place& p = Template().place;
    const int boxTop = p.top + (p.height - kBoxSize) / 2;
    if (Gdiplus::Bitmap* box = Picture(ticked_ ? IDB_TICK_ON : IDB_TICK_OFF))
        g.DrawImage(box, p.left, boxTop, kBoxSize, kBoxSize);
    RECT caption = Bounds();
    caption.left += kBoxSize + kCaptionGap;
    DrawWrappedText(g, Template().text, caption, true);
}

void ChoiceboxControl::Click() {
    // The box toggles and shows it before its handler runs, so the handler reads the new state.
    SetTicked(!ticked_);
    if (Template().onClick) Template().onClick();
}

}  // namespace skin
