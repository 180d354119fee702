// The ZIP unit: the extraction's calls raised as the unit's Progress events, each with the entry's path as
// CurrentEntryPath; a handler's false answer stops the extraction while the unit's window is there. What the
// extraction itself does with an archive is archive_extract_test's.
#include "tests/unit/support/zip_unit_window.h"
#include "tests/unit/support/page_handle.h"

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

TEST_F(ZipUnit, EventsFollowTheEntriesAndAFailureBeforeAnyEntryClearsTheCurrentPath) {
    const std::string zip = Save("three.zip", MakeArchive(kThreeFiles));
    const std::string first = scratch.Path("first");
    ASSERT_EQ(Extract(zip, first), 1);
    const std::vector<Event> expected = {
        {0, first + "\\a.txt"}, {33, first + "\\b.txt"}, {66, first + "\\c.txt"}, {100, first + "\\c.txt"}};
    EXPECT_EQ(Events(), expected);
    ASSERT_EQ(CurrentEntryPath(), first + "\\c.txt");
    Events().clear();

    const std::string notAZip = scratch.Path("rejected.zip");
    WriteBytes(notAZip, std::string(200, 'x'));
    EXPECT_EQ(Extract(notAZip, Target()), 0);
    EXPECT_EQ(Events(), (std::vector<Event>{{0, ""}}));
    EXPECT_EQ(CurrentEntryPath(), "");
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

}  // namespace
}  // namespace ziptest
