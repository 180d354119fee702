// A program the elevated installer is to start, held from the moment it is placed until it is started. Started
// by its typed path, it would be whatever that path leads to at the start: another user's program put in its
// place, or one a retargeted link leads to. Held, its file cannot be written, replaced, renamed or deleted by
// any other program, and no folder on the path the system resolves for it, from the drive's root down, can
// be renamed or deleted; started by that path, it is the held file and no other.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/held_folder.h"
#include "platform/runtime/owned.h"

namespace held {

class Program {
public:
    Program() = default;
    Program(OwnedFile file, std::vector<Folder> folders, std::wstring path)
        : file_(std::move(file)), folders_(std::move(folders)), path_(std::move(path)) {}

    explicit operator bool() const { return static_cast<bool>(file_); }
    // Open for reading: what is held can be read through it.
    HANDLE file() const { return file_.get(); }
    // The program's full path as the system resolves it, every link on the way followed, without a "\\?\".
    const std::wstring& Path() const { return path_; }

    // Starts the program by its path, quoted whole as the command line (no inherited handles, no flags, this
    // process's environment and current directory, its first window shown normally), and waits until it is
    // ready for input, at most a second. False when there is no program or the process could not be created.
    bool Start() const;

private:
    OwnedFile file_;
    std::vector<Folder> folders_;  // the drive's root first, the program's own folder last
    std::wstring path_;
};

// Holds the file `name` (one part) of the held `folder`: opened as itself for reading, sharing only reading,
// and every folder on the path the system gives for it held from the root down, each opened relative to the
// one above. Empty when the file cannot be opened so (another program holds it for writing or deleting), or
// the folders on its path do not lead, as themselves, to `folder` and the file.
Program HoldProgram(const Folder& folder, std::wstring_view name);

}  // namespace held
