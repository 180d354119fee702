// The extraction below any window, as its callback sees it: one call per entry with the percentage done and
// the entry's target path, then the closing call at 100; a false answer stops it after that entry. Linked
// with the archive layer alone.
#include "platform/archive/extract.h"

#include <set>
#include <utility>

#include "platform/archive/entry_paths.h"
#include "platform/runtime/text.h"

#include "tests/unit/support/zip_fixtures.h"

namespace ziptest {
namespace {

using Calls = std::vector<std::pair<int, std::string>>;

class Recorder final : public archive::ExtractCallback {
public:
    explicit Recorder(std::size_t stopAt = 0) : stopAt_(stopAt) {}
    bool OnProgress(int percent, const std::string& path) override {
        calls.emplace_back(percent, path);
        return calls.size() != stopAt_;
    }
    Calls calls;

private:
    std::size_t stopAt_;  // the call (counted from 1) that answers false; 0 for none
};

class ArchiveExtract : public ::testing::Test {
protected:
    ArchiveExtract() : scratch_("archive_extract") {
        WriteBytes(Zip(), MakeArchive({Folder("data/"), File("data/a.txt", "alpha"), File("data/b.txt", "beta"),
                                       File("c.txt", "gamma")})
                              .bytes);
    }
    std::string Zip() const { return scratch_.Path("four.zip"); }
    std::string Target() const { return scratch_.Path("out"); }
    std::string At(std::string_view name) const { return Joined(Target() + "\\", name); }

    ScratchFolder scratch_;
};

TEST_F(ArchiveExtract, CallsOncePerEntryThenClosesAtAHundred) {
    Recorder recorder;
    ASSERT_EQ(archive::Extract(Zip(), Target(), recorder), 1);
    const Calls expected = {{0, At("data/")},   {25, At("data/a.txt")}, {50, At("data/b.txt")},
                            {75, At("c.txt")}, {100, At("c.txt")}};
    EXPECT_EQ(recorder.calls, expected);
    EXPECT_EQ(ReadBytes(At("data/b.txt")), "beta");
}

TEST_F(ArchiveExtract, AFalseAnswerStopsAfterThatEntryWithoutAClosingCall) {
    Recorder recorder(2);
    ASSERT_EQ(archive::Extract(Zip(), Target(), recorder), 1);
    const Calls expected = {{0, At("data/")}, {25, At("data/a.txt")}};
    EXPECT_EQ(recorder.calls, expected);
    EXPECT_TRUE(Exists(At("data/a.txt")));
    EXPECT_FALSE(Exists(At("data/b.txt")));
    EXPECT_FALSE(Exists(At("c.txt")));
}

TEST_F(ArchiveExtract, NoArchiveOrNoPathEndsWithMinusOne) {
    Recorder missing;
    EXPECT_EQ(archive::Extract(scratch_.Path("missing.zip"), Target(), missing), -1);
    EXPECT_EQ(missing.calls, (Calls{{0, ""}}));
    Recorder unnamed;
    EXPECT_EQ(archive::Extract("", Target(), unnamed), -1);
    EXPECT_EQ(archive::Extract(Zip(), "", unnamed), -1);
    EXPECT_TRUE(unnamed.calls.empty());
}

// A reinstall over a product file that is a second name of another file (on Windows any user may make one for
// a file only administrators may write): the entry fails, and the other file keeps its bytes and its
// read-only attribute, which putting the entry in place would otherwise clear.
TEST_F(ArchiveExtract, AnEntryWhoseTargetHasASecondNameFailsAndLeavesTheOtherFileAsItWas) {
    WriteBytes(scratch_.Path("program.zip"), MakeArchive({File("drovanth.exe", "new program")}).bytes);
    const std::string other = scratch_.Path("protected.exe");
    WriteBytes(other, "administrators' program");
    ASSERT_TRUE(SetFileAttributesA(other.c_str(), FILE_ATTRIBUTE_READONLY));
    ASSERT_TRUE(CreateDirectoryA(Target().c_str(), nullptr));
    ASSERT_TRUE(CreateHardLinkA(At("drovanth.exe").c_str(), other.c_str(), nullptr));
    const OwnedFile archive(CreateFileA(scratch_.Path("program.zip").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                        OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(archive);
    const held::Folder target = held::Hold(Target());
    ASSERT_TRUE(target);

    Recorder recorder;
    EXPECT_EQ(archive::Extract(archive.get(), target, Target() + "\\", recorder), 0);
    EXPECT_EQ(ReadBytes(other), "administrators' program");
    EXPECT_TRUE(GetFileAttributesA(other.c_str()) & FILE_ATTRIBUTE_READONLY);
}

// A file entry is written into a new file beside its target first. Its path must never be longer than the
// target's, or a target path that the file functions accept would fail for the new file's sake.
TEST(TemporaryNames, NeverMakeAPathLongerThanTheEntrysTarget) {
    const std::string folder = "D:\\Program Files\\drovanth\\kelvra";
    for (std::size_t length = folder.size() + 2; length <= 259; ++length) {
        const std::size_t nameBytes = length - folder.size() - 1;
        // Names of single-byte characters and of double-byte ones (an odd length ending in a single byte).
        for (const char* character : {"a", "图"}) {
            std::string name;
            while (name.size() + std::strlen(character) <= nameBytes) name += character;
            name.append(nameBytes - name.size(), 'a');
            const std::string target = folder + "\\" + name;
            ASSERT_EQ(target.size(), length);
            std::set<std::wstring> names;
            for (unsigned attempt = 0; attempt < 36; ++attempt) {
                const std::wstring temporary = archive::TemporaryName(*text::FromCodePage936(name), attempt);
                EXPECT_LE(folder.size() + 1 + temporary.size(), target.size()) << target;
                names.insert(temporary);
            }
            // Every attempt another name, so that a taken one does not end the search.
            EXPECT_EQ(names.size(), 36u) << target;
        }
    }
}

}  // namespace
}  // namespace ziptest
