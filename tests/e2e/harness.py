"""Drives the real installer under Xvfb and Wine: starts it, finds its page, clicks like a user, takes
screenshots. Every place is given within the page, as the window tables give them: the page gallery program,
built from the same tables, writes them to a file that this module reads."""
import json
import os
import shlex
import subprocess
import time
from pathlib import Path

BUILD_DIR = Path(os.environ.get("BUILD_DIR", Path(__file__).resolve().parents[2] / "build" / "x86_64"))
INSTALLER_EXE = Path(os.environ.get("INSTALLER_EXE", BUILD_DIR / "installer.exe"))
SHOTS = BUILD_DIR / "e2e-shots"


def wine_env():
    """The environment of the Wine test prefix, read from the file scripts/wine-env.sh wrote."""
    env = dict(os.environ)
    for line in (BUILD_DIR / "wine" / "env").read_text().splitlines():
        if line.startswith("export "):
            key, _, value = line[len("export "):].partition("=")
            env[key] = shlex.split(value)[0] if value else ""
    return env


ENV = wine_env()
WINE = ENV["WINE"]
DRIVE_D = Path(ENV["WINE_DRIVE_D"])
GALLERY = BUILD_DIR / "tests" / "page_gallery.exe"
LAYOUT_FILE = BUILD_DIR / "page_layout.json"


