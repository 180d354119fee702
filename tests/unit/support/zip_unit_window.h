// What the tests of the ZIP unit share: the fixtures of the extraction tests, and a window whose ZIP unit
// records every Progress event.
#pragma once

#include <functional>

#include "platform/skin/images.h"
#include "platform/skin/pages.h"
#include "platform/skin/zip_unit.h"
#include "tests/unit/support/zip_fixtures.h"

namespace ziptest {

// --- a window with a ZIP unit -------------------------------------------------------------------------

struct Event {
    int percent;
    std::string path;  // CurrentEntryPath() at the event
    bool operator==(const Event&) const = default;
};

inline std::vector<Event>& Events() {
    static std::vector<Event> events;
    return events;
}

// What the handler does after recording; it answers true unless told otherwise.
inline std::function<bool(int)>& Reaction() {
    static std::function<bool(int)> reaction;
    return reaction;
}

inline bool RecordProgress(int percent) {
    Events().push_back({percent, CurrentEntryPath()});
    return Reaction() ? Reaction()(percent) : true;
}

inline constexpr WindowId kUnitWindow{0};
inline constexpr ControlName kUnit{"ZIP压缩1"};

inline constexpr ControlTemplate kUnitControls[] = {
    {.kind = ControlKind::Label, .name = ControlName("标签EX1"), .place = {16, 16, 200, 20}},
    {.kind = ControlKind::ZipUnit, .name = kUnit, .onProgress = RecordProgress},
};
inline const WindowTemplate kUnitTemplates[] = {{"UnitWindow", WindowSkin::A, kUnitControls}};

// Opens the window with the recording unit before each test and forgets the events of the last one.
class UnitWindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(skin::StartGraphics());
        ASSERT_TRUE(LoadWindowTemplates(kUnitTemplates));
    }
    static void TearDownTestSuite() {
        ReleaseTemplates();
        skin::ReleaseImages();
        skin::StopGraphics();
    }
    void SetUp() override {
        if (!IsLoaded(kUnitWindow)) {
            ASSERT_TRUE(OpenPage(kUnitWindow));
        }
        Events().clear();
        Reaction() = nullptr;
    }

    // The archive file `zip` extracted by the unit into `folder`, made first when missing, through the handle and
    // the held folder that HoldInputs gives.
    static int Extract(const std::string& zip, const std::string& folder) {
        const HeldInputs inputs = HoldInputs(zip, folder);
        return ExtractArchive(kUnitWindow, kUnit, inputs.archive.get(), inputs.folder, folder);
    }
};

}  // namespace ziptest
