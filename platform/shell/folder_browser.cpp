/*
 * Shows the shell's folder dialog with the program's own windows disabled and turns the chosen
 * item list into a file-system path. The dialog's owner is taken as the active window before
 * anything is disabled. A scope limited to the dialog call restores the windows before the result
 * is read. The returned item list is freed through the shell's allocator whatever happens next.
 */
#include "platform/shell/folder_browser.h"

#include <windows.h>
#include <shlobj.h>

#include <memory>
#include <vector>

#include "platform/runtime/owned.h"

namespace shell {

namespace {

struct RecordedWindow {
    HWND window;
    bool enabled;
};

// Disables the program's parentless windows for the life of the dialog; afterwards each gets back its own
// enabled state in the order recorded, then the foreground and active windows come back.
class ProgramWindowsDisabled {
public:
    // Windows that have a parent are skipped; the windows the loop does change keep their order in
    // recorded_, so they are restored in the order passed in.
    explicit ProgramWindowsDisabled(std::span<const HWND> windows)
        : active_(GetActiveWindow()), foreground_(GetForegroundWindow()) {
        for (HWND window : windows) {
            if (GetParent(window)) continue;
            // The state is saved before disabling, so a window that was already disabled stays
            // disabled afterwards instead of being enabled by the restore.
            recorded_.push_back({window, IsWindowEnabled(window) != FALSE});
            EnableWindow(window, FALSE);
        }
    }
    ProgramWindowsDisabled(const ProgramWindowsDisabled&) = delete;
    ProgramWindowsDisabled& operator=(const ProgramWindowsDisabled&) = delete;
    ~ProgramWindowsDisabled() {
        for (const RecordedWindow& r : recorded_)
            if (IsWindow(r.window)) EnableWindow(r.window, r.enabled);
        // The foreground window is restored before the active one, so activation ends on the
        // window that was active before the dialog opened.
        if (foreground_ && IsWindow(foreground_)) SetForegroundWindow(foreground_);
        if (active_ && IsWindow(active_)) SetActiveWindow(active_);
    }

private:
    HWND active_;
    HWND foreground_;
    std::vector<RecordedWindow> recorded_;
};

// Item lists from SHBrowseForFolderA are freed with the shell's IMalloc; when it cannot be
// obtained, the item is not freed.
struct ShellFree {
    void operator()(LPITEMIDLIST item) const {
        ComPtr<IMalloc> allocator;
        if (SUCCEEDED(SHGetMalloc(allocator.put()))) allocator->Free(item);
    }
};
using OwnedItem = std::unique_ptr<ITEMIDLIST, ShellFree>;

}  // namespace

std::string BrowseForFolder(std::string_view title, std::span<const HWND> programWindows, bool includeFiles) {
    const std::string titleText(title);
    char buffer[MAX_PATH] = {};
    BROWSEINFOA info{};
    // This is read before any window is disabled, so the dialog is owned by the window the user
    // was working in.
    info.hwndOwner = GetActiveWindow();
    info.pidlRoot = nullptr;
    info.pszDisplayName = buffer;
    info.lpszTitle = titleText.c_str();
    info.ulFlags = BIF_EDITBOX | (includeFiles ? BIF_BROWSEINCLUDEFILES : 0);
    info.lpfn = nullptr;

    OwnedItem item;
    {
        const ProgramWindowsDisabled disabled(programWindows);
        // The braces end the disabling scope right after the dialog returns, so windows are
        // enabled again even when the result turns out empty.
        item.reset(SHBrowseForFolderA(&info));
    }
    if (!item) return {};
    // The same buffer that took the display name is reused for the path; an item with no
    // file-system path or an empty path gives an empty result.
    if (!SHGetPathFromIDListA(item.get(), buffer) || buffer[0] == '\0') return {};
    return buffer;
}

}  // namespace shell
