/*
 * Keeps one slot per window template in process-wide state and turns open and close requests into
 * page windows. OpenPage builds a PageWindow from the slot's template; ClosePage only flags the
 * slot and posts a request that OnDestroyRequested carries out when dispatched. Each destruction
 * that reaches the window procedure ends in OnDestroyed, which empties the slot and applies the
 * end rule. LoadWindowTemplates must run first, because a WindowId is an index into the slots it
 * sizes.
 */
#include "platform/skin/pages.h"

#include <memory>
#include <vector>

#include "platform/runtime/fatal.h"
#include "platform/runtime/owned.h"
#include "platform/skin/page_window.h"

namespace {

struct Instance {
    std::unique_ptr<skin::PageWindow> page;
    // Set between ClosePage and the dispatch of its request; while it is set the page counts as
    // pending, not open.
    bool pendingDestruction = false;
    // The value of Pages::made when this page was created, so 1 for the first page ever made.
    unsigned number = 0;
};

struct Pages {
    std::span<const WindowTemplate> templates;
    std::vector<Instance> instances;
    unsigned made = 0;
    bool loopEntered = false;
    OwnedIcon bigIcon;
    OwnedIcon smallIcon;
};

Pages& State() {
    static Pages pages;
    return pages;
}

Instance* Find(WindowId window) {
    auto& instances = State().instances;
    if (window.index < 0 || static_cast<std::size_t>(window.index) >= instances.size()) return nullptr;
    return &instances[static_cast<std::size_t>(window.index)];
}

Instance* FindByHandle(HWND hwnd) {
    for (Instance& instance : State().instances)
        if (instance.page && instance.page->Handle() == hwnd) return &instance;
    return nullptr;
}

bool AnyWindowAlive() {
    for (const Instance& instance : State().instances)
        if (instance.page) return true;
    return false;
}

// After every destruction: no window left, and the loop has started, ends the program.
void ApplyEndRule() {
    if (!AnyWindowAlive() && State().loopEntered) PostQuitMessage(0);
}

void OnDestroyRequested(HWND hwnd) {
    Instance* instance = FindByHandle(hwnd);
    // A request whose instance has been destroyed and made anew in the meantime finds its flag clear.
    if (!instance || !instance->pendingDestruction) return;
    instance->pendingDestruction = false;
    DestroyWindow(hwnd);
}

void OnDestroyed(HWND hwnd) {
    Instance* instance = FindByHandle(hwnd);
    if (!instance) return;
    // The window object goes with its window; the template state comes back with the next creation.
    std::unique_ptr<skin::PageWindow> gone = std::move(instance->page);
    instance->pendingDestruction = false;
    // The page is moved out and the flag cleared before the object dies, so the slot already reads
    // as not loaded; the object's destructor then finds its window gone and does not destroy it
    // again.
    gone.reset();
    ApplyEndRule();
}

constexpr skin::PageEvents kPageEvents{&OnDestroyRequested, &OnDestroyed};

void DestroyAtOnce(Instance& instance) {
    // Cleared first, and DestroyWindow then reaches OnDestroyed, which empties the slot; the
    // request still queued finds no slot for the old handle.
    instance.pendingDestruction = false;
    if (instance.page) DestroyWindow(instance.page->Handle());
}

}  // namespace

bool LoadWindowTemplates(std::span<const WindowTemplate> templates) {
    if (templates.empty()) return false;
    Pages& pages = State();
    pages.templates = templates;
    pages.instances.clear();
    // One empty slot per template, so WindowId index i names templates[i]; clearing drops the
    // pages of any earlier load without destruction events.
    pages.instances.resize(templates.size());
    return true;
}

const WindowTemplate& TemplateOf(WindowId window) { return State().templates[static_cast<std::size_t>(window.index)]; }

