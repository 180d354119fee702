"""Every wizard page in its template state, as a user would see it: one screenshot each, kept under the
build folder. The pages are shown by a small gallery program built from the same tables and skins."""
import subprocess
import sys
import unittest

import harness

PAGES = ["welcome", "agreement", "directory", "install", "finish"]


class PageGallery(unittest.TestCase):
    def test_screenshot_of_every_page(self):
        for index, name in enumerate(PAGES):
            with self.subTest(page=name):
                process = subprocess.Popen([harness.WINE, str(harness.GALLERY), str(index)], env=harness.ENV,
                                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
                try:
                    page = harness.wait_until(lambda: [w for w in harness.visible_windows("page_gallery.exe")
                                                       if (w[3], w[4]) == harness.PAGE_SIZE],
                                              what=f"the {name} page")[0]
                    harness.time.sleep(0.5)
                    shot = harness.SHOTS / f"page-{name}.png"
                    harness.SHOTS.mkdir(parents=True, exist_ok=True)
                    subprocess.run(["import", "-window", "root", "-crop", f"{page[3]}x{page[4]}+{page[1]}+{page[2]}",
                                    str(shot)], env=harness.ENV, check=True)
                    self.assertTrue(shot.stat().st_size > 10000)
                    harness.click_screen(page[1] + harness.CLOSE_BUTTON[0], page[2] + harness.CLOSE_BUTTON[1])
                    self.assertEqual(process.wait(30), 0)
                finally:
                    if process.poll() is None:
                        process.kill()


if __name__ == "__main__":
    sys.exit(not unittest.main(exit=False).result.wasSuccessful())
