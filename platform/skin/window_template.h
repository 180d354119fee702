// Window templates: what a page is made of, as data. A live window is created from its template each
// time it opens, so every visit starts in the template's state.
#pragma once

#include <compare>
#include <cstdint>
#include <span>

// A window of the program, by its place in the table of templates handed to the runtime.
struct WindowId {
    int index;
    constexpr auto operator<=>(const WindowId&) const = default;
};

// A control's name in its window's table. Code names controls only through constants of this type, declared
// once beside the window's identity, so a misspelt name fails to compile instead of raising the fatal error
// when the control is first addressed.
class ControlName {
public:
    explicit constexpr ControlName(const char* text) : text_(text) {}
    constexpr const char* Text() const { return text_; }

private:
    const char* text_;
};

enum class ControlKind : std::uint8_t { Button, Choicebox, Editbox, Label, Progressbar, Picture, ZipUnit };

// The skin layer's looks that a template can name.
enum class WindowSkin : std::uint8_t { A, B };
enum class ButtonSkin : std::uint8_t { None, Start, Back, Next, Cancel, Browse, Finish };

struct Place {
    int left, top, width, height;
};

using ClickHandler = void (*)();
using PressHandler = void (*)(int point, int keys);
// Returns false to stop the extraction after the entry just reported.
using ProgressHandler = bool (*)(int percent);

struct ControlTemplate {
    ControlKind kind;
    ControlName name;
    Place place{};
    const char* text = "";  // caption or content
    ButtonSkin button = ButtonSkin::None;
    bool disabled = false;
    bool ticked = false;
    bool hidden = false;
    bool multiline = false;
    int maximum = 100;
    ClickHandler onClick = nullptr;
    PressHandler onLeftButtonDown = nullptr;
    ProgressHandler onProgress = nullptr;
};

struct WindowTemplate {
    const char* name;  // for diagnostics only
    WindowSkin skin;
    std::span<const ControlTemplate> controls;
    ClickHandler onCreated = nullptr;
};

inline constexpr int kPageWidth = 636;
inline constexpr int kPageHeight = 387;
