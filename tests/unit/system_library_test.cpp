// System libraries come from the system folder, also where the loader does not know the system-folder search.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/runtime/declared_function.h"

namespace {

// Every name handed to the loader under test, in call order; each test clears it first, so its
// expectations see only its own requests.
std::vector<std::string> g_asked;

// The loader of Windows 7 before its loader update: the search flags are an invalid parameter.
HMODULE WINAPI LoaderWithoutSearchFlags(LPCSTR name, HANDLE file, DWORD flags) {
    // The name is recorded before the refusal, so the test sees both the first request with the
    // flag and the request that follows it.
    g_asked.emplace_back(name);
    // Only a call carrying LOAD_LIBRARY_SEARCH_SYSTEM32 is refused with ERROR_INVALID_PARAMETER;
    // any other call, such as one with a full path, goes to the real loader.
    if (flags & LOAD_LIBRARY_SEARCH_SYSTEM32) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return LoadLibraryExA(name, file, flags);
}

HMODULE WINAPI RecordingLoader(LPCSTR name, HANDLE file, DWORD flags) {
    g_asked.emplace_back(name);
    return LoadLibraryExA(name, file, flags);
}

std::string SystemFolder() {
    char folder[MAX_PATH] = {};
    const UINT length = GetSystemDirectoryA(folder, MAX_PATH);
    // GetSystemDirectoryA returns the length without the terminator, or zero on failure, which
    // gives an empty string.
    return std::string(folder, length);
}

std::string PathOf(HMODULE module) {
    char path[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameA(module, path, MAX_PATH);
    return std::string(path, length);
}

TEST(SystemLibrary, WithoutTheSearchFlagItIsLoadedByItsFullPathInTheSystemFolder) {
    g_asked.clear();
    const std::string expected = SystemFolder() + "\\msimg32.dll";
    const OwnedModule module = LoadSystemLibrary("msimg32.dll", LoaderWithoutSearchFlags);
    ASSERT_TRUE(module);
    // The bare name is asked for first and refused, then the full path under the system folder, so
    // there are exactly two requests.
    EXPECT_EQ(g_asked, (std::vector<std::string>{"msimg32.dll", expected}));
    // Compared ignoring case, since Windows may report the folder in a different case than
    // GetSystemDirectoryA.
    EXPECT_EQ(lstrcmpiA(PathOf(module.get()).c_str(), expected.c_str()), 0) << PathOf(module.get());
}

TEST(SystemLibrary, AMissingLibraryIsNotLookedForElsewhere) {
    g_asked.clear();
    EXPECT_FALSE(LoadSystemLibrary("no-such-library.dll", RecordingLoader));
    // A loader that accepts the flag and simply finds nothing gets one request only: no full-path
    // retry follows a plain failure.
    EXPECT_EQ(g_asked, (std::vector<std::string>{"no-such-library.dll"}));
    g_asked.clear();
    EXPECT_TRUE(LoadSystemLibrary("msimg32.dll", RecordingLoader));
    EXPECT_EQ(g_asked, (std::vector<std::string>{"msimg32.dll"}));
}

}  // namespace
