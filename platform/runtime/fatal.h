// The fatal runtime error: the end of the process when a platform operation is misused.
#pragma once

#include <cstddef>
#include <string_view>

namespace fatal {

// Errors the program's own code raises, by code.
enum Code : int {
    kNoCode = 0,
    kIndexAboveRange = 1,
    kIndexBelowOne = 4,
    kStackImbalance = 6,
};

// The message that belongs to a code; empty for codes the runtime does not know.
std::string_view MessageOfCode(int code);

// Messages the runtime raises without a code.
inline constexpr char kTemplatesUnreadable[] = "载入窗口模板数据段出错!";
inline constexpr char kStartupWindowFailed[] = "载入启动窗口失败";
inline constexpr char kAllocationFailed[] = "分配 %d 字节内存失败!";
inline constexpr char kWindowNotLoaded[] = "未载入欲访问窗口组件所在的窗口";
inline constexpr char kControlWindowGone[] = "指定窗口尚未载入";
inline constexpr char kDestroyNotLoaded[] = "指定窗口或窗口组件不存在或尚未载入";
inline constexpr char kFunctionNotFound[] = "无法找到指定DLL库文件中的输出命令“%s”";
inline constexpr char kLibraryFunctionNotFound[] = "无法找到指定DLL库文件“%s”中的输出命令“%s”";

// A text built in place. The fatal error is often raised because memory ran out, so nothing on its way
// allocates; what does not fit is cut off.
class FixedText {
public:
    void Append(std::string_view piece);
    void AppendNumber(long long number);
    std::string_view View() const { return {buffer_, size_}; }
    const char* CStr() const { return buffer_; }
    operator std::string_view() const { return View(); }

private:
    static constexpr std::size_t kCapacity = 1024;
    char buffer_[kCapacity] = {};
    std::size_t size_ = 0;
};

// The text of the error box: the heading, the code line when the code is not 0, the message line when
// there is a message.
FixedText ComposeText(int code, std::string_view message);

// The process's clean-up, set at start-up; the fatal error runs it before the process ends.
void SetCleanup(void (*cleanup)());

// Shows the "错误" box, drops the exit routines, cleans up and ends the process with -1. Entered again
// while on its way (from the clean-up, or from a message the box dispatches), it ends the process at once.
[[noreturn]] void Raise(int code, std::string_view message);
[[noreturn]] inline void Raise(std::string_view message) { Raise(kNoCode, message); }
[[noreturn]] inline void RaiseCode(int code) { Raise(code, MessageOfCode(code)); }

// printf-style filling of the messages above: each %s or %d takes the next text.
FixedText Format(std::string_view pattern, std::string_view first, std::string_view second = {});

}  // namespace fatal
