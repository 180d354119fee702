// The folder page's Next: takes the chosen folder, asks about a reinstall, checks the drive.
#pragma once

void CheckTargetFolder();
