"""DLLs planted beside the installer under the names of the libraries it loads are never loaded. The same
planted DLLs are taken by a program that loads them the ordinary way, so the test can tell."""
import shutil
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

import harness

PLANTED = ["gdiplus", "dbghelp", "version", "uxtheme"]
PLANTED_DIR = harness.BUILD_DIR / "planted"
NAIVE_LOADER = harness.BUILD_DIR / "tests" / "naive_loader.exe"
# Wine prefers its own builtin copies; native-first for these names reproduces Windows' search order.
OVERRIDES = {"WINEDLLOVERRIDES": harness.ENV["WINEDLLOVERRIDES"] + ";" + ",".join(PLANTED) + "=n,b"}


def plant(folder):
    for name in PLANTED:
        shutil.copy(PLANTED_DIR / f"{name}.dll", folder / f"{name}.dll")


def markers(folder):
    return sorted(p.name for p in folder.glob("*.loaded"))


class DllPlanting(unittest.TestCase):
    def test_installer_loads_no_planted_dll(self):
        with tempfile.TemporaryDirectory() as tmp:
            folder = Path(tmp)
            shutil.copy(harness.INSTALLER_EXE, folder / "installer.exe")
            plant(folder)
            with harness.Installer(exe=folder / "installer.exe", cwd=tmp, env=OVERRIDES) as installer:
                installer.wait_page()
                installer.click_control(harness.WELCOME_START)
                installer.wait_next_page()
                installer.screenshot("planted-dlls-agreement")
                installer.close_with_skin_button()
                self.assertEqual(installer.wait_exit(), 0)
            # Wine's own advapi32 imports version.dll, so Wine loads it before the installer's first
            # instruction (Windows resolves a system library's imports from the system folder).
            self.assertEqual([m for m in markers(folder) if m != "version.dll.loaded"], [])

    def test_a_program_that_searches_its_own_folder_takes_them(self):
        with tempfile.TemporaryDirectory() as tmp:
            folder = Path(tmp)
            shutil.copy(NAIVE_LOADER, folder / "naive_loader.exe")
            plant(folder)
            env = dict(harness.ENV, **OVERRIDES)
            subprocess.run([harness.WINE, str(folder / "naive_loader.exe")] + [f"{n}.dll" for n in PLANTED],
                           cwd=tmp, env=env, timeout=60, check=True)
            # version.dll is loaded by Wine itself before any program code runs, so it may be missing here.
            self.assertTrue({"gdiplus.dll.loaded", "dbghelp.dll.loaded", "uxtheme.dll.loaded"} <= set(markers(folder)))


if __name__ == "__main__":
    sys.exit(not unittest.main(exit=False).result.wasSuccessful())