def load_layout():
    """Where everything stands, written by the page gallery of this build (again whenever it is newer)."""
    if not LAYOUT_FILE.exists() or LAYOUT_FILE.stat().st_mtime < GALLERY.stat().st_mtime:
        written = LAYOUT_FILE.with_name(f"{LAYOUT_FILE.stem}.{os.getpid()}.json")
        subprocess.run([WINE, str(GALLERY), "--layout", written.name], cwd=BUILD_DIR, env=ENV, check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.replace(written, LAYOUT_FILE)
    return json.loads(LAYOUT_FILE.read_text(encoding="utf-8"))


LAYOUT = load_layout()
PAGE_SIZE = tuple(LAYOUT["page"])
_close = LAYOUT["close_button"]
CLOSE_BUTTON = (_close[0] + _close[2] // 2, _close[1] + _close[3] // 2)
BOX = LAYOUT["message_box"]


def place(window, control):
    """A control's place (left, top, width, height) within its page, by the names its table gives."""
    return tuple(LAYOUT["windows"][window][control])


def xdotool(*args):
    return subprocess.run(["xdotool", *map(str, args)], env=ENV, capture_output=True, text=True).stdout


def wait_until(predicate, timeout=20.0, step=0.1, what="condition"):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        value = predicate()
        if value:
            return value
        time.sleep(step)
    raise AssertionError(f"timed out waiting for {what}")


def window_geometry(wid):
    """(x, y, width, height) of a window on the screen, or None once it is gone. From xwininfo: for a window
    the window manager has framed with a title bar, xdotool's getwindowgeometry counts the frame's offset
    twice and puts the window that much too low."""
    out = subprocess.run(["xwininfo", "-id", str(wid)], env=ENV, capture_output=True, text=True).stdout
    fields = dict(line.strip().split(":", 1) for line in out.splitlines() if ":" in line)
    try:
        return tuple(int(fields[name]) for name in
                     ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height"))
    except (KeyError, ValueError):
        return None


def visible_windows(wm_class):
    """(id, x, y, width, height) of the visible windows of a program, by its X class (the exe name)."""
    found = []
    for wid in xdotool("search", "--onlyvisible", "--class", wm_class).split():
        geometry = window_geometry(wid)
        if geometry:
            found.append((wid, *geometry))
    return found


def click_screen(x, y, settle=0.4):
    """A user's click at a point of the screen: move, press, release."""
    xdotool("mousemove", x, y)
    time.sleep(0.15)
    xdotool("mousedown", 1)
    time.sleep(0.05)
    xdotool("mouseup", 1)
    time.sleep(settle)


def cancel_window_manager_move():
    """Ends a window move that the window manager may still be running after a quick click. A press on a bare
    page asks the window manager to move the page; when the release has come before the window manager takes
    the pointer, it moves the page with the pointer until the next click. Escape cancels such a move and puts
    the page back; with no move running, it reaches the page, which takes no keys."""
    xdotool("key", "Escape")
    time.sleep(0.2)


class MessageBox:
    """A skinned message box on the screen. Its close button and buttons stand where its layout puts them:
    the close button inset from the top right corner; buttons in one row, the last one a margin from the
    right edge, all a margin above the bottom edge."""

    def __init__(self, window):
        self.id, self.x, self.y, self.width, self.height = window

    def click_button(self, number, count, settle=0.4):
        right = self.width - BOX["button_margin"] - (count - number) * (BOX["button_width"] + BOX["button_gap"])
        click_screen(self.x + right - BOX["button_width"] // 2,
                     self.y + self.height - BOX["button_margin"] - BOX["button_height"] // 2, settle)

    def click_close(self, settle=0.4):
        middle = BOX["close_inset"] + BOX["close_size"] // 2
        click_screen(self.x + self.width - middle, self.y + middle, settle)


def screen_size():
    out = xdotool("getdisplaygeometry").split()
    return int(out[0]), int(out[1])


def windows_path(path):
    """A path of this machine as Wine's Z: drive shows it."""
    return "Z:" + str(Path(path).resolve()).replace("/", "\\")


def unlisted_drive_letter():
    """A drive letter that the test prefix does not list."""
    dosdevices = os.listdir(ENV["WINEPREFIX"] + "/dosdevices")
    return next(letter for letter in "QRSTUVWXY" if f"{letter.lower()}:" not in dosdevices)


class Installer:
    """One run of installer.exe."""

    def __init__(self, exe=INSTALLER_EXE, cwd=None, env=None, stderr=subprocess.DEVNULL, launcher=()):
        """`launcher`: a Windows program and its first arguments that start the installer, given as a Windows
        path, and wait for it."""
        self.exe = Path(exe)
        run_env = dict(ENV)
        run_env.update(env or {})
        command = [*map(str, launcher), windows_path(self.exe)] if launcher else [str(self.exe)]
        self.process = subprocess.Popen([WINE, *command], cwd=cwd or str(BUILD_DIR), env=run_env,
                                        stdout=subprocess.DEVNULL, stderr=stderr)
        self.page = None

    def pages(self):
        return [w for w in visible_windows(self.exe.name) if (w[3], w[4]) == PAGE_SIZE]

    def wait_page(self, timeout=30.0, other_than=None):
        """Waits for a page window (a new one when `other_than` names the current page's id)."""
        def found():
            pages = [p for p in self.pages() if p[0] != other_than]
            return pages[-1] if len(pages) == 1 or (pages and other_than) else None
        self.page = wait_until(found, timeout, what="a wizard page")
        return self.page

    def wait_next_page(self, timeout=30.0):
        old = self.page[0]
        wait_until(lambda: all(p[0] != old for p in self.pages()) and self.pages(), timeout, what="the next page")
        return self.wait_page(timeout)

    def message_boxes(self):
        return [w for w in visible_windows(self.exe.name) if (w[3], w[4]) != PAGE_SIZE]

    def wait_message_box(self, timeout=20.0):
        return MessageBox(wait_until(lambda: next(iter(self.message_boxes()), None), timeout, what="a message box"))

    def wait_no_message_box(self, timeout=20.0):
        wait_until(lambda: not self.message_boxes(), timeout, what="the message box to close")

    def origin(self):
        return self.page[1], self.page[2]

    def click(self, x, y, settle=0.4):
        """A user's click at a place within the page: move, press, release."""
        ox, oy = self.origin()
        click_screen(ox + x, oy + y, settle)

    def click_control(self, place, settle=0.4):
        left, top, width, height = place
        self.click(left + width // 2, top + height // 2, settle)

    def on_screen(self, place):
        """A place within the page as a region of the screen."""
        left, top, width, height = place
        ox, oy = self.origin()
        return ox + left, oy + top, width, height

    def type_into(self, place, text):
        """Replaces the text of a text box as a user does: clicks into it, selects all and types. Keys reach only
        the window with X focus, so the page gets it first. Chinese characters are pasted, as an input method
        would commit them: typed one by one through remapped keys, some were lost now and then."""
        self.click_control(place)
        xdotool("windowfocus", "--sync", self.page[0])
        xdotool("key", "--clearmodifiers", "ctrl+a")
        if text.isascii():
            xdotool("type", "--clearmodifiers", "--delay", "40", text)
        else:
            # xclip stays behind to serve the selection: it must not hold the test's output open.
            subprocess.run(["xclip", "-selection", "clipboard", "-t", "UTF8_STRING", "-i"], input=text.encode(),
                           env=ENV, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            time.sleep(0.2)
            xdotool("key", "--clearmodifiers", "ctrl+v")
        time.sleep(0.3)

    def close_with_skin_button(self):
        self.click(*CLOSE_BUTTON)

    def screenshot(self, name):
        SHOTS.mkdir(parents=True, exist_ok=True)
        path = SHOTS / f"{name}.png"
        subprocess.run(["import", "-window", "root", str(path)], env=ENV, check=True)
        return path

    def wait_exit(self, timeout=30.0):
        try:
            return self.process.wait(timeout)
        except subprocess.TimeoutExpired:
            self.kill()
            raise AssertionError("the installer did not end")

    def kill(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.kill()
        return False


def pixel(path, x, y):
    """The (r, g, b) of one pixel of a screenshot."""
    out = subprocess.run(["convert", str(path), "-format", f"%[fx:int(255*p{{{x},{y}}}.r)],"
                          f"%[fx:int(255*p{{{x},{y}}}.g)],%[fx:int(255*p{{{x},{y}}}.b)]", "info:"],
                         capture_output=True, text=True, check=True).stdout
    return tuple(int(v) for v in out.split(","))


def differing_pixels(shot_a, shot_b, region):
    """How many pixels of a region of the screen (left, top, width, height) differ between two screenshots."""
    left, top, width, height = region
    crop = f"[{width}x{height}+{left}+{top}]"
    out = subprocess.run(["compare", "-metric", "AE", f"{shot_a}{crop}", f"{shot_b}{crop}", "null:"],
                         capture_output=True, text=True).stderr
    return int(float(out.split()[0]))


# Places of the controls the tests press or look at, within the page (left, top, width, height).
WELCOME_START = place("WelcomeWindow", "按钮EX1")
AGREEMENT_BOX = place("AgreementWindow", "选择框EX1")
AGREEMENT_BACK = place("AgreementWindow", "按钮EX2")
AGREEMENT_NEXT = place("AgreementWindow", "按钮EX1")
AGREEMENT_CANCEL = place("AgreementWindow", "按钮EX3")
DIRECTORY_PATH = place("DirectoryWindow", "编辑框EX2")
DIRECTORY_BROWSE = place("DirectoryWindow", "按钮EX4")
DIRECTORY_BACK = place("DirectoryWindow", "按钮EX2")
DIRECTORY_NEXT = place("DirectoryWindow", "按钮EX1")
DIRECTORY_CANCEL = place("DirectoryWindow", "按钮EX3")
INSTALL_BAR = place("InstallWindow", "进度条EX1")
INSTALL_STATUS = place("InstallWindow", "标签EX2")
INSTALL_CONTACT = place("InstallWindow", "标签EX3")
INSTALL_BACK = place("InstallWindow", "按钮EX2")
INSTALL_NEXT = place("InstallWindow", "按钮EX1")
INSTALL_CANCEL = place("InstallWindow", "按钮EX3")
INSTALL_BADGE = place("InstallWindow", "图片框EX2")
FINISH_BOX = place("FinishWindow", "选择框EX1")
FINISH_BUTTON = place("FinishWindow", "按钮EX1")


def walk_to_directory_page(installer):
    """Welcome -> Agreement (box ticked) -> Directory, as a user clicks through."""
    installer.wait_page()
    installer.click_control(WELCOME_START)
    installer.wait_next_page()
    installer.click_control(AGREEMENT_BOX)
    installer.click_control(AGREEMENT_NEXT)
    installer.wait_next_page()


def page_kind(installer, name="current-page"):
    """Which wizard page the installer shows, told from a few pixels of a screenshot: the skin's colour,
    and a control that only that page has in that place."""
    shot = installer.screenshot(name)
    ox, oy = installer.origin()

    def at(x, y):
        return pixel(shot, ox + x, oy + y)

    r, g, _ = at(30, 150)
    if g > 140:  # the yellow-orange skin
        return "directory" if min(at(300, 293)) > 250 else "agreement"
    r, g, _ = at(256, 296)
    if g > r:  # the ticked box of the finish page
        return "finish"
    r, g, _ = at(300, 244)
    if g >= 140:  # the progress bar's light frame
        return "install"
    return "welcome"


def drag(installer, start, by):
    """Presses at a place of the page, moves the mouse by (dx, dy) and releases."""
    ox, oy = installer.origin()
    x, y = ox + start[0], oy + start[1]
    xdotool("mousemove", x, y)
    time.sleep(0.15)
    xdotool("mousedown", 1)
    # The system's move loop starts on the press; give it time before the pointer moves.
    time.sleep(0.4)
    for step in range(1, 11):
        xdotool("mousemove", x + by[0] * step // 10, y + by[1] * step // 10)
        time.sleep(0.08)
    time.sleep(0.3)
    xdotool("mouseup", 1)
    time.sleep(0.4)
