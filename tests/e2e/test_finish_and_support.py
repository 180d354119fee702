"""After an installation: the finish button starts the installed program once, by its path quoted whole, in
the installer's own folder, only when its box is ticked; the skin's close button starts nothing. After a failed
one: every press on the support badge opens the support link through the shell."""
import shutil
import sys
import tempfile
import unittest

import harness
import product
from install_checks import (STAND_IN, clean, end_running_product, linux_path, open_install_page, reg,
                            wait_failure_status)
from product import DEFAULT_FOLDER
from test_install import install

# The installer is started from another folder; the program it starts must still run in the installer's own.
INSTALLER_FOLDER = "Z:" + str(harness.INSTALLER_EXE.parent).replace("/", "\\")
# A point of the support label that the badge beside it does not cover.
CONTACT_POINT = (harness.INSTALL_CONTACT[0] + 8, harness.INSTALL_CONTACT[1] + 8)
LINK_HANDLER_KEY = "HKLM\\Software\\Classes\\https\\shell\\open\\command"


def started_programs(log):
    return log.read_text(encoding="gbk").splitlines() if log.exists() else []


class FinishPage(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.addCleanup(self.tmp.cleanup)
        self.log = harness.Path(self.tmp.name) / "started.log"
        self.addCleanup(end_running_product)

    def run_to_finish_page(self, folder, installer):
        clean(folder)
        self.addCleanup(clean, folder)
        install(installer, folder)
        self.assertEqual(harness.page_kind(installer, "finish-page"), "finish")

    def installer(self):
        return harness.Installer(cwd=self.tmp.name, env={"DROVANTH_START_LOG": "Z:" + str(self.log).replace("/", "\\")})

    def test_ticked_starts_the_program_once_even_on_a_double_click(self):
        with self.installer() as installer:
            self.run_to_finish_page(DEFAULT_FOLDER, installer)
            ox, oy = installer.origin()
            left, top, width, height = harness.FINISH_BUTTON
            harness.xdotool("mousemove", ox + left + width // 2, oy + top + height // 2)
            harness.time.sleep(0.2)
            harness.xdotool("click", "--repeat", 2, "--delay", 80, 1)
            self.assertEqual(installer.wait_exit(), 0)
        harness.wait_until(lambda: started_programs(self.log), what="the program's start")
        harness.time.sleep(1)
        self.assertEqual(started_programs(self.log),
                         [f'"{product.in_folder(DEFAULT_FOLDER, product.EXECUTABLE)}"\t{INSTALLER_FOLDER}'])

    def test_folder_typed_with_a_trailing_separator(self):
        folder = "D:\\finish trailing\\"
        with self.installer() as installer:
            self.run_to_finish_page(folder, installer)
            installer.click_control(harness.FINISH_BUTTON)
            self.assertEqual(installer.wait_exit(), 0)
        harness.wait_until(lambda: started_programs(self.log), what="the program's start")
        # Started by the path the system gives for the installed file, which has no doubled separator.
        program = product.in_folder(folder.rstrip("\\"), product.EXECUTABLE)
        self.assertEqual(started_programs(self.log), [f'"{program}"\t{INSTALLER_FOLDER}'])

    def test_unticked_or_closed_starts_nothing(self):
        for way in ("unticked", "close button"):
            with self.subTest(way=way), self.installer() as installer:
                self.run_to_finish_page(DEFAULT_FOLDER, installer)
                if way == "unticked":
                    installer.click_control(harness.FINISH_BOX)
                    installer.click_control(harness.FINISH_BUTTON)
                else:
                    installer.close_with_skin_button()
                self.assertEqual(installer.wait_exit(), 0)
                harness.time.sleep(1.5)
                self.assertEqual(started_programs(self.log), [])


class SupportBadge(unittest.TestCase):
    def setUp(self):
        clean(DEFAULT_FOLDER)
        self.addCleanup(clean, DEFAULT_FOLDER)
        self.tmp = tempfile.TemporaryDirectory()
        self.addCleanup(self.tmp.cleanup)
        self.log = harness.Path(self.tmp.name) / "opened.log"
        # The shell hands https links to the program registered for them: here the stand-in, which logs
        # its command line and ends.
        old = reg("query", LINK_HANDLER_KEY, "/ve")
        self.addCleanup(self.restore_handler, old)
        handler = "Z:" + str(STAND_IN).replace("/", "\\")
        reg("add", LINK_HANDLER_KEY, "/ve", "/d", f'"{handler}" /quit "%1"', "/f")

    @staticmethod
    def restore_handler(old):
        value = next((line.split("REG_SZ", 1)[1].strip() for line in old.splitlines() if "REG_SZ" in line), None)
        if value is not None:
            reg("add", LINK_HANDLER_KEY, "/ve", "/d", value, "/f")

    def test_each_press_on_the_badge_after_a_failure_opens_the_link(self):
        # A folder named like the archive makes the write fail.
        (linux_path(DEFAULT_FOLDER) / product.ARCHIVE).mkdir(parents=True)
        env = {"DROVANTH_START_LOG": "Z:" + str(self.log).replace("/", "\\")}
        with harness.Installer(env=env) as installer:
            open_install_page(installer)
            # Hidden: presses where the badge and its label sit open nothing.
            installer.click_control(harness.INSTALL_BADGE)
            installer.click(*CONTACT_POINT)
            installer.click_control(harness.INSTALL_NEXT)
            wait_failure_status(installer, "support-failed")
            self.assertEqual(started_programs(self.log), [])

            installer.click(*CONTACT_POINT)  # the label: nothing
            installer.click_control(harness.INSTALL_BADGE, settle=1.5)
            installer.click_control(harness.INSTALL_BADGE, settle=1.5)
            harness.wait_until(lambda: len(started_programs(self.log)) >= 2, what="two openings")
            installer.close_with_skin_button()
            self.assertEqual(installer.wait_exit(), 0)
        opened = started_programs(self.log)
        self.assertEqual(len(opened), 2)
        for line in opened:
            self.assertTrue(line.split("\t")[0].endswith(f' /quit "{harness.os.environ["SUPPORT_LINK"]}"'), line)


class InstallPageBack(unittest.TestCase):
    def test_back_gives_a_fresh_folder_page_and_next_asks_again(self):
        clean(DEFAULT_FOLDER)
        self.addCleanup(clean, DEFAULT_FOLDER)
        program = linux_path(DEFAULT_FOLDER) / product.EXECUTABLE
        with harness.Installer() as installer:
            harness.walk_to_directory_page(installer)
            path_box = installer.on_screen(harness.DIRECTORY_PATH)
            fresh = installer.screenshot("back-fresh-folder-page")
            installer.type_into(harness.DIRECTORY_PATH, "D:\\back elsewhere")
            installer.click_control(harness.DIRECTORY_NEXT)
            installer.wait_next_page()
            installer.click_control(harness.INSTALL_BACK)
            installer.wait_next_page()
            self.assertEqual(harness.page_kind(installer, "back-folder-page"), "directory")
            again = installer.screenshot("back-folder-page-again")
            self.assertEqual(harness.differing_pixels(fresh, again, path_box), 0, "the default path again")

            # The folder now holds the product: Next checks the box's text anew and asks.
            program.parent.mkdir(parents=True, exist_ok=True)
            shutil.copy(STAND_IN, program)
            installer.click_control(harness.DIRECTORY_NEXT)
            installer.wait_message_box().click_button(2, 2)
            installer.wait_no_message_box()
            self.assertEqual(harness.page_kind(installer, "back-declined"), "directory")
            self.assertTrue(program.exists())
            installer.close_with_skin_button()
            self.assertEqual(installer.wait_exit(), 0)


if __name__ == "__main__":
    sys.exit(not unittest.main(exit=False).result.wasSuccessful())
