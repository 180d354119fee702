#include "platform/runtime/held_program.h"

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "platform/runtime/final_path.h"
#include "platform/runtime/text.h"

namespace held {

namespace {

constexpr DWORD kReadyTimeoutMs = 1000;

// Reading it and starting it are all the installer does with the program; with only reading shared, no other
// program can write, replace, rename or delete it, and none that already may is let in.
constexpr FileOpen kProgramOpen{GENERIC_READ, FILE_SHARE_READ, Create::Never};
// A second look at the same file, which asks for none of the rights that sharing governs.
constexpr FileOpen kLookOnly{FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                             Create::Never};

struct FileId {
    DWORD volume;
    std::uint64_t index;
    bool operator==(const FileId&) const = default;
};

std::optional<FileId> IdOf(HANDLE item) {
    BY_HANDLE_FILE_INFORMATION information{};
    if (!GetFileInformationByHandle(item, &information)) return std::nullopt;
    return FileId{information.dwVolumeSerialNumber,
                  (std::uint64_t{information.nFileIndexHigh} << 32) | information.nFileIndexLow};
}

bool Same(HANDLE a, HANDLE b) {
    const std::optional<FileId> first = IdOf(a);
    return first && first == IdOf(b);
}

// The path the system resolves for the open file, without its "\\?\": a drive, ":", "\" and the parts.
std::wstring DrivePathOf(HANDLE item) {
    const std::wstring path = WithoutLongPathPrefix(FinalPathOf(item));
    const bool onDrive = path.size() > 3 && path[1] == L':' && path[2] == L'\\' &&
                         ((path[0] >= L'A' && path[0] <= L'Z') || (path[0] >= L'a' && path[0] <= L'z'));
    return onDrive ? path : std::wstring();
}

// Every folder from the root of `path`'s drive to the one holding its last part, each held, each opened as
// itself relative to the one above. Empty when one of them cannot be.
std::vector<Folder> HoldFoldersOn(std::wstring_view path) {
    std::vector<Folder> folders;
    const std::string root{static_cast<char>(path[0]), ':', '\\'};
    folders.push_back(Hold(root));
    if (!folders.back()) return {};
    const std::wstring_view below = path.substr(root.size());
    const text::SplitPath<wchar_t> split = text::SplitAtLastBackslash(below);
    if (split.file.size() == below.size()) return folders;  // in the root itself
    const bool held = text::EveryPart(split.folder, [&folders](std::wstring_view part) {
        Folder next = OpenFolder(folders.back(), part, Create::Never);
        if (!next) return false;
        folders.push_back(std::move(next));
        return true;
    });
    return held ? std::move(folders) : std::vector<Folder>();
}

}  // namespace

Program HoldProgram(const Folder& folder, std::wstring_view name) {
    OwnedFile file = OpenFile(folder, name, kProgramOpen);
    if (!file) return {};
    std::wstring path = DrivePathOf(file.get());
    if (path.empty()) return {};
    std::vector<Folder> folders = HoldFoldersOn(path);
    // The path leads to the program only when its last folder is the one it was opened in and the name there
    // is the held file itself.
    if (folders.empty() || !Same(folders.back().handle(), folder.handle())) return {};
    const OwnedFile entry = OpenFile(folders.back(), text::SplitAtLastBackslash(path).file, kLookOnly);
    if (!entry || !Same(entry.get(), file.get())) return {};
    return Program(std::move(file), std::move(folders), std::move(path));
}

bool Program::Start() const {
    if (!*this) return false;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOWNORMAL;
    PROCESS_INFORMATION started{};
    // Quoted whole, so a folder with blanks names this program and no other; CreateProcessW may write into the
    // command line, so it gets a copy of its own.
    std::wstring commandLine = L"\"" + path_ + L"\"";
    if (!CreateProcessW(path_.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &started))
        return false;
    const OwnedHandle process(started.hProcess);
    const OwnedHandle thread(started.hThread);
    WaitForInputIdle(process.get(), kReadyTimeoutMs);
    return true;
}

}  // namespace held
