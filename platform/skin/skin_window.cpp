/*
 * Binds each skin window to its object through the window's user data, set at WM_NCCREATE and
 * cleared at WM_NCDESTROY or by the destructor, whichever comes first. Procedure handles erasing,
 * painting, mouse-leave tracking and the last message itself and passes the rest to OnMessage.
 * Paint and Repaint both compose into the kept buffer through Draw and copy only the asked area to
 * the screen.
 */
#include "platform/skin/skin_window.h"

#include "platform/runtime/owned.h"

namespace skin {

SkinWindow::~SkinWindow() {
    if (!alive_) return;
    // Detached before DestroyWindow, so the messages of the destruction fall to DefWindowProcA and
    // never reach this object or its OnGone.
    SetWindowLongPtrA(hwnd_, GWLP_USERDATA, 0);
    DestroyWindow(hwnd_);
}

bool SkinWindow::Register(const SkinWindowClass& windowClass) {
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.style = windowClass.style;
    wc.lpfnWndProc = &SkinWindow::Procedure;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hCursor = LoadCursorA(nullptr, MAKEINTRESOURCEA(32512) /* IDC_ARROW */);
    wc.lpszClassName = windowClass.name;
    // A class registered earlier in the process also counts as success.
    return RegisterClassExA(&wc) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

bool SkinWindow::CreateCentred(const SkinWindowClass& windowClass, DWORD exStyle, DWORD style, const char* title,
                               SIZE size) {
    // A 640-wide window on a 1920-pixel screen starts at x = 640; one wider than the screen gets a
    // negative left.
    const int left = (GetSystemMetrics(SM_CXSCREEN) - size.cx) / 2;
    const int top = (GetSystemMetrics(SM_CYSCREEN) - size.cy) / 2;
    // this goes along as the creation parameter, which Procedure picks up at WM_NCCREATE.
    return CreateWindowExA(exStyle, windowClass.name, title, style, left, top, size.cx, size.cy, nullptr, nullptr,
                           GetModuleHandleA(nullptr), this) != nullptr;
}

LRESULT CALLBACK SkinWindow::Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* created = static_cast<SkinWindow*>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
        created->hwnd_ = hwnd;
        created->alive_ = true;
        SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(created));
    }
    auto* window = reinterpret_cast<SkinWindow*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
    // Messages before WM_NCCREATE, and any after the object is detached, get the default handling.
    if (!window) return DefWindowProcA(hwnd, message, wParam, lParam);
    switch (message) {
        case WM_NCDESTROY:
            SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
            // Cleared before OnGone, which may delete the object; DefWindowProcA is then reached
            // through hwnd, not the object.
            window->alive_ = false;
            window->OnGone(hwnd);
            return DefWindowProcA(hwnd, message, wParam, lParam);
        // The paint copies the buffer over the whole dirty area, so nothing is erased first.
        case WM_ERASEBKGND: return 1;
        case WM_PAINT: window->Paint(); return 0;
        case WM_MOUSEMOVE: window->TrackMouseLeave(); break;
        case WM_MOUSELEAVE: window->tracking_ = false; break;
        default: break;
    }
    return window->OnMessage(message, wParam, lParam);
}

void SkinWindow::TrackMouseLeave() {
    if (tracking_) return;
    TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, hwnd_, 0};
    // TME_LEAVE reports one leave and then stops; WM_MOUSELEAVE clears tracking_ so the next move
    // asks again, and a failed request is retried at the next move.
    tracking_ = TrackMouseEvent(&track) != FALSE;
}

// Drawn off-screen and copied in one blit, so no half-drawn state ever shows.
void SkinWindow::Paint() {
    const PaintScope paint(hwnd_);
    if (Compose(paint.dirty())) CopyOut(paint.dc(), paint.dirty());
}

bool SkinWindow::Compose(const RECT& area) {
    if (!buffer_) {
        RECT client;
        GetClientRect(hwnd_, &client);
        // Made at the client size on first use and kept; a failed creation is tried again at the
        // next paint.
        buffer_ = MakeScreenSurface(client.right, client.bottom);
        if (!buffer_) return false;
    }
    const HDC memory = buffer_.dc.get();
    // Saved and restored so the clip of one compose does not narrow the next.
    const int saved = SaveDC(memory);
    IntersectClipRect(memory, area.left, area.top, area.right, area.bottom);
    Draw(memory, {buffer_.width, buffer_.height}, area);
    RestoreDC(memory, saved);
    return true;
}

void SkinWindow::CopyOut(HDC dc, const RECT& area) const {
    BitBlt(dc, area.left, area.top, area.right - area.left, area.bottom - area.top, buffer_.dc.get(), area.left,
           area.top, SRCCOPY);
}

// A paint message costs Wine several calls to its server whatever is painted, more than drawing a control's
// area itself, and the installation page's controls change twice for every entry it extracts: so a change
// goes on the window at once, through the window's own device context.
void SkinWindow::Repaint(const RECT& area) {
    if (!IsWindowVisible(hwnd_) || !Compose(area)) return;
    const WindowDC dc(hwnd_);
    if (dc.get()) CopyOut(dc.get(), area);
}

void RepaintNow(HWND window, const RECT& area) {
    if (auto* skinWindow = reinterpret_cast<SkinWindow*>(GetWindowLongPtrA(window, GWLP_USERDATA)))
        skinWindow->Repaint(area);
}

}  // namespace skin
