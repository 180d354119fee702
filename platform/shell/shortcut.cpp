/*
 * Creates a shell link object and sets the target, the show command and the description, plus the
 * arguments and working folder when they are given. It then saves the link through its
 * IPersistFile interface at the path made from `link`. Each step returns false as soon as it
 * fails, so Save runs only after every setter has succeeded.
 */
#include "platform/shell/shortcut.h"

#include <windows.h>
#include <objidl.h>
#include <shlobj.h>

#include <string>

#include "platform/runtime/owned.h"
#include "platform/runtime/text.h"

namespace {

constexpr char kLinkExtension[] = ".lnk";

std::string LinkFileName(std::string_view link) {
    std::string path(link);
    // Only the last path component is checked: "C:\my.dir\app" becomes "C:\my.dir\app.lnk", but
    // "C:\dir\app.exe" is kept as it is.
    if (text::SplitAtLastBackslash(path).file.find('.') == std::string_view::npos) path += kLinkExtension;
    return path;
}

}  // namespace

bool CreateShortcut(std::string_view link, std::string_view target, std::string_view description,
                    std::optional<std::string_view> arguments, std::optional<std::string_view> workingFolder) {
    const std::string path = LinkFileName(link);
    // MAX_PATH includes the terminating NUL, so at most MAX_PATH - 1 characters are accepted.
    if (path.size() >= MAX_PATH) return false;

    ComPtr<IShellLinkA> shellLink;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                                shellLink.put_void())))
        return false;
    if (FAILED(shellLink->SetPath(std::string(target).c_str()))) return false;
    if (FAILED(shellLink->SetShowCmd(SW_SHOW))) return false;
    if (FAILED(shellLink->SetDescription(std::string(description).c_str()))) return false;
    if (arguments && FAILED(shellLink->SetArguments(std::string(*arguments).c_str()))) return false;
    if (workingFolder && FAILED(shellLink->SetWorkingDirectory(std::string(*workingFolder).c_str()))) return false;

    ComPtr<IPersistFile> file;
    if (FAILED(shellLink->QueryInterface(IID_IPersistFile, file.put_void()))) return false;
    const std::wstring widePath = text::WidenPath(path);
    // An empty widened path counts as failure, and Save is not called.
    return !widePath.empty() && SUCCEEDED(file->Save(widePath.c_str(), TRUE));
}
