#include "platform/runtime/fatal.h"

#include <windows.h>

#include <algorithm>
#include <charconv>

#include "platform/runtime/exit_routines.h"

namespace fatal {

namespace {

constexpr UINT kExitCode = static_cast<UINT>(-1);

LONG g_entered = 0;

// The message loop may have taken the quit request already; a queued quit makes a message box return
// before anyone has seen it. The process ends after the box, so the request is not needed any more.
void DropQueuedQuit() {
    MSG message;
    while (PeekMessageA(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
}

void (*g_cleanup)() = nullptr;

}  // namespace

void FixedText::Append(std::string_view piece) {
    const std::size_t room = kCapacity - 1 - size_;
    const std::size_t taken = std::min(room, piece.size());
    std::copy_n(piece.data(), taken, buffer_ + size_);
    size_ += taken;
    buffer_[size_] = '\0';
}

void FixedText::AppendNumber(long long number) {
    char digits[24];
    const auto [end, error] = std::to_chars(digits, digits + sizeof digits, number);
    if (error == std::errc()) Append(std::string_view(digits, static_cast<std::size_t>(end - digits)));
}

void SetCleanup(void (*cleanup)()) { g_cleanup = cleanup; }

std::string_view MessageOfCode(int code) {
    switch (code) {
        case kIndexAboveRange: return "数组成员引用下标超出定义范围";
        case kIndexBelowOne: return "数组成员引用下标必须大于等于1";
        case kStackImbalance: return "调用DLL命令后发现堆栈错误";
        default: return {};
    }
}

FixedText ComposeText(int code, std::string_view message) {
    FixedText text;
    text.Append("运行时出错!\r\n\r\n");
    if (code != kNoCode) {
        text.Append("错误代码：");
        text.AppendNumber(code);
        text.Append("\r\n\r\n");
    }
    if (!message.empty()) {
        text.Append("错误信息：");
        text.Append(message);
        text.Append("\r\n");
    }
    return text;
}

FixedText Format(std::string_view pattern, std::string_view first, std::string_view second) {
    FixedText out;
    const std::string_view args[] = {first, second};
    std::size_t next = 0;
    // The patterns hold only %s and %d, each filled in turn by the given texts.
    for (std::size_t at; (at = pattern.find('%')) != std::string_view::npos && at + 1 < pattern.size();) {
        out.Append(pattern.substr(0, at));
        if (next < 2) out.Append(args[next++]);
        pattern.remove_prefix(at + 2);
    }
    out.Append(pattern);
    return out;
}

void Raise(int code, std::string_view message) {
    if (InterlockedExchange(&g_entered, 1) != 0) ExitProcess(kExitCode);
    const FixedText text = ComposeText(code, message);
    DropQueuedQuit();
    // Task-modal: the thread's windows are disabled while the box is up, so no page takes a click or a key
    // and no handler carries on with what the error stopped.
    MessageBoxA(nullptr, text.CStr(), "错误", MB_OK | MB_ICONSTOP | MB_TASKMODAL);
    ExitRoutines().Clear();
    if (g_cleanup) g_cleanup();
    ExitProcess(kExitCode);
}

}  // namespace fatal
