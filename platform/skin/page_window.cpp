#include "platform/skin/page_window.h"

#include "platform/skin/gdiplus.h"
#include "platform/skin/window_class.h"

namespace skin {

namespace {

constexpr char kPageClass[] = "InstallerSkinPage";

bool Inside(const Place& p, POINT at) {
    return p.left < at.x && at.x < p.left + p.width && p.top < at.y && at.y < p.top + p.height;
}

POINT PointOf(LPARAM lParam) {
    return {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
}

}  // namespace

std::unique_ptr<PageWindow> PageWindow::Create(const WindowTemplate& t, const PageEvents& events, HICON bigIcon,
                                               HICON smallIcon) {
    // Double clicks arrive as such, so a picture can tell the second press of one.
    static const bool registered = RegisterSkinWindowClass(kPageClass, CS_DBLCLKS, &PageWindow::Procedure);
    if (!registered) return nullptr;
    std::unique_ptr<PageWindow> page(new PageWindow(t, events));
    // Centred on the whole screen, not the work area, anew at every creation.
    const int left = (GetSystemMetrics(SM_CXSCREEN) - kPageWidth) / 2;
    const int top = (GetSystemMetrics(SM_CYSCREEN) - kPageHeight) / 2;
    const HWND hwnd = CreateWindowExA(WS_EX_APPWINDOW, kPageClass, "", WS_POPUP | WS_CLIPCHILDREN | WS_MINIMIZEBOX | WS_SYSMENU,
                                      left, top, kPageWidth, kPageHeight, nullptr, nullptr, GetModuleHandleA(nullptr),
                                      page.get());
    if (!hwnd) return nullptr;
    SendMessageA(hwnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(bigIcon));
    SendMessageA(hwnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(smallIcon));
    for (const ControlTemplate& control : t.controls) page->controls_.push_back(CreateControl(control, hwnd));
    return page;
}

PageWindow::~PageWindow() {
    if (alive_) {
        // Torn down by its owner, not by the user: the window goes without telling anyone.
        SetWindowLongPtrA(hwnd_, GWLP_USERDATA, 0);
        DestroyWindow(hwnd_);
    }
}

SkinControl* PageWindow::Find(std::string_view name) const {
    const std::size_t index = IndexOf(name);
    return index < controls_.size() ? controls_[index].get() : nullptr;
}

std::size_t PageWindow::IndexOf(std::string_view name) const {
    for (std::size_t i = 0; i < controls_.size(); ++i)
        if (name == controls_[i]->Template().name) return i;
    return controls_.size();
}

LRESULT CALLBACK PageWindow::Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* page = static_cast<PageWindow*>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
        page->hwnd_ = hwnd;
        page->alive_ = true;
        SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(page));
    }
    auto* page = reinterpret_cast<PageWindow*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
    if (!page) return DefWindowProcA(hwnd, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        // The owner drops this object on being told, so nothing of it is touched afterwards.
        SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
        page->alive_ = false;
        const PageEvents events = page->events_;
        events.destroyed(hwnd);
        return DefWindowProcA(hwnd, message, wParam, lParam);
    }
    return page->Handle(message, wParam, lParam);
}

LRESULT PageWindow::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_ERASEBKGND: return 1;
        case WM_PAINT: Paint(); return 0;
        case WM_MOUSEMOVE: MouseMove(PointOf(lParam)); return 0;
        case WM_MOUSELEAVE:
            tracking_ = false;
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
                const RECT r{kCloseButton.left, kCloseButton.top, kCloseButton.left + kCloseButton.width,
                             kCloseButton.top + kCloseButton.height};
                InvalidateRect(hwnd_, &r, FALSE);
            }
            return 0;
        case WM_SYSCOMMAND:
            // A page is never resized or maximised.
            if ((wParam & 0xFFF0) == SC_SIZE || (wParam & 0xFFF0) == SC_MAXIMIZE) return 0;
            break;
        case kDestroyRequest: {
            const PageEvents events = events_;
            events.destroyRequested(hwnd_);
            return 0;
        }
        default: break;
    }
    return DefWindowProcA(hwnd_, message, wParam, lParam);
}

bool PageWindow::OnCloseButton(POINT p) const { return Inside(kCloseButton, p); }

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
        const RECT r{kCloseButton.left, kCloseButton.top, kCloseButton.left + kCloseButton.width,
                     kCloseButton.top + kCloseButton.height};
        InvalidateRect(hwnd_, &r, FALSE);
    }
}

