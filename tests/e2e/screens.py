"""The pictures of what a user sees, shown in the README: the five pages in the order a user meets them, the
reinstall question and the failure status with the support contact. Each is cropped to its window, taken at a
moment when nothing on it moves, and kept as an indexed PNG. scripts/screens.sh makes them into docs/screens/;
test_screens.py makes them again and compares.

    python3 screens.py <folder>     (inside scripts/wine-env.sh run, as scripts/screens.sh calls it)
"""
import subprocess
import sys
import time
from pathlib import Path

import harness
import product
from install_checks import clean, in_wait, linux_path, open_install_page, wait_failure_status
from product import DEFAULT_FOLDER

COMMAND = "bash scripts/screens.sh"
COMMITTED = Path(__file__).resolve().parents[2] / "docs" / "screens"

# In the order they are made, which is the order a user meets them.
NAMES = ["welcome", "agreement", "folder", "installing", "finish", "reinstall-question", "failure"]

REINSTALL_CANCEL, QUESTION_CAPTIONS = 2, 2

# Two pictures count as the same when they have one size and no more than this many pixels differ by more than
# FUZZ. Made three times in a row here, they came out alike to the pixel; one character of a label changed for
# another differs in 40 to 50 pixels, one moved by a pixel in about 40.
FUZZ = "10%"
MOST_DIFFERING = 24


def keep_pointer_away():
    """No control under the pointer, so that none shows its hover look; the top left corner of the screen is
    outside every page and box, which stand centred."""
    harness.xdotool("mousemove", 0, 0)
    time.sleep(0.5)


def take(region, path):
    """A region of the screen (left, top, width, height) as an indexed PNG: 256 colours without dithering, and
    no time stamps, so that the same pixels give the same file."""
    left, top, width, height = region
    subprocess.run(["import", "-window", "root", "-crop", f"{width}x{height}+{left}+{top}", "+repage",
                    "+dither", "-colors", "256", "-strip", "-define", "png:exclude-chunks=date,time",
                    f"PNG8:{path}"], env=harness.ENV, check=True)


def take_page(installer, folder, name):
    keep_pointer_away()
    take(installer.page[1:], folder / f"{name}.png")


def new_user_road(folder):
    """Welcome, agreement ticked, the default folder, the installation in its pause after the archive is written
    (the status line then stands still for five seconds), and the finish page."""
    with harness.Installer() as installer:
        installer.wait_page()
        take_page(installer, folder, "welcome")
        installer.click_control(harness.WELCOME_START)
        installer.wait_next_page()
        installer.click_control(harness.AGREEMENT_BOX)
        take_page(installer, folder, "agreement")
        installer.click_control(harness.AGREEMENT_NEXT)
        installer.wait_next_page()
        take_page(installer, folder, "folder")
        installer.click_control(harness.DIRECTORY_NEXT)
        installer.wait_next_page()
        installer.click_control(harness.INSTALL_NEXT, settle=0)
        harness.wait_until(lambda: in_wait(DEFAULT_FOLDER), timeout=30, step=0.05, what="the pause")
        take_page(installer, folder, "installing")
        installer.wait_next_page(timeout=120)
        take_page(installer, folder, "finish")
        installer.close_with_skin_button()
        installer.wait_exit()


def reinstall_question(folder):
    """The question the folder page asks over the product the first road installed."""
    with harness.Installer() as installer:
        harness.walk_to_directory_page(installer)
        installer.click_control(harness.DIRECTORY_NEXT)
        box = installer.wait_message_box()
        keep_pointer_away()
        take((box.x, box.y, box.width, box.height), folder / "reinstall-question.png")
        box.click_button(REINSTALL_CANCEL, QUESTION_CAPTIONS)
        installer.wait_no_message_box()
        installer.close_with_skin_button()
        installer.wait_exit()


def failure_status(folder):
    """The installation page when the archive cannot be written: a folder stands in its place."""
    (linux_path(DEFAULT_FOLDER) / product.ARCHIVE).mkdir(parents=True)
    with harness.Installer() as installer:
        open_install_page(installer)
        installer.click_control(harness.INSTALL_NEXT)
        wait_failure_status(installer, "screens-failure")
        take_page(installer, folder, "failure")
        installer.close_with_skin_button()
        installer.wait_exit()


def make(folder):
    """Makes every picture into a folder; the default folder is left as it was found, empty of the product."""
    folder = Path(folder)
    folder.mkdir(parents=True, exist_ok=True)
    clean(DEFAULT_FOLDER)
    try:
        new_user_road(folder)
        reinstall_question(folder)
        clean(DEFAULT_FOLDER)
        failure_status(folder)
    finally:
        clean(DEFAULT_FOLDER)
    return [folder / f"{name}.png" for name in NAMES]


def size(path):
    out = subprocess.run(["identify", "-format", "%wx%h", str(path)], capture_output=True, text=True, check=True)
    return out.stdout


def differing(a, b):
    """How many pixels of two pictures of one size differ by more than FUZZ."""
    out = subprocess.run(["compare", "-metric", "AE", "-fuzz", FUZZ, str(a), str(b), "null:"],
                         capture_output=True, text=True).stderr
    return int(float(out.split()[0]))


def mismatch(committed, fresh):
    """Why a committed picture is not what the build shows now, or None when it is."""
    if not committed.exists():
        return "is missing"
    if size(committed) != size(fresh):
        return f"is {size(committed)}, the window now {size(fresh)}"
    count = differing(committed, fresh)
    if count > MOST_DIFFERING:
        return f"differs from what the build shows in {count} pixels"
    return None

if __name__ == "__main__":
    for made in make(sys.argv[1] if len(sys.argv) > 1 else COMMITTED):
        print(made)
