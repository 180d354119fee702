/*
 * Stores a label's caption and asks for a repaint; painting draws nothing while hidden and passes
 * true to DrawWrappedText for labels whose template height is 26 pixels or less.
 */
#include "platform/skin/control.h"
#include "platform/skin/gdiplus.h"

namespace skin {

void LabelControl::SetCaption(std::string_view caption) {
    caption_.assign(caption);
    Redraw();
}

void LabelControl::Paint(Gdiplus::Graphics& g) const {
    if (!Visible()) return;
    DrawWrappedText(g, caption_, Bounds(), Template().place.height <= 26);
}

}  // namespace skin
