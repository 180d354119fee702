"""The fatal runtime error: the system box captioned 错误 with the composed text, then exit code -1, and the
exit routines do not run."""
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

import harness

PROBE = harness.BUILD_DIR / "tests" / "fatal_probe.exe"


class FatalError(unittest.TestCase):
    def test_box_then_exit_minus_one_without_exit_routines(self):
        with tempfile.TemporaryDirectory() as tmp:
            probe = Path(tmp) / "fatal_probe.exe"
            probe.write_bytes(PROBE.read_bytes())
            process = subprocess.Popen([harness.WINE, str(probe)], cwd=tmp, env=harness.ENV,
                                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            try:
                box = harness.wait_until(lambda: harness.xdotool("search", "--onlyvisible", "--name", "^错误$").split(),
                                         what="the error box")[0]
                harness.time.sleep(0.5)
                harness.SHOTS.mkdir(parents=True, exist_ok=True)
                subprocess.run(["import", "-window", "root", str(harness.SHOTS / "fatal-error.png")],
                               env=harness.ENV, check=True)
                # Its OK button, by the mouse: a key pressed here would stay down for Wine once the process
                # ends before the release arrives, and reach the next program's dialog.
                geometry = dict(line.split("=", 1) for line in
                                harness.xdotool("getwindowgeometry", "--shell", box).split() if "=" in line)
                x, y = int(geometry["X"]), int(geometry["Y"])
                width, height = int(geometry["WIDTH"]), int(geometry["HEIGHT"])
                harness.click_screen(x + width // 2, y + height - 26)
                self.assertEqual(process.wait(30), 255)
            finally:
                if process.poll() is None:
                    process.kill()
            self.assertFalse((Path(tmp) / "fatal_probe.exit-routine-ran").exists())


if __name__ == "__main__":
    sys.exit(not unittest.main(exit=False).result.wasSuccessful())