void PageWindow::MouseMove(POINT p) {
    if (!tracking_) {
        TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, hwnd_, 0};
        tracking_ = TrackMouseEvent(&track) != FALSE;
    }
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
        SetCapture(hwnd_);
        SetHot(nullptr, true);
        return;
    }
    SkinControl* control = ControlAt(p);
    if (!control) {
        // A press on the bare page moves the whole window.
        ReleaseCapture();
        SendMessageA(hwnd_, WM_NCLBUTTONDOWN, HTCAPTION, 0);
        return;
    }
    if (!control->Usable()) return;
    pressed_ = control;
    SetCapture(hwnd_);
    control->SetPressedLook(true);
    control->Press(p, keys, repeat);
}

void PageWindow::LeftButtonUp(POINT p) {
    if (closePressed_) {
        closePressed_ = false;
        ReleaseCapture();
        SetHot(nullptr, OnCloseButton(p));
        // The skin's close button destroys its window at once; nothing is asked.
        if (OnCloseButton(p)) SendMessageA(hwnd_, WM_CLOSE, 0, 0);
        return;
    }
    SkinControl* control = std::exchange(pressed_, nullptr);
    if (!control) return;
    ReleaseCapture();
    control->SetPressedLook(false);
    // The click comes last: its handler may end with this page gone.
    if (ControlAt(p) == control && control->Usable()) control->Click();
}

// Scaling the skin with GDI+ takes tens of milliseconds under Wine, and a page repaints at every change of
// a control (the installation page at every entry it extracts), so the scaled skin is kept with the window.
void PageWindow::DrawBackdrop(HDC screen, HDC into, int width, int height) {
    OwnedMemoryDC source(CreateCompatibleDC(screen));
    if (!source) return;
    if (!backdrop_) {
        OwnedBitmap scaled(CreateCompatibleBitmap(screen, width, height));
        if (!scaled) return;
        const HGDIOBJ previous = SelectObject(source.get(), scaled.get());
        {
            Gdiplus::Graphics g(source.get());
            g.Clear(Gdiplus::Color(255, 244, 244, 244));
            if (Gdiplus::Bitmap* background = WindowBackground(template_.skin))
                g.DrawImage(background, 0, 0, width, height);
        }
        SelectObject(source.get(), previous);
        backdrop_ = std::move(scaled);
    }
    const HGDIOBJ previous = SelectObject(source.get(), backdrop_.get());
    BitBlt(into, 0, 0, width, height, source.get(), 0, 0, SRCCOPY);
    SelectObject(source.get(), previous);
}

void PageWindow::Paint() {
    PAINTSTRUCT ps;
    const HDC dc = BeginPaint(hwnd_, &ps);
    RECT client;
    GetClientRect(hwnd_, &client);
    const int width = client.right;
    const int height = client.bottom;
    OwnedMemoryDC memory(CreateCompatibleDC(dc));
    OwnedBitmap bitmap(CreateCompatibleBitmap(dc, width, height));
    if (memory && bitmap) {
        const HGDIOBJ previous = SelectObject(memory.get(), bitmap.get());
        DrawBackdrop(dc, memory.get(), width, height);
        {
            // A write to one control repaints only its area (the installation page does so at every entry it
            // extracts), so only what lies in that area is drawn again.
            const RECT& dirty = ps.rcPaint;
            Gdiplus::Graphics g(memory.get());
            g.SetClip(Gdiplus::Rect(dirty.left, dirty.top, dirty.right - dirty.left, dirty.bottom - dirty.top));
            g.SetTextRenderingHint(Gdiplus::TextRenderingHintAntiAliasGridFit);
            RECT overlap;
            for (const auto& control : controls_) {
                const RECT bounds = control->Bounds();
                if (IntersectRect(&overlap, &bounds, &dirty)) control->Paint(g);
            }
            const RECT close{kCloseButton.left, kCloseButton.top, kCloseButton.left + kCloseButton.width,
                             kCloseButton.top + kCloseButton.height};
            const ButtonState closeState = closePressed_ && closeHot_ ? ButtonState::Pressed
                                           : closeHot_                ? ButtonState::Hover
                                                                      : ButtonState::Idle;
            if (Gdiplus::Bitmap* image = CloseButtonImage(closeState); image && IntersectRect(&overlap, &close, &dirty))
                g.DrawImage(image, kCloseButton.left, kCloseButton.top, kCloseButton.width, kCloseButton.height);
        }
        BitBlt(dc, ps.rcPaint.left, ps.rcPaint.top, ps.rcPaint.right - ps.rcPaint.left,
               ps.rcPaint.bottom - ps.rcPaint.top, memory.get(), ps.rcPaint.left, ps.rcPaint.top, SRCCOPY);
        SelectObject(memory.get(), previous);
    }
    EndPaint(hwnd_, &ps);
}

}  // namespace skin
