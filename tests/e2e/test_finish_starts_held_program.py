"""What the finish page starts, elevated, is the drovanth.exe the installation wrote. Once the finish page shows,
another user's Windows program tries to move its own program over the installed one, or to rename the chosen
folder or a folder above it and put its own program at the typed path; or the link the user chose is pointed at
a folder holding another drovanth.exe. A click on 完成 then starts the installed program, by the path the
installation held it at, and never the other. A folder chosen through a link, left alone, still starts it."""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

import harness
import product
from install_checks import clean, end_running_product
from test_finish_and_support import INSTALLER_FOLDER, started_programs
from test_install import install

SWAPPER = harness.BUILD_DIR / "tests" / "program_swapper.exe"
BASE = harness.DRIVE_D / "finish-hold"
WINDOWS_BASE = "D:\\finish-hold"
# The other user's program: the swapper, which started without arguments only writes "impostor" to the log.
IMPOSTOR = product.in_folder("impostor", product.EXECUTABLE)


def windows(*relative):
    return product.in_folder(WINDOWS_BASE, *relative)


def point_link(link, target):
    """Makes `link` a symbolic link to `target` (a name beside it) in one rename, replacing what stood there."""
    staged = link.with_name(link.name + ".staged")
    os.symlink(target, staged)
    os.replace(staged, link)


def swap(*args):
    """Runs the other user's program; returns its report once it has ended."""
    def run():
        done = subprocess.run([harness.WINE, str(SWAPPER), *args], env=harness.ENV, capture_output=True, timeout=60)
        return done.returncode, done.stdout.decode(errors="replace").replace("\r", "")
    return run


def retarget(link, target):
    def run():
        point_link(BASE / link, target)
        return 0, f"{link} pointed at {target}"
    return run


# (what happens after the finish page shows, the folder typed below BASE, where the installation really went,
#  what the other user does)
CASES = [
    ("the program replaced", "above\\drovanth", "above\\drovanth",
     swap("replace", windows("above\\drovanth", product.EXECUTABLE), windows(IMPOSTOR))),
    ("the chosen folder renamed", "above\\drovanth", "above\\drovanth",
     swap("rename", windows("above\\drovanth"), windows("above\\drovanth", product.EXECUTABLE), windows(IMPOSTOR))),
    ("a folder above renamed", "above\\drovanth", "above\\drovanth",
     swap("rename", windows("above"), windows("above\\drovanth", product.EXECUTABLE), windows(IMPOSTOR))),
    ("the chosen link retargeted", "link", "first", retarget("link", "other")),
    ("nothing: the folder chosen through a link", "link", "first", None),
]


class FinishStartsHeldProgram(unittest.TestCase):
    def prepare(self):
        shutil.rmtree(BASE, ignore_errors=True)
        for folder in ("impostor", "other", "first"):
            (BASE / folder).mkdir(parents=True)
        for impostor in ("impostor", "other"):
            shutil.copy(SWAPPER, BASE / impostor / product.EXECUTABLE)
        (BASE / "link").symlink_to("first")

    def test_the_installed_program_starts_whatever_another_user_did_meanwhile(self):
        self.addCleanup(shutil.rmtree, BASE, True)
        self.addCleanup(clean, WINDOWS_BASE)
        for name, typed, installed, attack in CASES:
            with self.subTest(case=name), tempfile.TemporaryDirectory() as tmp:
                self.addCleanup(end_running_product)
                self.prepare()
                log = harness.Path(tmp) / "started.log"
                env = {"DROVANTH_START_LOG": "Z:" + str(log).replace("/", "\\")}
                with harness.Installer(cwd=tmp, env=env) as installer:
                    install(installer, windows(typed))
                    self.assertEqual(harness.page_kind(installer, "finish-held-program"), "finish")
                    swapped, report = attack() if attack else (0, "")
                    installer.click_control(harness.FINISH_BUTTON)
                    self.assertEqual(installer.wait_exit(), 0)
                harness.wait_until(lambda: started_programs(log), what="a program's start")
                harness.time.sleep(1)
                self.assertEqual(started_programs(log),
                                 [f'"{windows(installed, product.EXECUTABLE)}"\t{INSTALLER_FOLDER}'], report)
                self.assertEqual(swapped, 0, report)
                end_running_product()
                clean(windows(typed))


if __name__ == "__main__":
    sys.exit(not unittest.main(exit=False).result.wasSuccessful())
