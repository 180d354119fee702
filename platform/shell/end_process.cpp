#include "platform/shell/end_process.h"

#include <windows.h>
#include <tlhelp32.h>

#include <string>
#include <vector>

#include "platform/runtime/final_path.h"
#include "platform/runtime/owned.h"
#include "platform/runtime/text.h"
#include "platform/runtime/wait.h"

namespace shell {

namespace {

constexpr int kEndWaitMs = 5000;
// The longest path the wide functions take, with its NUL.
constexpr DWORD kLongestPath = 32768;

// One form for every name of a file: the "\\?\" prefix taken off, the path made full (so "." and ".."
// and doubled separators go), and short names made long where the file exists.
std::wstring Canonical(std::wstring_view named) {
    const std::wstring path = WithoutLongPathPrefix(named);
    std::wstring full(kLongestPath, L'\0');
    DWORD length = GetFullPathNameW(path.c_str(), kLongestPath, full.data(), nullptr);
    if (length == 0 || length >= kLongestPath) return path;
    full.resize(length);
    std::wstring longer(kLongestPath, L'\0');
    length = GetLongPathNameW(full.c_str(), longer.data(), kLongestPath);
    if (length == 0 || length >= kLongestPath) return full;
    longer.resize(length);
    return longer;
}

// The program the opened process runs, as the system names its image; empty when it cannot be read.
std::wstring ImagePath(HANDLE process) {
    std::wstring path(kLongestPath, L'\0');
    DWORD length = kLongestPath;
    if (!QueryFullProcessImageNameW(process, 0, path.data(), &length)) return {};
    path.resize(length);
    return path;
}

std::vector<DWORD> RunningProcessIds() {
    std::vector<DWORD> ids;
    OwnedSnapshot snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    if (!snapshot) return ids;
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32FirstW(snapshot.get(), &entry); more; more = Process32NextW(snapshot.get(), &entry))
        ids.push_back(entry.th32ProcessID);
    return ids;
}

// The processes that run `program`, each opened once: its path is read from the handle that would end
// it, so an id taken over by another process meanwhile names that other process, which is then left alone.
std::vector<OwnedHandle> ProcessesRunning(const std::wstring& program) {
    std::vector<OwnedHandle> found;
    for (const DWORD id : RunningProcessIds()) {
        if (id == 0 || id == GetCurrentProcessId()) continue;
        OwnedHandle process(
            OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION | PROCESS_TERMINATE | SYNCHRONIZE, FALSE, id));
        if (!process) continue;
        const std::wstring image = ImagePath(process.get());
        if (!image.empty() && text::SameFileName(Canonical(image), program)) found.push_back(std::move(process));
    }
    return found;
}

}  // namespace

bool EndProcessesRunning(std::wstring_view program) {
    if (program.empty()) return true;
    const std::vector<OwnedHandle> processes = ProcessesRunning(Canonical(program));
    std::vector<HANDLE> ending;
    for (const OwnedHandle& process : processes) {
        (void)TerminateProcess(process.get(), 0);
        ending.push_back(process.get());
    }
    // The deletions that follow need the program's files closed, which happens only once it has gone.
    return WaitForAllProcessingMessages(ending, kEndWaitMs);
}

}  // namespace shell
