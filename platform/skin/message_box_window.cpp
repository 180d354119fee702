/*
 * Builds and runs a modal, self-drawn message box window. Create decodes the picture and icons,
 * measures the texts, fixes a layout and makes the window centred on screen. Show disables the
 * program's other enabled windows and brings the box forward. Close re-enables exactly those,
 * gives activation back to the window active before and destroys the box; WM_DESTROY re-enables
 * them too if the window is destroyed another way. The mouse code tracks hot_ (the part under the
 * mouse) and pressed_ (the part held with capture). Part 0 is the close button and parts 1 to n
 * are the buttons in caption order. A button released over itself stores its number as the result
 * and closes the box.
 */
#include "platform/skin/message_box_window.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/runtime/text.h"
#include "platform/skin/artwork_ids.h"
#include "platform/skin/gdiplus.h"
#include "platform/skin/geometry.h"
#include "platform/skin/icon_file.h"
#include "platform/skin/images.h"
#include "platform/skin/pages.h"

namespace skin {

namespace {

// The skin layer's built-in look: the coral of the wizard's skin in the title bar, a light body, faces like the
// wizard's buttons (light when idle, coral under the mouse, grey while held down).
const Gdiplus::Color kTitleTop(255, 247, 119, 107);
const Gdiplus::Color kTitleBottom(255, 233, 85, 76);
const Gdiplus::Color kBorder(255, 214, 72, 62);
const Gdiplus::Color kBody(255, 255, 251, 248);
const Gdiplus::Color kInk(255, 48, 48, 48);
const Gdiplus::Color kWhite(255, 255, 255, 255);

struct FaceLook {
    Gdiplus::Color face;
    Gdiplus::Color rim;
    Gdiplus::Color ink;
};
// Indexed by ButtonState's value, so the order must stay Idle, Hover, Pressed.
const FaceLook kFaceLooks[] = {
    {Gdiplus::Color(255, 255, 255, 255), Gdiplus::Color(255, 200, 196, 194), kInk},     // idle
    {Gdiplus::Color(255, 234, 79, 69), Gdiplus::Color(255, 210, 60, 50), kWhite},       // hover
    {Gdiplus::Color(255, 140, 140, 140), Gdiplus::Color(255, 111, 111, 111), kWhite},  // pressed
};
constexpr Gdiplus::REAL kFaceRadius = 4;

// A picture larger than this is drawn scaled down to it.
constexpr int kPictureMaxSize = 64;

constexpr SkinWindowClass kBoxClass{kMessageBoxClass, CS_DROPSHADOW};

// The buttons take parts 1 to n, so a button's part number is also the result it returns.
constexpr int kClosePart = 0;
constexpr int kNoPart = -1;

Gdiplus::RectF AreaOf(const RECT& r) {
    return {static_cast<Gdiplus::REAL>(r.left), static_cast<Gdiplus::REAL>(r.top),
            static_cast<Gdiplus::REAL>(r.right - r.left), static_cast<Gdiplus::REAL>(r.bottom - r.top)};
}

// The size a text takes in the skin layer's font: wrapped at `maxWidth`, or on one line cut at it.
SIZE MeasureText(std::string_view gbk, int maxWidth, bool oneLine) {
    if (gbk.empty()) return {0, 0};
    const std::wstring wide = text::Widen(gbk);
    // A 1x1 scratch bitmap gives MeasureString a Graphics with the same rendering hint Draw uses,
    // so measured and drawn sizes agree.
    Gdiplus::Bitmap scratch(1, 1, PixelFormat32bppARGB);
    Gdiplus::Graphics g(&scratch);
    g.SetTextRenderingHint(Gdiplus::TextRenderingHintAntiAliasGridFit);
    Gdiplus::StringFormat format;
    if (oneLine) format.SetFormatFlags(Gdiplus::StringFormatFlagsNoWrap);
    Gdiplus::RectF bounds;
    // The height is only a bound large enough that wrapped text is not cut while measuring.
    const Gdiplus::RectF area(0, 0, static_cast<Gdiplus::REAL>(maxWidth), 10000);
    if (g.MeasureString(wide.c_str(), static_cast<INT>(wide.size()), &TextFont(), area, &format, &bounds) !=
        Gdiplus::Ok)
        return {0, 0};
    // The width is clamped to maxWidth, and both sizes are rounded up so the drawn text is not
    // clipped by a fraction of a pixel.
    return {std::min(maxWidth, static_cast<int>(std::ceil(bounds.Width))), static_cast<int>(std::ceil(bounds.Height))};
}

SIZE PictureSize(Gdiplus::Bitmap* picture) {
    if (!picture) return {0, 0};
    const int width = static_cast<int>(picture->GetWidth());
    const int height = static_cast<int>(picture->GetHeight());
    const int longest = std::max(width, height);
    if (longest <= kPictureMaxSize) return {width, height};
    // Proportional scaling makes the longest side 64: a 128x96 picture becomes 64x48, and integer
    // division rounds down.
    return {width * kPictureMaxSize / longest, height * kPictureMaxSize / longest};
}

// Text is centred vertically in `within`; one-line text does not wrap and ends in an ellipsis when
// it would overflow, which is how a long title fits left of the close button.
void DrawTextIn(Gdiplus::Graphics& g, std::string_view gbk, const RECT& within, const Gdiplus::Color& colour,
                Gdiplus::StringAlignment across, bool oneLine) {
    if (gbk.empty()) return;
    const std::wstring wide = text::Widen(gbk);
    Gdiplus::StringFormat format;
    format.SetAlignment(across);
    format.SetLineAlignment(Gdiplus::StringAlignmentCenter);
    if (oneLine) {
        format.SetFormatFlags(Gdiplus::StringFormatFlagsNoWrap);
        format.SetTrimming(Gdiplus::StringTrimmingEllipsisCharacter);
    }
    Gdiplus::SolidBrush ink(colour);
    g.DrawString(wide.c_str(), static_cast<INT>(wide.size()), &TextFont(), AreaOf(within), &format, &ink);
}

void DrawFace(Gdiplus::Graphics& g, const RECT& r, ButtonState state, std::string_view caption) {
    const FaceLook& look = kFaceLooks[static_cast<int>(state)];
    // Half-pixel offsets put the 1-pixel rim on pixel centres; the right and bottom come in by 1.5
    // so the rim stays inside the rectangle.
    const Gdiplus::REAL left = static_cast<Gdiplus::REAL>(r.left) + 0.5f;
    const Gdiplus::REAL top = static_cast<Gdiplus::REAL>(r.top) + 0.5f;
    const Gdiplus::REAL right = static_cast<Gdiplus::REAL>(r.right) - 1.5f;
    const Gdiplus::REAL bottom = static_cast<Gdiplus::REAL>(r.bottom) - 1.5f;
    const Gdiplus::REAL d = 2 * kFaceRadius;
    Gdiplus::GraphicsPath path;
    // Four quarter arcs of radius 4, clockwise from the top-left, which CloseFigure joins into a
    // rounded rectangle.
    path.AddArc(left, top, d, d, 180, 90);
    path.AddArc(right - d, top, d, d, 270, 90);
    path.AddArc(right - d, bottom - d, d, d, 0, 90);
    path.AddArc(left, bottom - d, d, d, 90, 90);
    path.CloseFigure();
    Gdiplus::SolidBrush face(look.face);
    Gdiplus::Pen rim(look.rim, 1);
    g.FillPath(&face, &path);
    g.DrawPath(&rim, &path);
    // A held-down face shows its caption one pixel lower, as the wizard's buttons do.
    RECT text = r;
    if (state == ButtonState::Pressed) OffsetRect(&text, 0, 1);
    DrawTextIn(g, caption, text, look.ink, Gdiplus::StringAlignmentCenter, true);
}

}  // namespace

std::unique_ptr<MessageBoxWindow> MessageBoxWindow::Create(const MessageBoxContent& content) {
    // The class is registered once per process; if that fails, every later Create fails too.
    static const bool registered = Register(kBoxClass);
    if (!registered) return nullptr;
    std::unique_ptr<MessageBoxWindow> box(new MessageBoxWindow);
    box->title_.assign(content.title);
    box->message_.assign(content.message);
    for (std::string_view caption : content.captions) box->captions_.emplace_back(caption);
    box->picture_ = DecodePicture(content.picture);
    // The icon file's image nearest each system icon size; both must load for the box to use them,
    // or the program's icons are set instead.
    box->bigIcon_ = IconFromFile(content.windowIcon, GetSystemMetrics(SM_CXICON));
    box->smallIcon_ = IconFromFile(content.windowIcon, GetSystemMetrics(SM_CXSMICON));

    // The title is measured on one line and the message wrapped, matching how Draw draws them.
    box->layout_ = LayOutMessageBox(MeasureText(box->title_, kMessageBoxTextMaxWidth, true),
                                    PictureSize(box->picture_.get()),
                                    MeasureText(box->message_, kMessageBoxTextMaxWidth, false), box->captions_.size());
    // Centred on the screen wherever the asking page stands.
    if (!box->CreateCentred(kBoxClass, WS_EX_TOPMOST | WS_EX_APPWINDOW, WS_POPUP | WS_SYSMENU,
                            box->title_.c_str(), box->layout_.box))
        return nullptr;
    const HWND hwnd = box->Handle();
    const bool ownIcons = box->bigIcon_ && box->smallIcon_;
    SendMessageA(hwnd, WM_SETICON, ICON_BIG,
                 reinterpret_cast<LPARAM>(ownIcons ? box->bigIcon_.get() : ProgramIcon(true)));
    SendMessageA(hwnd, WM_SETICON, ICON_SMALL,
                 reinterpret_cast<LPARAM>(ownIcons ? box->smallIcon_.get() : ProgramIcon(false)));
    return box;
}

MessageBoxWindow::~MessageBoxWindow() { Close(); }

void MessageBoxWindow::Show(std::span<const HWND> others) {
    if (!Alive()) return;
    // Recorded before the box takes the foreground, so Close can hand activation back.
    previousActive_ = GetActiveWindow();
    for (HWND other : others) {
        // A window that is disabled already (by another box) is left for its owner to enable.
        if (other == Handle() || !IsWindowEnabled(other)) continue;
        EnableWindow(other, FALSE);
        disabled_.push_back(other);
    }
    ShowWindow(Handle(), SW_SHOW);
    SetForegroundWindow(Handle());
    UpdateWindow(Handle());
}

void MessageBoxWindow::EnableOthers() {
    // exchange empties the list first, so a second call (Close, then WM_DESTROY) does nothing;
    // handles destroyed meanwhile are skipped.
    for (HWND other : std::exchange(disabled_, {}))
        if (IsWindow(other)) EnableWindow(other, TRUE);
}

void MessageBoxWindow::Close() {
    if (!Alive()) return;
    EnableOthers();
    // The page that asked gets the keyboard back, not whichever window comes next.
    if (previousActive_ && IsWindow(previousActive_) && IsWindowEnabled(previousActive_))
        SetActiveWindow(previousActive_);
    DestroyWindow(Handle());
}

LRESULT MessageBoxWindow::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_MOUSEMOVE: MouseMove(PointOf(lParam)); return 0;
        case WM_MOUSELEAVE:
            // Leaving clears only a hover; while a part is pressed, capture keeps MouseMove and
            // Draw in charge of the look.
            if (pressed_ == kNoPart && std::exchange(hot_, kNoPart) != kNoPart)
                InvalidateRect(Handle(), nullptr, FALSE);
            return 0;
        case WM_LBUTTONDOWN: LeftButtonDown(PointOf(lParam)); return 0;
        case WM_LBUTTONUP: LeftButtonUp(PointOf(lParam)); return 0;
        case WM_CAPTURECHANGED:
            // LeftButtonUp clears pressed_ before releasing capture, so this repaints only when
            // capture is lost some other way.
            if (std::exchange(pressed_, kNoPart) != kNoPart) InvalidateRect(Handle(), nullptr, FALSE);
            return 0;
        case WM_CLOSE:
            // Every close request ends the box with the result it holds, 0 unless a button set it.
            Close();
            return 0;
        case WM_DESTROY:
            // Destroyed by someone else than Close: the other windows must not stay disabled.
            EnableOthers();
            return 0;
        case WM_SYSCOMMAND: {
            // The box keeps its size and stays on screen while the pages wait for it.
            const WPARAM command = wParam & 0xFFF0;
            if (command == SC_SIZE || command == SC_MAXIMIZE || command == SC_MINIMIZE) return 0;
            break;
        }
        default: break;
    }
    return Default(message, wParam, lParam);
}

