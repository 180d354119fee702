#include "platform/archive/entry_walk.h"

#include <algorithm>

#include "platform/runtime/text.h"

namespace archive {

namespace {

// The name as Windows compares it: case ignored, and a doubled or final "\" adding no part, so that a
// folder "a/" and a file "A" name the same thing.
std::wstring ComparedName(std::wstring_view name) {
    std::wstring compared;
    (void)text::EveryPart(name, [&](std::wstring_view part) {
        if (part.empty()) return true;
        if (!compared.empty()) compared += L'\\';
        compared += part;
        return true;
    });
    return text::UpperAsFileNames(compared);
}

}  // namespace

bool EntryWalk::GoTo(std::uint64_t index) { return index == 0 ? reader_->GoToFirst() : reader_->GoToNext(); }

bool EntryWalk::Open() {
    if (!StartsWithLocalHeader(source_)) return false;
    reader_ = std::make_unique<ZipReader>(source_);
    if (!reader_->IsOpen()) return false;
    count_ = reader_->CountReadableEntries();
    // Records and end record must agree: with fewer records an entry would be missing, with more one would be
    // extracted that the archive does not list. An archive of no entries installs nothing.
    if (count_ != reader_->AnnouncedEntries() || count_ == 0) return false;

    // Every entry's place is known before the first is written, so that an entry whose bytes another one
    // shares is refused whichever of the two comes first.
    std::uint64_t centralStart = 0, centralEnd = 0;
    for (std::uint64_t i = 0; i < count_; ++i) {
        EntryInfo entry;
        if (!GoTo(i) || !reader_->ReadCurrent(entry)) break;
        const std::uint64_t record = reader_->RecordOffset();
        if (i == 0) centralStart = record;
        layouts_.push_back(ReadLayout(source_, record, entry));
        if (layouts_.back()) centralEnd = std::max(centralEnd, layouts_.back()->recordEnd);
    }
    overlapping_ = Overlapping(layouts_, centralStart, centralEnd);
    return true;
}

std::optional<CheckedEntry> EntryWalk::Next() {
    std::optional<CheckedEntry> entry = Checked(next_);
    // The walk ends at the first entry refused.
    next_ = entry ? next_ + 1 : layouts_.size();
    return entry;
}

std::optional<CheckedEntry> EntryWalk::Checked(std::uint64_t index) {
    if (index >= layouts_.size() || !layouts_[index] || overlapping_[index]) return std::nullopt;
    EntryInfo stored;
    if (!GoTo(index) || !reader_->ReadCurrent(stored)) return std::nullopt;
    std::optional<CheckedEntry> entry = CheckEntry(stored);
    if (!entry || !names_.insert(ComparedName(entry->name)).second) return std::nullopt;
    entry->layout = *layouts_[index];
    return entry;
}

}  // namespace archive
