#include "platform/runtime/held_folder.h"

#include <windows.h>
#include <winternl.h>

#include <cstddef>
#include <optional>
#include <vector>

#include "platform/runtime/final_path.h"
#include "platform/runtime/text.h"

extern "C" NTSTATUS NTAPI NtQueryDirectoryFile(HANDLE, HANDLE, PIO_APC_ROUTINE, PVOID, PIO_STATUS_BLOCK, PVOID, ULONG,
                                               FILE_INFORMATION_CLASS, BOOLEAN, PUNICODE_STRING, BOOLEAN);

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

UNICODE_STRING TextOf(std::wstring_view name) {
    UNICODE_STRING text;
    text.Buffer = const_cast<PWSTR>(name.data());
    text.Length = static_cast<USHORT>(name.size() * sizeof(wchar_t));
    text.MaximumLength = text.Length;
    return text;
}

// One NtCreateFile of `name` relative to `folder`, the name's last part never followed where the system can
// help it: Windows opens a reparse point as itself, Wine follows a Unix link whatever is asked. The attributes
// can always be read, for looking at what was opened.
Opened OpenAt(HANDLE folder, std::wstring_view name, ACCESS_MASK access, DWORD sharing, ULONG disposition,
              ULONG options, DWORD attributes) {
    UNICODE_STRING text = TextOf(name);
    OBJECT_ATTRIBUTES object;
    InitializeObjectAttributes(&object, &text, OBJ_CASE_INSENSITIVE, folder, nullptr);
    IO_STATUS_BLOCK io{};
    HANDLE handle = nullptr;
    const NTSTATUS status =
        NtCreateFile(&handle, access | FILE_READ_ATTRIBUTES | SYNCHRONIZE, &object, &io, nullptr, attributes, sharing,
                     disposition, options | FILE_SYNCHRONOUS_IO_NONALERT | FILE_OPEN_REPARSE_POINT, nullptr, 0);
    if (Failed(status)) return {};
    return {OwnedFile(handle), io.Information == FILE_CREATED};
}

Opened OpenRelative(HANDLE folder, std::wstring_view name, ACCESS_MASK access, DWORD sharing, ULONG disposition,
                    ULONG options, DWORD attributes) {
    if (!IsOnePart(name)) {
        SetLastError(ERROR_INVALID_NAME);
        return {};
    }
    return OpenAt(folder, name, access, sharing, disposition, options, attributes);
}

// The folder's own entry of a name, as its listing shows it.
struct Entry {
    std::wstring name;  // as the folder writes it
    DWORD attributes = 0;
    LONGLONG id = 0;
};

// A directory query takes its name mask on a handle's first query only, so each look opens the folder anew
// through its held handle (an empty name) and asks for the one name there.
std::optional<Entry> ListedEntry(HANDLE folder, std::wstring_view name) {
    const Opened listing = OpenAt(folder, L"", FILE_LIST_DIRECTORY,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, FILE_OPEN,
                                  FILE_DIRECTORY_FILE, 0);
    if (!listing.handle) return std::nullopt;
    alignas(8) std::byte buffer[sizeof(FILE_ID_BOTH_DIR_INFO) + 1024 * sizeof(wchar_t)];
    UNICODE_STRING mask = TextOf(name);
    IO_STATUS_BLOCK io{};
    if (Failed(NtQueryDirectoryFile(listing.handle.get(), nullptr, nullptr, nullptr, &io, buffer, sizeof buffer,
                                    FileIdBothDirectoryInformation, TRUE, &mask, TRUE)))
        return std::nullopt;
    const auto* entry = reinterpret_cast<const FILE_ID_BOTH_DIR_INFO*>(buffer);
    return Entry{std::wstring(entry->FileName, entry->FileNameLength / sizeof(wchar_t)), entry->FileAttributes,
                 entry->FileId.QuadPart};
}

