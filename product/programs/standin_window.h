// A plain window with one line of text, shared by the stand-in programs that
// the payload carries in place of the real product. ANSI functions, GBK texts.
#pragma once

#include <windows.h>

#include "platform/runtime/owned.h"

namespace standin {

inline LRESULT CALLBACK WindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        RECT rc;
        GetClientRect(hwnd, &rc);
        InflateRect(&rc, -16, -16);
        const char* text = static_cast<const char*>(GetPropA(hwnd, "standin.text"));
        HFONT font = static_cast<HFONT>(GetPropA(hwnd, "standin.font"));
        HGDIOBJ old = font ? SelectObject(dc, font) : nullptr;
        SetBkMode(dc, TRANSPARENT);
        if (text) DrawTextA(dc, text, -1, &rc, DT_CENTER | DT_VCENTER | DT_WORDBREAK | DT_NOPREFIX);
        if (old) SelectObject(dc, old);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_DESTROY:
        RemovePropA(hwnd, "standin.text");
        RemovePropA(hwnd, "standin.font");
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcA(hwnd, msg, wp, lp);
    }
}

// Shows a window of class `cls` with caption `title` and `text` in its middle,
// and returns when it has been closed.
inline int RunWindow(HINSTANCE inst, int show, const char* cls, const char* title, const char* text) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = WindowProc;
    wc.hInstance = inst;
    wc.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    wc.hIcon = LoadIconA(nullptr, reinterpret_cast<LPCSTR>(IDI_APPLICATION));
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = cls;
    if (!RegisterClassA(&wc)) return 1;

    HWND hwnd = CreateWindowExA(0, cls, title, WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX,
                                CW_USEDEFAULT, CW_USEDEFAULT, 420, 180, nullptr, nullptr, inst, nullptr);
    if (!hwnd) return 1;
    const OwnedFont font(CreateFontA(-16, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, GB2312_CHARSET, OUT_DEFAULT_PRECIS,
                                     CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, "宋体"));
    SetPropA(hwnd, "standin.text", const_cast<char*>(text));
    SetPropA(hwnd, "standin.font", font.get());
    ShowWindow(hwnd, show);
    UpdateWindow(hwnd);

    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return static_cast<int>(msg.wParam);
}

}  // namespace standin
