/*
 * Computes every rectangle of a message box from the measured sizes of its title, picture and
 * message and the button count, with no window involved. The box takes the widest of its minimum,
 * the content row, the button row and the title bar. Its height is the larger of its minimum and
 * the stacked title bar, content and button row. Everything else is placed from those two numbers.
 */
#include "platform/skin/message_box_layout.h"

#include <algorithm>

#include "platform/skin/geometry.h"

namespace skin {

namespace {

constexpr int kTitleLeft = 12;
constexpr int kTitleGap = 12;        // between the title and the close button
constexpr int kContentMargin = 24;   // left and right of the picture and the message
constexpr int kPictureGap = 12;      // between the picture and the message
constexpr int kContentSpace = 20;    // above and below the picture and the message

RECT At(int left, int top, int width, int height) { return RectOf({left, top, width, height}); }

}  // namespace

MessageBoxLayout LayOutMessageBox(SIZE title, SIZE picture, SIZE message, std::size_t buttons) {
    const int count = static_cast<int>(buttons);
    const int pictureWidth = static_cast<int>(picture.cx);
    const int pictureHeight = static_cast<int>(picture.cy);
    const int messageWidth = static_cast<int>(message.cx);
    const int messageHeight = static_cast<int>(message.cy);
    // No picture, no gap: the message then starts right at the content margin.
    const int pictureGap = pictureWidth > 0 ? kPictureGap : 0;
    const int contentWidth = pictureWidth + pictureGap + messageWidth;
    const int contentHeight = std::max(pictureHeight, messageHeight);
    // Three buttons: 3 * 80 + 2 * 10 = 260 pixels; none gives width 0 and no button row height
    // either.
    const int buttonsWidth = count > 0 ? count * kMessageBoxButtonWidth + (count - 1) * kMessageBoxButtonGap : 0;
    const int buttonRow = count > 0 ? kMessageBoxButtonHeight + kMessageBoxButtonMargin : 0;

    MessageBoxLayout layout;
    // With no picture, a 200-wide message, two buttons (170 wide) and an 80-wide title: max(300,
    // 248, 194, 12 + 80 + 12 + 24 + 6 = 134) = 300.
    layout.box.cx = std::max({kMessageBoxMinWidth, kContentMargin + contentWidth + kContentMargin,
                              kMessageBoxButtonMargin + buttonsWidth + kMessageBoxButtonMargin,
                              kTitleLeft + static_cast<int>(title.cx) + kTitleGap + kMessageBoxCloseSize +
                                  kMessageBoxCloseInset});
    layout.box.cy = std::max(kMessageBoxMinHeight,
                             kMessageBoxTitleBarHeight + kContentSpace + contentHeight + kContentSpace + buttonRow);
    const int width = static_cast<int>(layout.box.cx);
    const int height = static_cast<int>(layout.box.cy);

    // Right-aligned: in a 300-wide box the close button spans 270 to 294, 6 pixels from the right
    // and top edges.
    const int closeLeft = width - kMessageBoxCloseInset - kMessageBoxCloseSize;
    layout.close = At(closeLeft, kMessageBoxCloseInset, kMessageBoxCloseSize, kMessageBoxCloseSize);
    // The title may run only up to 12 pixels left of the close button; DrawTextIn cuts it there.
    layout.title = {kTitleLeft, 0, closeLeft - kTitleGap, kMessageBoxTitleBarHeight};

    // The picture and the message stand side by side, centred in the height between title bar and buttons.
    const int bodyTop = kMessageBoxTitleBarHeight;
    const int bodyBottom = height - buttonRow;
    // Integer division centres the content; an odd leftover pixel goes below it.
    const int contentTop = bodyTop + (bodyBottom - bodyTop - contentHeight) / 2;
    layout.picture = At(kContentMargin, contentTop + (contentHeight - pictureHeight) / 2, pictureWidth, pictureHeight);
    layout.message = At(kContentMargin + pictureWidth + pictureGap, contentTop + (contentHeight - messageHeight) / 2,
                        messageWidth, messageHeight);

    const int buttonTop = height - kMessageBoxButtonMargin - kMessageBoxButtonHeight;
    // The row ends 12 pixels from the right edge and grows leftwards with the count, so the last
    // caption is always rightmost.
    int left = width - kMessageBoxButtonMargin - buttonsWidth;
    for (int i = 0; i < count; ++i, left += kMessageBoxButtonWidth + kMessageBoxButtonGap)
        layout.buttons.push_back(At(left, buttonTop, kMessageBoxButtonWidth, kMessageBoxButtonHeight));
    return layout;
}

}  // namespace skin
