#include "tests/unit/support/zip_unit_window.h"

#include <algorithm>

namespace ziptest {
namespace {

class ZipUnit : public UnitWindowTest {
protected:
    ScratchFolder scratch{"zip_unit"};

    std::string Save(std::string_view name, const Archive& archive) {
        const std::string path = scratch.Path(name);
        WriteBytes(path, archive.bytes);
        return path;
    }
    std::string Target() const { return scratch.Path("target"); }
};

const std::vector<Entry> kThreeFiles = {File("a.txt", "alpha"), File("b.txt", "bravo"), File("c.txt", "charlie")};

TEST_F(ZipUnit, WithoutArchivePathOrFolderReturnsMinusOneAndRaisesNothing) {
    const std::string zip = Save("three.zip", MakeArchive(kThreeFiles));
    EXPECT_EQ(Extract("", Target()), -1);
    EXPECT_EQ(Extract(zip, ""), -1);
    EXPECT_TRUE(Events().empty());
    EXPECT_FALSE(Exists(Target()));
}

TEST_F(ZipUnit, MissingArchiveReturnsMinusOneAndClearsTheCurrentPath) {
    const std::string zip = Save("three.zip", MakeArchive(kThreeFiles));
    ASSERT_EQ(Extract(zip, scratch.Path("first")), 1);
    ASSERT_EQ(CurrentEntryPath(), scratch.Path("first\\c.txt"));
    Events().clear();

    EXPECT_EQ(Extract(scratch.Path("missing.zip"), Target()), -1);
    EXPECT_EQ(Events(), (std::vector<Event>{{0, ""}}));
    EXPECT_EQ(CurrentEntryPath(), "");
    EXPECT_FALSE(Exists(Target()));
}

TEST_F(ZipUnit, TargetThatCannotBeCreatedKeepsTheParentsMadeBeforeIt) {
    const std::string zip = Save("three.zip", MakeArchive(kThreeFiles));
    // No file system takes a name of 300 characters.
    const std::string target = scratch.Path("made\\inner\\" + std::string(300, 'n') + "\\last");
    EXPECT_EQ(Extract(zip, target), 0);
    EXPECT_EQ(Events(), (std::vector<Event>{{0, ""}}));
    EXPECT_TRUE(Exists(scratch.Path("made\\inner")));
}

struct RejectedCase {
    const char* what;
    std::string bytes;
};

// A three-entry archive whose end record is made to announce `announced` entries.
std::string Announcing(std::uint32_t announced, std::uint32_t centralSize, std::uint32_t centralOffset) {
    Archive archive = MakeArchive(kThreeFiles);
    Patch16(archive.bytes, archive.endRecord + 8, announced);
    Patch16(archive.bytes, archive.endRecord + 10, announced);
    Patch32(archive.bytes, archive.endRecord + 12, centralSize);
    Patch32(archive.bytes, archive.endRecord + 16, centralOffset);
    return archive.bytes;
}

TEST_F(ZipUnit, ArchivesThatCannotBeWalkedFailBeforeCountingAndWriteNothing) {
    const Archive three = MakeArchive(kThreeFiles);
    const std::string& whole = three.bytes;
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
    ASSERT_EQ(cases[0].bytes.size(), 22u);
    for (const RejectedCase& c : cases) {
        Events().clear();
        const std::string zip = scratch.Path("rejected.zip");
        WriteBytes(zip, c.bytes);
        const std::string target = scratch.Path("rejected");
        EXPECT_EQ(Extract(zip, target), 0) << c.what;
        EXPECT_EQ(Events(), (std::vector<Event>{{0, ""}})) << c.what;
        TreeListing listing;
        ListTree(target + "\\", "", listing);
        EXPECT_TRUE(Exists(target)) << c.what;
        EXPECT_TRUE(listing.files.empty() && listing.folders == 0) << c.what;
        RemoveTree(target);
    }
}

TEST_F(ZipUnit, CentralDirectoryThatDisagreesWithTheEndRecordFailsBeforeAnyEntry) {
    const Archive three = MakeArchive(kThreeFiles);
    Archive damaged = three;
    damaged.bytes[damaged.centralRecords[1] + 3] = '\x03';  // a record whose signature is broken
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
    for (const RejectedCase& c : cases) {
        Events().clear();
        const std::string zip = scratch.Path("short.zip");
        WriteBytes(zip, c.bytes);
        EXPECT_EQ(Extract(zip, Target()), 0) << c.what;
        EXPECT_EQ(Events(), (std::vector<Event>{{100, ""}})) << c.what;
        EXPECT_FALSE(Exists(scratch.Path("target\\a.txt"))) << c.what;
    }
}

struct HostileEntryCase {
    const char* what;
    Entry entry;
    const char* absent;  // a path below the target that must not exist afterwards ("" when none applies)
};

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

TEST_F(ZipUnit, HostileEntryEndsWithZeroAfterTheEntriesBeforeIt) {
    for (const HostileEntryCase& c : kHostileEntries) {
        Events().clear();
        const std::string zip = scratch.Path("second.zip");
        WriteBytes(zip, MakeArchive({File("a.txt", "alpha"), c.entry, File("z.txt", "zulu")}).bytes);
        const std::string target = scratch.Path("out\\deep");
        const std::string first = target + "\\a.txt";

        EXPECT_EQ(Extract(zip, target), 0) << c.what;
        EXPECT_EQ(Events(), (std::vector<Event>{{0, first}, {100, first}})) << c.what;
        EXPECT_EQ(ReadBytes(first), "alpha") << c.what;
        TreeListing listing;
        ListTree(target + "\\", "", listing);
        EXPECT_EQ(listing.files, std::vector<std::string>{"a.txt"}) << c.what;
        EXPECT_EQ(listing.folders, 0) << c.what;
        if (*c.absent) {
            EXPECT_FALSE(Exists(target + "\\" + c.absent)) << c.what;
        }
        EXPECT_FALSE(Exists(scratch.Path("out\\x")) || Exists(scratch.Path("x")) || Exists(scratch.Path("out\\up")))
            << c.what;
        RemoveTree(scratch.Path("out"));
    }
    EXPECT_FALSE(Exists("C:\\x"));
}

// A reinstall over the product: an entry that fails must not cost the installed file of its name.
TEST_F(ZipUnit, FailedEntryLeavesTheExistingFileAsItWasAndNoNewFile) {
    const HostileEntryCase cases[] = {
        {"deflated data not matching the CRC", With(File("b.txt", "new bravo"), [](Entry& e) { e.storedCrc = 1; }), ""},
        {"stored data not matching the CRC",
         With(File("b.txt", "new bravo"), [](Entry& e) { e.deflated = false; e.storedCrc = 1; }), ""},
        {"data shorter than stated", With(File("b.txt", "new bravo"), [](Entry& e) { e.statedSize = 99; }), ""},
    };
    const std::string old = Target() + "\\b.txt";
    for (const HostileEntryCase& c : cases) {
        CreateDirectoryA(Target().c_str(), nullptr);
        WriteBytes(old, "installed bravo");
        ASSERT_TRUE(SetFileAttributesA(old.c_str(), FILE_ATTRIBUTE_READONLY));
        WriteBytes(scratch.Path("second.zip"), MakeArchive({File("a.txt", "alpha"), c.entry}).bytes);

        EXPECT_EQ(Extract(scratch.Path("second.zip"), Target()), 0) << c.what;
        EXPECT_EQ(ReadBytes(old), "installed bravo") << c.what;
        EXPECT_TRUE(GetFileAttributesA(old.c_str()) & FILE_ATTRIBUTE_READONLY) << c.what;
        TreeListing listing;
        ListTree(Target() + "\\", "", listing);
        std::sort(listing.files.begin(), listing.files.end());
        EXPECT_EQ(listing.files, (std::vector<std::string>{"a.txt", "b.txt"})) << c.what;
        RemoveTree(Target());
    }
}

TEST_F(ZipUnit, ExistingProtectedFileIsReplacedAndEndsWithNormalAttributes) {
    const std::string zip = Save("one.zip", MakeArchive({File("a.txt", "new content")}));
    const DWORD protections[] = {FILE_ATTRIBUTE_READONLY, FILE_ATTRIBUTE_HIDDEN, FILE_ATTRIBUTE_SYSTEM,
                                 FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM};
    const std::string file = Target() + "\\a.txt";
    for (const DWORD attributes : protections) {
        CreateDirectoryA(Target().c_str(), nullptr);
        WriteBytes(file, "old");
        ASSERT_TRUE(SetFileAttributesA(file.c_str(), attributes));
        ASSERT_EQ(GetFileAttributesA(file.c_str()) & attributes, attributes) << attributes;

        EXPECT_EQ(Extract(zip, Target()), 1) << attributes;
        EXPECT_TRUE(HasNormalAttributes(GetFileAttributesA(file.c_str()))) << attributes;
        EXPECT_EQ(ReadBytes(file), "new content") << attributes;
    }
}

struct FolderCase {
    std::string folder;
    std::string prefix;  // what every target path starts with
};

TEST_F(ZipUnit, BackslashIsAddedOnlyWhenTheFolderDoesNotEndInOne) {
    const std::string zip = Save("nested.zip", MakeArchive({Folder("d/"), File("d/f.txt", "foxtrot")}));
    const std::string base = scratch.Path("t");
    // "\xD5\x5C" is one GBK character whose trail byte is "\".
    const FolderCase cases[] = {
        {base, base + "\\"},
        {base + "\\", base + "\\"},
        {base + "\\\\", base + "\\\\"},
        {base + "\\\xD5\x5C", base + "\\\xD5\x5C\\"},
    };
    for (const FolderCase& c : cases) {
        Events().clear();
        EXPECT_EQ(Extract(zip, c.folder), 1) << c.folder;
        const std::vector<Event> expected = {{0, c.prefix + "d\\"}, {50, c.prefix + "d\\f.txt"}, {100, c.prefix + "d\\f.txt"}};
        EXPECT_EQ(Events(), expected) << c.folder;
        EXPECT_EQ(ReadBytes(c.prefix + "d\\f.txt"), "foxtrot") << c.folder;
        RemoveTree(base);
    }
}

TEST_F(ZipUnit, HandlerAnsweringFalseAfterTheThirdEntryStopsWithOne) {
    const std::string zip = Save("five.zip", MakeArchive({File("1.txt", "1"), File("2.txt", "2"), File("3.txt", "3"),
                                                          File("4.txt", "4"), File("5.txt", "5")}));
    Reaction() = [](int) { return Events().size() < 3; };
    EXPECT_EQ(Extract(zip, Target()), 1);
    const std::vector<Event> expected = {
        {0, Target() + "\\1.txt"}, {20, Target() + "\\2.txt"}, {40, Target() + "\\3.txt"}};
    EXPECT_EQ(Events(), expected);
    EXPECT_TRUE(Exists(Target() + "\\3.txt"));
    EXPECT_FALSE(Exists(Target() + "\\4.txt"));
}

TEST_F(ZipUnit, NoEventOnceTheWindowIsGoneAndTheExtractionRunsToItsEnd) {
    const std::string zip = Save("three.zip", MakeArchive(kThreeFiles));
    // Gone at the first event: its false answer no longer counts.
    Reaction() = [](int) {
        DestroyWindow(WindowHandle(kUnitWindow));
        return false;
    };
    EXPECT_EQ(Extract(zip, Target()), 1);
    EXPECT_EQ(Events().size(), 1u);
    EXPECT_EQ(ReadBytes(Target() + "\\c.txt"), "charlie");
    EXPECT_EQ(CurrentEntryPath(), Target() + "\\c.txt");
}

FILETIME FromUnix(std::uint32_t seconds) {
    const std::uint64_t ticks = (seconds + 11644473600ull) * 10000000ull;
    return {static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
}

TEST_F(ZipUnit, FilesTakeTheExtendedTimestampElseTheDosTime) {
    Entry dosOnly = File("dos.txt", "delta");
    dosOnly.timestamp = false;
    const std::string zip = Save("times.zip", MakeArchive({File("ut.txt", "uniform"), dosOnly}));
    ASSERT_EQ(Extract(zip, Target()), 1);

    WIN32_FILE_ATTRIBUTE_DATA ut{}, dos{};
    ASSERT_TRUE(GetFileAttributesExA((Target() + "\\ut.txt").c_str(), GetFileExInfoStandard, &ut));
    ASSERT_TRUE(GetFileAttributesExA((Target() + "\\dos.txt").c_str(), GetFileExInfoStandard, &dos));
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

}  // namespace
}  // namespace ziptest
