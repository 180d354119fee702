/*
 * Keeps a button's disabled, hover and pressed flags and repaints its rectangle when a setter
 * changes them. It draws the template's picture for the state those flags select. Disabling clears
 * hover and pressed, so a button that is enabled again shows idle until the pointer reports
 * otherwise.
 */
#include "platform/skin/control.h"
#include "platform/skin/gdiplus.h"

namespace skin {

void ButtonControl::SetDisabled(bool disabled) {
    disabled_ = disabled;
    if (disabled_) hover_ = pressed_ = false;
    Redraw();
}

void ButtonControl::SetHover(bool over) {
    if (hover_ == over) return;
    hover_ = over;
    Redraw();
}

void ButtonControl::SetPressedLook(bool pressed) {
    if (pressed_ == pressed) return;
    pressed_ = pressed;
    Redraw();
}

void ButtonControl::Paint(Gdiplus::Graphics& g) const {
    // Disabled takes precedence over pressed, and pressed over hover, so a pressed button under
    // the pointer shows the pressed picture.
    const ButtonState state = disabled_ ? ButtonState::Idle
                              : pressed_ ? ButtonState::Pressed
                              : hover_   ? ButtonState::Hover
                                         : ButtonState::Idle;
    Gdiplus::Bitmap* image = ButtonImage(Template().button, state);
    if (!image) return;
    const Place& p = Template().place;
    const Gdiplus::Rect target(p.left, p.top, p.width, p.height);
    if (!disabled_) {
        g.DrawImage(image, target);
        return;
    }
    // The disabled look: the idle picture in grey, half transparent.
    Gdiplus::ColorMatrix grey = {{{0.3f, 0.3f, 0.3f, 0, 0},
                                  {0.59f, 0.59f, 0.59f, 0, 0},
                                  {0.11f, 0.11f, 0.11f, 0, 0},
                                  {0, 0, 0, 0.45f, 0},
                                  {0, 0, 0, 0, 1}}};
    // The matrix sets each of red, green and blue to 0.3 R + 0.59 G + 0.11 B of the source, so
    // pure red becomes 0.3 grey, and it scales alpha by 0.45.
    Gdiplus::ImageAttributes attributes;
    attributes.SetColorMatrix(&grey);
    // This overload stretches the whole source rectangle into the target and applies the
    // attributes.
    g.DrawImage(image, target, 0, 0, static_cast<INT>(image->GetWidth()), static_cast<INT>(image->GetHeight()),
                Gdiplus::UnitPixel, &attributes);
}

void ButtonControl::Click() {
    // A template with no bound handler makes the click do nothing.
    if (Template().onClick) Template().onClick();
}

}  // namespace skin
