"""The README's pictures (docs/screens/) show what the build shows: they are made again from the running installer
and compared with the committed ones, by size and by the pixels that differ more than Wine's drawing varies by
from run to run. A change of a text or a control's place counts as a change."""
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

import harness
import screens

# The status line's characters stand this many pixels apart, from one pixel inside the label's left edge.
GLYPH = 12


def edited(source, target, *operations):
    subprocess.run(["convert", str(source), *operations, f"PNG8:{target}"], check=True)
    return target


class Pictures(unittest.TestCase):
    def test_committed_pictures_are_what_the_build_shows(self):
        for fresh in screens.make(harness.BUILD_DIR / "screens"):
            with self.subTest(picture=fresh.name):
                problem = screens.mismatch(screens.COMMITTED / fresh.name, fresh)
                if problem:
                    self.fail(f"docs/screens/{fresh.name} {problem} ({fresh}): what the pages show has changed and "
                              f"the pictures were not made again; make them with `{screens.COMMAND}`")

    def test_a_changed_character_a_moved_button_or_another_status_counts_as_a_change(self):
        installing = screens.COMMITTED / "installing.png"
        status_left, status_top = harness.INSTALL_STATUS[:2]
        cancel_left, cancel_top, cancel_width, cancel_height = harness.INSTALL_CANCEL
        with tempfile.TemporaryDirectory() as scratch:
            scratch = Path(scratch)
            cases = {
                # The status line's second character drawn over its first (程 becomes 序).
                "one character": edited(installing, scratch / "character.png", "(", "+clone", "-crop",
                                        f"{GLYPH}x14+{status_left + 1 + GLYPH}+{status_top}", "+repage", ")",
                                        "-geometry", f"+{status_left + 1}+{status_top}", "-composite"),
                "Cancel two pixels to the right": edited(
                    installing, scratch / "moved.png", "(", "+clone", "-crop",
                    f"{cancel_width}x{cancel_height}+{cancel_left}+{cancel_top}", "+repage", ")",
                    "-geometry", f"+{cancel_left + 2}+{cancel_top}", "-composite"),
                "the failure status": screens.COMMITTED / "failure.png",
                "one row fewer": edited(installing, scratch / "smaller.png", "-crop", "+0+1", "+repage"),
            }
            for change, changed in cases.items():
                with self.subTest(change=change):
                    self.assertIsNotNone(screens.mismatch(installing, changed))
            self.assertIsNone(screens.mismatch(installing, edited(installing, scratch / "same.png")))


if __name__ == "__main__":
    sys.exit(not unittest.main(exit=False).result.wasSuccessful())
