"""Another user's hands on the installation: a second program that goes for jurb.zip during the pause, and an
installation folder prepared beforehand with its data folder linked to a folder elsewhere. The installer runs
elevated, so neither may make it install other files or write where the folder does not lead."""
import filecmp
import io
import os
import subprocess
import sys
import unittest
import zipfile
from pathlib import Path

import harness
import product
from install_checks import TREE, clean, in_wait, linux_path, open_install_page, tree_files, wait_failure_status
from product import DEFAULT_FOLDER

SWAPPER = harness.BUILD_DIR / "tests" / "archive_swapper.exe"
ELSEWHERE = "D:\\elsewhere"


def replacement_archive():
    """What the other program would have installed and started: its own drovanth.exe."""
    data = io.BytesIO()
    with zipfile.ZipFile(data, "w") as archive:
        archive.writestr(product.EXECUTABLE, "not the product")
        archive.writestr(product.UNINSTALLER, "not the uninstaller")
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
            swap = subprocess.run([harness.WINE, str(SWAPPER), product.in_folder(DEFAULT_FOLDER, product.ARCHIVE),
                                   "D:\\replacement.zip"],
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
            if (TREE / relative).is_file() and relative.name not in product.SETTINGS_FILES:
                self.assertTrue(filecmp.cmp(TREE / relative, target / relative, shallow=False), relative)
        self.assertFalse((target / product.ARCHIVE).exists())
        archive_stem = Path(product.ARCHIVE).stem
        self.assertEqual(sorted(p.name for p in target.iterdir() if p.name.startswith(archive_stem)), [])

    def test_data_folder_linked_elsewhere_is_not_written_through(self):
        clean(DEFAULT_FOLDER)
        self.addCleanup(clean, DEFAULT_FOLDER)
        elsewhere = linux_path(ELSEWHERE)
        elsewhere.mkdir()
        self.addCleanup(lambda: harness.subprocess.run(["rm", "-rf", str(elsewhere)]))
        target = linux_path(DEFAULT_FOLDER)
        target.mkdir(parents=True)
        (target / product.DATA_FOLDER).symlink_to("../../elsewhere")
        with harness.Installer() as installer:
            open_install_page(installer)
            installer.click_control(harness.INSTALL_NEXT)
            wait_failure_status(installer, "tampering-linked-data-folder")
            installer.close_with_skin_button()
            self.assertEqual(installer.wait_exit(), 0)
        self.assertEqual(list(elsewhere.iterdir()), [])
        self.assertTrue((target / product.DATA_FOLDER).is_symlink())
        self.assertTrue((target / product.ARCHIVE).exists(), "the archive stays after a failure")

    def test_a_folder_link_retargeted_during_the_pause_changes_nothing_of_the_run(self):
        """The user chose the folder through a link; during the pause another user points the link at a folder
        of their own, with an archive of their own in it. The run goes on in the folder it opened and ends on
        the finish page; the other folder is neither read nor written."""
        base = harness.DRIVE_D / "link-race"
        chosen = "D:\\link-race\\drovanth"
        first, other, link = base / "first", base / "other", base / "drovanth"
        self.addCleanup(lambda: harness.subprocess.run(["rm", "-rf", str(base)]))
        self.addCleanup(clean, "D:\\link-race\\first")
        first.mkdir(parents=True)
        other.mkdir()
        contents = {product.ARCHIVE: replacement_archive(), "marker.txt": b"the other user's"}
        for name, data in contents.items():
            (other / name).write_bytes(data)
            # A read time well before the write time, so that any read of the file moves it (relatime).
            stat = (other / name).stat()
            os.utime(other / name, ns=(stat.st_mtime_ns - 3600 * 10**9, stat.st_mtime_ns))

        def times():
            return {item.name: (item.stat().st_mtime_ns, item.stat().st_atime_ns) for item in other.iterdir()}

        before = times()
        link.symlink_to("first")
        with harness.Installer() as installer:
            open_install_page(installer, chosen)
            installer.click_control(harness.INSTALL_NEXT, settle=0)
            page = installer.page[0]
            harness.wait_until(lambda: in_wait(chosen), timeout=30, step=0.05, what="the pause")
            (base / "retarget").symlink_to("other")
            (base / "retarget").replace(link)
            self.assertTrue(any(p[0] == page for p in installer.pages()), "the link moved within the pause")
            installer.wait_next_page(timeout=180)
            self.assertEqual(harness.page_kind(installer, "tampering-retargeted-link-finish"), "finish")
            installer.close_with_skin_button()
            self.assertEqual(installer.wait_exit(), 0)
        self.assertEqual(times(), before, "nothing in the other folder was read, written or added")
        self.assertEqual({item.name: item.read_bytes() for item in other.iterdir()}, contents)
        for relative in tree_files():
            if (TREE / relative).is_file() and relative.name not in product.SETTINGS_FILES:
                self.assertTrue(filecmp.cmp(TREE / relative, first / relative, shallow=False), relative)
        # The settings went into the folder the run held, with the folder's text as the user chose it.
        logo = product.in_folder(chosen, product.DATA_FOLDER, product.PICTURE_FOLDER, product.LOGO)
        self.assertIn(logo.encode("gbk"), (first / product.DATA_FOLDER / product.CONFIG_INI).read_bytes())
        self.assertFalse((first / product.ARCHIVE).exists())


if __name__ == "__main__":
    sys.exit(not unittest.main(exit=False).result.wasSuccessful())
