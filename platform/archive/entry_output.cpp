#include "platform/archive/entry_output.h"

#include <windows.h>

#include <cwchar>
#include <iterator>

#include "platform/archive/entry_data.h"
#include "platform/archive/entry_paths.h"
#include "platform/archive/entry_times.h"
#include "platform/runtime/links.h"
#include "platform/runtime/owned.h"

namespace archive {

namespace {

bool WriteAll(HANDLE file, const char* bytes, std::size_t length) {
    while (length > 0) {
        DWORD written = 0;
        if (!WriteFile(file, bytes, static_cast<DWORD>(length), &written, nullptr) || written == 0) return false;
        bytes += written;
        length -= written;
    }
    return true;
}

bool CopyData(EntryData& data, HANDLE file, std::span<char> buffer) {
    for (;;) {
        const int n = data.Read(buffer);
        if (n < 0) return false;
        if (n == 0) return data.Complete();
        if (!WriteAll(file, buffer.data(), static_cast<std::size_t>(n))) return false;
    }
}

const FILETIME* OrNull(const std::optional<FILETIME>& time) { return time ? &*time : nullptr; }

// A file of a new name in the target's folder, so that moving it over the target is a rename on one volume.
struct NewFile {
    std::wstring path;
    OwnedFile file;
};

NewFile CreateBeside(const std::wstring& target) {
    static unsigned counter = 0;
    const std::wstring folder = target.substr(0, target.rfind(L'\\'));
    for (int attempt = 0; attempt < 16; ++attempt) {
        wchar_t name[32];
        std::swprintf(name, std::size(name), L"\\~%lx%x.tmp", GetCurrentProcessId(), ++counter);
        NewFile made{folder + name, {}};
        made.file = OwnedFile(CreateFileW(made.path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                          FILE_ATTRIBUTE_NORMAL, nullptr));
        if (made.file || GetLastError() != ERROR_FILE_EXISTS) return made;
    }
    return {};
}

// Moves the complete file over the target. A read-only, hidden or system target would refuse it; its
// attributes come back when the move fails.
bool MoveIntoPlace(const std::wstring& from, const std::wstring& target) {
    const DWORD old = GetFileAttributesW(target.c_str());
    if (old != INVALID_FILE_ATTRIBUTES) (void)SetFileAttributesW(target.c_str(), FILE_ATTRIBUTE_NORMAL);
    if (MoveFileExW(from.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING)) return true;
    if (old != INVALID_FILE_ATTRIBUTES) (void)SetFileAttributesW(target.c_str(), old);
    return false;
}

bool FillAndPlace(ByteSource& source, const CheckedEntry& entry, NewFile& made, const std::wstring& path,
                  std::span<char> buffer) {
    const EntryTimes times = TimesOf(entry.layout.localExtra, entry.info.centralExtra, entry.info.dosDateTime);
    EntryData data(source, entry.info, entry.layout);
    if (!CopyData(data, made.file.get(), buffer)) return false;
    (void)SetFileTime(made.file.get(), OrNull(times.created), OrNull(times.accessed), OrNull(times.modified));
    if (!made.file.close()) return false;
    return MoveIntoPlace(made.path, path);
}

}  // namespace

bool WriteFolderEntry(const std::wstring& folder, const std::wstring& path) {
    if (files::PassesThroughLink(folder, path)) return false;
    return Exists(path) || CreateFolders(path);
}

bool WriteFileEntry(ByteSource& source, const CheckedEntry& entry, const std::wstring& folder,
                    const std::wstring& path, std::span<char> buffer) {
    if (files::PassesThroughLink(folder, path)) return false;
    NewFile made = CreateBeside(path);
    if (!made.file) return false;
    if (FillAndPlace(source, entry, made, path, buffer)) return true;
    made.file.reset();
    (void)DeleteFileW(made.path.c_str());
    return false;
}

}  // namespace archive
