"""Folders that are not absolute on a listed drive are refused with the no-such-drive message before anything
looks for a product there: with a copy of the product exactly where such a path would find it (beside the
installer, at the root of its drive, in the drive's current folder), pressing where 重新安装 would be deletes
nothing, and the page stays."""
import shutil
import sys
import unittest

import harness
import product
from install_checks import clean, place_old_product

REINSTALL = 1
QUESTION_CAPTIONS = 2
ROOT = harness.DRIVE_D / "refusals-e2e"
SETUP = ROOT / "setup"  # the installer's folder: its current directory, and the current folder of D:


# What is typed, and the folder where the existence test would find the product.
CASES = [
    ("drovanth", SETUP / "drovanth"),
    ("", harness.DRIVE_D),
    ("D:", harness.DRIVE_D),
    ("D:Games", SETUP / "Games"),
    ("\\refusals-e2e\\old", ROOT / "old"),
    (f"{harness.unlisted_drive_letter()}:\\Games", None),  # a drive that is not there holds nothing
]


class FolderRefusals(unittest.TestCase):
    def setUp(self):
        shutil.rmtree(ROOT, ignore_errors=True)
        SETUP.mkdir(parents=True)
        self.addCleanup(shutil.rmtree, ROOT, True)
        self.assertFalse(any((harness.DRIVE_D / name).exists() for name in product.REINSTALL_CLEANUP),
                         "an earlier run left a product at the root of D:")
        # A path taken wrongly would install at the root of D: as well.
        self.addCleanup(clean, "D:\\")
        for _, folder in CASES:
            if folder is not None:
                place_old_product(folder)
        shutil.copy(harness.INSTALLER_EXE, SETUP / "installer.exe")

    def type_path(self, installer, path):
        if path:
            installer.type_into(harness.DIRECTORY_PATH, path)
            return
        installer.click_control(harness.DIRECTORY_PATH)
        harness.xdotool("windowfocus", "--sync", installer.page[0])
        harness.xdotool("key", "--clearmodifiers", "ctrl+a", "BackSpace")
        harness.time.sleep(0.3)

    def test_paths_not_absolute_on_a_listed_drive_are_refused_before_any_clean_up(self):
        with harness.Installer(exe=SETUP / "installer.exe", cwd=str(SETUP)) as installer:
            harness.walk_to_directory_page(installer)
            page = installer.page
            for typed, folder in CASES:
                with self.subTest(path=typed):
                    self.type_path(installer, typed)
                    installer.click_control(harness.DIRECTORY_NEXT)
                    box = installer.wait_message_box()
                    installer.screenshot(f"refused-{typed.replace(chr(92), '_').replace(':', '_') or 'empty'}")
                    # Where the question's 重新安装 would be; the refusal has no buttons there.
                    box.click_button(REINSTALL, QUESTION_CAPTIONS)
                    for left in installer.message_boxes():
                        harness.MessageBox(left).click_close()
                    installer.wait_no_message_box()
                    self.assertEqual([p[0] for p in installer.pages()], [page[0]], "the folder page stays")
                    if folder is not None:
                        kept = sorted(p.name for p in folder.iterdir() if p.name in product.REINSTALL_CLEANUP)
                        self.assertEqual(kept, sorted(product.REINSTALL_CLEANUP))
                        self.assertTrue((folder / product.DATA_FOLDER / product.CONFIG_INI).exists())
            installer.close_with_skin_button()
            self.assertEqual(installer.wait_exit(), 0)


if __name__ == "__main__":
    sys.exit(not unittest.main(exit=False).result.wasSuccessful())
