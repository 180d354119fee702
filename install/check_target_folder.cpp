#include "install/check_target_folder.h"

#include "app/globals.h"
#include "platform/runtime/control_ref.h"
#include "platform/runtime/pages.h"
#include "wizard/windows.h"

void CheckTargetFolder() {
    InstallDir = Control(DirectoryWindow, "编辑框EX2").Content();
    OpenPage(InstallWindow);
    ClosePage(DirectoryWindow);
}
