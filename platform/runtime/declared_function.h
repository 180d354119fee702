// Functions of DLLs that the program calls without importing them: bound at their first call, from the
// system folder only. The installer runs elevated, often from a download folder, so a library of the same
// name beside it or in the current directory must never be loaded.
#pragma once

#include <windows.h>

#include "platform/runtime/owned.h"

class DeclaredFunction {
public:
    // `library` null: looked up in the runtime's fixed list of system libraries.
    constexpr DeclaredFunction(const char* library, const char* name) : library_(library), name_(name) {}

    // The function's address; binds it on the first call, or ends the process with the fatal error.
    FARPROC Address();
    bool Bound() const { return address_ != nullptr; }
    const char* Name() const { return name_; }

    template <typename Signature>
    Signature As() {
        return reinterpret_cast<Signature>(reinterpret_cast<void*>(Address()));
    }

    // Forgets the binding and frees the library (the runtime's clean-up).
    void Unbind();

private:
    const char* library_;
    const char* name_;
    FARPROC address_ = nullptr;
    OwnedModule module_;
};

// The two functions the program declares, entered unbound at start-up and freed at clean-up.
namespace declared {
DeclaredFunction& ShellExecuteA();
DeclaredFunction& MakeSureDirectoryPathExists();
void UnbindAll();
}  // namespace declared

// Loads a system library from the system folder only: by the loader's system-folder search, or by its full
// path there where the loader does not know that search. `load` is LoadLibraryExA but for tests.
using LibraryLoader = HMODULE(WINAPI*)(LPCSTR name, HANDLE file, DWORD flags);
OwnedModule LoadSystemLibrary(const char* name, LibraryLoader load = LoadLibraryExA);
