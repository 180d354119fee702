#include "platform/runtime/held_folder.h"

#include <windows.h>
#include <winternl.h>

#include <cstddef>
#include <optional>
#include <vector>

#include "platform/runtime/text.h"

namespace held {

namespace {

// Held folders are listed and walked; others may read and write in them, never delete or rename them.
constexpr ACCESS_MASK kFolderAccess = FILE_LIST_DIRECTORY | FILE_TRAVERSE | FILE_READ_ATTRIBUTES | SYNCHRONIZE;
constexpr DWORD kFolderSharing = FILE_SHARE_READ | FILE_SHARE_WRITE;

bool IsOnePart(std::wstring_view name) {
    if (name.empty() || name == L"." || name == L".." || name.size() > 32767) return false;
    return name.find_first_of(std::wstring_view(L"\\/:\0", 4)) == std::wstring_view::npos;
}

// The reason in GetLastError, as the file functions give it: a name taken is ERROR_FILE_EXISTS there.
bool Failed(NTSTATUS status) {
    if (status >= 0) return false;
    constexpr NTSTATUS kNameTaken = static_cast<NTSTATUS>(0xC0000035);  // STATUS_OBJECT_NAME_COLLISION
    SetLastError(status == kNameTaken ? ERROR_FILE_EXISTS : RtlNtStatusToDosError(status));
    return true;
}

struct Opened {
    OwnedFile handle;
    bool created = false;
};

// One NtCreateFile of `name` relative to `folder`, the name's last part never followed where the system can
// help it: Windows opens a reparse point as itself, Wine follows a Unix link whatever is asked.
Opened OpenRelative(HANDLE folder, std::wstring_view name, ACCESS_MASK access, DWORD sharing, ULONG disposition,
                    ULONG options, DWORD attributes) {
    if (!IsOnePart(name)) {
        SetLastError(ERROR_INVALID_NAME);
        return {};
    }
    UNICODE_STRING text;
    text.Buffer = const_cast<PWSTR>(name.data());
    text.Length = static_cast<USHORT>(name.size() * sizeof(wchar_t));
    text.MaximumLength = text.Length;
    OBJECT_ATTRIBUTES object;
    InitializeObjectAttributes(&object, &text, OBJ_CASE_INSENSITIVE, folder, nullptr);
    IO_STATUS_BLOCK io{};
    HANDLE handle = nullptr;
    const NTSTATUS status = NtCreateFile(&handle, access | SYNCHRONIZE, &object, &io, nullptr, attributes, sharing,
                                         disposition, options | FILE_SYNCHRONOUS_IO_NONALERT | FILE_OPEN_REPARSE_POINT,
                                         nullptr, 0);
    if (Failed(status)) return {};
    return {OwnedFile(handle), io.Information == FILE_CREATED};
}

std::wstring FinalPathOf(HANDLE item) {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetFinalPathNameByHandleW(item, path.data(), static_cast<DWORD>(path.size()),
                                                       FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
        if (length == 0) return {};
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        path.resize(length);
    }
}

bool SameText(std::wstring_view a, std::wstring_view b) {
    return CompareStringOrdinal(a.data(), static_cast<int>(a.size()), b.data(), static_cast<int>(b.size()), TRUE) ==
           CSTR_EQUAL;
}

std::wstring Below(const std::wstring& folder, std::wstring_view name) {
    std::wstring path = folder;
    if (path.empty() || path.back() != L'\\') path += L'\\';
    path += name;
    return path;
}

// Whether the opened `item` is the thing named `name` in `parent` itself: not a reparse point (as Windows
// shows one opened as itself), and not something a link led to (as Wine shows it: the path the system
// resolves for it is elsewhere than the folder's own plus the name).
bool IsItself(const Folder& parent, HANDLE item, std::wstring_view name) {
    FILE_ATTRIBUTE_TAG_INFO tag{};
    if (!GetFileInformationByHandleEx(item, FileAttributeTagInfo, &tag, sizeof tag)) return false;
    if (tag.FileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) return false;
    const std::wstring path = FinalPathOf(item);
    return !path.empty() && SameText(path, Below(parent.FinalPath(), name));
}

ULONG Disposition(Create create) {
    switch (create) {
        case Create::Never: return FILE_OPEN;
        case Create::IfMissing: return FILE_OPEN_IF;
        case Create::New: return FILE_CREATE;
        case Create::Truncate: return FILE_OPEN;
    }
    return FILE_OPEN;
}

// A new name is made here and cannot lead anywhere else; only what existed is looked at.
bool Refused(const Folder& parent, const Opened& opened, std::wstring_view name) {
    if (opened.created || IsItself(parent, opened.handle.get(), name)) return false;
    SetLastError(ERROR_CANT_ACCESS_FILE);
    return true;
}

// Opened as it is and then emptied: a truncating open would empty what a link leads to before it could be
// looked at. A name taken between the two tries is tried again.
OwnedFile OpenEmptied(const Folder& folder, std::wstring_view name, const FileOpen& how) {
    for (int attempt = 0; attempt < 4; ++attempt) {
        Opened opened = OpenRelative(folder.handle(), name, how.access | FILE_WRITE_DATA, how.share, FILE_OPEN,
                                     FILE_NON_DIRECTORY_FILE, how.attributes);
        if (opened.handle) {
            if (Refused(folder, opened, name)) return {};
            FILE_END_OF_FILE_INFO empty{};
            if (!SetFileInformationByHandle(opened.handle.get(), FileEndOfFileInfo, &empty, sizeof empty)) return {};
            return std::move(opened.handle);
        }
        if (GetLastError() != ERROR_FILE_NOT_FOUND) return {};
        opened = OpenRelative(folder.handle(), name, how.access, how.share, FILE_CREATE, FILE_NON_DIRECTORY_FILE,
                              how.attributes);
        if (opened.handle) return std::move(opened.handle);
        if (GetLastError() != ERROR_FILE_EXISTS) return {};
    }
    return {};
}

}  // namespace

Folder Hold(std::string_view path) {
    const std::optional<std::wstring> wide = text::FromCodePage936(path);
    if (!wide) {
        SetLastError(ERROR_INVALID_NAME);
        return {};
    }
    OwnedFile handle(CreateFileW(wide->c_str(), kFolderAccess, kFolderSharing, nullptr, OPEN_EXISTING,
                                 FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!handle) return {};
    FILE_BASIC_INFO basic{};
    if (!GetFileInformationByHandleEx(handle.get(), FileBasicInfo, &basic, sizeof basic) ||
        !(basic.FileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
        SetLastError(ERROR_DIRECTORY);
        return {};
    }
    std::wstring finalPath = FinalPathOf(handle.get());
    if (finalPath.empty()) return {};
    return Folder(std::move(handle), std::move(finalPath));
}

Folder OpenFolder(const Folder& parent, std::wstring_view name, Create create, ACCESS_MASK extraAccess) {
    if (!parent) return {};
    Opened opened = OpenRelative(parent.handle(), name, kFolderAccess | extraAccess, kFolderSharing,
                                 Disposition(create), FILE_DIRECTORY_FILE, FILE_ATTRIBUTE_NORMAL);
    if (!opened.handle || Refused(parent, opened, name)) return {};
    return Folder(std::move(opened.handle), Below(parent.FinalPath(), name));
}

Folder OpenFolderPath(const Folder& parent, std::wstring_view relative, Create create) {
    if (!parent) return {};
    HANDLE copy = nullptr;
    if (!DuplicateHandle(GetCurrentProcess(), parent.handle(), GetCurrentProcess(), &copy, 0, FALSE,
                         DUPLICATE_SAME_ACCESS))
        return {};
    Folder folder(OwnedFile(copy), parent.FinalPath());
    while (!relative.empty()) {
        const std::size_t end = relative.find(L'\\');
        const std::wstring_view part = relative.substr(0, end);
        relative = end == std::wstring_view::npos ? std::wstring_view() : relative.substr(end + 1);
        if (part.empty()) continue;
        folder = OpenFolder(folder, part, create);
        if (!folder) return {};
    }
    return folder;
}

OwnedFile OpenFile(const Folder& folder, std::wstring_view name, const FileOpen& how) {
    if (!folder) return {};
    if (how.create == Create::Truncate) return OpenEmptied(folder, name, how);
    Opened opened = OpenRelative(folder.handle(), name, how.access, how.share, Disposition(how.create),
                                 FILE_NON_DIRECTORY_FILE, how.attributes);
    if (!opened.handle || Refused(folder, opened, name)) return {};
    return std::move(opened.handle);
}

bool RemoveLink(const Folder& folder, std::wstring_view name) {
    if (!folder) return false;
    const Opened opened = OpenRelative(folder.handle(), name, DELETE | FILE_READ_ATTRIBUTES,
                                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, FILE_OPEN, 0, 0);
    if (!opened.handle) return false;
    FILE_ATTRIBUTE_TAG_INFO tag{};
    if (!GetFileInformationByHandleEx(opened.handle.get(), FileAttributeTagInfo, &tag, sizeof tag)) return false;
    if (!(tag.FileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
        SetLastError(ERROR_NOT_A_REPARSE_POINT);
        return false;
    }
    return Delete(opened.handle.get());
}

bool Rename(HANDLE item, const Folder& folder, std::wstring_view name, bool replace) {
    if (!folder || !IsOnePart(name)) {
        SetLastError(ERROR_INVALID_NAME);
        return false;
    }
    const std::size_t bytes = name.size() * sizeof(wchar_t);
    std::vector<std::byte> buffer(offsetof(FILE_RENAME_INFORMATION, FileName) + bytes + sizeof(wchar_t));
    auto* rename = reinterpret_cast<FILE_RENAME_INFORMATION*>(buffer.data());
    rename->ReplaceIfExists = replace ? TRUE : FALSE;
    rename->RootDirectory = folder.handle();
    rename->FileNameLength = static_cast<ULONG>(bytes);
    name.copy(rename->FileName, name.size());
    IO_STATUS_BLOCK io{};
    return !Failed(NtSetInformationFile(item, &io, rename, static_cast<ULONG>(buffer.size()),
                                        FileRenameInformation));
}

bool Delete(HANDLE item) {
    FILE_DISPOSITION_INFORMATION disposition{TRUE};
    IO_STATUS_BLOCK io{};
    return !Failed(NtSetInformationFile(item, &io, &disposition, sizeof disposition,
                                        FileDispositionInformation));
}

bool List(const Folder& folder, const std::function<bool(const Listed&)>& visit) {
    if (!folder) return false;
    alignas(8) std::byte buffer[16384];
    FILE_INFO_BY_HANDLE_CLASS kind = FileIdBothDirectoryRestartInfo;
    while (GetFileInformationByHandleEx(folder.handle(), kind, buffer, sizeof buffer)) {
        kind = FileIdBothDirectoryInfo;
        for (std::size_t at = 0;;) {
            const auto* entry = reinterpret_cast<const FILE_ID_BOTH_DIR_INFO*>(buffer + at);
            const std::wstring_view name(entry->FileName, entry->FileNameLength / sizeof(wchar_t));
            if (name != L"." && name != L".." && !visit({std::wstring(name), entry->FileAttributes})) return false;
            if (entry->NextEntryOffset == 0) break;
            at += entry->NextEntryOffset;
        }
    }
    return GetLastError() == ERROR_NO_MORE_FILES;
}

}  // namespace held
