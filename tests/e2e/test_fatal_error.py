"""The fatal runtime error: the system box captioned 错误 with the composed text, then exit code -1, and the
exit routines do not run; the box shows even when the quit request is queued, a second fatal error raised
while the first one's box is open ends the process instead of stacking a second box, and no page takes a
click while the box is up."""
import subprocess
import sys
import tempfile
import time
import unittest
from pathlib import Path

import harness

PROBE = harness.BUILD_DIR / "tests" / "fatal_probe.exe"


def error_boxes():
    return harness.xdotool("search", "--onlyvisible", "--name", "^错误$").split()


class FatalError(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.addCleanup(self.tmp.cleanup)
        self.folder = Path(self.tmp.name)
        (self.folder / "fatal_probe.exe").write_bytes(PROBE.read_bytes())

    def start(self, scene=None):
        process = subprocess.Popen([harness.WINE, str(self.folder / "fatal_probe.exe"), *([scene] if scene else [])],
                                   cwd=self.tmp.name, env=harness.ENV, stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL)
        self.addCleanup(lambda: process.poll() is None and process.kill())
        return process

    def press_ok(self, box):
        # Its OK button, by the mouse: a key pressed here would stay down for Wine once the process ends
        # before the release arrives, and reach the next program's dialog.
        x, y, width, height = harness.window_geometry(box)
        harness.click_screen(x + width // 2, y + height - 26)

    def assert_box_waits_for_ok_then_exit_minus_one(self, process, shot):
        box = harness.wait_until(error_boxes, what="the error box")[0]
        time.sleep(1)
        self.assertIsNone(process.poll(), "the box waits for the user")
        self.assertEqual(error_boxes(), [box])
        harness.SHOTS.mkdir(parents=True, exist_ok=True)
        subprocess.run(["import", "-window", "root", str(harness.SHOTS / f"{shot}.png")], env=harness.ENV, check=True)
        self.press_ok(box)
        self.assertEqual(process.wait(30), 255)
        self.assertFalse((self.folder / "fatal_probe.exit-routine-ran").exists())

    def test_box_then_exit_minus_one_without_exit_routines(self):
        self.assert_box_waits_for_ok_then_exit_minus_one(self.start(), "fatal-error")

    def test_the_box_shows_with_the_quit_request_queued(self):
        self.assert_box_waits_for_ok_then_exit_minus_one(self.start("quit-queued"), "fatal-error-quit-queued")

    def test_no_page_takes_a_click_while_the_box_is_up(self):
        process = self.start("page")

        def pages():
            return [w for w in harness.visible_windows(PROBE.name) if (w[3], w[4]) == harness.PAGE_SIZE]
        welcome = harness.wait_until(pages, what="the welcome page")[0]
        box = harness.wait_until(error_boxes, what="the error box")[0]
        left, top, width, height = harness.WELCOME_START
        harness.click_screen(welcome[1] + left + width // 2, welcome[2] + top + height // 2, settle=1.5)
        self.assertEqual([p[0] for p in pages()], [welcome[0]], "the start button opened the next page")
        self.assertEqual(error_boxes(), [box])
        # The window manager raised the page it was clicked on, over the box; Windows does not raise a
        # disabled window.
        harness.xdotool("windowraise", box)
        time.sleep(0.3)
        self.press_ok(box)
        self.assertEqual(process.wait(30), 255)
        self.assertFalse((self.folder / "fatal_probe.exit-routine-ran").exists())

    def test_a_second_error_while_the_box_is_open_ends_the_process(self):
        process = self.start("twice")
        most = 0
        deadline = time.monotonic() + 20
        while process.poll() is None and time.monotonic() < deadline:
            most = max(most, len(error_boxes()))
            time.sleep(0.1)
        self.assertLessEqual(most, 1, "never two error boxes")
        self.assertEqual(process.poll(), 255)
        self.assertFalse((self.folder / "fatal_probe.exit-routine-ran").exists())


if __name__ == "__main__":
    sys.exit(not unittest.main(exit=False).result.wasSuccessful())
