#include "platform/skin/message_box.h"

#include <vector>

#include "platform/skin/message_box_window.h"
#include "platform/skin/pages.h"

int SkinMessageBox(std::span<const std::byte> windowIcon, std::string_view title, std::span<const std::byte> picture,
                   std::string_view message, std::span<const std::string_view> captions) {
    const auto box = skin::MessageBoxWindow::Create({windowIcon, title, picture, message, captions});
    if (!box) return 0;
    const std::vector<HWND> others = ProgramWindows();
    box->Show(others);
    // The caller waits here while every message of the thread is dispatched, so the pages keep painting and
    // their posted requests and timers run; only their input is blocked.
    MSG msg;
    while (box->Open()) {
        const BOOL got = GetMessageA(&msg, nullptr, 0, 0);
        if (got == 0) {
            // The quit request belongs to the program's own loop: hand it on and give up the box.
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        if (got < 0) break;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    box->Close();
    return box->Result();
}
