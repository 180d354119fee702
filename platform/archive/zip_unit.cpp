/*
 * Extracts a zip archive into a folder for a ZipUnit control. ExtractArchive checks the unit and
 * its arguments, then an Extraction walks the central records through ZipReader, checks each name,
 * writes each folder or file, and raises a progress event after every entry plus a closing one.
 * The result is -1 for empty arguments or no archive file, 0 for any failure, and 1 for a whole
 * extraction or a handler's stop.
 */
#include "platform/archive/zip_unit.h"

#include <windows.h>

#include <cstdint>
#include <vector>

#include "platform/archive/entry_output.h"
#include "platform/archive/entry_paths.h"
#include "platform/archive/zip_reader.h"
#include "platform/runtime/control_ref.h"
#include "platform/runtime/fatal.h"
#include "platform/runtime/owned.h"
#include "platform/runtime/pages.h"
#include "platform/skin/control.h"

namespace {

constexpr std::size_t kCopyBuffer = 16384;

std::string& SharedEntryPath() {
    // One path for the whole process: every event overwrites it, even when the window is gone, and
    // it outlives the call for CurrentEntryPath.
    static std::string path;
    return path;
}

int Percentage(std::uint64_t index, std::uint64_t count) {
    if (count == 0) return 0;
    // Truncated toward zero, so index 3 of 4 gives 75, and the closing event's index, equal to the
    // count, gives 100.
    return static_cast<int>(static_cast<double>(index) / static_cast<double>(count) * 100.0);
}

bool IsFile(const std::string& path) {
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

ControlRef FindZipUnit(WindowId window, ControlName name) {
    const ControlRef unit = Control(window, name);
    if (unit.Resolve().Kind() != ControlKind::ZipUnit) fatal::Raise(fatal::kDestroyNotLoaded);
    return unit;
}

// One call of ExtractArchive: its working state and the events it raises.
class Extraction {
public:
    Extraction(WindowId window, ControlRef unit) : window_(window), instance_(InstanceNumber(window)), unit_(unit) {}

    int Run(const std::string& archivePath, const std::string& folder) {
        if (!IsFile(archivePath)) return Finish(-1);
        if (!archive::Exists(folder) && !archive::CreateFolders(folder)) return Finish(0);

        OwnedFile file(CreateFileA(archivePath.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                   FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!file || !archive::StartsWithLocalHeader(file.get())) return Finish(0);
        archive::ZipReader reader(file.get());
        if (!reader.IsOpen()) return Finish(0);

        // Can exceed the announced number by one, and the loop then asks for that extra record
        // too, ending with 0 when it cannot be reached.
        count_ = reader.CountReadableEntries();
        // Fewer records than the end record announces: entries would be missing, and the result must not say
        // the archive was extracted whole.
        if (count_ < reader.AnnouncedEntries()) return Finish(0);

        // One copy buffer for the whole run, handed to every file entry's write.
        std::vector<char> buffer(kCopyBuffer);
        for (std::uint64_t i = 0; i < count_; ++i) {
            archive::EntryInfo entry;
            if (!(i == 0 ? reader.GoToFirst() : reader.GoToNext()) || !reader.ReadCurrent(entry)) return Finish(0);
            // Names come from the archive file, which others may have been able to change: none may put an
            // entry outside the target folder.
            if (!archive::StaysInsideTarget(entry.name)) return Finish(0);
            const std::string path = archive::TargetPath(folder, entry.name);
            const bool written =
                entry.directory ? archive::WriteFolderEntry(path) : archive::WriteFileEntry(reader, entry, path, buffer);
            if (!written) return Finish(0);
            lastPath_ = path;
            Raise(i, lastPath_);
            // A stop returns 1 without the closing event, and nothing already written is removed
            // here.
            if (stop_) return 1;
        }
        return Finish(1);
    }

    // Any end but a stop: the closing event, at 100 once the entries are counted, 0 before.
    int Finish(int result) {
        Raise(count_, lastPath_);
        return result;
    }

private:
    // Events go only to the window instance that started the extraction: the window must still be
    // loaded with the instance number taken at construction.
    bool WindowStillThere() const { return IsLoaded(window_) && InstanceNumber(window_) == instance_; }

    void Raise(std::uint64_t index, const std::string& path) {
        const int percent = Percentage(index, count_);
        SharedEntryPath() = path;
        if (!WindowStillThere()) return;
        const ProgressHandler handler = unit_.Resolve().Template().onProgress;
        // The window is checked again after the handler returns, so a false return stops the run
        // only while the window is still there; otherwise the loop goes on.
        if (handler && !handler(percent) && WindowStillThere()) stop_ = true;
    }

    WindowId window_;
    unsigned instance_;
    ControlRef unit_;
    bool stop_ = false;
    std::uint64_t count_ = 0;
    std::string lastPath_;
};

}  // namespace

int ExtractArchive(WindowId window, ControlName unit, std::string_view archivePath, std::string_view targetFolder) {
    // The unit is checked before the arguments, so a missing or wrong control is fatal even when
    // the arguments are empty, and empty arguments then give -1 without any event.
    Extraction extraction(window, FindZipUnit(window, unit));
    if (archivePath.empty() || targetFolder.empty()) return -1;
    return extraction.Run(std::string(archivePath), std::string(targetFolder));
}

std::string CurrentEntryPath() { return SharedEntryPath(); }
