"""The folder page as a user meets it: the default folder accepted, a drive the machine lacks refused with a
message, the reinstall question with the clean-up of the old product (and nothing deleted when it is
declined), Back to the agreement page, and the folder browser."""
import os
import shutil
import subprocess
import sys
import time
import unittest

import harness
import product
from install_checks import STAND_IN, STAND_IN_UNINSTALLER, linux_path, place_old_product

REINSTALL, CANCEL = 1, 2
QUESTION_CAPTIONS = 2

# Everything this test makes lies under its own folder of D:.
ROOT = harness.DRIVE_D / "folder-page-e2e"
WINDOWS_ROOT = "D:\\folder-page-e2e"
DEFAULT_PRODUCT = linux_path(product.DEFAULT_FOLDER) / product.EXECUTABLE


def make_old_installation(folder, outside):
    """A product left by an earlier installation, with its uninstaller, whose data folder holds a dotted entry,
    a read-only file and a link to a folder outside the product."""
    (outside / "keep").mkdir(parents=True)
    (outside / "notes.txt").write_text("not the product's")
    (outside / "keep" / "photo.png").write_bytes(b"not the product's")
    place_old_product(folder)
    shutil.copy(STAND_IN_UNINSTALLER, folder / product.UNINSTALLER)
    data = folder / product.DATA_FOLDER
    (data / ".keep").write_text("dotted")
    (data / product.PRIZE_LIST_INI).write_text("[list]\r\n")
    os.chmod(data / product.PRIZE_LIST_INI, 0o444)
    os.symlink(os.path.relpath(outside, data), data / "elsewhere")


def running_copy():
    """A program of the product's name outside the old installation, as a second copy or a program started
    from a temporary folder would be."""
    folder = ROOT / "running"
    folder.mkdir(exist_ok=True)
    shutil.copy(STAND_IN, folder / product.EXECUTABLE)
    return product.in_folder(WINDOWS_ROOT, "running", product.EXECUTABLE)


