// Stand-in for the product's uninstaller ("Uninstall.exe"), packed into the
// installer's payload in place of the real one. It only shows what it is.
#include <windows.h>

#include "standin_window.h"

int WINAPI WinMain(HINSTANCE inst, HINSTANCE, LPSTR, int show) {
    return standin::RunWindow(inst, show, "DrovanthUninstallStandIn", "卸载喜鹊敲钟",
                              "这是“喜鹊敲钟”卸载程序的替身，它不卸载任何东西。\n关闭本窗口即可退出。");
}