HICON ProgramIcon(bool big) {
    Pages& pages = State();
    OwnedIcon& icon = big ? pages.bigIcon : pages.smallIcon;
    // Loaded once per size and kept; a failed load leaves it null and is tried again on the next
    // call.
    if (!icon) {
        const int size = GetSystemMetrics(big ? SM_CXICON : SM_CXSMICON);
        icon.reset(static_cast<HICON>(
            LoadImageA(GetModuleHandleA(nullptr), "DEFAULT_ICON", IMAGE_ICON, size, size, LR_DEFAULTCOLOR)));
    }
    return icon.get();
}

bool OpenPage(WindowId window) {
    Instance* instance = Find(window);
    if (!instance) fatal::Raise(fatal::kWindowNotLoaded);
    // An open window is not made again: a minimised one is only restored, any other brought to the
    // front, and the call succeeds.
    if (instance->page && !instance->pendingDestruction) {
        const HWND hwnd = instance->page->Handle();
        if (IsIconic(hwnd)) {
            ShowWindow(hwnd, SW_RESTORE);
        } else {
            SetActiveWindow(hwnd);
            SetForegroundWindow(hwnd);
        }
        return true;
    }
    if (instance->page) DestroyAtOnce(*instance);

    const WindowTemplate& t = TemplateOf(window);
    auto page = skin::PageWindow::Create(t, kPageEvents, ProgramIcon(true), ProgramIcon(false));
    if (!page) return false;
    // Kept apart because the Created handler may destroy the window, and OnDestroyed then empties
    // instance->page.
    const HWND hwnd = page->Handle();
    instance->page = std::move(page);
    instance->pendingDestruction = false;
    // Numbered before the Created handler runs, so the handler already sees the new number.
    instance->number = ++State().made;

    if (t.onCreated) t.onCreated();
    // The Created handler may have destroyed its own window; it was made all the same.
    if (!IsWindow(hwnd)) return true;
    ShowWindow(hwnd, SW_SHOW);
    SetForegroundWindow(hwnd);
    UpdateWindow(hwnd);
    return true;
}

void ClosePage(WindowId window) {
    Instance* instance = Find(window);
    if (!instance || !instance->page) fatal::Raise(fatal::kDestroyNotLoaded);
    instance->pendingDestruction = true;
    // Each call posts its own request; the first one dispatched destroys the window, and later
    // ones find no slot for the handle.
    PostMessageA(instance->page->Handle(), skin::kDestroyRequest, 0, 0);
}

bool IsLoaded(WindowId window) {
    const Instance* instance = Find(window);
    return instance && instance->page;
}

bool IsPendingDestruction(WindowId window) {
    const Instance* instance = Find(window);
    return instance && instance->page && instance->pendingDestruction;
}

skin::PageWindow& LivePage(WindowId window) {
    Instance* instance = Find(window);
    if (!instance || !instance->page) fatal::Raise(fatal::kWindowNotLoaded);
    return *instance->page;
}

unsigned InstanceNumber(WindowId window) {
    const Instance* instance = Find(window);
    return instance && instance->page ? instance->number : 0;
}

std::vector<HWND> ProgramWindows() {
    std::vector<HWND> windows;
    for (const Instance& instance : State().instances)
        if (instance.page) windows.push_back(instance.page->Handle());
    return windows;
}

int RunMessageLoop() {
    // Set first, so from now on the last window to go posts the quit request; with none alive
    // nothing could post it, hence the early return.
    State().loopEntered = true;
    if (!AnyWindowAlive()) return 0;
    MSG msg;
    // GetMessageA gives 0 for the quit request and -1 on failure, and both end the loop; the quit
    // request's wParam becomes the exit code.
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return static_cast<int>(msg.wParam);
}

void ReleaseAllWindows() {
    // Dropped without their destruction events, so the end rule does not fire during clean-up.
    for (Instance& instance : State().instances) {
        instance.pendingDestruction = false;
        // Resetting the object detaches it from its window before destroying it, so OnDestroyed
        // never runs.
        instance.page.reset();
    }
}

void ReleaseTemplates() {
    ReleaseAllWindows();
    Pages& pages = State();
    // Cleared so a runtime started again does not quit before its own loop begins.
    pages.loopEntered = false;
    pages.templates = {};
    pages.instances.clear();
}
