"""The whole road as a new user takes it, with real clicks and a screenshot of every page and box: welcome,
agreement, a folder typed with blanks and Chinese characters, the installation followed on the page, the
finish page starting the product; then the installer again on the same folder, with the product still
running: the reinstall question, 重新安装, the installation over the old one, finish unticked. A short report
(road-report.md, beside the screenshots) lists each screenshot with the checks made there."""
import sys
import tempfile
import time
import unittest

import harness
import product
from install_checks import clean, end_running_product, linux_path, uninstall_values

FOLDER = "D:\\青橡 软件\\喜鹊 敲钟"
REINSTALL = 1


class WholeRoad(unittest.TestCase):
    def setUp(self):
        clean(FOLDER)
        self.addCleanup(clean, FOLDER)
        self.tmp = tempfile.TemporaryDirectory()
        self.addCleanup(self.tmp.cleanup)
        self.log = harness.Path(self.tmp.name) / "started.log"
        self.addCleanup(end_running_product)
        self.report = []

    def shot(self, installer, name, checks):
        path = installer.screenshot(f"road-{len(self.report) + 1:02d}-{name}")
        self.report.append((path.name, checks))

    def write_report(self):
        lines = ["# The whole road", "", f"Folder: `{FOLDER}`", "", "| screenshot | checks |", "|---|---|"]
        lines += [f"| {name} | {checks} |" for name, checks in self.report]
        (harness.SHOTS / "road-report.md").write_text("\n".join(lines) + "\n", encoding="utf-8")

    def installer(self):
        return harness.Installer(cwd=self.tmp.name, env={"DROVANTH_START_LOG": "Z:" + str(self.log).replace("/", "\\")})

    def install_and_follow(self, installer, label):
        installer.click_control(harness.INSTALL_NEXT, settle=0)
        page = installer.page[0]
        seen = 0
        deadline = time.monotonic() + 120
        while time.monotonic() < deadline and any(p[0] == page for p in installer.pages()):
            if seen < 4 and (linux_path(FOLDER) / product.DATA_FOLDER).exists():
                self.shot(installer, f"{label}-progress", "bar and status line move during the extraction")
                seen += 1
            time.sleep(0.2)
        installer.wait_next_page()
        self.assertEqual(harness.page_kind(installer, "road-finish-check"), "finish")

    def test_new_user_then_reinstall_over_a_running_product(self):
        target = linux_path(FOLDER)
        with self.installer() as installer:
            installer.wait_page()
            self.shot(installer, "welcome", "welcome page centred, skin A")
            installer.click_control(harness.WELCOME_START)
            installer.wait_next_page()
            installer.click_control(harness.AGREEMENT_BOX)
            self.shot(installer, "agreement", "licence shown, box ticked, Next usable")
            installer.click_control(harness.AGREEMENT_NEXT)
            installer.wait_next_page()
            installer.type_into(harness.DIRECTORY_PATH, FOLDER)
            self.shot(installer, "folder", "the typed folder with blanks and Chinese characters")
            installer.click_control(harness.DIRECTORY_NEXT)
            installer.wait_next_page()
            self.assertEqual(harness.page_kind(installer, "road-install-check"), "install")
            self.shot(installer, "install", "installation page in its template state")
            self.install_and_follow(installer, "first")
            self.shot(installer, "finish", "finish page, box ticked")
            installer.click_control(harness.FINISH_BUTTON)
            self.assertEqual(installer.wait_exit(), 0)
        harness.wait_until(lambda: self.log.exists() and self.log.read_bytes(), what="the product's start")
        program = product.in_folder(FOLDER, product.EXECUTABLE)
        self.assertTrue(self.log.read_text(encoding="gbk").startswith(f'"{program}"\t'))
        self.assertTrue((target / product.DATA_FOLDER / product.PRIZE_LIST_INI).is_file())
        self.assertEqual(uninstall_values()["DisplayIcon"], ("REG_SZ", program))
        harness.wait_until(lambda: harness.visible_windows(product.EXECUTABLE), what="the running product")
        time.sleep(0.5)
        running = harness.SHOTS / f"road-{len(self.report) + 1:02d}-product.png"
        harness.subprocess.run(["import", "-window", "root", str(running)], env=harness.ENV, check=True)
        self.report.append((running.name, "the installed product runs, started by the finish page"))

        # Again, on the same folder, with the product running.
        (target / product.DATA_FOLDER / "stale.txt").write_text("from the old installation")
        with self.installer() as installer:
            harness.walk_to_directory_page(installer)
            installer.type_into(harness.DIRECTORY_PATH, FOLDER)
            installer.click_control(harness.DIRECTORY_NEXT)
            box = installer.wait_message_box()
            self.shot(installer, "reinstall-question", "the reinstall question over the folder page")
            box.click_button(REINSTALL, 2)
            installer.wait_next_page()
            harness.wait_until(lambda: not harness.visible_windows(product.EXECUTABLE), what="the product to end")
            self.assertFalse((target / product.DATA_FOLDER / "stale.txt").exists(), "the old data folder was deleted")
            self.shot(installer, "reinstall-install", "installation page; the running product was ended")
            self.install_and_follow(installer, "second")
            installer.click_control(harness.FINISH_BOX)
            self.shot(installer, "finish-unticked", "finish page, box unticked")
            installer.click_control(harness.FINISH_BUTTON)
            self.assertEqual(installer.wait_exit(), 0)
        time.sleep(1.5)
        self.assertEqual(len(self.log.read_text(encoding="gbk").splitlines()), 1, "unticked started nothing")
        self.assertTrue((target / product.EXECUTABLE).is_file())
        self.assertFalse((target / product.ARCHIVE).exists())
        self.write_report()


if __name__ == "__main__":
    sys.exit(not unittest.main(exit=False).result.wasSuccessful())
