#include "platform/runtime/fatal.h"

#include <windows.h>

#include "platform/runtime/exit_routines.h"
#include "platform/runtime/runtime.h"

namespace fatal {

std::string_view MessageOfCode(int code) {
    switch (code) {
        case kIndexAboveRange: return "数组成员引用下标超出定义范围";
        case kIndexBelowOne: return "数组成员引用下标必须大于等于1";
        case kStackImbalance: return "调用DLL命令后发现堆栈错误";
        default: return {};
    }
}

std::string ComposeText(int code, std::string_view message) {
    std::string text = "运行时出错!\r\n\r\n";
    if (code != kNoCode) text += "错误代码：" + std::to_string(code) + "\r\n\r\n";
    if (!message.empty()) {
        text += "错误信息：";
        text += message;
        text += "\r\n";
    }
    return text;
}

std::string Format(const char* pattern, std::string_view first, std::string_view second) {
    std::string out;
    std::string_view rest = pattern;
    const std::string_view args[] = {first, second};
    std::size_t next = 0;
    // The patterns hold only %s and %d, each filled in turn by the given texts.
    for (std::size_t at; (at = rest.find('%')) != std::string_view::npos && at + 1 < rest.size();) {
        out += rest.substr(0, at);
        out += next < 2 ? args[next++] : std::string_view{};
        rest.remove_prefix(at + 2);
    }
    out += rest;
    return out;
}

void Raise(int code, std::string_view message) {
    const std::string text = ComposeText(code, message);
    MessageBoxA(nullptr, text.c_str(), "错误", MB_OK | MB_ICONSTOP);
    ExitRoutines().Clear();
    runtime::Cleanup();
    ExitProcess(static_cast<UINT>(-1));
}

}  // namespace fatal
