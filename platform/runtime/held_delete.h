// Deleting below a held folder, for the reinstall clean-up: every entry is reached from its own folder's
// handle and deleted as itself, so a folder or file swapped for a link while the clean-up runs sends no
// deletion through the link.
#pragma once

#include <string_view>

#include "platform/runtime/held_folder.h"

namespace held {

// Empties the child folder `name` of `parent` and removes it; the result is whether it was removed. All of
// its entries are listed before any is touched, and those whose name begins with a dot are left; a
// sub-folder is emptied the same way from its own handle and then removed. Attributes are not changed, so
// read-only files stay, and so does every folder that still holds an entry. A link is removed as itself
// where the system can (Windows), and is left where it cannot (a Unix link under Wine): what it leads to is
// never touched.
bool RemoveFolder(const Folder& parent, std::wstring_view name);

// Deletes the file `name` of `folder` as itself: a folder of that name stays, and a link is treated as in
// RemoveFolder. No attribute change, no retry.
bool RemoveFile(const Folder& folder, std::wstring_view name);

}  // namespace held
