// The exit-routine list and the fatal error's text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/runtime/exit_routines.h"
#include "platform/runtime/fatal.h"

namespace {

// Shared by both exit-routine tests and never reset by the list itself, so each test clears it
// before registering.
std::vector<int> g_ran;
void First() { g_ran.push_back(1); }
void Second() { g_ran.push_back(2); }

TEST(ExitRoutines, RunInRegistrationOrderOnceEachAndEmptyTheList) {
    g_ran.clear();
    ExitRoutineList list;
    list.Register(First);
    list.Register(Second);
    // A second registration of First adds nothing: the expected run is {1, 2}, not {1, 2, 1}, so
    // duplicates are dropped and the first registration's place is kept.
    list.Register(First);
    list.RunAll();
    EXPECT_EQ(g_ran, (std::vector<int>{1, 2}));
    EXPECT_TRUE(list.Empty());
    // RunAll leaves the list empty, so a second call runs nothing and the record stays at two
    // entries.
    list.RunAll();
    EXPECT_EQ(g_ran.size(), 2u);
}

TEST(ExitRoutines, ClearedListRunsNothing) {
    g_ran.clear();
    ExitRoutineList list;
    list.Register(First);
    // Clear drops the registration without running it.
    list.Clear();
    list.RunAll();
    EXPECT_TRUE(g_ran.empty());
}

struct FatalCase {
    int code;
    const char* message;
    const char* text;
};

// One case for each mix of present and absent parts: a zero code leaves out the code line, an
// empty message leaves out the message line, and with neither only the heading stays.
constexpr FatalCase kFatalCases[] = {
    {1, "数组成员引用下标超出定义范围",
     "运行时出错!\r\n\r\n错误代码：1\r\n\r\n错误信息：数组成员引用下标超出定义范围\r\n"},
    {0, "指定窗口尚未载入", "运行时出错!\r\n\r\n错误信息：指定窗口尚未载入\r\n"},
    {6, "", "运行时出错!\r\n\r\n错误代码：6\r\n\r\n"},
    {0, "", "运行时出错!\r\n\r\n"},
};

TEST(Fatal, ComposesHeadingCodeLineAndMessageLine) {
    // Streaming the code names the failing case, since the texts differ only in their parts.
    for (const FatalCase& c : kFatalCases) EXPECT_EQ(fatal::ComposeText(c.code, c.message).View(), c.text) << c.code;
}

TEST(Fatal, CodesSelectTheirMessagesAndDllMessagesNameTheFunction) {
    EXPECT_EQ(fatal::MessageOfCode(1), "数组成员引用下标超出定义范围");
    EXPECT_EQ(fatal::MessageOfCode(4), "数组成员引用下标必须大于等于1");
    EXPECT_EQ(fatal::MessageOfCode(6), "调用DLL命令后发现堆栈错误");
    EXPECT_EQ(fatal::Format(fatal::kFunctionNotFound, "ShellExecuteA").View(), "无法找到指定DLL库文件中的输出命令“ShellExecuteA”");
    EXPECT_EQ(fatal::Format(fatal::kLibraryFunctionNotFound, "dbghelp.dll", "MakeSureDirectoryPathExists").View(),
              "无法找到指定DLL库文件“dbghelp.dll”中的输出命令“MakeSureDirectoryPathExists”");
    EXPECT_EQ(fatal::Format(fatal::kAllocationFailed, "4096").View(), "分配 4096 字节内存失败!");
}

TEST(Fatal, AMessageLongerThanTheFixedBufferIsCutOffAndTheTextStaysTerminated) {
    const std::string longName(5000, 'x');
    // The 5000-character function name cannot fit the fixed buffer, so the text keeps the heading
    // and the start of the message and stops below 1024 bytes.
    const fatal::FixedText text = fatal::ComposeText(fatal::kNoCode, fatal::Format(fatal::kFunctionNotFound, longName));
    EXPECT_TRUE(text.View().starts_with("运行时出错!\r\n\r\n错误信息：无法找到指定DLL库文件中的输出命令“xxx"));
    EXPECT_LT(text.View().size(), 1024u);
    // CStr and View agree only if the cut text is terminated exactly at its view's length.
    EXPECT_EQ(std::string(text.CStr()), text.View());
}

}  // namespace
