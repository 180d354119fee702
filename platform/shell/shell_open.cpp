/*
 * Calls ShellExecuteA through the declared function, with no owner window, and widens the returned
 * HINSTANCE to an integer, which holds the shell's status code.
 */
#include "platform/shell/shell_open.h"

#include <windows.h>

#include "platform/runtime/declared_function.h"

long long ShellOpen(const std::string& verb, const std::string& file, const std::string& parameters,
                    const std::string& folder, int show) {
    using ShellExecuteFn = HINSTANCE(WINAPI*)(HWND, LPCSTR, LPCSTR, LPCSTR, LPCSTR, INT);
    const auto shellExecute = declared::ShellExecuteA().As<ShellExecuteFn>();
    const HINSTANCE result = shellExecute(nullptr, verb.c_str(), file.c_str(), parameters.c_str(), folder.c_str(), show);
    return reinterpret_cast<INT_PTR>(result);
}
