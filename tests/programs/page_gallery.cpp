// Shows one wizard page in its template state, for screenshots: page_gallery <window index>.
// page_gallery --layout <file> writes instead where everything stands (the page size, every control's place,
// the skin's close button, the message box's fixed measures), for the end-to-end tests to click at.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/runtime/owned.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/text.h"
#include "platform/skin/message_box_layout.h"
#include "platform/skin/page_window.h"
#include "platform/skin/pages.h"
#include "platform/skin/startup.h"
#include "wizard/wizard_pages.h"

namespace {

// The names are GBK bytes; the file is UTF-8 JSON.
std::string Quoted(std::string_view gbk) {
    // Win32 converts between code pages only through UTF-16; three UTF-8 bytes per UTF-16 unit
    // covers every case, a surrogate pair taking four bytes for two units.
    const std::wstring wide = text::Widen(gbk);
    std::string utf8(wide.size() * 3, '\0');
    const int length = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), utf8.data(),
                                           static_cast<int>(utf8.size()), nullptr, nullptr);
    // A failed conversion reports 0 and leaves an empty name.
    utf8.resize(static_cast<std::size_t>(length > 0 ? length : 0));
    std::string quoted = "\"";
    for (const char c : utf8) {
        // Only quotes and backslashes are escaped; every other byte is written as it is.
        if (c == '"' || c == '\\') quoted += '\\';
        quoted += c;
    }
    return quoted + '"';
}

std::string PlaceOf(const Place& p) {
    std::string out = "[";
    // For {10, 20, 100, 30} this gives [10, 20, 100, 30]; the size check skips the separator
    // before the first number.
    for (const int value : {p.left, p.top, p.width, p.height}) {
        if (out.size() > 1) out += ", ";
        out += std::to_string(value);
    }
    out += ']';
    return out;
}

// One "name": value member of an object, after the members before it.
void Member(std::string& out, bool& first, std::string_view indent, std::string_view gbkName, std::string_view value) {
    // Only the first member goes without a leading comma, so nothing trails the last one; the
    // caller closes the object on a fresh line.
    out += first ? "\n" : ",\n";
    first = false;
    out += indent;
    out += Quoted(gbkName);
    out += ": ";
    out += value;
}

// Builds the JSON from the inside out: each window's controls become an object keyed by control
// name with places as values, and that object becomes the value under the window's name; indents
// of two, four and six spaces mark the depths.
std::string Layout() {
    std::string windows = "{";
    bool firstWindow = true;
    for (const WindowTemplate& window : WizardTemplates()) {
        std::string controls = "{";
        bool firstControl = true;
        for (const ControlTemplate& control : window.controls)
            Member(controls, firstControl, "      ", control.name.Text(), PlaceOf(control.place));
        controls += "\n    }";
        Member(windows, firstWindow, "    ", window.name, controls);
    }
    windows += "\n  }";

    // The message box's fixed measures, so its buttons can be found without a box on screen.
    const std::pair<const char*, int> measures[] = {
        {"title_bar_height", skin::kMessageBoxTitleBarHeight}, {"close_size", skin::kMessageBoxCloseSize},
        {"close_inset", skin::kMessageBoxCloseInset},          {"button_width", skin::kMessageBoxButtonWidth},
        {"button_height", skin::kMessageBoxButtonHeight},      {"button_gap", skin::kMessageBoxButtonGap},
        {"button_margin", skin::kMessageBoxButtonMargin},
    };
    std::string box = "{";
    bool firstMeasure = true;
    for (const auto& [name, value] : measures) Member(box, firstMeasure, "    ", name, std::to_string(value));
    box += "\n  }";

    std::string page = "[";
    page += std::to_string(kPageWidth);
    page += ", ";
    page += std::to_string(kPageHeight);
    page += ']';

    std::string out = "{";
    bool first = true;
    Member(out, first, "  ", "page", page);
    Member(out, first, "  ", "close_button", PlaceOf(skin::kCloseButton));
    Member(out, first, "  ", "windows", windows);
    Member(out, first, "  ", "message_box", box);
    out += "\n}\n";
    return out;
}

int WriteLayout(const char* path) {
    const std::string layout = Layout();
    OwnedFile file(CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    DWORD written = 0;
    // The result of closing counts too, so a write that fails as the handle closes still returns
    // 1.
    if (!file || !WriteFile(file.get(), layout.data(), static_cast<DWORD>(layout.size()), &written, nullptr) ||
        written != layout.size() || !file.close())
        return 1;
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // The layout comes from the templates alone, so this path starts neither the runtime nor any
    // window.
    if (argc > 2 && std::strcmp(argv[1], "--layout") == 0) return WriteLayout(argv[2]);
    skin::Startup(WizardTemplates());
    // With no argument the first template opens; atoi also turns text that is not a number into 0.
    OpenPage(WindowId{argc > 1 ? std::atoi(argv[1]) : 0});
    RunMessageLoop();
    runtime::Cleanup();
    return 0;
}
