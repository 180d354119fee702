#include "platform/archive/extract.h"

#include <windows.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/archive/entry_checks.h"
#include "platform/archive/entry_output.h"
#include "platform/archive/entry_paths.h"
#include "platform/archive/entry_walk.h"
#include "platform/archive/file_source.h"

namespace archive {

namespace {

constexpr std::size_t kCopyBuffer = 16384;

int Percentage(std::uint64_t index, std::uint64_t count) {
    if (count == 0) return 0;
    return static_cast<int>(static_cast<double>(index) / static_cast<double>(count) * 100.0);
}

// One extraction: its working state and the calls it makes.
class Extraction {
public:
    explicit Extraction(ExtractCallback& callback) : callback_(callback) {}

    int Run(HANDLE archive, const held::Folder& target, const std::string& folder) {
        FileSource source(archive);
        if (!source.Sized()) return Finish(0);
        EntryWalk walk(source);
        const bool opened = walk.Open();
        count_ = walk.Count();
        if (!opened) return Finish(0);

        EntryOutput output(target);
        std::vector<char> buffer(kCopyBuffer);
        for (std::uint64_t i = 0; i < count_; ++i) {
            // The archive file may have been changed by others: every entry is checked before anything of
            // it is written.
            const std::optional<CheckedEntry> entry = walk.Next();
            if (!entry) return Finish(0);
            const bool written =
                entry->folder ? output.WriteFolderEntry(entry->name) : output.WriteFileEntry(source, *entry, buffer);
            if (!written) return Finish(0);
            lastPath_ = TargetPath(folder, entry->info.name);
            if (!callback_.OnProgress(Percentage(i, count_), lastPath_)) return 1;
        }
        return Finish(1);
    }

private:
    // Any end but a stop: the closing call, at 100 once the entries are counted, 0 before.
    int Finish(int result) {
        (void)callback_.OnProgress(Percentage(count_, count_), lastPath_);
        return result;
    }

    ExtractCallback& callback_;
    std::uint64_t count_ = 0;
    std::string lastPath_;
};

}  // namespace

int Extract(HANDLE archive, const held::Folder& target, std::string_view targetFolder, ExtractCallback& callback) {
    if (!archive || archive == INVALID_HANDLE_VALUE || !target || targetFolder.empty()) return -1;
    return Extraction(callback).Run(archive, target, std::string(targetFolder));
}

}  // namespace archive
