#include "platform/skin/page_window.h"

#include "platform/skin/gdiplus.h"
#include "platform/skin/surface.h"

namespace skin {

namespace {

// Double clicks arrive as such, so a picture can tell the second press of one.
constexpr SkinWindowClass kPageClass{"InstallerSkinPage", CS_DBLCLKS};
constexpr RECT kCloseArea = RectOf(kCloseButton);

}  // namespace

std::unique_ptr<PageWindow> PageWindow::Create(const WindowTemplate& t, const PageEvents& events, HICON bigIcon,
                                               HICON smallIcon) {
    static const bool registered = Register(kPageClass);
    if (!registered) return nullptr;
    std::unique_ptr<PageWindow> page(new PageWindow(t, events));
    const DWORD style = WS_POPUP | WS_CLIPCHILDREN | WS_MINIMIZEBOX | WS_SYSMENU;
    if (!page->CreateCentred(kPageClass, WS_EX_APPWINDOW, style, "", {kPageWidth, kPageHeight})) return nullptr;
    const HWND hwnd = page->Handle();
    SendMessageA(hwnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(bigIcon));
    SendMessageA(hwnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(smallIcon));
    for (const ControlTemplate& control : t.controls) page->controls_.push_back(CreateControl(control, hwnd));
    return page;
}

SkinControl* PageWindow::Find(ControlName name) const {
    const std::size_t index = IndexOf(name);
    return index < controls_.size() ? controls_[index].get() : nullptr;
}

std::size_t PageWindow::IndexOf(ControlName name) const {
    for (std::size_t i = 0; i < controls_.size(); ++i)
        if (std::string_view(name.Text()) == controls_[i]->Template().name.Text()) return i;
    return controls_.size();
}

void PageWindow::OnGone(HWND hwnd) {
    // The owner drops this object on being told, so nothing of it is touched afterwards.
    const PageEvents events = events_;
    events.destroyed(hwnd);
}

LRESULT PageWindow::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_MOUSEMOVE: MouseMove(PointOf(lParam)); return 0;
        case WM_MOUSELEAVE:
            if (!pressed_ && !closePressed_) SetHot(nullptr, false);
            return 0;
        case WM_LBUTTONDOWN: LeftButtonDown(PointOf(lParam), static_cast<int>(wParam), false); return 0;
        case WM_LBUTTONDBLCLK: LeftButtonDown(PointOf(lParam), static_cast<int>(wParam), true); return 0;
        case WM_LBUTTONUP: LeftButtonUp(PointOf(lParam)); return 0;
        case WM_CAPTURECHANGED:
            if (pressed_) std::exchange(pressed_, nullptr)->SetPressedLook(false);
            if (closePressed_) {
                closePressed_ = false;
                SetHot(hot_, closeHot_);
                InvalidateRect(Handle(), &kCloseArea, FALSE);
            }
            return 0;
        case WM_SYSCOMMAND:
            // A page is never resized or maximised.
            if ((wParam & 0xFFF0) == SC_SIZE || (wParam & 0xFFF0) == SC_MAXIMIZE) return 0;
            break;
        case kDestroyRequest: {
            const PageEvents events = events_;
            events.destroyRequested(Handle());
            return 0;
        }
        default: break;
    }
    return Default(message, wParam, lParam);
}

bool PageWindow::OnCloseButton(POINT p) const { return Inside(kCloseArea, p); }

SkinControl* PageWindow::ControlAt(POINT p) const {
    // Later controls of the table lie above earlier ones.
    for (auto it = controls_.rbegin(); it != controls_.rend(); ++it)
        if ((*it)->Hittable() && (*it)->Contains(p)) return it->get();
    return nullptr;
}

void PageWindow::SetHot(SkinControl* control, bool closeButton) {
    if (hot_ != control) {
        if (hot_) hot_->SetHover(false);
        hot_ = control;
        if (hot_ && hot_->Usable()) hot_->SetHover(true);
    }
    if (closeHot_ != closeButton) {
        closeHot_ = closeButton;
        InvalidateRect(Handle(), &kCloseArea, FALSE);
    }
}

void PageWindow::MouseMove(POINT p) {
    const bool onClose = OnCloseButton(p);
    SkinControl* under = onClose ? nullptr : ControlAt(p);
    if (pressed_) {
        // While the button is held, only the pressed control shows it, and only when under the pointer.
        pressed_->SetPressedLook(under == pressed_);
        SetHot(under == pressed_ ? under : nullptr, false);
        return;
    }
    SetHot(under, closePressed_ ? onClose : onClose && !pressed_);
}

void PageWindow::LeftButtonDown(POINT p, int keys, bool repeat) {
    if (OnCloseButton(p)) {
        closePressed_ = true;
        SetCapture(Handle());
        SetHot(nullptr, true);
        return;
    }
    SkinControl* control = ControlAt(p);
    if (!control) {
        // A press on the bare page moves the whole window.
        ReleaseCapture();
        SendMessageA(Handle(), WM_NCLBUTTONDOWN, HTCAPTION, 0);
        return;
    }
    if (!control->Usable()) return;
    pressed_ = control;
    SetCapture(Handle());
    control->SetPressedLook(true);
    control->Press(p, keys, repeat);
}

void PageWindow::LeftButtonUp(POINT p) {
    if (closePressed_) {
        closePressed_ = false;
        ReleaseCapture();
        SetHot(nullptr, OnCloseButton(p));
        // The skin's close button destroys its window at once; nothing is asked.
        if (OnCloseButton(p)) SendMessageA(Handle(), WM_CLOSE, 0, 0);
        return;
    }
    SkinControl* control = std::exchange(pressed_, nullptr);
    if (!control) return;
    ReleaseCapture();
    control->SetPressedLook(false);
    // The click comes last: its handler may end with this page gone.
    if (ControlAt(p) == control && control->Usable()) control->Click();
}

void PageWindow::DrawBackdrop(HDC into, SIZE size, const RECT& area) const {
    if (const Surface* background = WindowBackground(template_.skin, size.cx, size.cy))
        BitBlt(into, area.left, area.top, area.right - area.left, area.bottom - area.top, background->dc.get(),
               area.left, area.top, SRCCOPY);
}

void PageWindow::Draw(HDC memory, SIZE size, const RECT& dirty) {
    DrawBackdrop(memory, size, dirty);
    // A write to one control repaints only its area (the installation page does so at every entry it
    // extracts), so only what lies in that area is drawn again.
    Gdiplus::Graphics g(memory);
    g.SetClip(Gdiplus::Rect(dirty.left, dirty.top, dirty.right - dirty.left, dirty.bottom - dirty.top));
    g.SetTextRenderingHint(Gdiplus::TextRenderingHintAntiAliasGridFit);
    RECT overlap;
    for (const auto& control : controls_) {
        const RECT bounds = control->Bounds();
        if (IntersectRect(&overlap, &bounds, &dirty)) control->Paint(g);
    }
    const ButtonState closeState = closePressed_ && closeHot_ ? ButtonState::Pressed
                                   : closeHot_                ? ButtonState::Hover
                                                              : ButtonState::Idle;
    if (Gdiplus::Bitmap* image = CloseButtonImage(closeState); image && IntersectRect(&overlap, &kCloseArea, &dirty))
        g.DrawImage(image, kCloseButton.left, kCloseButton.top, kCloseButton.width, kCloseButton.height);
}

}  // namespace skin
