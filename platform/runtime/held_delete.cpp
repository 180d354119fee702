#include "platform/runtime/held_delete.h"

#include <windows.h>

#include <vector>

namespace held {

namespace {

// The clean-up's own handles take no part in sharing: whoever else holds an entry decides whether it goes.
constexpr FileOpen kToDelete{DELETE | FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                             Create::Never};

bool EmptyAndRemove(const Folder& folder) {
    std::vector<Listed> entries;
    (void)List(folder, [&entries](const Listed& entry) {
        if (!entry.name.starts_with(L'.')) entries.push_back(entry);
        return true;
    });
    for (const Listed& entry : entries) {
        if (entry.attributes & FILE_ATTRIBUTE_DIRECTORY)
            (void)RemoveFolder(folder, entry.name);
        else
            (void)RemoveFile(folder, entry.name);
    }
    return Delete(folder.handle());
}

}  // namespace

// What does not open as a folder of its own may be a link, swapped in since the listing or there from the
// start: only the link itself may go.
bool RemoveFolder(const Folder& parent, std::wstring_view name) {
    const Folder folder = OpenFolder(parent, name, Create::Never, DELETE);
    if (!folder) return RemoveLink(parent, name);
    return EmptyAndRemove(folder);
}

bool RemoveFile(const Folder& folder, std::wstring_view name) {
    const OwnedFile file = OpenFile(folder, name, kToDelete);
    if (!file) return RemoveLink(folder, name);
    return Delete(file.get());
}

}  // namespace held
