#include "platform/archive/entry_output.h"

#include <windows.h>

#include <optional>

#include "platform/archive/entry_data.h"
#include "platform/archive/entry_paths.h"
#include "platform/archive/entry_times.h"
#include "platform/runtime/file_write.h"
#include "platform/runtime/owned.h"
#include "platform/runtime/text.h"

namespace archive {

namespace {

constexpr unsigned kNameAttempts = 64;
constexpr DWORD kProtecting = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;

bool CopyData(EntryData& data, HANDLE file, std::span<char> buffer) {
    for (;;) {
        const int n = data.Read(buffer);
        if (n < 0) return false;
        if (n == 0) return data.Complete();
        if (!WriteWhole(file, std::as_bytes(buffer.first(static_cast<std::size_t>(n))))) return false;
    }
}

const FILETIME* OrNull(const std::optional<FILETIME>& time) { return time ? &*time : nullptr; }

// A file of a new name in the target's folder, so that putting it over the target is a rename in one folder.
OwnedFile CreateBeside(const held::Folder& folder, std::wstring_view target) {
    static unsigned counter = 0;
    for (unsigned attempt = 0; attempt < kNameAttempts; ++attempt) {
        const std::wstring name = TemporaryName(target, counter++);
        // A short name can come out as the target's own; the new file would be the target itself.
        if (text::SameFileName(name, target)) continue;
        OwnedFile made = held::OpenFile(folder, name, {GENERIC_WRITE | DELETE, 0, held::Create::New});
        if (made || GetLastError() != ERROR_FILE_EXISTS) return made;
    }
    return {};
}

DWORD AttributesOf(HANDLE item) {
    FILE_BASIC_INFO basic{};
    return GetFileInformationByHandleEx(item, FileBasicInfo, &basic, sizeof basic) ? basic.FileAttributes : 0;
}

bool SetAttributes(HANDLE item, DWORD attributes) {
    FILE_BASIC_INFO basic{};  // times of 0 stay as they are
    basic.FileAttributes = attributes;
    return SetFileInformationByHandle(item, FileBasicInfo, &basic, sizeof basic) != 0;
}

constexpr held::FileOpen kAttributesOnly{FILE_READ_ATTRIBUTES | FILE_WRITE_ATTRIBUTES,
                                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, held::Create::Never};

// Puts the complete file over the target. A read-only, hidden or system target would refuse it: it is
// opened as itself (never through a link) and its attributes cleared, and they come back when the move
// fails. A target that is a link is refused.
bool MoveIntoPlace(HANDLE made, const held::Folder& folder, std::wstring_view name) {
    DWORD old = 0;
    if (const OwnedFile target = held::OpenFile(folder, name, kAttributesOnly)) {
        old = AttributesOf(target.get()) & kProtecting;
        if (old && !SetAttributes(target.get(), FILE_ATTRIBUTE_NORMAL)) return false;
    } else if (GetLastError() == ERROR_CANT_ACCESS_FILE) {
        return false;
    }
    if (held::Rename(made, folder, name, true)) return true;
    if (old)
        if (const OwnedFile target = held::OpenFile(folder, name, kAttributesOnly))
            (void)SetAttributes(target.get(), AttributesOf(target.get()) | old);
    return false;
}

bool FillAndPlace(ByteSource& source, const CheckedEntry& entry, OwnedFile& made, const held::Folder& folder,
                  std::wstring_view name, std::span<char> buffer) {
    const EntryTimes times = TimesOf(entry.layout.localExtra, entry.info.centralExtra, entry.info.dosDateTime);
    EntryData data(source, entry.info, entry.layout);
    if (!CopyData(data, made.get(), buffer)) return false;
    (void)SetFileTime(made.get(), OrNull(times.created), OrNull(times.accessed), OrNull(times.modified));
    if (!MoveIntoPlace(made.get(), folder, name)) return false;
    // A close can still fail to put the data on disk.
    return made.close();
}

}  // namespace

const held::Folder* EntryOutput::FolderAt(std::wstring_view relative, held::Create create) {
    const held::Folder* folder = &target_;
    std::wstring key;
    const bool reached = text::EveryPart(relative, [&](std::wstring_view part) {
        if (part.empty()) return true;
        if (!key.empty()) key += L'\\';
        key += part;
        auto found = folders_.find(key);
        if (found == folders_.end()) {
            held::Folder opened = held::OpenFolder(*folder, part, create);
            if (!opened) return false;
            found = folders_.emplace(key, std::move(opened)).first;
        }
        folder = &found->second;
        return true;
    });
    return reached ? folder : nullptr;
}

bool EntryOutput::WriteFolderEntry(std::wstring_view relative) {
    return FolderAt(relative, held::Create::IfMissing) != nullptr;
}

bool EntryOutput::WriteFileEntry(ByteSource& source, const CheckedEntry& entry, std::span<char> buffer) {
    const text::SplitPath<wchar_t> split = text::SplitAtLastBackslash(entry.name);
    const held::Folder* folder = FolderAt(split.folder, held::Create::Never);
    if (!folder) return false;
    OwnedFile made = CreateBeside(*folder, split.file);
    if (!made) return false;
    if (FillAndPlace(source, entry, made, *folder, split.file, buffer)) return true;
    if (made) (void)held::Delete(made.get());
    return false;
}

}  // namespace archive
