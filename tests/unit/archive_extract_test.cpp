// The extraction below any window, as its callback sees it: the archive read through the handle the caller
// holds, into the folder it holds, as the installation hands them over; one call per entry with the percentage
// done and the entry's target path, then the closing call; a false answer stops it after that entry. Linked
// with the archive layer alone.
#include "platform/archive/extract.h"

#include <algorithm>
#include <set>
#include <utility>

#include "platform/archive/entry_paths.h"
#include "platform/runtime/text.h"

#include "tests/unit/support/zip_fixtures.h"

namespace ziptest {
namespace {

using Calls = std::vector<std::pair<int, std::string>>;

// Takes the callback's side: each OnProgress call is stored as a (percent, path) pair in arrival
// order, and the answer turns false on exactly one call when stopAt_ is set.
class Recorder final : public archive::ExtractCallback {
public:
    explicit Recorder(std::size_t stopAt = 0) : stopAt_(stopAt) {}
    // The call is stored before the answer is chosen, so calls.size() is the call's number counted
    // from 1 and the call that answers false is recorded too; with stopAt_ 0 the size, at least 1
    // here, never matches.
    bool OnProgress(int percent, const std::string& path) override {
        calls.emplace_back(percent, path);
        return calls.size() != stopAt_;
    }
    // Public so each test can compare the whole sequence against an expected Calls with one
    // EXPECT_EQ.
    Calls calls;

private:
    std::size_t stopAt_;  // the call (counted from 1) that answers false; 0 for none
};

// Every test works inside one ScratchFolder named "archive_extract": Save puts archives there and
// Target names the folder they are extracted into, so the paths in expected calls are built the
// same way as the ones passed in.
class ArchiveExtract : public ::testing::Test {
protected:
    ArchiveExtract() : scratch_("archive_extract") {}

    // The archive file `zip` extracted into `folder`, made first when missing, through the handle and the held
    // folder that HoldInputs gives.
    static int Extract(const std::string& zip, const std::string& folder, Recorder& recorder) {
        // The archive handle and the held folder belong to inputs, which lives until
        // archive::Extract has returned; the folder text handed over is the same string that was
        // held.
        const HeldInputs inputs = HoldInputs(zip, folder);
        return archive::Extract(inputs.archive.get(), inputs.folder, folder, recorder);
    }

    // Writes the archive's bytes under the scratch folder and returns that path, so a test can
    // pass the result straight to Extract.
    std::string Save(std::string_view name, const Archive& archive) const {
        const std::string path = scratch_.Path(name);
        WriteBytes(path, archive.bytes);
        return path;
    }
    std::string Target() const { return scratch_.Path("target"); }
    // The path the callback is expected to report for entry `name`: the target folder and one
    // backslash, with the name joined onto it.
    std::string At(std::string_view name) const { return Joined(Target() + "\\", name); }

