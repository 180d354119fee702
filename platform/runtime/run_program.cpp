/*
 * Starts a command line with a chosen show mode, then waits either for the new process to become
 * idle for input or for it to exit.
 */
#include "platform/runtime/run_program.h"

#include <windows.h>

#include "platform/runtime/owned.h"

namespace {
constexpr DWORD kReadyTimeoutMs = 1000;
}

bool RunProgram(const std::string& commandLine, WaitFor wait, int show) {
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = static_cast<WORD>(show);
    PROCESS_INFORMATION started{};
    // CreateProcessA may write into the command line, so it gets a copy of its own.
    std::string mutableLine = commandLine;
    if (!CreateProcessA(nullptr, mutableLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &started))
        return false;
    // Both handles that CreateProcessA returns are closed on return; the started process keeps
    // running.
    const OwnedHandle process(started.hProcess);
    const OwnedHandle thread(started.hThread);
    if (wait == WaitFor::Ready) {
        // The wait's result is ignored, so a timeout still returns true.
        WaitForInputIdle(process.get(), kReadyTimeoutMs);
    } else {
        WaitForSingleObject(process.get(), INFINITE);
    }
    return true;
}
