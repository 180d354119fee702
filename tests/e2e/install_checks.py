"""What an installation leaves behind, read the way a user or an administrator would find it: the files in the
folder, the product's INI files, the shortcuts, the uninstall values; the user's steps that lead there; an old
product for a reinstall to find; and the failure status on the installation page. The product's names come
from product.py; this module says where they lie on this machine."""
import shutil
import struct
import subprocess
import time
from pathlib import Path

import harness
import product

# The product as this build made it: the files the archive holds, the archive, and the program and uninstaller
# on their own (stand-ins that run as the product would).
TREE = harness.BUILD_DIR / "product" / "tree"
PAYLOAD = harness.BUILD_DIR / "product" / "payload.zip"
STAND_IN = harness.BUILD_DIR / "product" / product.EXECUTABLE
STAND_IN_UNINSTALLER = harness.BUILD_DIR / "product" / product.UNINSTALLER

PREFIX = Path(harness.ENV["WINEPREFIX"])
USER = next(p for p in (PREFIX / "drive_c" / "users").iterdir() if (p / "Desktop").exists())
DESKTOP_LINK = USER / "Desktop" / product.DESKTOP_SHORTCUT.name
MENU_FOLDER = (USER / "AppData" / "Roaming" / "Microsoft" / "Windows" / "Start Menu" / "Programs" /
               product.START_MENU_FOLDER)

# The places of the installation page that the checks look at, within the page.
STATUS_LINE = harness.INSTALL_STATUS
SUPPORT_LABEL = harness.INSTALL_CONTACT
SUPPORT_BADGE = harness.INSTALL_BADGE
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
            for name in product.INSTALLED + [product.ARCHIVE]:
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
    reg("delete", product.UNINSTALL_KEY, "/f")


def place_old_product(folder):
    """A product as an earlier installation left it in a folder (of this machine), for a reinstall to find:
    each entry the reinstall deletes, the program a copy of the stand-in so that it can be started, the data
    folder with its settings and a picture."""
    folder.mkdir(parents=True, exist_ok=True)
    for name in product.REINSTALL_CLEANUP:
        if name in product.REINSTALL_CLEANUP_FOLDERS:
            (folder / name).mkdir(exist_ok=True)
        elif name == product.EXECUTABLE:
            shutil.copy(STAND_IN, folder / name)
        else:
            (folder / name).write_bytes(b"old " + name.encode())
    data = folder / product.DATA_FOLDER
    (data / product.PICTURE_FOLDER).mkdir(exist_ok=True)
    (data / product.CONFIG_INI).write_text("[config]\r\n")
    (data / product.PICTURE_FOLDER / product.LOGO).write_bytes(b"old logo")


def end_running_product():
    """Ends every running copy of the product's program, which a test started or had the installer start."""
    subprocess.run([harness.WINE, "taskkill", "/f", "/im", product.EXECUTABLE], env=harness.ENV, capture_output=True)


def reg(*args):
    out = subprocess.run([harness.WINE, "reg", *args], env=harness.ENV, capture_output=True)
    return out.stdout.decode("gbk", "replace")


def uninstall_values():
    """The values under the product's uninstall key, as `reg query` shows them: {name: (type, text)}. Asked
    again when it shows none: a `reg` started while the machine is busy has once come back empty."""
    for attempt in range(3):
        values = {}
        for line in reg("query", product.UNINSTALL_KEY).splitlines():
            if line.startswith("    "):
                name, kind, text = line.strip("\r").lstrip().split("    ", 2)
                values[name] = (kind, text)
        if values:
            break
        time.sleep(0.5)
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
    """The INI values the installation writes for a folder as typed, as the profile files keep them:
    {file: {(section, key): value}}. The profile functions here drop the blanks at the ends of a value (the
    first prize line has one at each end)."""
    written = {name: {} for name in product.SETTINGS_FILES}
    for setting in product.SETTINGS:
        written[setting.file][gbk(setting.section), gbk(setting.key)] = gbk(setting.value(folder)).strip(b" ")
    return written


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
    archive = linux_path(folder) / product.ARCHIVE
    return archive.is_file() and archive.stat().st_size == PAYLOAD.stat().st_size


def crop(shot, installer, place):
    """A part of a screenshot, given within the page, as raw RGB bytes."""
    left, top, width, height = place
    ox, oy = installer.origin()
    return subprocess.run(["convert", str(shot), "-crop", f"{width}x{height}+{ox + left}+{oy + top}", "+repage",
                           "-depth", "8", "rgb:-"], capture_output=True, check=True).stdout


def has_ink(pixels):
    """Whether a crop holds dark text pixels; the page's skin has none."""
    return any(max(pixels[i:i + 3]) < 90 for i in range(0, len(pixels), 3))


def mostly_blue(pixels):
    """Whether blue covers half of a crop or more. The support badge's artwork, blue around its white text,
    covers about two thirds of its place; the page's red skin has no blue at all."""
    blue = sum(1 for i in range(0, len(pixels), 3) if pixels[i + 2] > pixels[i] + 60)
    return 2 * blue >= len(pixels) // 3


def support_contact_shown(installer, shot):
    """Whether a screenshot shows the support label (联系青橡技术员) and the support badge beside it:
    (label, badge)."""
    return has_ink(crop(shot, installer, SUPPORT_LABEL)), mostly_blue(crop(shot, installer, SUPPORT_BADGE))


def failure_shown(installer, shot):
    """Whether a screenshot shows what the installation page shows after a failure, and only then: the support
    label and badge beside the status text."""
    return all(support_contact_shown(installer, shot)) and has_ink(crop(shot, installer, STATUS_LINE))


def wait_failure_status(installer, name):
    """Waits for the failure status and returns the screenshot that shows it whole. The text, the label and the
    badge are drawn one after the other, and Wine copies a busy window to the screen at its own pace: all three
    are looked for in one screenshot."""
    def shown():
        shot = installer.screenshot(name)
        return shot if failure_shown(installer, shot) else None
    return harness.wait_until(shown, timeout=120, step=0.5, what="the failure status")


def bar_fill(pixels, width):
    """How many columns of the bar's middle row show the green fill."""
    height = len(pixels) // 3 // width
    row = pixels[(height // 2) * width * 3:(height // 2 + 1) * width * 3]
    return sum(1 for i in range(0, len(row), 3) if row[i + 1] > row[i])
