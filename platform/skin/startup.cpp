#include "platform/skin/startup.h"

#include "platform/runtime/fatal.h"
#include "platform/runtime/runtime.h"
#include "platform/skin/images.h"
#include "platform/skin/pages.h"

namespace skin {

namespace {

bool g_graphics = false;

void StopSkin() {
    if (g_graphics) StopGraphics();
    g_graphics = false;
    ReleaseTemplates();
}

}  // namespace

void Startup(std::span<const WindowTemplate> templates) {
    // The windows go before the exit routines run, so no handler of theirs meets the program's globals freed.
    runtime::Startup({&ReleaseAllWindows, &StopSkin});
    g_graphics = StartGraphics();
    if (!LoadWindowTemplates(templates)) fatal::Raise(fatal::kTemplatesUnreadable);
}

void LoadStartupWindow(WindowId window) {
    if (!OpenPage(window)) fatal::Raise(fatal::kStartupWindowFailed);
}

}  // namespace skin
