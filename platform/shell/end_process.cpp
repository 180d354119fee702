#include "platform/shell/end_process.h"

#include <windows.h>
#include <tlhelp32.h>

#include <string>

#include "platform/runtime/owned.h"
#include "platform/runtime/text.h"

namespace shell {

namespace {

DWORD OwnerOfWindowTitled(const std::string& title) {
    const HWND window = FindWindowA(nullptr, title.c_str());
    DWORD process = 0;
    if (window) GetWindowThreadProcessId(window, &process);
    return process;
}

DWORD FirstProcessNamed(const std::string& name) {
    OwnedSnapshot snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    if (!snapshot) return 0;
    const std::string wanted = text::ToLower(name);
    PROCESSENTRY32 entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32First(snapshot.get(), &entry); more; more = Process32Next(snapshot.get(), &entry)) {
        if (text::ToLower(entry.szExeFile) == wanted) return entry.th32ProcessID;
    }
    return 0;
}

}  // namespace

bool EndProcess(std::string_view name) {
    if (name.empty()) return false;
    const std::string text(name);
    DWORD process = OwnerOfWindowTitled(text);
    if (process == 0) process = FirstProcessNamed(text);
    if (process == 0) return false;
    const OwnedHandle handle(OpenProcess(PROCESS_TERMINATE, FALSE, process));
    return handle && TerminateProcess(handle.get(), 0);
}

}  // namespace shell
