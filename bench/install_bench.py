"""Drives the real installer through its installation `runs` times and prints the medians; see install.sh."""
import os
import shutil
import statistics
import subprocess
import sys
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "tests" / "e2e"))
import harness  # noqa: E402
from install_checks import PAYLOAD, clean, in_wait, linux_path, open_install_page  # noqa: E402
from product import DEFAULT_FOLDER  # noqa: E402

PAUSE = 5.0
TICKS = os.sysconf("SC_CLK_TCK")
# The part of the pause measured: it starts once the archive is seen whole (plus the status line's repaint) and
# stays clear of the pause's end.
SETTLE, WINDOW = 0.3, 4.0


def cpu_seconds(pid):
    """User and system time of a process so far, from /proc."""
    fields = Path(f"/proc/{pid}/stat").read_text().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICKS


def release_install_button(installer):
    """Presses the install button and releases it; returns the moment of the release, where the click and the
    installation begin (the press is held as a user holds it, which is no part of the installation)."""
    x, y = installer.on_screen(harness.INSTALL_NEXT)[:2]
    left, top, width, height = harness.INSTALL_NEXT
    harness.xdotool("mousemove", x + width // 2, y + height // 2)
    time.sleep(0.15)
    harness.xdotool("mousedown", 1)
    time.sleep(0.05)
    start = time.monotonic()
    harness.xdotool("mouseup", 1)
    return start


def page_gone(installer, page):
    """One look at the screen: the page's window is no longer among the program's visible windows."""
    return page not in harness.xdotool("search", "--onlyvisible", "--class", installer.exe.name).split()


def one_installation():
    """(processor seconds per second of the pause, seconds of the installation less the pause, seconds from the
    click to the archive standing whole)."""
    clean(DEFAULT_FOLDER)
    with harness.Installer() as installer:
        open_install_page(installer)
        page = installer.page[0]
        start = release_install_button(installer)
        harness.wait_until(lambda: in_wait(DEFAULT_FOLDER), timeout=60, step=0.01, what="the pause")
        written = time.monotonic() - start
        time.sleep(SETTLE)
        cpu_before, wall_before = cpu_seconds(installer.process.pid), time.monotonic()
        time.sleep(WINDOW)
        cpu = cpu_seconds(installer.process.pid) - cpu_before
        share = cpu / (time.monotonic() - wall_before)
        harness.wait_until(lambda: page_gone(installer, page), timeout=300, step=0.005, what="the finish page")
        total = time.monotonic() - start
        installer.close_with_skin_button()
        installer.wait_exit()
    clean(DEFAULT_FOLDER)
    return share, total - PAUSE, written


def dd_and_unzip():
    work = harness.DRIVE_D / "bench-install"
    shutil.rmtree(work, ignore_errors=True)
    work.mkdir(parents=True)
    start = time.monotonic()
    subprocess.run(["dd", f"if={PAYLOAD}", f"of={work / 'jurb.zip'}", "bs=32M"], check=True,
                   capture_output=True)
    subprocess.run(["unzip", "-q", "-o", str(work / "jurb.zip"), "-d", str(work)], check=True)
    elapsed = time.monotonic() - start
    shutil.rmtree(work, ignore_errors=True)
    return elapsed


def main():
    runs = int(sys.argv[1]) if len(sys.argv) > 1 else 3
    shares, installs, writes, natives = [], [], [], []
    for _ in range(runs):
        share, install, written = one_installation()
        shares.append(share)
        installs.append(install)
        writes.append(written)
        natives.append(dd_and_unzip())
    install, native = statistics.median(installs), statistics.median(natives)
    print(f"install_pause_cpu_time\t{statistics.median(shares) * PAUSE * 1000:.0f}\tms")
    print(f"install_without_pause_time\t{install:.3f}\ts")
    print(f"install_archive_write_time\t{statistics.median(writes):.3f}\ts")
    print(f"dd_plus_unzip_time\t{native:.3f}\ts")
    print(f"install_vs_dd_plus_unzip\t{install / native:.2f}\tx")


if __name__ == "__main__":
    main()
