// What every top-level window of the skin layer shares (the pages and the message box): the window procedure
// that reaches the object, creation centred on the screen, the tracking of the mouse's leaving, and
// painting through one off-screen bitmap kept with the window.
#pragma once

#include <windows.h>

#include "platform/skin/surface.h"

namespace skin {

// A window class of the skin layer: its name, by which windows can be found, and its class style.
struct SkinWindowClass {
    const char* name;
    UINT style;
};

class SkinWindow {
public:
    SkinWindow(const SkinWindow&) = delete;
    SkinWindow& operator=(const SkinWindow&) = delete;

    HWND Handle() const { return hwnd_; }
    // Whether the window still exists: from its first message to its last (WM_NCDESTROY).
    bool Alive() const { return alive_; }
    // Draws the area on the window now, without a paint message; nothing while the window is hidden.
    void Repaint(const RECT& area);

protected:
    SkinWindow() = default;
    // A window still alive is destroyed without reaching this object, which is being torn down.
    virtual ~SkinWindow();

    // Registers the class for the process; the first result holds for every later call with that class.
    static bool Register(const SkinWindowClass& windowClass);
    // Creates the window hidden, centred on the whole primary screen (not the work area), anew each time.
    bool CreateCentred(const SkinWindowClass& windowClass, DWORD exStyle, DWORD style, const char* title, SIZE size);

    // Every message but erasing, painting and the last one; the mouse's leaving is tracked already when
    // WM_MOUSEMOVE arrives here.
    virtual LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) = 0;
    // Draws the window into `memory`, a bitmap of the client size kept from one paint to the next, clipped
    // to `dirty`: only that area is drawn anew and reaches the screen.
    virtual void Draw(HDC memory, SIZE size, const RECT& dirty) = 0;
    // After the window's last message. The owner may delete this object from here: nothing of it is
    // touched afterwards.
    virtual void OnGone(HWND) {}

    LRESULT Default(UINT message, WPARAM wParam, LPARAM lParam) {
        return DefWindowProcA(hwnd_, message, wParam, lParam);
    }

private:
    static LRESULT CALLBACK Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    void Paint();
    // Puts the area together in the buffer; false when there is no buffer.
    bool Compose(const RECT& area);
    void CopyOut(HDC dc, const RECT& area) const;
    void TrackMouseLeave();

    HWND hwnd_ = nullptr;
    bool alive_ = false;
    bool tracking_ = false;
    Surface buffer_;
};

// The skin layer's window of the handle draws the area at once (a control's write is on the screen when it
// returns); nothing for a handle that is no window of the skin layer.
void RepaintNow(HWND window, const RECT& area);

}  // namespace skin
