#include "platform/runtime/declared_function.h"

#include <string>

#include "platform/runtime/fatal.h"
#include "platform/runtime/text.h"

namespace {

// The libraries searched for a function declared without one, in this order.
constexpr const char* kDefaultLibraries[] = {"Kernel32.dll", "Gdi32.dll", "User32.dll",
                                             "Advapi32.dll", "Mpr.dll",   "Shell32.dll"};

}  // namespace

OwnedModule LoadSystemLibrary(const char* name, LibraryLoader load) {
    if (HMODULE module = load(name, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32)) return OwnedModule(module);
    // A loader without the search flags (Windows 7 before its loader update) rejects the flag as an
    // invalid parameter; the full path in the system folder leaves it nothing to search.
    if (GetLastError() != ERROR_INVALID_PARAMETER) return {};
    char folder[MAX_PATH];
    const UINT length = GetSystemDirectoryA(folder, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return {};
    const std::string path = text::JoinPath(std::string_view(folder, length), name);
    return OwnedModule(load(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH));
}

FARPROC DeclaredFunction::Address() {
    if (address_) return address_;
    if (library_) {
        module_ = LoadSystemLibrary(library_);
        if (module_) address_ = GetProcAddress(module_.get(), name_);
        if (!address_) {
            module_.reset();
            fatal::Raise(fatal::Format(fatal::kLibraryFunctionNotFound, library_, name_));
        }
        return address_;
    }
    for (const char* candidate : kDefaultLibraries) {
        OwnedModule module = LoadSystemLibrary(candidate);
        if (!module) continue;
        if (FARPROC found = GetProcAddress(module.get(), name_)) {
            module_ = std::move(module);
            address_ = found;
            return address_;
        }
    }
    fatal::Raise(fatal::Format(fatal::kFunctionNotFound, name_));
}

void DeclaredFunction::Unbind() {
    address_ = nullptr;
    module_.reset();
}

namespace declared {

DeclaredFunction& ShellExecuteA() {
    static DeclaredFunction function(nullptr, "ShellExecuteA");
    return function;
}

DeclaredFunction& MakeSureDirectoryPathExists() {
    static DeclaredFunction function("dbghelp.dll", "MakeSureDirectoryPathExists");
    return function;
}

void UnbindAll() {
    ShellExecuteA().Unbind();
    MakeSureDirectoryPathExists().Unbind();
}

}  // namespace declared
