/*
 * A progress bar control: a frame skin over its place and a bar skin that fills the track inside a
 * 3-pixel inset in proportion to position over maximum.
 */
#include "platform/skin/artwork_ids.h"
#include "platform/skin/control.h"
#include "platform/skin/gdiplus.h"
#include "platform/skin/geometry.h"
#include "platform/skin/surface.h"

namespace skin {

namespace {
constexpr int kTrackInset = 3;
}

void ProgressbarControl::SetPosition(int position) {
    // With a negative maximum every position clamps to 0.
    position_ = std::clamp(position, 0, std::max(maximum_, 0));
    Redraw();
}

void ProgressbarControl::Paint(Gdiplus::Graphics& g) const {
    const Place& p = Template().place;
    const int track = p.width - 2 * kTrackInset;
    const int barHeight = p.height - 2 * kTrackInset;
    const int filled =
        maximum_ > 0 && position_ > 0 ? static_cast<int>(static_cast<long long>(track) * position_ / maximum_) : 0;
    const HDC dc = g.GetHDC();
    if (const Surface* frame = PictureAt(IDB_PROGRESS_FRAME, p.width, p.height)) Blend(dc, RectOf(p), *frame);
    // The bar's picture spans the filled part: scaled once to the whole track, then narrowed as the bar grows.
    if (const Surface* bar = filled > 0 ? PictureAt(IDB_PROGRESS_BAR, track, barHeight) : nullptr) {
        const int left = p.left + kTrackInset;
        const int top = p.top + kTrackInset;
        Blend(dc, {left, top, left + filled, top + barHeight}, *bar);
    }
    g.ReleaseHDC(dc);
}

}  // namespace skin
