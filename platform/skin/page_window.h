// A wizard page as the skin layer draws it: a caption-less popup of the page size, its background skin,
// its controls and the skin's close button, and the mouse rules that turn presses into clicks.
#pragma once

#include <windows.h>

#include <memory>
#include <string_view>
#include <vector>

#include "platform/runtime/owned.h"
#include "platform/skin/control.h"
#include "platform/skin/geometry.h"
#include "platform/skin/skin_window.h"
#include "platform/skin/window_template.h"

namespace skin {

// What the page tells its owner: a posted destruction request came up, and the window is gone.
struct PageEvents {
    void (*destroyRequested)(HWND page);
    void (*destroyed)(HWND page);
};

// The private message that carries a posted destruction request.
inline constexpr UINT kDestroyRequest = WM_APP + 1;

// The skin's close button, in the same place on every page.
inline constexpr Place kCloseButton{600, 6, 30, 30};

class PageWindow : public SkinWindow {
public:
    // Creates the window hidden, centred on the whole primary screen, with all its controls.
    static std::unique_ptr<PageWindow> Create(const WindowTemplate& t, const PageEvents& events, HICON bigIcon,
                                              HICON smallIcon);

    SkinControl* Find(ControlName name) const;
    std::size_t IndexOf(ControlName name) const;
    SkinControl* At(std::size_t index) const { return index < controls_.size() ? controls_[index].get() : nullptr; }

private:
    PageWindow(const WindowTemplate& t, const PageEvents& events) : template_(t), events_(events) {}
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void Draw(HDC memory, SIZE size, const RECT& dirty) override;
    void OnGone(HWND hwnd) override;

    // The page's paper and skin within `area` of `into`.
    void DrawBackdrop(HDC into, SIZE size, const RECT& area) const;
    // The control under the pointer: the topmost hittable one, or the close button (index npos - 1).
    SkinControl* ControlAt(POINT p) const;
    bool OnCloseButton(POINT p) const;
    void MouseMove(POINT p);
    void LeftButtonDown(POINT p, int keys, bool repeat);
    void LeftButtonUp(POINT p);
    void SetHot(SkinControl* control, bool closeButton);

    const WindowTemplate& template_;
    PageEvents events_;
    std::vector<std::unique_ptr<SkinControl>> controls_;
    SkinControl* hot_ = nullptr;
    SkinControl* pressed_ = nullptr;
    bool closeHot_ = false;
    bool closePressed_ = false;
};

}  // namespace skin
