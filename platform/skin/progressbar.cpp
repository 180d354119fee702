#include "platform/skin/control.h"
#include "platform/skin/gdiplus.h"
#include "resources/resource_ids.h"

namespace skin {

namespace {
constexpr int kTrackInset = 3;
}

void ProgressbarControl::SetPosition(int position) {
    position_ = std::clamp(position, 0, std::max(maximum_, 0));
    Redraw();
}

void ProgressbarControl::Paint(Gdiplus::Graphics& g) const {
    const Place& p = Template().place;
    if (Gdiplus::Bitmap* frame = Picture(IDB_PROGRESS_FRAME)) g.DrawImage(frame, p.left, p.top, p.width, p.height);
    if (maximum_ <= 0 || position_ <= 0) return;
    const int track = p.width - 2 * kTrackInset;
    const int filled = static_cast<int>(static_cast<long long>(track) * position_ / maximum_);
    if (Gdiplus::Bitmap* bar = Picture(IDB_PROGRESS_BAR))
        g.DrawImage(bar, p.left + kTrackInset, p.top + kTrackInset, filled, p.height - 2 * kTrackInset);
}

}  // namespace skin