int MessageBoxWindow::PartAt(POINT p) const {
    // The close button is tested first; Inside excludes edges, so a point on a rectangle's border
    // belongs to no part.
    if (Inside(layout_.close, p)) return kClosePart;
    for (std::size_t i = 0; i < layout_.buttons.size(); ++i)
        if (Inside(layout_.buttons[i], p)) return static_cast<int>(i) + 1;
    return kNoPart;
}

void MessageBoxWindow::MouseMove(POINT p) {
    const int under = PartAt(p);
    if (std::exchange(hot_, under) != under) InvalidateRect(Handle(), nullptr, FALSE);
}

void MessageBoxWindow::LeftButtonDown(POINT p) {
    const int part = PartAt(p);
    // hot_ follows the press so Draw shows the pressed look at once.
    hot_ = part;
    if (part == kNoPart) {
        // The title bar moves the box, as a system caption would.
        if (p.y < kMessageBoxTitleBarHeight) SendMessageA(Handle(), WM_NCLBUTTONDOWN, HTCAPTION, 0);
        return;
    }
    pressed_ = part;
    // Capture keeps mouse messages coming while the button is held outside the box, so the release
    // is seen here.
    SetCapture(Handle());
    InvalidateRect(Handle(), nullptr, FALSE);
}

void MessageBoxWindow::LeftButtonUp(POINT p) {
    const int part = std::exchange(pressed_, kNoPart);
    if (part == kNoPart) return;
    ReleaseCapture();
    InvalidateRect(Handle(), nullptr, FALSE);
    // Releasing away from the pressed part cancels without any result.
    if (PartAt(p) != part) return;
    if (part == kClosePart) {
        // The close part goes through WM_CLOSE, so result_ keeps what it holds, 0 unless set.
        SendMessageA(Handle(), WM_CLOSE, 0, 0);
        return;
    }
    // A button's result is its 1-based position: the second caption returns 2.
    result_ = part;
    Close();
}

