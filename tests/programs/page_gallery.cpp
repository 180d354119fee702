// Shows one wizard page in its template state, for screenshots: page_gallery <window index>.
#include <windows.h>

#include <cstdlib>

#include "platform/runtime/pages.h"
#include "platform/runtime/runtime.h"
#include "wizard/windows.h"

int main(int argc, char** argv) {
    runtime::Startup(WizardTemplates());
    OpenPage(WindowId{argc > 1 ? std::atoi(argv[1]) : 0});
    RunMessageLoop();
    runtime::Cleanup();
    return 0;
}
