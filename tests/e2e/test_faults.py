"""Faults and bad input a user or another program can bring, each ending as the installer promises, with
nothing lost outside what an installation writes: folder names whose GBK trail byte is "\\", a path longer
than the file functions take, and the archive swapped for a corrupt or hostile one during the pause."""
import io
import shutil
import sys
import unittest
import zipfile

import harness
import product
from install_checks import (STAND_IN, clean, end_running_product, in_wait, linux_path, open_install_page,
                            wait_failure_status)
from product import DEFAULT_FOLDER
from test_install import install


def hostile_archive():
    """A valid ZIP whose second entry climbs out of the target folder."""
    data = io.BytesIO()
    with zipfile.ZipFile(data, "w") as archive:
        archive.writestr("kept.txt", "inside")
        archive.writestr("../escaped.txt", "outside")
    return data.getvalue()


class Faults(unittest.TestCase):
    def test_folder_names_whose_trail_byte_is_a_backslash(self):
        # 礬 and 禱 both end in the byte 0x5C in GBK.
        folder = "D:\\礬禱 游戏\\喜鹊敲钟"
        self.assertTrue(all(ch.encode("gbk")[-1] == 0x5C for ch in "礬禱"))
        clean(folder)
        self.addCleanup(clean, folder)
        with harness.Installer() as installer:
            install(installer, folder)
            self.assertEqual(harness.page_kind(installer, "faults-gbk-finish"), "finish")
            installer.close_with_skin_button()
            self.assertEqual(installer.wait_exit(), 0)
        target = linux_path(folder)
        self.assertTrue((target / product.EXECUTABLE).is_file())
        pictures = target / product.DATA_FOLDER / product.PICTURE_FOLDER
        for setting in product.SETTINGS:
            self.assertTrue((pictures / setting.picture).is_file(), setting.picture)
        logo = product.in_folder(folder, product.DATA_FOLDER, product.PICTURE_FOLDER, product.LOGO)
        self.assertIn(logo.encode("gbk"), (target / product.DATA_FOLDER / product.CONFIG_INI).read_bytes())

    @unittest.skipUnless(harness.ENV.get("WINE_SMALL_DRIVES"), "this machine could not mount the small drives")
    def test_target_on_a_full_or_read_only_drive(self):
        # E: holds 4 MB, less than the payload; F: is mounted read-only (scripts/wine-env.sh).
        for folder in ("E:\\drovanth", "F:\\drovanth"):
            with self.subTest(folder=folder), harness.Installer() as installer:
                open_install_page(installer, folder)
                installer.click_control(harness.INSTALL_NEXT)
                wait_failure_status(installer, f"faults-drive-{folder[0].lower()}")
                installer.close_with_skin_button()
                self.assertEqual(installer.wait_exit(), 0)
        drive_e = harness.DRIVE_D.parent / "drive_e"
        for leftover in drive_e.iterdir():
            shutil.rmtree(leftover) if leftover.is_dir() else leftover.unlink()

    def test_double_clicks_change_one_page_at_a_time(self):
        def double_click(installer, place):
            left, top, width, height = installer.on_screen(place)
            harness.xdotool("mousemove", left + width // 2, top + height // 2)
            harness.time.sleep(0.2)
            harness.xdotool("click", "--repeat", 2, "--delay", 80, 1)
            harness.time.sleep(1.0)
            # The second press may land on the bare part of the page that has just opened.
            harness.cancel_window_manager_move()

        clean(DEFAULT_FOLDER)
        self.addCleanup(clean, DEFAULT_FOLDER)
        with harness.Installer() as installer:
            installer.wait_page()
            double_click(installer, harness.WELCOME_START)
            installer.wait_next_page()
            self.assertEqual(len(installer.pages()), 1)
            self.assertEqual(harness.page_kind(installer, "faults-double-agreement"), "agreement")
            installer.click_control(harness.AGREEMENT_BOX)
            double_click(installer, harness.AGREEMENT_NEXT)
            # The second press lands on the page that now stands on top, whose Next is in the same place:
            # it may take the user one page further, but never leaves two pages or a page twice.
            harness.time.sleep(1.0)
            self.assertEqual(len(installer.pages()), 1)
            installer.wait_page()
            self.assertIn(harness.page_kind(installer, "faults-double-next"), ("directory", "install"))
            installer.close_with_skin_button()
            self.assertEqual(installer.wait_exit(), 0)

    def test_product_started_from_the_folder_during_the_pause(self):
        # A running program's file cannot be replaced: the extraction fails on it, and it runs on untouched.
        clean(DEFAULT_FOLDER)
        self.addCleanup(clean, DEFAULT_FOLDER)
        self.addCleanup(end_running_product)
        target = linux_path(DEFAULT_FOLDER)
        with harness.Installer() as installer:
            open_install_page(installer)
            installer.click_control(harness.INSTALL_NEXT, settle=0)
            harness.wait_until(lambda: in_wait(DEFAULT_FOLDER), timeout=30, step=0.05, what="the pause")
            shutil.copy(STAND_IN, target / product.EXECUTABLE)
            harness.subprocess.Popen([harness.WINE, product.in_folder(DEFAULT_FOLDER, product.EXECUTABLE)],
                                     env=harness.ENV, stdout=harness.subprocess.DEVNULL,
                                     stderr=harness.subprocess.DEVNULL)
            harness.wait_until(lambda: harness.visible_windows(product.EXECUTABLE), what="the product's window")
            wait_failure_status(installer, "faults-product-running")
            installer.close_with_skin_button()
            self.assertEqual(installer.wait_exit(), 0)
        self.assertTrue(harness.visible_windows(product.EXECUTABLE), "the product runs on")
        self.assertEqual((target / product.EXECUTABLE).read_bytes(), STAND_IN.read_bytes())
        self.assertTrue((target / product.ARCHIVE).exists())

    def test_path_longer_than_the_file_functions_take(self):
        folder = "D:\\" + "long" * 70 + "\\drovanth"
        sentinel = harness.DRIVE_D / "faults-sentinel.txt"
        sentinel.write_text("untouched")
        self.addCleanup(sentinel.unlink)
        with harness.Installer() as installer:
            open_install_page(installer, folder)
            installer.click_control(harness.INSTALL_NEXT)
            wait_failure_status(installer, "faults-long-path")
            installer.close_with_skin_button()
            self.assertEqual(installer.wait_exit(), 0)
        self.assertEqual(sentinel.read_text(), "untouched")

    def test_archive_swapped_during_the_pause_is_refused(self):
        swaps = {"hostile": hostile_archive(), "truncated": None}
        for name, replacement in swaps.items():
            with self.subTest(archive=name):
                clean(DEFAULT_FOLDER)
                self.addCleanup(clean, DEFAULT_FOLDER)
                target = linux_path(DEFAULT_FOLDER)
                with harness.Installer() as installer:
                    open_install_page(installer)
                    installer.click_control(harness.INSTALL_NEXT, settle=0)
                    harness.wait_until(lambda: in_wait(DEFAULT_FOLDER), timeout=30, step=0.05, what="the pause")
                    archive = target / product.ARCHIVE
                    if replacement is None:
                        replacement = archive.read_bytes()[: archive.stat().st_size // 2]
                    archive.write_bytes(replacement)
                    wait_failure_status(installer, f"faults-{name}-archive")
                    installer.close_with_skin_button()
                    self.assertEqual(installer.wait_exit(), 0)
                self.assertFalse((target.parent / "escaped.txt").exists())
                self.assertTrue((target / product.ARCHIVE).exists(), "the archive stays after a failure")


if __name__ == "__main__":
    sys.exit(not unittest.main(exit=False).result.wasSuccessful())
