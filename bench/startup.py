#!/usr/bin/python3
"""Start-up time: from process start to the first page on screen, for installer.exe and for a trivial Win32
program that shows one window, both under the same Wine, the median of several runs each.
Prints `name<TAB>value<TAB>unit` lines."""
import statistics
import subprocess
import sys
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "tests" / "e2e"))
import harness  # noqa: E402

RUNS = 7


def time_to_window(exe):
    start = time.monotonic()
    process = subprocess.Popen([harness.WINE, str(exe)], env=harness.ENV, cwd=str(harness.BUILD_DIR),
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        harness.wait_until(lambda: any((w[3], w[4]) == harness.PAGE_SIZE for w in harness.visible_windows(exe.name)),
                           timeout=60, step=0.005, what=exe.name)
        return time.monotonic() - start
    finally:
        process.kill()
        process.wait()
        time.sleep(0.3)


def median_time(exe):
    time_to_window(exe)  # warm the file cache and the server
    return statistics.median(time_to_window(exe) for _ in range(RUNS))


def main():
    trivial = median_time(harness.BUILD_DIR / "trivial_window.exe")
    installer = median_time(harness.INSTALLER_EXE)
    print(f"startup.trivial_window\t{trivial * 1000:.0f}\tms")
    print(f"startup.installer\t{installer * 1000:.0f}\tms")
    print(f"startup.ratio\t{installer / trivial:.2f}\tx (goal <= 1.20)")


if __name__ == "__main__":
    main()
