// Working below a folder that is held open: the program runs elevated and the folder may have been prepared
// by another user, who could point a path at another place between a check and a use. A held folder is
// opened once; everything below it is opened, created, renamed and deleted relative to a held handle, one
// name at a time, so no path is looked up twice and no link below the folder is ever followed.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <string_view>

#include "platform/runtime/owned.h"

namespace held {

// A folder opened and held: others may read and write in it, but none can delete or rename it while it is
// held. Knows where it really is, for telling links apart below it.
class Folder {
public:
    Folder() = default;
    Folder(OwnedFile handle, std::wstring finalPath) : handle_(std::move(handle)), finalPath_(std::move(finalPath)) {}

    explicit operator bool() const { return static_cast<bool>(handle_); }
    HANDLE handle() const { return handle_.get(); }
    // The folder's full path as the system resolves it (every link on the way to it followed).
    const std::wstring& FinalPath() const { return finalPath_; }

private:
    OwnedFile handle_;
    std::wstring finalPath_;
};

// Opens the folder at `path` (GBK text), following any link on the way: the folder the user chose is the one
// the path leads to now. Empty when it does not exist or is not a folder.
Folder Hold(std::string_view path);

enum class Create {
    Never,      // only what exists
    IfMissing,  // open what exists, create what does not
    New,        // create, failing when the name exists (as anything, a link included)
    Truncate,   // files only: empty what exists (once it is known to be itself), create what does not
};

// The child folder `name` (one part: no "\", "/" or ":", not "." or "..") of `parent`, opened as itself and
// held like `parent`. `extraAccess` adds rights (DELETE to remove it later through its own handle). Empty
// when it is missing (and not to be created), not a folder, or not `parent`'s own entry of that name: a
// reparse point or a link of any kind (ERROR_CANT_ACCESS_FILE). Nothing is created through a link that
// leads nowhere.
Folder OpenFolder(const Folder& parent, std::wstring_view name, Create create, ACCESS_MASK extraAccess = 0);

struct FileOpen {
    ACCESS_MASK access;  // SYNCHRONIZE is always added: the handle serves ordinary reads and writes
    DWORD share;         // FILE_SHARE_* bits
    Create create;
    DWORD attributes = FILE_ATTRIBUTE_NORMAL;  // for a new file
};

// The file `name` (one part, as for OpenFolder) of `folder`, opened as itself. Empty when it is missing (and
// not to be created), a folder, or cannot be opened, and refused (ERROR_CANT_ACCESS_FILE) when it is not
// `folder`'s own entry of that name (a reparse point or a link of any kind) or has more than one name (a
// hard link reaches another's file); the reason is left in GetLastError (ERROR_FILE_EXISTS for a name taken
// with Create::New).
OwnedFile OpenFile(const Folder& folder, std::wstring_view name, const FileOpen& how);

// Gives the open file or folder the name `name` in `folder` (one part), replacing a file of that name when
// `replace` says so. The handle needs DELETE access.
bool Rename(HANDLE item, const Folder& folder, std::wstring_view name, bool replace);

// Deletes the open file or (empty) folder once its last handle closes. The handle needs DELETE access.
bool Delete(HANDLE item);

// Removes the link `name` of `folder` as itself, never what it leads to. Windows opens a junction or a
// symbolic link as itself and removes it; Wine opens a Unix link's target instead, so there nothing is
// removed. False when nothing was removed (the name is missing, not a reparse point, or Wine's link).
bool RemoveLink(const Folder& folder, std::wstring_view name);

struct Listed {
    std::wstring name;
    DWORD attributes;  // FILE_ATTRIBUTE_REPARSE_POINT marks a link, even where opening would follow it
};

// Calls `visit` for every entry of the folder but "." and "..", read through its handle; `visit` returns
// false to stop. False when the folder could not be read (or `visit` stopped).
bool List(const Folder& folder, const std::function<bool(const Listed&)>& visit);

// True when the folder's listing holds an entry named `name`, compared as the system compares names: a
// file, a folder or a link.
bool Exists(const Folder& folder, std::wstring_view name);

}  // namespace held
