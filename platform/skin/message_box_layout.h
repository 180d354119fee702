// Where everything of a message box stands, from the sizes of its content. The rules are fixed so that users
// (and tests) find the close button and the buttons in the same places on every box.
#pragma once

#include <windows.h>

#include <cstddef>
#include <vector>

namespace skin {

inline constexpr int kMessageBoxTitleBarHeight = 36;
inline constexpr int kMessageBoxCloseSize = 24;
inline constexpr int kMessageBoxCloseInset = 6;  // from the box's top and right edges
inline constexpr int kMessageBoxButtonWidth = 80;
inline constexpr int kMessageBoxButtonHeight = 28;
inline constexpr int kMessageBoxButtonGap = 10;
inline constexpr int kMessageBoxButtonMargin = 12;  // from the box's right and bottom edges
inline constexpr int kMessageBoxMinWidth = 300;
inline constexpr int kMessageBoxMinHeight = 150;
// The widest a message or a title may grow before it wraps or is cut short.
inline constexpr int kMessageBoxTextMaxWidth = 360;

struct MessageBoxLayout {
    SIZE box;
    RECT title;
    RECT close;
    RECT picture;
    RECT message;
    std::vector<RECT> buttons;  // in caption order, left to right
};

// Lays out a box for a title, a picture and a message of the given sizes and `buttons` buttons.
MessageBoxLayout LayOutMessageBox(SIZE title, SIZE picture, SIZE message, std::size_t buttons);

}  // namespace skin
