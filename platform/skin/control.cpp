/*
 * Provides what every skinned control shares: bounds taken from its template's place, hit testing
 * and visibility. It also holds the factory that builds the control class matching a template's
 * kind. Each control keeps a reference to its template and the page window it paints on, and a
 * change repaints only the control's rectangle. DrawWrappedText widens GBK text and lays it out in
 * the skin font.
 */
#include "platform/skin/control.h"

#include "platform/runtime/text.h"
#include "platform/skin/gdiplus.h"
#include "platform/skin/geometry.h"
#include "platform/skin/skin_window.h"

namespace skin {

RECT SkinControl::Bounds() const { return RectOf(template_.place); }

bool SkinControl::Contains(POINT p) const { return Inside(Bounds(), p); }

void SkinControl::SetVisible(bool visible) {
    // Setting the same visibility again skips the repaint.
    if (visible_ == visible) return;
    visible_ = visible;
    Redraw();
}

void SkinControl::Redraw() const { RepaintNow(page_, Bounds()); }

std::unique_ptr<SkinControl> CreateControl(const ControlTemplate& t, HWND page) {
    switch (t.kind) {
        case ControlKind::Button: return std::make_unique<ButtonControl>(t, page);
        case ControlKind::Choicebox: return std::make_unique<ChoiceboxControl>(t, page);
        case ControlKind::Editbox: return std::make_unique<EditboxControl>(t, page);
        case ControlKind::Label: return std::make_unique<LabelControl>(t, page);
        case ControlKind::Progressbar: return std::make_unique<ProgressbarControl>(t, page);
        case ControlKind::Picture: return std::make_unique<PictureControl>(t, page);
        case ControlKind::ZipUnit: return std::make_unique<ZipUnitControl>(t, page);
    }
    // A kind not listed above gives null.
    return nullptr;
}

void DrawWrappedText(Gdiplus::Graphics& g, std::string_view gbk, const RECT& within, bool centreVertically) {
    if (gbk.empty()) return;
    const std::wstring wide = text::Widen(gbk);
    Gdiplus::StringFormat format;
    // Only the vertical alignment is set; the horizontal one stays at the default near edge, so
    // text starts at the left.
    format.SetLineAlignment(centreVertically ? Gdiplus::StringAlignmentCenter : Gdiplus::StringAlignmentNear);
    // RECT holds edges and RectF holds a corner and a size: left 10 and right 110 give a width of
    // 100.
    const Gdiplus::RectF area(static_cast<Gdiplus::REAL>(within.left), static_cast<Gdiplus::REAL>(within.top),
                              static_cast<Gdiplus::REAL>(within.right - within.left),
                              static_cast<Gdiplus::REAL>(within.bottom - within.top));
    Gdiplus::SolidBrush ink(Gdiplus::Color(255, 48, 48, 48));
    // The length is passed explicitly, so the string is not scanned for its terminator.
    g.DrawString(wide.c_str(), static_cast<INT>(wide.size()), &TextFont(), area, &format, &ink);
}

}  // namespace skin
