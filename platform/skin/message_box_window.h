// The message box as the skin layer draws it: a topmost, ownerless popup with its own title bar and close
// button, a picture beside the message and one self-drawn button per caption. It holds the box's result and
// the windows it keeps disabled while it is open.
#pragma once

#include <windows.h>

#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/owned.h"
#include "platform/skin/message_box_layout.h"
#include "platform/skin/skin_window.h"

namespace Gdiplus {
class Bitmap;
}  // namespace Gdiplus

namespace skin {

// The window class of every message box, by which it can be found.
inline constexpr char kMessageBoxClass[] = "InstallerSkinMessageBox";

struct MessageBoxContent {
    std::span<const std::byte> windowIcon;
    std::string_view title;
    std::span<const std::byte> picture;
    std::string_view message;
    std::span<const std::string_view> captions;
};

class MessageBoxWindow : public SkinWindow {
public:
    // Creates the box hidden, centred on the whole primary screen; null when the window cannot be made.
    static std::unique_ptr<MessageBoxWindow> Create(const MessageBoxContent& content);
    ~MessageBoxWindow() override;

    // Whether the window still exists.
    bool Open() const { return Alive(); }
    // 0 until a button is clicked, then that button's number (1 for the first caption).
    int Result() const { return result_; }

    // Disables the given windows, shows the box and makes it the active window.
    void Show(std::span<const HWND> others);
    // Enables the disabled windows again, then destroys the box; nothing when it is gone already.
    void Close();

private:
    MessageBoxWindow() = default;
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void Draw(HDC memory, SIZE size, const RECT& dirty) override;
    void EnableOthers();

    // The parts the mouse works on: the close button (0) and the buttons (their numbers); -1 for none.
    int PartAt(POINT p) const;
    void MouseMove(POINT p);
    void LeftButtonDown(POINT p);
    void LeftButtonUp(POINT p);

    std::string title_;
    std::string message_;
    std::vector<std::string> captions_;
    std::unique_ptr<Gdiplus::Bitmap> picture_;
    OwnedIcon bigIcon_;
    OwnedIcon smallIcon_;
    MessageBoxLayout layout_{};
    std::vector<HWND> disabled_;
    HWND previousActive_ = nullptr;
    int result_ = 0;
    int hot_ = -1;
    int pressed_ = -1;
};

}  // namespace skin