// Clears to the body colour and repaints everything on every paint; the dirty rectangle is
// ignored.
void MessageBoxWindow::Draw(HDC memory, SIZE size, const RECT&) {
    const int width = size.cx;
    const int height = size.cy;
    Gdiplus::Graphics g(memory);
    g.SetTextRenderingHint(Gdiplus::TextRenderingHintAntiAliasGridFit);
    g.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    g.Clear(kBody);

    Gdiplus::LinearGradientBrush bar(Gdiplus::Point(0, 0), Gdiplus::Point(0, kMessageBoxTitleBarHeight), kTitleTop,
                                     kTitleBottom);
    g.FillRectangle(&bar, 0, 0, width, kMessageBoxTitleBarHeight);
    DrawTextIn(g, title_, layout_.title, kWhite, Gdiplus::StringAlignmentNear, true);

    const auto look = [this](int part) {
        // While something is held, only the held part looks pressed, and only while the mouse is
        // over it; every other part looks idle, so no hover shows during a press.
        if (pressed_ != kNoPart) return pressed_ == part && hot_ == part ? ButtonState::Pressed : ButtonState::Idle;
        return hot_ == part ? ButtonState::Hover : ButtonState::Idle;
    };
    // The message box close pictures sit at consecutive ids from IDB_MSGBOX_CLOSE_NORMAL, indexed
    // by the state's value.
    if (Gdiplus::Bitmap* close = Picture(IDB_MSGBOX_CLOSE_NORMAL + static_cast<int>(look(kClosePart))))
        g.DrawImage(close, AreaOf(layout_.close));

    if (picture_) g.DrawImage(picture_.get(), AreaOf(layout_.picture));
    DrawTextIn(g, message_, layout_.message, kInk, Gdiplus::StringAlignmentNear, false);
    // layout_.buttons holds one rectangle per caption, made in Create from captions_.size().
    for (std::size_t i = 0; i < captions_.size(); ++i)
        DrawFace(g, layout_.buttons[i], look(static_cast<int>(i) + 1), captions_[i]);

    // Antialiasing is turned off so the 1-pixel border lands on the outermost pixels; width - 1
    // and height - 1 keep the right and bottom lines inside the box.
    g.SetSmoothingMode(Gdiplus::SmoothingModeNone);
    Gdiplus::Pen border(kBorder, 1);
    g.DrawRectangle(&border, 0, 0, width - 1, height - 1);
}

}  // namespace skin
