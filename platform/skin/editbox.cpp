#include "platform/skin/control.h"

namespace skin {

EditboxControl::EditboxControl(const ControlTemplate& t, HWND page) : SkinControl(t, page) {
    DWORD style = WS_CHILD | WS_TABSTOP | (t.hidden ? 0 : WS_VISIBLE);
    // The long texts are for reading; the path box is for typing.
    style |= t.multiline ? (ES_MULTILINE | ES_AUTOVSCROLL | ES_READONLY | WS_VSCROLL) : ES_AUTOHSCROLL;
    const Place& p = t.place;
    edit_ = (CreateWindowExA(WS_EX_CLIENTEDGE, "EDIT", t.text, style, p.left, p.top, p.width, p.height, page,
                                nullptr, GetModuleHandleA(nullptr), nullptr));
    if (edit_) {
        SendMessageA(edit_, WM_SETFONT, reinterpret_cast<WPARAM>(TextGdiFont()), FALSE);
        // The path box takes any path length the file functions can; the long texts their whole text.
        SendMessageA(edit_, EM_SETLIMITTEXT, 0, 0);
    }
}

std::string EditboxControl::Content() const {
    if (!edit_) return {};
    const int length = GetWindowTextLengthA(edit_);
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    const int copied = GetWindowTextA(edit_, text.data(), length + 1);
    text.resize(static_cast<std::size_t>(copied > 0 ? copied : 0));
    return text;
}

void EditboxControl::SetContent(std::string_view text) {
    if (edit_) SetWindowTextA(edit_, std::string(text).c_str());
}

void EditboxControl::SetVisible(bool visible) {
    SkinControl::SetVisible(visible);
    if (edit_) ShowWindow(edit_, visible ? SW_SHOW : SW_HIDE);
}

}  // namespace skin
