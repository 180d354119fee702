// The folder check without a window: a view of the test's own answers the question, in a temporary folder.
#include "install/check_target_folder.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "install/product.h"
#include "tests/unit/support/zip_fixtures.h"

namespace {

using ziptest::Exists;
using ziptest::ScratchFolder;

// What the view is shown, one entry per call.
const std::string kQuestion =
    "ask 告警 :|检测到已经安装过抽奖软件，若重新安装将会替换所有的内容，是否重新安装？|重新安装|取消";
const std::string kNoSuchDrive = "tell 告警 :|不存在的盘符目录，请重新选择安装目录";

// The page as a script: the question is answered with the given button number (0: closed without one).
class ScriptedView final : public FolderCheckView {
public:
    explicit ScriptedView(int answer) : answer_(answer) {}

    int Ask(std::string_view title, std::string_view question, std::span<const std::string_view> captions) override {
        std::string entry = std::string("ask ").append(title).append("|").append(question);
        for (std::string_view caption : captions) entry.append("|").append(caption);
        shown.push_back(entry);
        return answer_;
    }

    void Tell(std::string_view title, std::string_view message) override {
        shown.push_back(std::string("tell ").append(title).append("|").append(message));
    }

    std::vector<std::string> shown;

private:
    int answer_;
};

// The current directory moved for the life of the object.
class InFolder {
public:
    explicit InFolder(const std::string& folder) {
        char previous[MAX_PATH] = {};
        previous_.assign(previous, GetCurrentDirectoryA(MAX_PATH, previous));
        moved_ = SetCurrentDirectoryA(folder.c_str()) != FALSE;
    }
    ~InFolder() { SetCurrentDirectoryA(previous_.c_str()); }
    InFolder(const InFolder&) = delete;
    InFolder& operator=(const InFolder&) = delete;
    bool Moved() const { return moved_; }

private:
    std::string previous_;
    bool moved_ = false;
};

struct Road {
    const char* name;
    bool productThere;
    bool relative;  // the folder given by its name alone, from the folder that holds it
    int answer;
    bool accepted;
    std::vector<std::string> shown;
    bool oldProductRemoved;
};

const Road kRoads[] = {
    {"nothing there", false, false, 1, true, {}, false},
    {"reinstall chosen", true, false, 1, true, {kQuestion}, true},
    {"reinstall cancelled", true, false, 2, false, {kQuestion}, false},
    {"question closed without an answer", true, false, 0, false, {kQuestion}, false},
    {"a relative path refused before the product there is looked at", true, true, 1, false, {kNoSuchDrive}, false},
};

TEST(CheckTargetFolder, EachRoadAsksOrTellsWhatItShouldAndRemovesTheOldProductOnlyWhenToldTo) {
    for (const Road& road : kRoads) {
        SCOPED_TRACE(road.name);
        const ScratchFolder scratch("folder-check");
        const std::string folder = scratch.Path();
        if (road.productThere) {
            // Each folder of the old product with a file in it, so that it goes with what it holds.
            for (const product::OldItem& item : product::kRemovedOnReinstall) {
                const std::string path = folder + item.path;
                if (item.kind == product::Kind::File) {
                    ziptest::WriteBytes(path, "old");
                    continue;
                }
                ASSERT_TRUE(CreateDirectoryA(path.c_str(), nullptr)) << item.path;
                ziptest::WriteBytes(path + product::kConfigFile, "[old]");
            }
            ziptest::WriteBytes(folder + product::kUninstaller, "old");
        }

        ScriptedView view(road.answer);
        bool accepted = false;
        if (road.relative) {
            const std::size_t leaf = folder.rfind('\\');
            const InFolder parent(folder.substr(0, leaf));
            ASSERT_TRUE(parent.Moved());
            accepted = CheckTargetFolder(folder.substr(leaf + 1), view);
        } else {
            accepted = CheckTargetFolder(folder, view);
        }

        EXPECT_EQ(accepted, road.accepted);
        EXPECT_EQ(view.shown, road.shown);
        if (!road.productThere) continue;
        for (const product::OldItem& item : product::kRemovedOnReinstall)
            EXPECT_NE(Exists(folder + item.path), road.oldProductRemoved) << item.path;
        EXPECT_TRUE(Exists(folder + product::kUninstaller));
    }
}

}  // namespace
