/*
 * Checks IsFolderOnListedDrive against a fixed table of paths, first with the drives C:, D: and Z:
 * and then with no drives, and checks that shell::ListDrives on the running machine gives
 * two-character upper-case names in sorted order that include D:. In the table, only a letter of a
 * listed drive (in either case) followed by a colon and a backslash is accepted.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "install/check_target_folder.h"
#include "platform/shell/drives.h"

namespace {

// One path and whether the check must accept it against kDrives.
struct DriveCase {
    const char* path;
    bool accepted;
};

// Checked against the drives C:, D: and Z:.
constexpr DriveCase kDriveCases[] = {
    {"D:\\Program Files\\drovanth", true},
    {"d:\\games", true},
    {"D:\\", true},
    {"D:Games", false},
    {"D:", false},
    {"d", false},
    {"z:\\\xD5\x5C", true},
    {"Games\\drovanth", false},
    {"\\x", false},
    {"\\\\server\\share\\drovanth", false},
    {" D:\\Games", false},
    {"D :\\Games", false},
    {":x", false},
    {"Q:\\Games", false},
    {"q", false},
    {"", false},
    {"DD:\\Games", false},
    {"\xA3\xC4:\\Games", false},  // a full-width D
};

const std::vector<std::string> kDrives = {"C:", "D:", "Z:"};

TEST(DriveCheck, AcceptsExactlyAnAbsoluteFolderOnAListedDrive) {
    // The path is printed in quotes so that a leading blank or an empty path shows in a failure.
    for (const DriveCase& c : kDriveCases) EXPECT_EQ(IsFolderOnListedDrive(c.path, kDrives), c.accepted) << '"' << c.path << '"';
}

TEST(DriveCheck, AnEmptyDriveListRefusesEveryPath) {
    // Even the paths accepted above must be refused, so acceptance comes from the list alone.
    for (const DriveCase& c : kDriveCases) EXPECT_FALSE(IsFolderOnListedDrive(c.path, {})) << '"' << c.path << '"';
}

TEST(DriveCheck, TheMachinesDrivesAreUpperCaseLettersInOrderAndIncludeTheMappedD) {
    const std::vector<std::string> drives = shell::ListDrives();
    ASSERT_FALSE(drives.empty());
    for (const std::string& drive : drives) {
        // An ASSERT, so that drive[1] is never read from a shorter name.
        ASSERT_EQ(drive.size(), 2u) << drive;
        EXPECT_TRUE(drive[0] >= 'A' && drive[0] <= 'Z') << drive;
        EXPECT_EQ(drive[1], ':') << drive;
    }
    // All names have two characters, so the sort order is the order of their letters.
    EXPECT_TRUE(std::is_sorted(drives.begin(), drives.end()));
    EXPECT_NE(std::find(drives.begin(), drives.end(), "D:"), drives.end());
    EXPECT_TRUE(IsFolderOnListedDrive("D:\\Program Files\\drovanth", drives));
    // A lower-case letter must match the upper-case name in the list.
    EXPECT_TRUE(IsFolderOnListedDrive("d:\\games", drives));
}

}  // namespace
