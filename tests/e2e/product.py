"""The product the installer puts in place, named as Windows and a user see it: its files in the installation
folder, the INI values written for that folder, the shortcuts, the uninstall entry. The end-to-end tests take
every such name from here; install_checks.py says where they lie on this machine."""
from typing import NamedTuple

DEFAULT_FOLDER = "D:\\Program Files\\drovanth"

# In the installation folder.
EXECUTABLE = "drovanth.exe"
LIBRARY = "Tessalink.dll"
UNINSTALLER = "Uninstall.exe"
DATA_FOLDER = "kelvra"
# Written there whole before the extraction, and deleted once the product is configured.
ARCHIVE = "jurb.zip"

# In the data folder: the product's settings, and the pictures they point at.
CONFIG_INI = "config.ini"
PRIZE_LIST_INI = "list.ini"
SETTINGS_FILES = [CONFIG_INI, PRIZE_LIST_INI]
PICTURE_FOLDER = "images"
LOGO = "logo.png"

# What an installation leaves in the folder.
INSTALLED = [EXECUTABLE, LIBRARY, UNINSTALLER, DATA_FOLDER]
# What a reinstall deletes of the product it finds: the uninstaller stays for the extraction to overwrite.
REINSTALL_CLEANUP = [DATA_FOLDER, LIBRARY, EXECUTABLE]
REINSTALL_CLEANUP_FOLDERS = [DATA_FOLDER]  # the ones of them that are folders


def in_folder(folder, *names):
    """A path below the installation folder as the installer writes it: the folder as typed, then each name
    after a "\\" (a folder typed with a trailing separator gives two)."""
    return "\\".join((folder, *names))


class Setting(NamedTuple):
    """A value the installation writes into a settings file: `before`, the path of one of the product's
    pictures in the folder, `after`."""
    file: str
    section: str
    key: str
    before: str
    picture: str
    after: str

    def value(self, folder):
        return self.before + in_folder(folder, DATA_FOLDER, PICTURE_FOLDER, self.picture) + self.after


SETTINGS = [
    Setting(CONFIG_INI, "编辑框EX", "logo图标",
            "", LOGO, ""),
    Setting(PRIZE_LIST_INI, "奖项详情", "一等奖",
            " 一等奖||0||1||1||恭喜获得/nSUV一辆||", "SUV.png", " "),
    Setting(PRIZE_LIST_INI, "奖项详情", "二等奖",
            "二等奖||0||3||2||恭喜获得/n苹果电脑一台||", "苹果.png", ""),
    Setting(PRIZE_LIST_INI, "奖项详情", "三等奖",
            "三等奖||0||5||0||恭喜获得/n苹果手机一台||", "手机.png", ""),
    Setting(PRIZE_LIST_INI, "奖项详情", "四等奖",
            "四等奖||0||5||/||恭喜获得/n蓝牙耳机一副||", "erji.png", ""),
    Setting(PRIZE_LIST_INI, "奖项详情", "五等奖",
            "五等奖||0||5||/||恭喜获得/n精美水杯一个||", "水杯.png", ""),
]


class Shortcut(NamedTuple):
    """A shortcut the installation makes: its file name, the file in the folder it starts, and the beginning
    of its description."""
    name: str
    target: str
    description: str


DESKTOP_SHORTCUT = Shortcut("喜鹊敲钟.lnk", EXECUTABLE, "青橡喜鹊敲钟")
# A folder of the Start menu's programs, and its shortcuts.
START_MENU_FOLDER = "青橡喜鹊敲钟"
START_MENU_SHORTCUTS = [Shortcut("青橡喜鹊敲钟.lnk", EXECUTABLE, "青橡喜鹊敲钟"),
                        Shortcut("卸载喜鹊敲钟.lnk", UNINSTALLER, "卸载喜鹊敲钟")]

UNINSTALL_KEY = "HKLM\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\drovanth"


def uninstall_entry(folder):
    """The values under the uninstall key for an installation in `folder`: {name: (type, text)}."""
    return {
        "DisplayName": ("REG_SZ", "青橡喜鹊敲钟"),
        "UninstallString": ("REG_SZ", f'"{in_folder(folder, UNINSTALLER)}"'),
        "DisplayIcon": ("REG_SZ", in_folder(folder, EXECUTABLE)),
        "DisplayVersion": ("REG_SZ", "v1.0"),
    }