class FolderPage(unittest.TestCase):
    def setUp(self):
        shutil.rmtree(ROOT, ignore_errors=True)
        ROOT.mkdir(parents=True)
        self.products = []

    def tearDown(self):
        for process in self.products:
            if process.poll() is None:
                process.kill()
                process.wait()
        shutil.rmtree(ROOT, ignore_errors=True)

    def start_products(self, program, count):
        started = [subprocess.Popen([harness.WINE, program], cwd=str(ROOT), env=harness.ENV,
                                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL) for _ in range(count)]
        self.products += started
        harness.wait_until(lambda: len(harness.visible_windows(product.EXECUTABLE)) >= len(self.products),
                           what="every product")
        return started

    def running_products(self):
        return [p for p in self.products if p.poll() is None]

    def assert_still_on_folder_page(self, installer, page):
        installer.wait_no_message_box()
        self.assertEqual([p[0] for p in installer.pages()], [page[0]])

    def test_default_folder_is_accepted_and_the_installation_page_opens(self):
        self.assertFalse(DEFAULT_PRODUCT.exists(), "an earlier run left a product in the default folder")
        with harness.Installer() as installer:
            harness.walk_to_directory_page(installer)
            installer.click_control(harness.DIRECTORY_NEXT)
            installer.wait_next_page()
            self.assertEqual(installer.message_boxes(), [])
            self.assertEqual(harness.page_kind(installer, "folder_default_accepted"), "install")

    def test_a_drive_the_machine_lacks_is_refused_and_the_page_keeps_the_typed_text(self):
        with harness.Installer() as installer:
            harness.walk_to_directory_page(installer)
            page = installer.page
            installer.type_into(harness.DIRECTORY_PATH, f"{harness.unlisted_drive_letter()}:\\Games\\drovanth")
            typed = installer.screenshot("folder_unlisted_drive_typed")

            installer.click_control(harness.DIRECTORY_NEXT)
            box = installer.wait_message_box()
            installer.screenshot("folder_no_such_drive")
            box.click_close()

            self.assert_still_on_folder_page(installer, page)
            kept = installer.screenshot("folder_unlisted_drive_kept")
            path_box = installer.on_screen(harness.DIRECTORY_PATH)
            # The caret may be drawn in one shot and not the other.
            self.assertLess(harness.differing_pixels(typed, kept, path_box), 40)

    def test_back_returns_to_the_agreement_ticked_and_its_next_opens_a_fresh_folder_page(self):
        with harness.Installer() as installer:
            installer.wait_page()
            installer.click_control(harness.WELCOME_START)
            installer.wait_next_page()
            agreement_box = installer.on_screen(harness.AGREEMENT_BOX)
            unticked = installer.screenshot("folder_back_agreement_unticked")
            installer.click_control(harness.AGREEMENT_BOX)
            harness.xdotool("mousemove", 0, 0)
            time.sleep(0.3)
            ticked = installer.screenshot("folder_back_agreement_ticked")
            self.assertGreater(harness.differing_pixels(unticked, ticked, agreement_box), 20)
            installer.click_control(harness.AGREEMENT_NEXT)
            installer.wait_next_page()
            path_box = installer.on_screen(harness.DIRECTORY_PATH)
            default = installer.screenshot("folder_back_default_path")
            installer.type_into(harness.DIRECTORY_PATH, "D:\\Games")

            installer.click_control(harness.DIRECTORY_BACK)
            installer.wait_next_page()
            harness.xdotool("mousemove", 0, 0)
            time.sleep(0.3)
            self.assertEqual(harness.page_kind(installer), "agreement")
            back = installer.screenshot("folder_back_agreement_again")
            self.assertEqual(harness.differing_pixels(ticked, back, agreement_box), 0)

            installer.click_control(harness.AGREEMENT_NEXT)
            installer.wait_next_page()
            self.assertEqual(harness.page_kind(installer), "directory")
            fresh = installer.screenshot("folder_back_fresh_folder_page")
            self.assertLess(harness.differing_pixels(default, fresh, path_box), 40)

    def test_browse_disables_the_page_and_cancel_keeps_the_typed_text(self):
        folder = f"{WINDOWS_ROOT}\\chosen by hand"
        with harness.Installer() as installer:
            harness.walk_to_directory_page(installer)
            page = installer.page
            installer.type_into(harness.DIRECTORY_PATH, folder)
            typed = installer.screenshot("folder_browse_typed")

            installer.click_control(harness.DIRECTORY_BROWSE)
            # The browser's dialog is a window of the installer that is not a page, as a message box is.
            dialog = installer.wait_message_box()
            time.sleep(1)
            installer.screenshot("folder_browse_dialog")
            # The page takes no click while the dialog is open: Next would accept the typed folder.
            installer.click_control(harness.DIRECTORY_NEXT)
            time.sleep(1)
            self.assertEqual([p[0] for p in installer.pages()], [page[0]])
            self.assertEqual(len(installer.message_boxes()), 1)

            # Cancel stands 50 and 28 pixels from the dialog's lower right corner, at its centre.
            harness.click_screen(dialog.x + dialog.width - 50, dialog.y + dialog.height - 28)
            self.assert_still_on_folder_page(installer, page)
            kept = installer.screenshot("folder_browse_cancelled")
            self.assertLess(harness.differing_pixels(typed, kept, installer.on_screen(harness.DIRECTORY_PATH)), 40)

            installer.click_control(harness.DIRECTORY_NEXT)
            installer.wait_next_page()
            self.assertEqual(harness.page_kind(installer, "folder_browse_then_next"), "install")

    def test_reinstall_ends_the_product_running_from_the_folder_and_deletes_the_old_program_library_and_data(self):
        folder = ROOT / "喜鹊敲钟 旧版"
        outside = ROOT / "photos"
        make_old_installation(folder, outside)
        # A program of the same name run from elsewhere, listed before and after the product: it runs on.
        elsewhere = self.start_products(running_copy(), 1)
        installed = self.start_products(product.in_folder(WINDOWS_ROOT, "喜鹊敲钟 旧版", product.EXECUTABLE), 2)
        elsewhere += self.start_products(running_copy(), 1)
        with harness.Installer() as installer:
            harness.walk_to_directory_page(installer)
            installer.type_into(harness.DIRECTORY_PATH, f"{WINDOWS_ROOT}\\喜鹊敲钟 旧版")
            installer.click_control(harness.DIRECTORY_NEXT)
            box = installer.wait_message_box()
            installer.screenshot("folder_reinstall_question")
            box.click_button(REINSTALL, QUESTION_CAPTIONS)

            installer.wait_next_page()
            self.assertEqual(harness.page_kind(installer, "folder_reinstall_accepted"), "install")
            harness.wait_until(lambda: all(p.poll() is not None for p in installed), timeout=5,
                               what="the product in the folder to end")
            time.sleep(1)
            self.assertEqual(self.running_products(), elsewhere)

        for name in product.REINSTALL_CLEANUP:
            if name not in product.REINSTALL_CLEANUP_FOLDERS:
                self.assertFalse((folder / name).exists(), name)
        # The data folder's deletion leaves entries whose name begins with a dot, and read-only files.
        data = folder / product.DATA_FOLDER
        self.assertFalse((data / product.CONFIG_INI).exists())
        self.assertFalse((data / product.PICTURE_FOLDER).exists())
        self.assertTrue((folder / product.UNINSTALLER).exists())
        self.assertTrue((data / ".keep").exists())
        self.assertTrue((data / product.PRIZE_LIST_INI).exists())
        self.assertTrue((outside / "notes.txt").exists())
        self.assertTrue((outside / "keep" / "photo.png").exists())

    def test_declining_the_reinstall_or_closing_the_question_deletes_nothing_and_keeps_the_page(self):
        folder = ROOT / "old"
        make_old_installation(folder, ROOT / "photos")
        before = sorted(str(p.relative_to(ROOT)) for p in ROOT.rglob("*"))
        self.start_products(product.in_folder(WINDOWS_ROOT, "old", product.EXECUTABLE), 1)
        with harness.Installer() as installer:
            harness.walk_to_directory_page(installer)
            page = installer.page
            installer.type_into(harness.DIRECTORY_PATH, f"{WINDOWS_ROOT}\\old")
            for answer in ("cancel", "close"):
                installer.click_control(harness.DIRECTORY_NEXT)
                box = installer.wait_message_box()
                if answer == "cancel":
                    box.click_button(CANCEL, QUESTION_CAPTIONS)
                else:
                    box.click_close()
                # No drive message follows: the question was the check's last step.
                time.sleep(1)
                self.assert_still_on_folder_page(installer, page)
                self.assertEqual(len(self.running_products()), 1, answer)
                self.assertEqual(sorted(str(p.relative_to(ROOT)) for p in ROOT.rglob("*")), before, answer)

    def test_a_folder_named_like_the_program_counts_as_installed_and_stays(self):
        folder = ROOT / "named"
        (folder / product.EXECUTABLE).mkdir(parents=True)
        (folder / product.EXECUTABLE / "inside.txt").write_text("a folder, not the program")
        (folder / product.DATA_FOLDER).mkdir()
        (folder / product.DATA_FOLDER / product.CONFIG_INI).write_text("[config]\r\n")
        with harness.Installer() as installer:
            harness.walk_to_directory_page(installer)
            installer.type_into(harness.DIRECTORY_PATH, f"{WINDOWS_ROOT}\\named")
            installer.click_control(harness.DIRECTORY_NEXT)
            installer.wait_message_box().click_button(REINSTALL, QUESTION_CAPTIONS)
            installer.wait_next_page()
            self.assertEqual(harness.page_kind(installer, "folder_named_like_program_accepted"), "install")
        self.assertTrue((folder / product.EXECUTABLE / "inside.txt").exists())
        self.assertFalse((folder / product.DATA_FOLDER).exists())


if __name__ == "__main__":
    sys.exit(not unittest.main(exit=False).result.wasSuccessful())
