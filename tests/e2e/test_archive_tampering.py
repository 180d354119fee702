"""Another user's hands on the installation: a second program that goes for jurb.zip during the pause, and an
installation folder prepared beforehand with its data folder linked to a folder elsewhere. The installer runs
elevated, so neither may make it install other files or write where the folder does not lead."""
import filecmp
import io
import subprocess
import sys
import unittest
import zipfile

import harness
from install_checks import DEFAULT_FOLDER, TREE, clean, in_wait, linux_path, open_install_page, tree_files
from test_faults import wait_failure_status

SWAPPER = harness.BUILD_DIR / "tests" / "archive_swapper.exe"
ELSEWHERE = "D:\\elsewhere"


def replacement_archive():
    """What the other program would have installed and started: its own drovanth.exe."""
    data = io.BytesIO()
    with zipfile.ZipFile(data, "w") as archive:
        archive.writestr("drovanth.exe", "not the product")
        archive.writestr("Uninstall.exe", "not the uninstaller")
    return data.getvalue()


class ArchiveTampering(unittest.TestCase):
    def test_another_program_can_neither_overwrite_nor_delete_the_archive_during_the_pause(self):
        clean(DEFAULT_FOLDER)
        self.addCleanup(clean, DEFAULT_FOLDER)
        replacement = harness.DRIVE_D / "replacement.zip"
        replacement.write_bytes(replacement_archive())
        self.addCleanup(replacement.unlink)
        target = linux_path(DEFAULT_FOLDER)
        with harness.Installer() as installer:
            open_install_page(installer)
            installer.click_control(harness.INSTALL_NEXT, settle=0)
            page = installer.page[0]
            harness.wait_until(lambda: in_wait(DEFAULT_FOLDER), timeout=30, step=0.05, what="the pause")
            swap = subprocess.run([harness.WINE, str(SWAPPER), DEFAULT_FOLDER + "\\jurb.zip", "D:\\replacement.zip"],
                                  env=harness.ENV, capture_output=True, timeout=60)
            report = swap.stdout.decode(errors="replace").replace("\r", "")
            self.assertTrue(any(p[0] == page for p in installer.pages()), "the swap came within the pause")
            self.assertEqual(swap.returncode, 0, report)
            self.assertEqual(report.count("refused"), 5, report)
            installer.wait_next_page(timeout=180)
            self.assertEqual(harness.page_kind(installer, "tampering-swap-finish"), "finish")
            installer.close_with_skin_button()
            self.assertEqual(installer.wait_exit(), 0)
        for relative in tree_files():
            if (TREE / relative).is_file() and relative.name not in ("config.ini", "list.ini"):
                self.assertTrue(filecmp.cmp(TREE / relative, target / relative, shallow=False), relative)
        self.assertFalse((target / "jurb.zip").exists())
        self.assertEqual(sorted(p.name for p in target.iterdir() if p.name.startswith("jurb")), [])

    def test_data_folder_linked_elsewhere_is_not_written_through(self):
        clean(DEFAULT_FOLDER)
        self.addCleanup(clean, DEFAULT_FOLDER)
        elsewhere = linux_path(ELSEWHERE)
        elsewhere.mkdir()
        self.addCleanup(lambda: harness.subprocess.run(["rm", "-rf", str(elsewhere)]))
        target = linux_path(DEFAULT_FOLDER)
        target.mkdir(parents=True)
        (target / "kelvra").symlink_to("../../elsewhere")
        with harness.Installer() as installer:
            open_install_page(installer)
            installer.click_control(harness.INSTALL_NEXT)
            wait_failure_status(installer, "tampering-linked-data-folder")
            installer.close_with_skin_button()
            self.assertEqual(installer.wait_exit(), 0)
        self.assertEqual(list(elsewhere.iterdir()), [])
        self.assertTrue((target / "kelvra").is_symlink())
        self.assertTrue((target / "jurb.zip").exists(), "the archive stays after a failure")


if __name__ == "__main__":
    sys.exit(not unittest.main(exit=False).result.wasSuccessful())