// The name by which `parent` lists `item`, opened there as `name`, when it is that folder's own entry of that
// name; nothing when it is a link of any kind. Windows shows a reparse point opened as itself. Wine opens
// what a Unix link leads to: its listing through the folder's handle shows a link to a folder as a reparse
// point, and a link to a file as a plain file with its target's id, so for a file only the final path tells,
// compared exactly: a sibling's Unix name may differ in case alone. (A name that holds a "\" reads there like
// a folder and its child, so a file link to such a name is told by nothing Wine shows.) A file of more than
// one name is another's too: writing it, reading it or clearing its attributes reaches that other file.
std::optional<std::wstring> OwnName(const Folder& parent, HANDLE item, std::wstring_view name) {
    FILE_ATTRIBUTE_TAG_INFO tag{};
    if (!GetFileInformationByHandleEx(item, FileAttributeTagInfo, &tag, sizeof tag) ||
        (tag.FileAttributes & FILE_ATTRIBUTE_REPARSE_POINT))
        return std::nullopt;
    BY_HANDLE_FILE_INFORMATION info{};
    if (!GetFileInformationByHandle(item, &info)) return std::nullopt;
    if (!(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && info.nNumberOfLinks != 1) return std::nullopt;
    const LONGLONG id = static_cast<LONGLONG>((static_cast<ULONGLONG>(info.nFileIndexHigh) << 32) | info.nFileIndexLow);
    const std::optional<Entry> entry = ListedEntry(parent.handle(), name);
    if (!entry || (entry->attributes & FILE_ATTRIBUTE_REPARSE_POINT) || entry->id != id ||
        !text::SameFileName(entry->name, name))
        return std::nullopt;
    if (FinalPathOf(item) != text::JoinPath(parent.FinalPath(), entry->name)) return std::nullopt;
    return entry->name;
}

struct Reached {
    OwnedFile handle;
    std::wstring name;  // as the folder lists it
    bool created = false;
};

constexpr int kAttempts = 4;

// The entry `name` of `folder`, opened as itself or made new as `create` allows. What exists is opened as
// it is and then looked at. A missing name is made with a create that fails when anything holds the name: an
// "open or create" of a link that leads nowhere makes the link's target, wherever that is. A name that
// comes or goes between the two tries is tried again; one missing to open and taken to create every time is
// such a link, refused.
Reached Reach(const Folder& folder, std::wstring_view name, Create create, ACCESS_MASK access, DWORD sharing,
              ULONG options, DWORD attributes) {
    if (create == Create::New) {
        Opened made = OpenRelative(folder.handle(), name, access, sharing, FILE_CREATE, options, attributes);
        if (!made.handle) return {};
        return {std::move(made.handle), std::wstring(name), true};
    }
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        Opened opened = OpenRelative(folder.handle(), name, access, sharing, FILE_OPEN, options, attributes);
        if (opened.handle) {
            std::optional<std::wstring> own = OwnName(folder, opened.handle.get(), name);
            if (!own) {
                SetLastError(ERROR_CANT_ACCESS_FILE);
                return {};
            }
            return {std::move(opened.handle), std::move(*own), false};
        }
        if (create == Create::Never || GetLastError() != ERROR_FILE_NOT_FOUND) return {};
        opened = OpenRelative(folder.handle(), name, access, sharing, FILE_CREATE, options, attributes);
        if (opened.handle) return {std::move(opened.handle), std::wstring(name), true};
        if (GetLastError() != ERROR_FILE_EXISTS) return {};
    }
    SetLastError(ERROR_CANT_ACCESS_FILE);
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
    Reached reached = Reach(parent, name, create, kFolderAccess | extraAccess, kFolderSharing, FILE_DIRECTORY_FILE,
                            FILE_ATTRIBUTE_NORMAL);
    if (!reached.handle) return {};
    return Folder(std::move(reached.handle), text::JoinPath(parent.FinalPath(), reached.name));
}

OwnedFile OpenFile(const Folder& folder, std::wstring_view name, const FileOpen& how) {
    if (!folder) return {};
    // Emptied once it is known to be itself: a truncating open would empty what a link leads to first.
    const bool truncate = how.create == Create::Truncate;
    Reached reached = Reach(folder, name, how.create, how.access | (truncate ? FILE_WRITE_DATA : 0), how.share,
                            FILE_NON_DIRECTORY_FILE, how.attributes);
    if (!reached.handle) return {};
    if (truncate && !reached.created) {
        FILE_END_OF_FILE_INFO empty{};
        if (!SetFileInformationByHandle(reached.handle.get(), FileEndOfFileInfo, &empty, sizeof empty)) return {};
    }
    return std::move(reached.handle);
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

bool Exists(const Folder& folder, std::wstring_view name) {
    bool found = false;
    (void)List(folder, [&](const Listed& entry) {
        found = text::SameFileName(entry.name, name);
        return !found;
    });
    return found;
}

}  // namespace held
