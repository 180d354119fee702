// The product payload as the build packs it, extracted once for all the checks below.
#include "tests/unit/support/zip_unit_window.h"

#include "platform/runtime/text.h"

namespace ziptest {
namespace {

// A path of the build folder as Wine shows it on its Z: drive.
std::string BuildPath(std::string path) {
    // Turns each forward slash into a backslash and puts the drive in front, so "/b/p.zip" becomes
    // "Z:\b\p.zip".
    for (char& c : path)
        if (c == '/') c = '\\';
    return "Z:" + path;
}

// The percent expected for each of the 78 entry events, in entry order: each value is the entry's
// index times 100 divided by 78, rounded down, so index 4 gives 400 / 78 = 5 and index 77 gives
// 98.
constexpr int kEntryPercentages[] = {
    0,  1,  2,  3,  5,  6,  7,  8,  10, 11, 12, 14, 15, 16, 17, 19, 20, 21, 23, 24, 25, 26, 28, 29, 30, 32,
    33, 34, 35, 37, 38, 39, 41, 42, 43, 44, 46, 47, 48, 50, 51, 52, 53, 55, 56, 57, 58, 60, 61, 62, 64, 65,
    66, 67, 69, 70, 71, 73, 74, 75, 76, 78, 79, 80, 82, 83, 84, 85, 87, 88, 89, 91, 92, 93, 94, 96, 97, 98};

// Runs one extraction for the whole suite and keeps its outcome in static members, which every
// test only reads.
class Payload : public UnitWindowTest {
protected:
    static void SetUpTestSuite() {
        UnitWindowTest::SetUpTestSuite();
        // Owned by the suite and deleted in TearDownTestSuite, after every test has read from it.
        scratch_ = new ScratchFolder("zip_payload");
        // A folder with Chinese characters in its own name.
        target_ = scratch_->Path("安装\\喜鹊敲钟");
        // The archive is read directly so that its central directory names give the expected entry
        // order.
        const std::optional<std::string> zip = ReadBytes(BuildPath(PAYLOAD_ZIP));
        ASSERT_TRUE(zip.has_value());
        names_ = CentralNames(*zip);
        ASSERT_TRUE(OpenPage(kUnitWindow));
        // Cleared just before the extraction so that events_ holds only the extraction's events
        // and none raised while the page opened.
        Events().clear();
        result_ = Extract(BuildPath(PAYLOAD_ZIP), target_);
        events_ = Events();
        // Read after Extract returns, to show which path the unit is left at.
        currentAfter_ = CurrentEntryPath();
    }
    static void TearDownTestSuite() {
        delete scratch_;
        UnitWindowTest::TearDownTestSuite();
    }

    static inline ScratchFolder* scratch_ = nullptr;
    static inline std::string target_;
    static inline std::vector<std::string> names_;
    // Starts at -2, which is neither 1 nor 0, so a setup that stops before Extract fails the first
    // test.
    static inline int result_ = -2;
    static inline std::vector<Event> events_;
    static inline std::string currentAfter_;
};

TEST_F(Payload, Raises78EntryEventsThenTheClosingHundred) {
    EXPECT_EQ(result_, 1);
    ASSERT_EQ(names_.size(), 78u);
    // One event for each of the 78 entries, plus the closing 100.
    ASSERT_EQ(events_.size(), 79u);
    for (std::size_t i = 0; i < 78; ++i) {
        EXPECT_EQ(events_[i].percent, kEntryPercentages[i]) << i;
        EXPECT_EQ(events_[i].path, Joined(target_ + "\\", names_[i])) << i;
    }
    EXPECT_EQ(events_[78].percent, 100);
    // The closing event repeats the last entry's path; it does not clear it.
    EXPECT_EQ(events_[78].path, events_[77].path);
    EXPECT_EQ(currentAfter_, events_[77].path);

    // What the status line shows, spelled out for a few entries.
    EXPECT_EQ(events_[0].path, target_ + "\\drovanth.exe");
    // A folder entry's path keeps its trailing backslash.
    EXPECT_EQ(events_[3].path, target_ + "\\kelvra\\");
    EXPECT_EQ(events_[7].path, target_ + "\\kelvra\\抽奖记录.ini");
    EXPECT_EQ(events_[16].path, target_ + "\\kelvra\\images\\苹果.png");
}

TEST_F(Payload, EveryFileIsByteIdenticalToTheStandInTree) {
    const std::string tree = BuildPath(PAYLOAD_TREE) + "\\";
    int files = 0;
    for (const std::string& name : names_) {
        // Names ending in a slash are folder entries: 78 - 73 = 5 of them, matching the five
        // folders listed below.
        if (name.back() == '/') continue;
        ++files;
        const std::optional<std::string> extracted = ReadBytes(Joined(target_ + "\\", name));
        const std::optional<std::string> original = ReadBytes(Joined(tree, name));
        ASSERT_TRUE(extracted.has_value()) << name;
        ASSERT_TRUE(original.has_value()) << name;
        EXPECT_TRUE(*extracted == *original) << name;
    }
    EXPECT_EQ(files, 73);
    TreeListing listing;
    ListTree(target_ + "\\", "", listing);
    EXPECT_EQ(listing.files.size(), 73u);
    EXPECT_EQ(listing.folders, 5);
}

TEST_F(Payload, ChineseNamesAreCreatedAsWrittenUnderCodePage936) {
    // The names are checked through wide-character calls, so they are compared as characters and
    // not as narrow bytes; the assert fixes the ANSI code page these expectations rely on.
    ASSERT_EQ(GetACP(), 936u);
    const std::wstring images = text::Widen(target_) + L"\\kelvra\\images\\";
    for (const wchar_t* name : {L"苹果.png", L"手机.png", L"水杯.png", L"春节背景.kbg"})
        EXPECT_NE(GetFileAttributesW((images + name).c_str()), INVALID_FILE_ATTRIBUTES) << name;
    EXPECT_NE(GetFileAttributesW((text::Widen(target_) + L"\\kelvra\\sound\\抽奖音乐.mp3").c_str()),
              INVALID_FILE_ATTRIBUTES);
    EXPECT_NE(GetFileAttributesW((text::Widen(target_) + L"\\kelvra\\zt\\默认主题.kzt").c_str()),
              INVALID_FILE_ATTRIBUTES);
}

TEST_F(Payload, FilesEndWithNormalAttributesAndTheProductsTime) {
    // 2020-01-08 09:30:18 in China, as the payload's timestamp field gives it.
    const std::uint64_t ticks = (1578447018ull + 11644473600ull) * 10000000ull;
    // A FILETIME holds the low 32 bits first, then the high 32 bits.
    const FILETIME modified{static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
    for (const std::string& name : names_) {
        if (name.back() == '/') continue;
        WIN32_FILE_ATTRIBUTE_DATA data{};
        ASSERT_TRUE(GetFileAttributesExA(Joined(target_ + "\\", name).c_str(), GetFileExInfoStandard, &data)) << name;
        EXPECT_TRUE(HasNormalAttributes(data.dwFileAttributes)) << name;
        // CompareFileTime returns 0 only when the two times are equal.
        EXPECT_EQ(CompareFileTime(&data.ftLastWriteTime, &modified), 0) << name;
    }
}

}  // namespace
}  // namespace ziptest
