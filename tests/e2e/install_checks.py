"""What an installation leaves behind, read the way a user or an administrator would find it: the files in the
folder, the product's INI files, the shortcuts, the uninstall values; and the user's steps that lead there."""
import shutil
import struct
import subprocess
import time
from pathlib import Path

import harness

TREE = harness.BUILD_DIR / "product" / "tree"
PAYLOAD = harness.BUILD_DIR / "product" / "payload.zip"
DEFAULT_FOLDER = "D:\\Program Files\\drovanth"
UNINSTALL_KEY = "HKLM\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\drovanth"
PRODUCT_NAMES = ["drovanth.exe", "Tessalink.dll", "Uninstall.exe", "kelvra"]

PREFIX = Path(harness.ENV["WINEPREFIX"])
USER = next(p for p in (PREFIX / "drive_c" / "users").iterdir() if (p / "Desktop").exists())
DESKTOP_LINK = USER / "Desktop" / "喜鹊敲钟.lnk"
MENU_FOLDER = USER / "AppData" / "Roaming" / "Microsoft" / "Windows" / "Start Menu" / "Programs" / "青橡喜鹊敲钟"

# The status line and the bar of the installation page, within the page.
STATUS_LINE = harness.INSTALL_STATUS
SUPPORT_LABEL = harness.INSTALL_CONTACT
BAR = harness.INSTALL_BAR


def linux_path(windows_path):
    """Where a D: path of the test prefix lies on this machine."""
    assert windows_path[:2].upper() == "D:", windows_path
    parts = [p for p in windows_path[2:].split("\\") if p]
    return harness.DRIVE_D.joinpath(*parts)


def remove(path):
    if path.is_dir() and not path.is_symlink():
        shutil.rmtree(path, ignore_errors=True)
    elif path.exists() or path.is_symlink():
        path.unlink()


def clean(*folders):
    """Removes the product from the given folders, and its shortcuts and uninstall values."""
    for folder in folders:
        target = linux_path(folder)
        if target == harness.DRIVE_D:
            for name in PRODUCT_NAMES + ["jurb.zip"]:
                remove(target / name)
        else:
            remove(target)
            # Folders the installation created above it, left empty now.
            for parent in target.parents:
                if parent == harness.DRIVE_D or not parent.is_dir() or any(parent.iterdir()):
                    break
                parent.rmdir()
    remove(DESKTOP_LINK)
    remove(MENU_FOLDER)
    reg("delete", UNINSTALL_KEY, "/f")


def reg(*args):
    out = subprocess.run([harness.WINE, "reg", *args], env=harness.ENV, capture_output=True)
    return out.stdout.decode("gbk", "replace")


def uninstall_values():
    """The values under the product's uninstall key, as `reg query` shows them: {name: (type, text)}."""
    values = {}
    for line in reg("query", UNINSTALL_KEY).splitlines():
        if line.startswith("    "):
            name, kind, text = line.strip("\r").lstrip().split("    ", 2)
            values[name] = (kind, text)
    return values


def ini_entries(path):
    """The (section, key, value) lines of a profile file as bytes, in order; blank lines left out."""
    entries, section = [], None
    for line in path.read_bytes().split(b"\r\n"):
        if line.startswith(b"[") and line.endswith(b"]"):
            section = line[1:-1]
            entries.append((section, None, None))
        elif b"=" in line:
            key, _, value = line.partition(b"=")
            entries.append((section, key, value))
    return entries


def patched(original, updates):
    """The entries of `original` with the values of `updates` {(section, key): value} put in."""
    return [(s, k, updates.get((s, k), v)) for s, k, v in original]


def gbk(text):
    return text.encode("gbk")


