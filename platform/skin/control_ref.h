// Reading and writing the properties of a control, addressed by its window and its template name.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "platform/skin/window_template.h"

namespace skin {
class SkinControl;
}

class ControlRef {
public:
    ControlRef(WindowId window, unsigned instance, std::size_t index) : window_(window), instance_(instance), index_(index) {}

    bool Disabled() const;
    void SetDisabled(bool disabled) const;
    bool Ticked() const;
    void SetTicked(bool ticked) const;
    // A new text holding the box's whole content.
    std::string Content() const;
    void SetContent(std::string_view text) const;
    void SetCaption(std::string_view caption) const;
    void SetVisible(bool visible) const;
    void SetPosition(int position) const;
    void SetPicture(std::span<const std::byte> bytes) const;

    WindowId Window() const { return window_; }
    // The control itself; the fatal runtime error when its window has gone since it was addressed.
    skin::SkinControl& Resolve() const;

private:
    template <typename Kind>
    Kind& As() const;

    WindowId window_;
    unsigned instance_;
    std::size_t index_;
};

// The control named `name` of the window; the fatal runtime error when the window is not loaded.
ControlRef Control(WindowId window, ControlName name);
