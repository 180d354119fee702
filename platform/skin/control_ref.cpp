/*
 * Turns a window and a template name into a reference holding the window, its instance number at
 * that moment and the control's index, then resolves that reference again on each property call.
 * Resolving raises a fatal error when the window is not loaded or its instance number has changed.
 * As raises one when the control is not of the class the property needs.
 */
#include "platform/skin/control_ref.h"

#include "platform/runtime/fatal.h"
#include "platform/skin/page_window.h"
#include "platform/skin/pages.h"

ControlRef Control(WindowId window, ControlName name) {
    if (!IsLoaded(window)) fatal::Raise(fatal::kWindowNotLoaded);
    const std::size_t index = LivePage(window).IndexOf(name);
    // A name whose slot holds no control raises the fatal error before any reference is made.
    if (!LivePage(window).At(index)) fatal::Raise(fatal::kDestroyNotLoaded);
    return ControlRef(window, InstanceNumber(window), index);
}

skin::SkinControl& ControlRef::Resolve() const {
    if (!IsLoaded(window_)) fatal::Raise(fatal::kWindowNotLoaded);
    // A changed instance number means the window was loaded again after the reference was made, so
    // the stored index is refused.
    if (InstanceNumber(window_) != instance_) fatal::Raise(fatal::kControlWindowGone);
    return *LivePage(window_).At(index_);
}

template <typename Kind>
Kind& ControlRef::As() const {
    // dynamic_cast gives null when the control has another class, for example SetTicked on a
    // label.
    auto* control = dynamic_cast<Kind*>(&Resolve());
    if (!control) fatal::Raise(fatal::kDestroyNotLoaded);
    return *control;
}

bool ControlRef::Disabled() const { return As<skin::ButtonControl>().Disabled(); }
void ControlRef::SetDisabled(bool disabled) const { As<skin::ButtonControl>().SetDisabled(disabled); }
bool ControlRef::Ticked() const { return As<skin::ChoiceboxControl>().Ticked(); }
void ControlRef::SetTicked(bool ticked) const { As<skin::ChoiceboxControl>().SetTicked(ticked); }
std::string ControlRef::Content() const { return As<skin::EditboxControl>().Content(); }
void ControlRef::SetContent(std::string_view text) const { As<skin::EditboxControl>().SetContent(text); }
void ControlRef::SetCaption(std::string_view caption) const { As<skin::LabelControl>().SetCaption(caption); }
// Visibility is available on every control, so no class check is needed.
void ControlRef::SetVisible(bool visible) const { Resolve().SetVisible(visible); }
void ControlRef::SetPosition(int position) const { As<skin::ProgressbarControl>().SetPosition(position); }
void ControlRef::SetPicture(std::span<const std::byte> bytes) const { As<skin::PictureControl>().SetPicture(bytes); }
