// Stand-in for the prize-draw product 喜鹊敲钟 ("drovanth.exe"), packed into the
// installer's payload in place of the real program.
//
// When DROVANTH_START_LOG names a file, one line is appended to it first:
//   <command line as GetCommandLineA gives it> TAB <current directory> CRLF
// so tests can see how the program was started. With "/quit" anywhere on the
// command line it ends right after that line, without a window.
#include <windows.h>

#include <cstring>
#include <string>

#include "platform/runtime/owned.h"
#include "standin_window.h"

namespace {

std::string EnvVar(const char* name) {
    DWORD need = GetEnvironmentVariableA(name, nullptr, 0);
    if (need == 0) return {};
    std::string value(need, '\0');
    DWORD got = GetEnvironmentVariableA(name, value.data(), need);
    if (got == 0 || got >= need) return {};
    value.resize(got);
    return value;
}

std::string CurrentDirectory() {
    DWORD need = GetCurrentDirectoryA(0, nullptr);
    if (need == 0) return {};
    std::string dir(need, '\0');
    DWORD got = GetCurrentDirectoryA(need, dir.data());
    if (got == 0 || got >= need) return {};
    dir.resize(got);
    return dir;
}

void AppendStartLine(const std::string& logPath, const char* cmdLine) {
    std::string line = cmdLine;
    line += '\t';
    line += CurrentDirectory();
    line += "\r\n";
    // FILE_APPEND_DATA alone: every write goes to the end, even with other writers.
    const OwnedFile file(CreateFileA(logPath.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                     OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return;
    DWORD written = 0;
    WriteFile(file.get(), line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
}

}  // namespace

int WINAPI WinMain(HINSTANCE inst, HINSTANCE, LPSTR, int show) {
    const char* cmdLine = GetCommandLineA();
    std::string logPath = EnvVar("DROVANTH_START_LOG");
    if (!logPath.empty()) AppendStartLine(logPath, cmdLine);
    if (std::strstr(cmdLine, "/quit")) return 0;

    return standin::RunWindow(inst, show, "DrovanthStandIn", "喜鹊敲钟",
                              "这是抽奖软件“喜鹊敲钟”的替身程序，仅供安装程序测试使用。\n关闭本窗口即可退出。");
}
