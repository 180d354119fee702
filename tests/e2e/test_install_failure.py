"""The installation run when it cannot finish: the archive cannot be written, or cannot be extracted, or the
product's settings cannot be written (the failure status with the support contact, nothing configured, what was
written left in place); and the page's Cancel or the skin's close button used during the pause before the
extraction."""
import filecmp
import subprocess
import sys
import time
import unittest
from pathlib import Path

import harness
import product
from install_checks import (DESKTOP_LINK, MENU_FOLDER, PAYLOAD, TREE, clean, crop, in_wait, linux_path,
                            open_install_page, support_contact_shown, uninstall_values, wait_failure_status)
from product import DEFAULT_FOLDER

OK, CANCEL = 1, 2
CAPTIONS = 2
FOLDER = linux_path(DEFAULT_FOLDER)
HOLDER = harness.BUILD_DIR / "tests" / "file_holder.exe"


class InstallationStopped(unittest.TestCase):
    def setUp(self):
        clean(DEFAULT_FOLDER)
        self.addCleanup(clean, DEFAULT_FOLDER)

    def assert_not_configured(self):
        self.assertFalse(DESKTOP_LINK.exists())
        self.assertFalse(MENU_FOLDER.exists())
        self.assertEqual(uninstall_values(), {})

    def assert_failure_status(self, installer, name):
        """The failure status shown (the support badge and its label beside the status text), neither of
        which the page showed before; Back and the install button still look disabled and take no click;
        Cancel still asks."""
        ready = installer.screenshot(f"{name}_ready")
        buttons = [crop(ready, installer, place) for place in (harness.INSTALL_BACK, harness.INSTALL_NEXT)]
        self.assertEqual(support_contact_shown(installer, ready), (False, False))

        installer.click_control(harness.INSTALL_NEXT)
        harness.xdotool("mousemove", installer.origin()[0] + 300, installer.origin()[1] + 150)
        failed = wait_failure_status(installer, f"{name}_failed")
        for place, before in zip((harness.INSTALL_BACK, harness.INSTALL_NEXT), buttons):
            self.assertNotEqual(crop(failed, installer, place), before, f"button at {place} looks enabled")

        page = installer.page[0]
        for place in (harness.INSTALL_BACK, harness.INSTALL_NEXT):
            installer.click_control(place, settle=1.0)
            self.assertEqual([p[0] for p in installer.pages()], [page])
            self.assertEqual(installer.message_boxes(), [])

        installer.click_control(harness.INSTALL_CANCEL)
        installer.wait_message_box().click_button(CANCEL, CAPTIONS)
        installer.wait_no_message_box()
        self.assertEqual([p[0] for p in installer.pages()], [page])
        installer.close_with_skin_button()
        self.assertEqual(installer.wait_exit(), 0)

    def test_archive_that_cannot_be_written(self):
        (FOLDER / product.ARCHIVE).mkdir(parents=True)
        with harness.Installer() as installer:
            open_install_page(installer)
            self.assert_failure_status(installer, "install_write_failed")
        self.assertTrue((FOLDER / product.ARCHIVE).is_dir())
        self.assertEqual([p.name for p in FOLDER.iterdir()], [product.ARCHIVE])
        self.assert_not_configured()

    def test_archive_that_cannot_be_extracted(self):
        # A folder in the way of the archive's second entry: the first is extracted, then the extraction fails.
        (FOLDER / product.LIBRARY).mkdir(parents=True)
        with harness.Installer() as installer:
            open_install_page(installer)
            self.assert_failure_status(installer, "install_extraction_failed")
        self.assertTrue(filecmp.cmp(PAYLOAD, FOLDER / product.ARCHIVE, shallow=False))
        self.assertTrue(filecmp.cmp(TREE / product.EXECUTABLE, FOLDER / product.EXECUTABLE, shallow=False))
        self.assertEqual(sorted(p.name for p in FOLDER.iterdir()),
                         sorted([product.LIBRARY, product.EXECUTABLE, product.ARCHIVE]))
        self.assert_not_configured()

    def test_settings_that_cannot_be_written(self):
        # Another program holds config.ini from the moment the extraction puts it in place and lets no one write
        # it: the product would run with the pictures of another folder.
        config = product.in_folder(DEFAULT_FOLDER, product.DATA_FOLDER, product.CONFIG_INI)
        holder = subprocess.Popen([harness.WINE, str(HOLDER), config, "300"],
                                  env=harness.ENV, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        self.addCleanup(lambda: holder.poll() is None and (holder.kill(), holder.wait()))
        with harness.Installer() as installer:
            open_install_page(installer)
            self.assert_failure_status(installer, "install_settings_failed")
        self.assertIsNone(holder.poll(), "the holder let go before the settings were written")
        holder.kill()
        self.assertEqual(holder.communicate()[0].split(), [b"held"])
        for name in (Path(product.DATA_FOLDER, product.CONFIG_INI), product.EXECUTABLE):
            self.assertTrue(filecmp.cmp(TREE / name, FOLDER / name, shallow=False), name)
        self.assertFalse((FOLDER / product.ARCHIVE).exists())
        self.assert_not_configured()

    def start_and_reach_the_pause(self, installer):
        open_install_page(installer)
        installer.click_control(harness.INSTALL_NEXT, settle=0)
        harness.wait_until(lambda: in_wait(DEFAULT_FOLDER), timeout=30, step=0.05, what="the pause")

    def test_quit_question_answered_cancel_during_the_pause_lets_the_installation_finish(self):
        with harness.Installer() as installer:
            self.start_and_reach_the_pause(installer)
            installer.click_control(harness.INSTALL_CANCEL)
            box = installer.wait_message_box()
            # The pause is over meanwhile, but nothing goes on while the question is open.
            time.sleep(6)
            self.assertFalse((FOLDER / product.EXECUTABLE).exists())
            box.click_button(CANCEL, CAPTIONS)
            installer.wait_next_page(timeout=180)
            self.assertEqual(harness.page_kind(installer, "install_after_cancel"), "finish")
            installer.close_with_skin_button()
            self.assertEqual(installer.wait_exit(), 0)
        self.assertFalse((FOLDER / product.ARCHIVE).exists())
        self.assertTrue(filecmp.cmp(TREE / product.UNINSTALLER, FOLDER / product.UNINSTALLER, shallow=False))
        self.assertEqual(uninstall_values(), product.uninstall_entry(DEFAULT_FOLDER))
        self.assertTrue(DESKTOP_LINK.exists())

    def test_quit_or_close_during_the_pause_ends_the_program_before_the_extraction(self):
        def answer_ok(installer):
            installer.click_control(harness.INSTALL_CANCEL)
            installer.wait_message_box().click_button(OK, CAPTIONS)

        for name, close in (("quit question answered OK", answer_ok),
                            ("skin's close button", lambda installer: installer.close_with_skin_button())):
            with self.subTest(name), harness.Installer() as installer:
                clean(DEFAULT_FOLDER)
                self.start_and_reach_the_pause(installer)
                close(installer)
                self.assertEqual(installer.wait_exit(), 0)
                self.assertTrue(filecmp.cmp(PAYLOAD, FOLDER / product.ARCHIVE, shallow=False))
                self.assertEqual([p.name for p in FOLDER.iterdir()], [product.ARCHIVE])
                self.assert_not_configured()


if __name__ == "__main__":
    sys.exit(not unittest.main(exit=False).result.wasSuccessful())