def expected_settings(folder):
    """The INI values the installation writes for a folder as typed, as the profile files keep them: the
    profile functions here drop the blanks at the ends of a value (the first prize line has one at each end)."""
    d = gbk(folder)
    config = {(gbk("编辑框EX"), gbk("logo图标")): d + b"\\kelvra\\images\\logo.png"}
    prizes = [
        ("一等奖", " 一等奖||0||1||1||恭喜获得/nSUV一辆||", "\\kelvra\\images\\SUV.png "),
        ("二等奖", "二等奖||0||3||2||恭喜获得/n苹果电脑一台||", "\\kelvra\\images\\苹果.png"),
        ("三等奖", "三等奖||0||5||0||恭喜获得/n苹果手机一台||", "\\kelvra\\images\\手机.png"),
        ("四等奖", "四等奖||0||5||/||恭喜获得/n蓝牙耳机一副||", "\\kelvra\\images\\erji.png"),
        ("五等奖", "五等奖||0||5||/||恭喜获得/n精美水杯一个||", "\\kelvra\\images\\水杯.png"),
    ]
    prize_list = {(gbk("奖项详情"), gbk(key)): (gbk(prefix) + d + gbk(suffix)).strip(b" ")
                  for key, prefix, suffix in prizes}
    return config, prize_list


def read_link(path):
    """The target, description, show command and optional parts of a .lnk file, read from its bytes."""
    data = path.read_bytes()
    flags, show = struct.unpack_from("<I", data, 0x14)[0], struct.unpack_from("<I", data, 0x3C)[0]
    link = {"show": show, "target": None}
    pos = 0x4C
    if flags & 0x1:  # an item id list
        pos += 2 + struct.unpack_from("<H", data, pos)[0]
    if flags & 0x2:  # link info with the local path
        size, _, info_flags, _, base, _, suffix = struct.unpack_from("<7I", data, pos)

        def text_at(offset):
            return data[pos + offset:data.index(b"\0", pos + offset)]
        if info_flags & 1:
            link["target"] = (text_at(base) + text_at(suffix)).decode("gbk")
        pos += size
    for bit, name in ((0x4, "description"), (0x8, "relative"), (0x10, "working"), (0x20, "arguments"),
                      (0x40, "icon")):
        if flags & bit:
            count = struct.unpack_from("<H", data, pos)[0]
            pos += 2
            if flags & 0x80:
                link[name] = data[pos:pos + 2 * count].decode("utf-16-le").rstrip("\0")
                pos += 2 * count
            else:
                link[name] = data[pos:pos + count].decode("gbk").rstrip("\0")
                pos += count
    return link


def tree_files():
    return sorted(p.relative_to(TREE) for p in TREE.rglob("*"))


def open_install_page(installer, folder=None):
    harness.walk_to_directory_page(installer)
    if folder is not None:
        installer.type_into(harness.DIRECTORY_PATH, folder)
    installer.click_control(harness.DIRECTORY_NEXT)
    installer.wait_next_page()
    # The pointer away from every control, so that no hover look changes what a screenshot shows.
    harness.xdotool("mousemove", installer.origin()[0] + 300, installer.origin()[1] + 150)


def in_wait(folder):
    """True once the archive stands whole in the folder: the run is in its pause before the extraction."""
    archive = linux_path(folder) / "jurb.zip"
    return archive.is_file() and archive.stat().st_size == PAYLOAD.stat().st_size


def crop(shot, installer, place):
    """A part of a screenshot, given within the page, as raw RGB bytes."""
    left, top, width, height = place
    ox, oy = installer.origin()
    return subprocess.run(["convert", str(shot), "-crop", f"{width}x{height}+{ox + left}+{oy + top}", "+repage",
                           "-depth", "8", "rgb:-"], capture_output=True, check=True).stdout


def ink_rows(pixels, width):
    """The rows of a crop that hold dark text pixels."""
    rows = set()
    for i in range(0, len(pixels), 3):
        if max(pixels[i:i + 3]) < 90:
            rows.add(i // 3 // width)
    return rows


def wait_failure_status(installer, name):
    """Waits for the failure text: the only status long enough to wrap to a second line."""
    def shown():
        shot = installer.screenshot(name)
        return any(row > 24 for row in ink_rows(crop(shot, installer, STATUS_LINE), STATUS_LINE[2]))
    harness.wait_until(shown, timeout=120, step=0.5, what="the failure status")


def bar_fill(pixels, width):
    """How many columns of the bar's middle row show the green fill."""
    height = len(pixels) // 3 // width
    row = pixels[(height // 2) * width * 3:(height // 2 + 1) * width * 3]
    return sum(1 for i in range(0, len(row), 3) if row[i + 1] > row[i])
