// The installation page following an extraction through its ZIP unit's Progress handler.
#include "tests/unit/support/zip_unit_window.h"

#include "platform/skin/control.h"
#include "platform/skin/page_window.h"
#include "wizard/windows.h"

namespace ziptest {
namespace {

class ExtractionProgress : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(skin::StartGraphics());
        ASSERT_TRUE(LoadWindowTemplates(WizardTemplates()));
    }
    static void TearDownTestSuite() {
        ReleaseTemplates();
        skin::ReleaseImages();
        skin::StopGraphics();
    }
    void SetUp() override { ASSERT_TRUE(OpenPage(InstallWindow)); }

    static std::string StatusLine() {
        return dynamic_cast<skin::LabelControl&>(*LivePage(InstallWindow).Find(installing::kStatus)).Caption();
    }
    static int Bar() {
        return dynamic_cast<skin::ProgressbarControl&>(*LivePage(InstallWindow).Find(installing::kProgress)).Position();
    }

    ScratchFolder scratch{"extraction_progress"};
};

TEST_F(ExtractionProgress, StatusLineKeepsTheLastEntryAndTheBarStandsFull) {
    const std::string zip = scratch.Path("jurb.zip");
    WriteBytes(zip, MakeArchive({Folder("kelvra/"), File("kelvra/config.ini", "[a]"), File("drovanth.exe", "MZ")}).bytes);
    const std::string folder = scratch.Path("喜鹊敲钟") + "\\";

    EXPECT_EQ(ExtractArchive(InstallWindow, installing::kZipUnit, zip, folder), 1);
    EXPECT_EQ(StatusLine(), folder + "drovanth.exe");
    EXPECT_EQ(Bar(), 100);
    EXPECT_EQ(ReadBytes(folder + "kelvra\\config.ini"), "[a]");
}

TEST_F(ExtractionProgress, FailureBeforeAnyEntryClearsTheStatusLineAndTheBar) {
    const std::string zip = scratch.Path("jurb.zip");
    WriteBytes(zip, MakeArchive({File("drovanth.exe", "MZ")}).bytes);
    ASSERT_EQ(ExtractArchive(InstallWindow, installing::kZipUnit, zip, scratch.Path("first")), 1);
    ASSERT_FALSE(StatusLine().empty());

    EXPECT_EQ(ExtractArchive(InstallWindow, installing::kZipUnit, scratch.Path("missing.zip"), scratch.Path("second")), -1);
    EXPECT_EQ(StatusLine(), "");
    EXPECT_EQ(Bar(), 0);
}

}  // namespace
}  // namespace ziptest
