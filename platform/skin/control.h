// The skinned controls. All but the edit box are windowless: the page paints them and routes the mouse
// to them; the edit box wraps a real edit control so that typing, caret and paste work as usual.
#pragma once

#include <windows.h>

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/owned.h"
#include "platform/skin/images.h"
#include "platform/skin/window_template.h"

namespace Gdiplus {
class Graphics;
class Bitmap;
}  // namespace Gdiplus

namespace skin {

class SkinControl {
public:
    SkinControl(const ControlTemplate& t, HWND page) : template_(t), page_(page), visible_(!t.hidden) {}
    virtual ~SkinControl() = default;
    SkinControl(const SkinControl&) = delete;
    SkinControl& operator=(const SkinControl&) = delete;

    const ControlTemplate& Template() const { return template_; }
    ControlKind Kind() const { return template_.kind; }
    RECT Bounds() const;
    bool Contains(POINT p) const;  // strictly inside
    bool Visible() const { return visible_; }
    virtual void SetVisible(bool visible);
    // Whether the pointer finds this control at all; hidden controls and the ZIP unit never do.
    virtual bool Hittable() const { return visible_; }
    // Whether a press and release on it may complete a click.
    virtual bool Usable() const { return true; }

    virtual void Paint(Gdiplus::Graphics&) const {}
    virtual void SetHover(bool) {}
    virtual void SetPressedLook(bool) {}
    // The left button went down on the control; `repeat` is the second press of a double click.
    virtual void Press(POINT, int, bool) {}
    // Press and release over the same usable control.
    virtual void Click() {}

protected:
    // Repaints the control's area at once, without processing other messages.
    void Redraw() const;
    HWND Page() const { return page_; }

private:
    const ControlTemplate& template_;
    HWND page_;
    bool visible_;
};

class ButtonControl : public SkinControl {
public:
    ButtonControl(const ControlTemplate& t, HWND page) : SkinControl(t, page), disabled_(t.disabled) {}
    bool Disabled() const { return disabled_; }
    void SetDisabled(bool disabled);
    bool Usable() const override { return !disabled_; }
    void Paint(Gdiplus::Graphics&) const override;
    void SetHover(bool over) override;
    void SetPressedLook(bool pressed) override;
    void Click() override;

private:
    bool disabled_;
    bool hover_ = false;
    bool pressed_ = false;
};

class ChoiceboxControl : public SkinControl {
public:
    ChoiceboxControl(const ControlTemplate& t, HWND page) : SkinControl(t, page), ticked_(t.ticked) {}
    bool Ticked() const { return ticked_; }
    void SetTicked(bool ticked);
    void Paint(Gdiplus::Graphics&) const override;
    void Click() override;

private:
    bool ticked_;
};

class EditboxControl : public SkinControl {
public:
    EditboxControl(const ControlTemplate& t, HWND page);
    std::string Content() const;
    void SetContent(std::string_view text);
    void SetVisible(bool visible) override;
    bool Hittable() const override { return false; }  // the edit control takes its own mouse input
    HWND Edit() const { return edit_; }

private:
    HWND edit_ = nullptr;  // a child of the page, destroyed with it

};

class LabelControl : public SkinControl {
public:
    LabelControl(const ControlTemplate& t, HWND page) : SkinControl(t, page), caption_(t.text) {}
    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string_view caption);
    void Paint(Gdiplus::Graphics&) const override;

private:
    std::string caption_;
};

class ProgressbarControl : public SkinControl {
public:
    ProgressbarControl(const ControlTemplate& t, HWND page) : SkinControl(t, page), maximum_(t.maximum) {}
    int Position() const { return position_; }
    int Maximum() const { return maximum_; }
    void SetPosition(int position);
    void Paint(Gdiplus::Graphics&) const override;

private:
    int position_ = 0;
    int maximum_;
};

class PictureControl : public SkinControl {
public:
    PictureControl(const ControlTemplate& t, HWND page);
    ~PictureControl() override;
    void SetPicture(std::span<const std::byte> bytes);
    bool HasPicture() const { return image_ != nullptr; }
    void Paint(Gdiplus::Graphics&) const override;
    void Press(POINT at, int keys, bool repeat) override;

private:
    std::vector<std::byte> bytes_;
    std::unique_ptr<Gdiplus::Bitmap> image_;
};

// The ZIP unit: no appearance; it only carries the binding of its Progress event.
class ZipUnitControl : public SkinControl {
public:
    using SkinControl::SkinControl;
    bool Hittable() const override { return false; }
};

std::unique_ptr<SkinControl> CreateControl(const ControlTemplate& t, HWND page);

// Draws a GBK text in the skin layer's font, wrapped within the rectangle.
void DrawWrappedText(Gdiplus::Graphics& g, std::string_view gbk, const RECT& within, bool centreVertically);

}  // namespace skin