    ScratchFolder scratch_;
};

// Four entries make the percentages step by 25: the calls come at 0, 25, 50 and 75 for the entries
// in order, then at 100 for the closing call; the folder entry counts like a file.
const std::vector<Entry> kFourEntries = {Folder("data/"), File("data/a.txt", "alpha"), File("data/b.txt", "beta"),
                                         File("c.txt", "gamma")};
// Three plain files, the base that Announcing and the rejected archives patch.
const std::vector<Entry> kThreeFiles = {File("a.txt", "alpha"), File("b.txt", "bravo"), File("c.txt", "charlie")};

// On success the result is 1, and the closing call at 100 repeats the path of the last entry,
// c.txt, instead of naming an entry of its own.
TEST_F(ArchiveExtract, CallsOncePerEntryThenClosesAtAHundred) {
    Recorder recorder;
    ASSERT_EQ(Extract(Save("four.zip", MakeArchive(kFourEntries)), Target(), recorder), 1);
    const Calls expected = {{0, At("data/")},   {25, At("data/a.txt")}, {50, At("data/b.txt")},
                            {75, At("c.txt")}, {100, At("c.txt")}};
    EXPECT_EQ(recorder.calls, expected);
    EXPECT_EQ(ReadBytes(At("data/b.txt")), "beta");
}

// With stopAt 2 the second call, for data/a.txt, answers false: that entry is still written,
// nothing after it is, no closing call follows, and the result stays 1.
TEST_F(ArchiveExtract, AFalseAnswerStopsAfterThatEntryWithoutAClosingCall) {
    Recorder recorder(2);
    ASSERT_EQ(Extract(Save("four.zip", MakeArchive(kFourEntries)), Target(), recorder), 1);
    const Calls expected = {{0, At("data/")}, {25, At("data/a.txt")}};
    EXPECT_EQ(recorder.calls, expected);
    EXPECT_TRUE(Exists(At("data/a.txt")));
    EXPECT_FALSE(Exists(At("data/b.txt")));
    EXPECT_FALSE(Exists(At("c.txt")));
}

// Each input missing on its own makes archive::Extract return -1 before its first callback;
// HoldInputs has already made the target folder, so the final listing checks that it stayed empty
// across all four cases.
TEST_F(ArchiveExtract, NoArchiveHandleFolderOrTextEndsWithMinusOneWithoutACall) {
    const std::string target = Target();
    const HeldInputs inputs = HoldInputs(Save("four.zip", MakeArchive(kFourEntries)), target);
    ASSERT_TRUE(inputs.archive && inputs.folder);
    const held::Folder none;
    // folder is a reference member, so each row points at inputs.folder or at the empty held
    // folder `none` instead of holding a folder itself.
    struct MissingCase {
        const char* what;
        HANDLE archive;
        const held::Folder& folder;
        std::string_view text;
    };
    const MissingCase cases[] = {
        {"no archive handle", nullptr, inputs.folder, target},
        {"an invalid archive handle", INVALID_HANDLE_VALUE, inputs.folder, target},
        {"no held folder", inputs.archive.get(), none, target},
        {"no folder text", inputs.archive.get(), inputs.folder, ""},
    };
    for (const MissingCase& c : cases) {
        // A new Recorder per case, so a call made in one case cannot show up in another case's
        // check.
        Recorder recorder;
        EXPECT_EQ(archive::Extract(c.archive, c.folder, c.text, recorder), -1) << c.what;
        EXPECT_TRUE(recorder.calls.empty()) << c.what;
    }
    TreeListing listing;
    ListTree(target + "\\", "", listing);
    EXPECT_TRUE(listing.files.empty() && listing.folders == 0);
}

struct RejectedCase {
    const char* what;
    std::string bytes;
};

// A three-entry archive whose end record is made to announce `announced` entries.
std::string Announcing(std::uint32_t announced, std::uint32_t centralSize, std::uint32_t centralOffset) {
    // In the ZIP end of central directory record, offsets 8 and 10 hold this disk's entry count
    // and the total entry count, 12 the central directory's size and 16 its offset; both counts
    // get `announced`, so they agree with each other.
    Archive archive = MakeArchive(kThreeFiles);
    Patch16(archive.bytes, archive.endRecord + 8, announced);
    Patch16(archive.bytes, archive.endRecord + 10, announced);
    Patch32(archive.bytes, archive.endRecord + 12, centralSize);
    Patch32(archive.bytes, archive.endRecord + 16, centralOffset);
    return archive.bytes;
}

// These fail before the entries are counted: the result is 0 and the callback sees exactly one
// call, {0, ""}, whereas the cases of the next test end with {100, ""}.
TEST_F(ArchiveExtract, ArchivesThatCannotBeWalkedFailBeforeCountingAndWriteNothing) {
    const Archive three = MakeArchive(kThreeFiles);
    const std::string& whole = three.bytes;
    // With the end record's offset this gives the directory's true size, so the last case differs
    // from a sound archive only in an offset past the end of the file.
    const std::uint32_t centralStart = static_cast<std::uint32_t>(three.centralRecords[0]);
    const RejectedCase cases[] = {
        {"an end record alone (an empty archive)", MakeArchive({}).bytes},
        {"not a ZIP", std::string(200, 'x')},
        {"shorter than 32 bytes", whole.substr(0, 31)},
        {"truncated: its end missing", whole.substr(0, whole.size() * 2 / 3)},
        {"ZIP-shaped, no entries announced and none listed",
         Announcing(0, 0, static_cast<std::uint32_t>(three.endRecord))},
        {"ZIP64 end record: central directory offset past the end", WithZip64End(three, 1u << 30)},
        {"central directory offset past the end", Announcing(3, static_cast<std::uint32_t>(three.endRecord - centralStart), 0xFFFFFFF0u)},
    };
    // An end record without a comment is 22 bytes in the ZIP format, so this checks that the empty
    // archive holds nothing else.
    ASSERT_EQ(cases[0].bytes.size(), 22u);
    for (const RejectedCase& c : cases) {
        // Every case writes to the same archive and target paths; RemoveTree at the end of the
        // round clears the target, so the next round's listing starts empty.
        const std::string zip = scratch_.Path("rejected.zip");
        WriteBytes(zip, c.bytes);
        const std::string target = scratch_.Path("rejected");
        Recorder recorder;
        EXPECT_EQ(Extract(zip, target, recorder), 0) << c.what;
        EXPECT_EQ(recorder.calls, (Calls{{0, ""}})) << c.what;
        TreeListing listing;
        ListTree(target + "\\", "", listing);
        EXPECT_TRUE(listing.files.empty() && listing.folders == 0) << c.what;
        RemoveTree(target);
    }
}

// Here the archive passes the first checks, but its central directory cannot be matched to its end
// record: the result is 0, the only call is {100, ""}, and not even the first file appears.
TEST_F(ArchiveExtract, CentralDirectoryThatDisagreesWithTheEndRecordFailsBeforeAnyEntry) {
    const Archive three = MakeArchive(kThreeFiles);
    Archive damaged = three;
    damaged.bytes[damaged.centralRecords[1] + 3] = '\x03';  // a record whose signature is broken
    // The true size of the central directory, from its first record to the end record, so the
    // Announcing cases below differ from the archive only in their counts.
    const std::uint32_t centralSize = static_cast<std::uint32_t>(three.endRecord - three.centralRecords[0]);
    const std::uint32_t centralStart = static_cast<std::uint32_t>(three.centralRecords[0]);
    const RejectedCase cases[] = {{"unreadable second record", damaged.bytes},
                                  {"four entries announced, three there", Announcing(4, centralSize, centralStart)},
                                  {"two entries announced, three there", Announcing(2, centralSize, centralStart)},
                                  {"no entries announced, three there", Announcing(0, centralSize, centralStart)},
                                  // The offsets wrap around to the records, but not to the local headers.
                                  {"ZIP64 end record: central directory offset near 2^64",
                                   WithZip64End(three, ~std::uint64_t{0} - 2)},
                                  // A reader that moved every offset by them would read another archive
                                  // than the one its records describe.
                                  {"bytes in front that begin like a local header",
                                   "PK\x03\x04" + std::string(60, 'x') + three.bytes}};
    // Nothing is expected to be written, so the target is not removed between rounds, and an a.txt
    // left over from any round would also fail the rounds after it.
    for (const RejectedCase& c : cases) {
        const std::string zip = scratch_.Path("short.zip");
        WriteBytes(zip, c.bytes);
        Recorder recorder;
        EXPECT_EQ(Extract(zip, Target(), recorder), 0) << c.what;
        EXPECT_EQ(recorder.calls, (Calls{{100, ""}})) << c.what;
        EXPECT_FALSE(Exists(At("a.txt"))) << c.what;
    }
}

struct HostileEntryCase {
    const char* what;
    Entry entry;
    const char* absent;  // a path below the target that must not exist afterwards ("" when none applies)
};

// Copies the entry, lets `change` alter the copy and returns it, so rows of the constant tables
// can be built from a non-capturing lambda, which converts to the function pointer taken here.
Entry With(Entry entry, void (*change)(Entry&)) {
    change(entry);
    return entry;
}

// Each row is the second entry of an archive; the first is extracted, the rest is not, nothing of the hostile
// entry lands anywhere, and the result is 0.
const HostileEntryCase kHostileEntries[] = {
    {"file before its folder's directory entry", File("sub/b.txt", "bravo"), "sub"},
    {"folder that cannot be created", Folder(std::string(300, 'd') + "/"), ""},
    {"deflated data not matching the CRC", With(File("b.txt", "bravo bravo bravo"), [](Entry& e) { e.storedCrc = 0x12345678; }), "b.txt"},
    {"stored data not matching the CRC",
     With(File("b.txt", "bravo"), [](Entry& e) { e.deflated = false; e.storedCrc = 0x12345678; }), "b.txt"},
    {"parent part", File("../x", "evil"), ""},
    {"parent parts further in", File("a/../../x", "evil"), ""},
    {"parent part with a backslash", File("..\\x", "evil"), ""},
    {"parent folder entry", Folder("../up/"), ""},
    {"leading slash", File("/x", "evil"), ""},
    {"leading backslash", File("\\x", "evil"), ""},
    {"drive", File("C:\\x", "evil"), ""},
    {"stream of another file", File("a.txt:x", "evil"), ""},
    {"device name with an extension", File("aux.txt", "evil"), ""},
    {"device name", File("COM1", "evil"), ""},
    {"device name in lower case with an extension", File("com1.txt", "evil"), ""},
    {"printer device", File("LPT1", "evil"), ""},
    {"PRN", File("PRN", "evil"), ""},
    {"NUL", File("NUL", "evil"), ""},
    {"NUL below a folder", File("a.txt/NUL", "evil"), ""},
    {"device name with blanks before its extension", File("nul .log", "evil"), ""},
    {"console input", File("CONIN$", "evil"), ""},
    {"device name as a folder", Folder("con/"), ""},
    {"name ending in a dot, which Windows drops", File("a.txt.", "evil"), ""},
    {"name ending in a blank, which Windows drops", File("a.txt ", "evil"), ""},
    {"folder ending in a dot", Folder("d./"), "d"},
    {"NUL byte inside the name", File(std::string("b.txt\0/../../x", 14), "evil"), "b.txt"},
    // A name that is not a complete code page 936 text: the system's conversion would drop or replace bytes
    // and write another file than the one checked.
    {"lone lead byte after a final dot, naming the first entry", File("a.txt.\x81", "evil"), ""},
    {"device name before a lone lead byte", File("NUL\x81", "evil"), ""},
    {"device name with an extension before a lone lead byte", File("nul.txt\x81", "evil"), ""},
    {"lead byte followed by a byte that cannot trail it", File("b\x81\x7F.txt", "evil"), ""},
    {"method 12 with both sizes equal",
     With(File("b.txt", "raw bytes"), [](Entry& e) { e.deflated = false; e.method = 12; }), "b.txt"},
    {"method 1", With(File("b.txt", "raw bytes"), [](Entry& e) { e.deflated = false; e.method = 1; }), "b.txt"},
    {"encrypted", With(File("b.txt", "bravo"), [](Entry& e) { e.flags = 3; }), "b.txt"},
    {"stored, its sizes disagreeing", With(File("b.txt", "bravo"), [](Entry& e) { e.deflated = false; e.statedSize = 9; }), "b.txt"},
    {"deflated, more data stated than there are", With(File("b.txt", "bravo"), [](Entry& e) { e.statedSize = 9; }), "b.txt"},
    {"deflated, less data stated than there are", With(File("b.txt", "bravo"), [](Entry& e) { e.statedSize = 3; }), "b.txt"},
    {"deflated stream longer than stated, with the CRC of the bytes stated",
     With(File("b.txt", "bravo bravo bravo"), [](Entry& e) { e.statedSize = 5; e.storedCrc = Crc("bravo"); }), "b.txt"},
    {"stated compressed size running into the next local header",
     With(File("b.txt", "bravo"), [](Entry& e) { e.statedPackedSize = static_cast<std::uint32_t>(Deflate(e.data).size() + 8); }),
     "b.txt"},
    {"a second record of the next entry's local header", With(File("z.txt", "zulu"), [](Entry& e) { e.localOf = 2; }),
     "z.txt"},
    {"local header naming another file", With(File("b.txt", "bravo"), [](Entry& e) { e.localName = "x.txt"; }), "b.txt"},
    {"local header with other flags", With(File("b.txt", "bravo"), [](Entry& e) { e.localFlags = 0; }), "b.txt"},
    {"the name of an entry before it", File("a.txt", "evil"), ""},
    {"the name of an entry before it in other case", File("A.TXT", "evil"), ""},
    {"a folder of the name of a file before it", Folder("A.txt/"), ""},
    {"MS-DOS folder bit on a name without a slash",
     With(File("b.txt", "bravo"), [](Entry& e) { e.attributes = 0x10; }), "b.txt"},
    {"Unix folder type on a name without a slash",
     With(File("b.txt", "bravo"), [](Entry& e) { e.attributes = 0x41ED0000; }), "b.txt"},
    {"file attributes on a name with a slash", With(Folder("d/"), [](Entry& e) { e.attributes = 0x81800020; }), "d"},
    {"local header offset near 2^64 in a ZIP64 field",
     With(File("b.txt", "bravo"), [](Entry& e) { e.zip64Offset = ~std::uint64_t{0} - 2; }), "b.txt"},
    {"local header offset past the end in a ZIP64 field",
     With(File("b.txt", "bravo"), [](Entry& e) { e.zip64Offset = std::uint64_t{1} << 40; }), "b.txt"},
};

// Each archive is a.txt, then the hostile entry, then z.txt: the calls must be {0, a.txt} and
// {100, a.txt} alone, so the hostile entry gets no call of its own, z.txt is never reached, and
// only a.txt may exist below the target.
TEST_F(ArchiveExtract, HostileEntryEndsWithZeroAfterTheEntriesBeforeIt) {
    for (const HostileEntryCase& c : kHostileEntries) {
        const std::string zip = scratch_.Path("second.zip");
        WriteBytes(zip, MakeArchive({File("a.txt", "alpha"), c.entry, File("z.txt", "zulu")}).bytes);
        const std::string target = scratch_.Path("out\\deep");
        const std::string first = target + "\\a.txt";

        Recorder recorder;
        EXPECT_EQ(Extract(zip, target, recorder), 0) << c.what;
        EXPECT_EQ(recorder.calls, (Calls{{0, first}, {100, first}})) << c.what;
        EXPECT_EQ(ReadBytes(first), "alpha") << c.what;
        TreeListing listing;
        ListTree(target + "\\", "", listing);
        EXPECT_EQ(listing.files, std::vector<std::string>{"a.txt"}) << c.what;
        EXPECT_EQ(listing.folders, 0) << c.what;
        // absent is "" when no path applies; its first character tells the two apart.
        if (*c.absent) {
            EXPECT_FALSE(Exists(target + "\\" + c.absent)) << c.what;
        }
        EXPECT_FALSE(Exists(scratch_.Path("out\\x")) || Exists(scratch_.Path("x")) || Exists(scratch_.Path("out\\up")))
            << c.what;
        // Removing out takes the target with it, together with anything that escaped into out, so
        // each round starts from nothing.
        RemoveTree(scratch_.Path("out"));
    }
    // The drive case would write to C:\x, which is checked once after every row has run.
    EXPECT_FALSE(Exists("C:\\x"));
}

// A reinstall over the product: an entry that fails must not cost the installed file of its name.
TEST_F(ArchiveExtract, FailedEntryLeavesTheExistingFileAsItWasAndNoNewFile) {
    // Each of these rows fails while b.txt's data is written, and the test puts them over an
    // installed b.txt; their absent field is unused here.
    const HostileEntryCase cases[] = {
        {"deflated data not matching the CRC", With(File("b.txt", "new bravo"), [](Entry& e) { e.storedCrc = 1; }), ""},
        {"stored data not matching the CRC",
         With(File("b.txt", "new bravo"), [](Entry& e) { e.deflated = false; e.storedCrc = 1; }), ""},
        {"data shorter than stated", With(File("b.txt", "new bravo"), [](Entry& e) { e.statedSize = 99; }), ""},
    };
    const std::string old = At("b.txt");
    for (const HostileEntryCase& c : cases) {
        // RemoveTree at the end of each round removes the target, so it is made again; the
        // installed b.txt is read-only so that any change to its attributes shows too.
        CreateDirectoryA(Target().c_str(), nullptr);
        WriteBytes(old, "installed bravo");
        ASSERT_TRUE(SetFileAttributesA(old.c_str(), FILE_ATTRIBUTE_READONLY));
        const std::string zip = Save("second.zip", MakeArchive({File("a.txt", "alpha"), c.entry}));

        Recorder recorder;
        EXPECT_EQ(Extract(zip, Target(), recorder), 0) << c.what;
        EXPECT_EQ(ReadBytes(old), "installed bravo") << c.what;
        EXPECT_TRUE(GetFileAttributesA(old.c_str()) & FILE_ATTRIBUTE_READONLY) << c.what;
        TreeListing listing;
        ListTree(Target() + "\\", "", listing);
        std::sort(listing.files.begin(), listing.files.end());
        // Sorted because the listing's order is not what is checked: exactly a.txt and the old
        // b.txt, with no new file from the failed entry left beside it.
        EXPECT_EQ(listing.files, (std::vector<std::string>{"a.txt", "b.txt"})) << c.what;
        RemoveTree(Target());
    }
}

// Each round puts down an old a.txt with read-only, hidden, system or all three set; the entry
// replaces it, the result is 1, and afterwards the file has normal attributes.
TEST_F(ArchiveExtract, ExistingProtectedFileIsReplacedAndEndsWithNormalAttributes) {
    const std::string zip = Save("one.zip", MakeArchive({File("a.txt", "new content")}));
    const DWORD protections[] = {FILE_ATTRIBUTE_READONLY, FILE_ATTRIBUTE_HIDDEN, FILE_ATTRIBUTE_SYSTEM,
                                 FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM};
    const std::string file = At("a.txt");
    for (const DWORD attributes : protections) {
        // From the second round on the folder already exists and CreateDirectoryA fails without
        // harm; the file that the previous round left with normal attributes can be written again
        // by WriteBytes.
        CreateDirectoryA(Target().c_str(), nullptr);
        WriteBytes(file, "old");
        ASSERT_TRUE(SetFileAttributesA(file.c_str(), attributes));
        // Checks that the attributes took hold before the extraction, so normal attributes
        // afterwards show a change made by Extract.
        ASSERT_EQ(GetFileAttributesA(file.c_str()) & attributes, attributes) << attributes;

        Recorder recorder;
        EXPECT_EQ(Extract(zip, Target(), recorder), 1) << attributes;
        EXPECT_TRUE(HasNormalAttributes(GetFileAttributesA(file.c_str()))) << attributes;
        EXPECT_EQ(ReadBytes(file), "new content") << attributes;
    }
}

struct FolderCase {
    std::string folder;
    std::string prefix;  // what every target path starts with
};

TEST_F(ArchiveExtract, BackslashIsAddedOnlyWhenTheFolderDoesNotEndInOne) {
    const std::string zip = Save("nested.zip", MakeArchive({Folder("d/"), File("d/f.txt", "foxtrot")}));
    const std::string base = scratch_.Path("t");
    // "\xD5\x5C" is one GBK character whose trail byte is "\".
    const FolderCase cases[] = {
        {base, base + "\\"},
        {base + "\\", base + "\\"},
        {base + "\\\\", base + "\\\\"},
        {base + "\\\xD5\x5C", base + "\\\xD5\x5C\\"},
    };
    for (const FolderCase& c : cases) {
        Recorder recorder;
        EXPECT_EQ(Extract(zip, c.folder, recorder), 1) << c.folder;
        // Two entries, so the calls step by 50: 0 for d\, 50 for d\f.txt, and 100 for the closing
        // call with that path again.
        const Calls expected = {{0, c.prefix + "d\\"}, {50, c.prefix + "d\\f.txt"}, {100, c.prefix + "d\\f.txt"}};
        EXPECT_EQ(recorder.calls, expected) << c.folder;
        EXPECT_EQ(ReadBytes(c.prefix + "d\\f.txt"), "foxtrot") << c.folder;
        RemoveTree(base);
    }
}

// Moves Unix seconds to the FILETIME epoch by adding the 11644473600 seconds between 1601 and
// 1970, then scales to 100-nanosecond ticks; the sum is taken in 64 bits, so no uint32 input
// overflows, and the ticks are split into their low and high halves.
FILETIME FromUnix(std::uint32_t seconds) {
    const std::uint64_t ticks = (seconds + 11644473600ull) * 10000000ull;
    return {static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
}

// ut.txt carries an extended timestamp, so its write and access times must equal kModified and
// kAccessed exactly; dos.txt carries only the DOS date and time, which are local time, so its
// write time is turned back into local DOS form before it is compared.
TEST_F(ArchiveExtract, FilesTakeTheExtendedTimestampElseTheDosTime) {
    Entry dosOnly = File("dos.txt", "delta");
    dosOnly.timestamp = false;
    const std::string zip = Save("times.zip", MakeArchive({File("ut.txt", "uniform"), dosOnly}));
    Recorder recorder;
    ASSERT_EQ(Extract(zip, Target(), recorder), 1);

    WIN32_FILE_ATTRIBUTE_DATA ut{}, dos{};
    ASSERT_TRUE(GetFileAttributesExA(At("ut.txt").c_str(), GetFileExInfoStandard, &ut));
    ASSERT_TRUE(GetFileAttributesExA(At("dos.txt").c_str(), GetFileExInfoStandard, &dos));
    const FILETIME modified = FromUnix(kModified), accessed = FromUnix(kAccessed);
    EXPECT_EQ(CompareFileTime(&ut.ftLastWriteTime, &modified), 0);
    EXPECT_EQ(CompareFileTime(&ut.ftLastAccessTime, &accessed), 0);

    FILETIME local;
    WORD date = 0, time = 0;
    ASSERT_TRUE(FileTimeToLocalFileTime(&dos.ftLastWriteTime, &local));
    ASSERT_TRUE(FileTimeToDosDateTime(&local, &date, &time));
    EXPECT_EQ(date, kDosDate);
    EXPECT_EQ(time, kDosTime);
}

// A reinstall over a product file that is a second name of another file (on Windows any user may make one for
// a file only administrators may write): the entry fails, and the other file keeps its bytes and its
// read-only attribute, which putting the entry in place would otherwise clear.
TEST_F(ArchiveExtract, AnEntryWhoseTargetHasASecondNameFailsAndLeavesTheOtherFileAsItWas) {
    // The one entry's target in Target() is made a second name of protected.exe, a read-only file
    // outside the target.
    WriteBytes(scratch_.Path("program.zip"), MakeArchive({File("drovanth.exe", "new program")}).bytes);
    const std::string other = scratch_.Path("protected.exe");
    WriteBytes(other, "administrators' program");
    ASSERT_TRUE(SetFileAttributesA(other.c_str(), FILE_ATTRIBUTE_READONLY));
    ASSERT_TRUE(CreateDirectoryA(Target().c_str(), nullptr));
    ASSERT_TRUE(CreateHardLinkA(At("drovanth.exe").c_str(), other.c_str(), nullptr));
    // The archive is opened and the folder held here directly, and the folder text is passed with
    // a trailing backslash.
    const OwnedFile archive(CreateFileA(scratch_.Path("program.zip").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                        OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(archive);
    const held::Folder target = held::Hold(Target());
    ASSERT_TRUE(target);

    Recorder recorder;
    // The result 0 marks the entry as failed; the other file's bytes and its read-only attribute
    // are checked after.
    EXPECT_EQ(archive::Extract(archive.get(), target, Target() + "\\", recorder), 0);
    EXPECT_EQ(ReadBytes(other), "administrators' program");
    EXPECT_TRUE(GetFileAttributesA(other.c_str()) & FILE_ATTRIBUTE_READONLY);
}

// A file entry is written into a new file beside its target first. Its path must never be longer than the
// target's, or a target path that the file functions accept would fail for the new file's sake.
TEST(TemporaryNames, NeverMakeAPathLongerThanTheEntrysTarget) {
    // The folder is 32 bytes, so lengths run from 34, a name of one byte, up to 259, the longest
    // path that leaves room for the terminating null within MAX_PATH.
    const std::string folder = "D:\\Program Files\\drovanth\\kelvra";
    for (std::size_t length = folder.size() + 2; length <= 259; ++length) {
        // The name's bytes: the target's length less the folder and the backslash between them.
        const std::size_t nameBytes = length - folder.size() - 1;
        // Names of single-byte characters and of double-byte ones (an odd length ending in a single byte).
        for (const char* character : {"a", "图"}) {
            std::string name;
            while (name.size() + std::strlen(character) <= nameBytes) name += character;
            name.append(nameBytes - name.size(), 'a');
            const std::string target = folder + "\\" + name;
            ASSERT_EQ(target.size(), length);
            std::set<std::wstring> names;
            // 36 attempts for each name; every temporary name, counted in UTF-16 units after the
            // folder and a backslash, must be no longer than the target path.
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
