"""No DLL planted beside the installer is loaded on the whole road. The road is taken once while Wine's loader
says which modules the process loads; then again with a marker DLL beside installer.exe under the name of each
of them that Windows would search for there, with native-first load order so that Wine searches as Windows
does. A marker loaded writes a file beside itself. A program that loads libraries the ordinary way takes the
same markers, so the test can tell."""
import re
import shutil
import subprocess
import sys
import tempfile
import time
import unittest
from pathlib import Path

import harness
from install_checks import clean

MARKER_DLL = harness.BUILD_DIR / "planted" / "marker.dll"
NAIVE_LOADER = harness.BUILD_DIR / "tests" / "naive_loader.exe"
FOLDER = "D:\\dll planting\\drovanth"
CANCEL = 2

# Windows' known DLLs (those of Windows 7, the oldest system the installer runs on): the loader takes them
# from the system folder whatever lies beside a program.
KNOWN_DLLS = {
    "advapi32.dll", "clbcatq.dll", "comdlg32.dll", "difxapi.dll", "gdi32.dll", "iertutil.dll", "imagehlp.dll",
    "imm32.dll", "kernel32.dll", "lpk.dll", "msctf.dll", "msvcrt.dll", "normaliz.dll", "nsi.dll", "ntdll.dll",
    "ole32.dll", "oleaut32.dll", "psapi.dll", "rpcrt4.dll", "sechost.dll", "setupapi.dll", "shell32.dll",
    "shlwapi.dll", "urlmon.dll", "user32.dll", "usp10.dll", "wininet.dll", "wldap32.dll", "ws2_32.dll",
}

LOADED = re.compile(r'^([0-9a-f]+):[0-9a-f]+:trace:loaddll:\w+ Loaded L"(.*)" at ')
# The end of a DllMain run for a DLL the process was started with: its context argument is not null.
STATIC_ATTACHED = re.compile(r'^([0-9a-f]+):[0-9a-f]+:trace:module:process_attach \(L".*",0*[1-9A-Fa-f][0-9A-Fa-f]*\)'
                             r' - END')


def module_name(logged_path):
    return logged_path.split("\\")[-1].lower()


def modules_of_the_road(log):
    """The modules the installer's process loaded after the last DLL it was started with had been attached:
    those loaded because of what the program did. Before that point Wine loads its own libraries' imports,
    which Windows takes from the system folder with the known DLLs that import them."""
    lines = log.read_text(errors="replace").splitlines()
    process = next(m.group(1) for m in map(LOADED.match, lines) if m and m.group(2).endswith("installer.exe"))
    started = max(i for i, line in enumerate(lines)
                  if (m := STATIC_ATTACHED.match(line)) and m.group(1) == process)
    return {module_name(m.group(2)) for line in lines[started:]
            if (m := LOADED.match(line)) and m.group(1) == process}


def imports(exe):
    out = subprocess.run(["x86_64-w64-mingw32-objdump", "-p", str(exe)], capture_output=True, text=True,
                         check=True).stdout
    return {line.split(":", 1)[1].strip().lower() for line in out.splitlines() if "DLL Name:" in line}


def plant(folder, names):
    for name in names:
        shutil.copy(MARKER_DLL, folder / name)


def markers(folder):
    return sorted(p.name[:-len(".loaded")] for p in folder.glob("*.loaded"))


def native_first(names):
    return {"WINEDLLOVERRIDES": harness.ENV["WINEDLLOVERRIDES"] + ";" + ",".join(sorted(names)) + "=n,b"}


def take_the_road(installer):
    """Welcome, agreement (with the quit question declined), folder page (with the folder browser opened and
    cancelled), the installation, the finish page unticked."""
    installer.wait_page()
    installer.click_control(harness.WELCOME_START)
    installer.wait_next_page()
    installer.click_control(harness.AGREEMENT_CANCEL)
    installer.wait_message_box().click_button(CANCEL, 2)
    installer.wait_no_message_box()
    installer.click_control(harness.AGREEMENT_BOX)
    installer.click_control(harness.AGREEMENT_NEXT)
    installer.wait_next_page()
    installer.type_into(harness.DIRECTORY_PATH, FOLDER)
    installer.click_control(harness.DIRECTORY_BROWSE)
    dialog = installer.wait_message_box()
    time.sleep(1)
    # Cancel stands 50 and 28 pixels from the dialog's lower right corner, at its centre.
    harness.click_screen(dialog.x + dialog.width - 50, dialog.y + dialog.height - 28)
    installer.wait_no_message_box()
    installer.click_control(harness.DIRECTORY_NEXT)
    installer.wait_next_page()
    installer.click_control(harness.INSTALL_NEXT)
    installer.wait_next_page(timeout=180)
    installer.click_control(harness.FINISH_BOX)
    installer.click_control(harness.FINISH_BUTTON)
    return installer.wait_exit()


class DllPlanting(unittest.TestCase):
    def setUp(self):
        clean(FOLDER)
        self.addCleanup(clean, FOLDER)
        self.tmp = tempfile.TemporaryDirectory()
        self.addCleanup(self.tmp.cleanup)
        self.folder = Path(self.tmp.name)
        shutil.copy(harness.INSTALLER_EXE, self.folder / "installer.exe")

    def road(self, env, stderr=subprocess.DEVNULL):
        with harness.Installer(exe=self.folder / "installer.exe", cwd=self.tmp.name, env=env,
                               stderr=stderr) as installer:
            try:
                return take_the_road(installer)
            except AssertionError as failure:
                installer.screenshot("planted-dlls-road-stopped")
                return failure

    def test_no_dll_beside_the_installer_is_loaded_on_the_whole_road(self):
        # Everything the program is started with is a known DLL, taken from the system folder.
        self.assertEqual(imports(harness.INSTALLER_EXE) - KNOWN_DLLS, set())

        log = self.folder / "loaddll.log"
        with open(log, "w") as stderr:
            self.assertEqual(self.road({"WINEDEBUG": "+pid,+loaddll,+module"}, stderr), 0)
        found = modules_of_the_road(log) - KNOWN_DLLS - {"installer.exe"}
        log.unlink()
        print("modules of the road:", " ".join(sorted(found)), file=sys.stderr)
        self.assertIn("gdiplus.dll", found, "the log shows the road's modules")

        clean(FOLDER)
        plant(self.folder, found)
        outcome = self.road(native_first(found))
        self.assertEqual(markers(self.folder), [])
        self.assertEqual(outcome, 0)

    def test_a_program_that_searches_its_own_folder_takes_them(self):
        names = ["gdiplus.dll", "dbghelp.dll", "uxtheme.dll"]
        shutil.copy(NAIVE_LOADER, self.folder / "naive_loader.exe")
        plant(self.folder, names)
        env = dict(harness.ENV, **native_first(names))
        subprocess.run([harness.WINE, str(self.folder / "naive_loader.exe"), *names], cwd=self.tmp.name, env=env,
                       timeout=60, check=True)
        self.assertEqual(markers(self.folder), sorted(names))


if __name__ == "__main__":
    sys.exit(not unittest.main(exit=False).result.wasSuccessful())
