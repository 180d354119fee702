// The runtime's start-up: the current directory becomes the executable's folder whatever folder the
// program was started from (this test runs from another one), and declared functions bind on first call.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "platform/runtime/declared_function.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/text.h"
#include "platform/skin/startup.h"

namespace {

constexpr ControlTemplate kControls[] = {{.kind = ControlKind::Label, .name = ControlName("标签EX1")}};
const WindowTemplate kTemplates[] = {{"only", WindowSkin::A, kControls}};

std::string CurrentDirectory() {
    char buffer[MAX_PATH] = {};
    GetCurrentDirectoryA(MAX_PATH, buffer);
    return buffer;
}

std::string ModuleFolder(HMODULE module) {
    char buffer[MAX_PATH] = {};
    GetModuleFileNameA(module, buffer, MAX_PATH);
    return std::string(text::SplitAtLastBackslash(buffer).folder);
}

TEST(Startup, CurrentDirectoryBecomesTheExecutablesFolder) {
    const std::string exeFolder = ModuleFolder(nullptr);
    // Precondition: started from the executable's own folder, the check below would pass even if
    // Startup changed nothing.
    ASSERT_NE(CurrentDirectory(), exeFolder) << "the test must start from another folder";
    skin::Startup(kTemplates);
    EXPECT_EQ(CurrentDirectory(), exeFolder);
    runtime::Cleanup();
}

TEST(Startup, DriveRootFolderMeansTheRootNotTheDrivesCurrentDirectory) {
    // A bare drive means its root, "C:\", not that drive's remembered current directory; a path
    // with a folder is returned unchanged.
    EXPECT_EQ(runtime::CurrentDirectoryFor("C:"), "C:\\");
    EXPECT_EQ(runtime::CurrentDirectoryFor("C:\\Downloads"), "C:\\Downloads");
}

TEST(DeclaredFunctions, BindOnFirstCallFromTheSystemFolder) {
    char system[MAX_PATH] = {};
    GetSystemDirectoryA(system, MAX_PATH);
    DeclaredFunction& shellExecute = declared::ShellExecuteA();
    // Getting the function does not bind it; the first Address call does, which the next check
    // shows.
    EXPECT_FALSE(shellExecute.Bound());
    ASSERT_NE(shellExecute.Address(), nullptr);
    EXPECT_TRUE(shellExecute.Bound());
    HMODULE owner = nullptr;
    // The module is found from the address inside it, and the unchanged reference count means no
    // handle needs freeing afterwards.
    GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCSTR>(shellExecute.Address()), &owner);
    // Case-insensitive, since folder names from the two calls may differ in case.
    EXPECT_EQ(lstrcmpiA(ModuleFolder(owner).c_str(), system), 0);
    declared::UnbindAll();
    // UnbindAll returns the function to unbound, so a later call binds it again.
    EXPECT_FALSE(shellExecute.Bound());
}

}  // namespace
