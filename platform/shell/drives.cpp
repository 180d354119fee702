/*
 * Tries the root "X:\" of each letter from A to Z with GetDriveTypeA and keeps the bare "X:" form
 * of each letter whose drive is one of the four accepted kinds.
 */
#include "platform/shell/drives.h"

#include <windows.h>

namespace shell {

namespace {

bool IsListedKind(UINT type) {
    return type == DRIVE_REMOVABLE || type == DRIVE_FIXED || type == DRIVE_REMOTE || type == DRIVE_CDROM;
}

}  // namespace

std::vector<std::string> ListDrives() {
    std::vector<std::string> drives;
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        const std::string drive{letter, ':'};
        if (IsListedKind(GetDriveTypeA((drive + "\\").c_str()))) drives.push_back(drive);
    }
    return drives;
}

}  // namespace shell
