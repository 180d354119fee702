// Live windows made from the templates: at most one instance of each, its three states (not loaded, open,
// pending destruction), the deferred destruction, the end rule and the message loop.
#pragma once

#include <windows.h>

#include <span>
#include <vector>

#include "platform/skin/window_template.h"

namespace skin {
class PageWindow;
}

// Hands the runtime the program's templates; false when there are none to load.
bool LoadWindowTemplates(std::span<const WindowTemplate> templates);
const WindowTemplate& TemplateOf(WindowId window);

// Creates the window from its template (running its Created handler) and shows it; an open window is only
// restored or activated, one pending destruction is destroyed at once and made anew.
bool OpenPage(WindowId window);
// Asks for the window's destruction, carried out when the request is dispatched.
void ClosePage(WindowId window);

bool IsLoaded(WindowId window);
bool IsPendingDestruction(WindowId window);
// The live window; the fatal runtime error when it is not loaded.
skin::PageWindow& LivePage(WindowId window);
// Counts instances made, so a reference into one instance can tell that it has gone.
unsigned InstanceNumber(WindowId window);
// The top-level windows of the program that exist now.
std::vector<HWND> ProgramWindows();

// Runs the message loop until the quit request; returns at once when no window is alive.
int RunMessageLoop();

// Destroys every window still alive without applying the end rule (clean-up at exit).
void ReleaseAllWindows();
// Forgets the templates and the loop flag (clean-up; tests start the runtime again after it).
void ReleaseTemplates();

// The program icon, as the pages and the message box show it.
HICON ProgramIcon(bool big);
