"""The installation with the temporary folder variables (TEMP and TMP) pointing at a folder that the same user's
plain programs can write: the elevated installer makes nothing there, not even for a moment, and the product's
settings are written all the same. Every name that appears in the folder while the installer runs is recorded
as the kernel reports it, however briefly it was there."""
import ctypes
import os
import shutil
import struct
import subprocess
import sys
import unittest

import harness
import product
from install_checks import TREE, clean, expected_settings, ini_entries, linux_path, patched
from product import DEFAULT_FOLDER
from test_install import install

LAUNCHER = harness.BUILD_DIR / "tests" / "temp_folder_launcher.exe"
WATCHED = "D:\\watched temp"
CMD = "C:\\windows\\system32\\cmd.exe"


class NameWatch:
    """The names made or moved into a folder from now on (inotify), read when asked."""
    IN_MOVED_TO = 0x80
    IN_CREATE = 0x100
    EVENT = struct.Struct("iIII")

    def __init__(self, folder):
        libc = ctypes.CDLL(None, use_errno=True)
        self.fd = libc.inotify_init1(os.O_NONBLOCK | os.O_CLOEXEC)
        if self.fd < 0 or libc.inotify_add_watch(self.fd, bytes(folder), self.IN_CREATE | self.IN_MOVED_TO) < 0:
            raise OSError(ctypes.get_errno(), "inotify")
        self.seen = []

    def names(self):
        while True:
            try:
                events = os.read(self.fd, 65536)
            except BlockingIOError:
                return self.seen
            at = 0
            while at < len(events):
                _, _, _, length = self.EVENT.unpack_from(events, at)
                at += self.EVENT.size
                self.seen.append(events[at:at + length].rstrip(b"\0").decode("utf-8", "replace"))
                at += length

    def close(self):
        os.close(self.fd)


class TemporaryFolder(unittest.TestCase):
    def setUp(self):
        self.watched = linux_path(WATCHED)
        shutil.rmtree(self.watched, ignore_errors=True)
        self.watched.mkdir()
        self.addCleanup(shutil.rmtree, self.watched, ignore_errors=True)
        clean(DEFAULT_FOLDER)
        self.addCleanup(clean, DEFAULT_FOLDER)
        self.watch = NameWatch(self.watched)
        self.addCleanup(self.watch.close)

    def test_the_launcher_points_the_temporary_folder_at_the_watched_one(self):
        code = subprocess.run([harness.WINE, str(LAUNCHER), WATCHED, CMD, "/c", "echo", "x>\"%TEMP%\\seen\""],
                              env=harness.ENV, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                              timeout=60).returncode
        self.assertEqual(code, 0)
        self.assertIn("seen", self.watch.names())

    def test_an_installation_makes_nothing_in_the_temporary_folder(self):
        before = sorted(os.listdir(self.watched))
        with harness.Installer(launcher=(LAUNCHER, WATCHED)) as installer:
            install(installer)
            self.assertEqual(harness.page_kind(installer, "temporary-finish"), "finish")
            installer.close_with_skin_button()
            self.assertEqual(installer.wait_exit(), 0)
        self.assertEqual(self.watch.names(), [])
        self.assertEqual(sorted(os.listdir(self.watched)), before)

        for name, updates in expected_settings(DEFAULT_FOLDER).items():
            self.assertEqual(ini_entries(linux_path(DEFAULT_FOLDER) / product.DATA_FOLDER / name),
                             patched(ini_entries(TREE / product.DATA_FOLDER / name), updates), name)


if __name__ == "__main__":
    sys.exit(not unittest.main(exit=False).result.wasSuccessful())
