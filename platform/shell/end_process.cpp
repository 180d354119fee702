#include "platform/shell/end_process.h"

#include <windows.h>
#include <tlhelp32.h>

#include <string>
#include <vector>

#include "platform/runtime/owned.h"
#include "platform/runtime/text.h"

namespace shell {

namespace {

constexpr DWORD kEndWaitMs = 5000;

struct Process {
    DWORD id;
    std::string file;  // the executable's file name, lower case
};

std::vector<Process> RunningProcesses() {
    std::vector<Process> processes;
    OwnedSnapshot snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    if (!snapshot) return processes;
    PROCESSENTRY32 entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32First(snapshot.get(), &entry); more; more = Process32Next(snapshot.get(), &entry))
        processes.push_back({entry.th32ProcessID, text::ToLower(entry.szExeFile)});
    return processes;
}

DWORD OwnerOfWindowTitled(const std::string& title) {
    const HWND window = FindWindowA(nullptr, title.c_str());
    DWORD process = 0;
    if (window) GetWindowThreadProcessId(window, &process);
    return process;
}

// The window's owner when it runs the named program (a file manager showing a folder of that name does
// not), or else the first process of the list that runs it.
DWORD Target(const std::string& name) {
    const std::string wanted = text::ToLower(name);
    const std::vector<Process> processes = RunningProcesses();
    const DWORD owner = OwnerOfWindowTitled(name);
    for (const Process& process : processes)
        if (owner != 0 && process.id == owner && process.file == wanted) return owner;
    for (const Process& process : processes)
        if (process.file == wanted) return process.id;
    return 0;
}

}  // namespace

bool EndProcess(std::string_view name) {
    if (name.empty()) return false;
    const DWORD process = Target(std::string(name));
    if (process == 0) return false;
    const OwnedHandle handle(OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, process));
    if (!handle || !TerminateProcess(handle.get(), 0)) return false;
    // The deletions that follow need the program's files closed, which happens only once it has gone.
    (void)WaitForSingleObject(handle.get(), kEndWaitMs);
    return true;
}

}  // namespace shell
