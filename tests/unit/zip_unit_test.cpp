#include "tests/unit/support/zip_unit_window.h"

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

TEST_F(ZipUnit, ArchivesThatCannotBeWalkedFailBeforeCountingAndWriteNothing) {
    const std::string whole = MakeArchive(kThreeFiles).bytes;
    const RejectedCase cases[] = {
        {"an end record alone (an empty archive)", MakeArchive({}).bytes},
        {"not a ZIP", std::string(200, 'x')},
        {"shorter than 32 bytes", whole.substr(0, 31)},
        {"truncated: its end missing", whole.substr(0, whole.size() * 2 / 3)},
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

TEST_F(ZipUnit, CentralDirectoryWithFewerReadableRecordsThanAnnouncedFails) {
    Archive damaged = MakeArchive(kThreeFiles);
    damaged.bytes[damaged.centralRecords[1] + 3] = '\x03';  // a record whose signature is broken
    Archive overcounted = MakeArchive(kThreeFiles);
    Patch16(overcounted.bytes, overcounted.endRecord + 8, 4);  // the end record announces one more
    Patch16(overcounted.bytes, overcounted.endRecord + 10, 4);
    const RejectedCase cases[] = {{"unreadable second record", damaged.bytes},
                                  {"four entries announced, three there", overcounted.bytes}};
    for (const RejectedCase& c : cases) {
        Events().clear();
        const std::string zip = scratch.Path("short.zip");
        WriteBytes(zip, c.bytes);
        EXPECT_EQ(Extract(zip, Target()), 0) << c.what;
        EXPECT_EQ(Events(), (std::vector<Event>{{100, ""}})) << c.what;
        EXPECT_FALSE(Exists(scratch.Path("target\\a.txt"))) << c.what;
    }
}

struct SecondEntryCase {
    const char* what;
    Entry entry;
};

TEST_F(ZipUnit, FailingEntryEndsWithZeroAfterTheEntriesBeforeIt) {
    Entry crcDeflated = File("b.txt", "bravo bravo bravo");
    crcDeflated.storedCrc = 0x12345678;
    Entry crcStored = File("b.txt", "bravo");
    crcStored.deflated = false;
    crcStored.storedCrc = 0x12345678;
    const SecondEntryCase cases[] = {
        {"file before its folder's directory entry", File("sub/b.txt", "bravo")},
        {"folder that cannot be created", Folder(std::string(300, 'd') + "/")},
        {"deflated data not matching the CRC", crcDeflated},
        {"stored data not matching the CRC", crcStored},
        {"parent part", File("../x", "evil")},
        {"parent parts further in", File("a/../../x", "evil")},
        {"parent part with a backslash", File("..\\x", "evil")},
        {"parent folder entry", Folder("../up/")},
        {"leading slash", File("/x", "evil")},
        {"leading backslash", File("\\x", "evil")},
        {"drive", File("C:\\x", "evil")},
        {"stream of another file", File("a.txt:x", "evil")},
    };
    for (const SecondEntryCase& c : cases) {
        Events().clear();
        const std::string zip = scratch.Path("second.zip");
        WriteBytes(zip, MakeArchive({File("a.txt", "alpha"), c.entry, File("z.txt", "zulu")}).bytes);
        const std::string target = scratch.Path("out\\deep");
        const std::string first = target + "\\a.txt";

        EXPECT_EQ(Extract(zip, target), 0) << c.what;
        EXPECT_EQ(Events(), (std::vector<Event>{{0, first}, {100, first}})) << c.what;
        EXPECT_EQ(ReadBytes(first), "alpha") << c.what;
        EXPECT_FALSE(Exists(target + "\\z.txt")) << c.what;
        EXPECT_FALSE(Exists(scratch.Path("out\\x")) || Exists(scratch.Path("x")) || Exists(scratch.Path("out\\up")))
            << c.what;
        RemoveTree(scratch.Path("out"));
    }
    EXPECT_FALSE(Exists("C:\\x"));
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
