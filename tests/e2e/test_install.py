"""The installation run with real clicks: the payload written, the pause, the extraction seen moving on the page,
the archive gone, the product's INI files pointed at the folder, three shortcuts, four uninstall values, and the
finish page; for the default folder, folders typed by the user, and a second installation elsewhere."""
import filecmp
import sys
import time
import unittest

import harness
import product
import screen_grab
from install_checks import (BAR, DESKTOP_LINK, MENU_FOLDER, STATUS_LINE, TREE, bar_fill, clean, expected_settings,
                            ini_entries, linux_path, open_install_page, patched, read_link, tree_files,
                            uninstall_values)
from product import DEFAULT_FOLDER


def install(installer, folder=None, watch=False):
    """From the welcome page to the finish page; when watching, returns the bar and the status line as the screen
    showed them while the installation page was up: (bar, status line) in raw RGB, each change once."""
    open_install_page(installer, folder)
    installer.click_control(harness.INSTALL_NEXT, settle=0)
    page = installer.page[0]
    deadline = time.monotonic() + 180
    frames = []
    if watch:
        with screen_grab.Screen(harness.ENV["DISPLAY"]) as screen:
            places = installer.on_screen(BAR), installer.on_screen(STATUS_LINE)
            while time.monotonic() < deadline:
                frame = tuple(screen.grab(place) for place in places)
                # A frame counts only when the page was still up after it was read.
                if not screen.viewable(page):
                    break
                if not frames or frames[-1] != frame:
                    frames.append(frame)
                time.sleep(0.002)
    while time.monotonic() < deadline and any(p[0] == page for p in installer.pages()):
        time.sleep(0.3)
    installer.wait_next_page()
    return [tuple(screen_grab.rgb(part) for part in frame) for frame in frames]


class Installation(unittest.TestCase):
    def assert_installed(self, folder):
        """Everything the installation leaves behind for `folder` (as typed, separators and all)."""
        target = linux_path(folder)
        for relative in tree_files():
            installed = target / relative
            if (TREE / relative).is_dir():
                self.assertTrue(installed.is_dir(), relative)
            elif relative.name not in product.SETTINGS_FILES:  # patched: compared key by key below
                self.assertTrue(filecmp.cmp(TREE / relative, installed, shallow=False), relative)
        self.assertFalse((target / product.ARCHIVE).exists())

        for name, updates in expected_settings(folder).items():
            self.assertEqual(ini_entries(target / product.DATA_FOLDER / name),
                             patched(ini_entries(TREE / product.DATA_FOLDER / name), updates), name)

        links = {DESKTOP_LINK: product.DESKTOP_SHORTCUT}
        links.update((MENU_FOLDER / shortcut.name, shortcut) for shortcut in product.START_MENU_SHORTCUTS)
        self.assertEqual(sorted(p.name for p in MENU_FOLDER.iterdir()),
                         sorted(shortcut.name for shortcut in product.START_MENU_SHORTCUTS))
        for path, shortcut in links.items():
            link = read_link(path)
            # The shell's link object resolves the target to the file itself, which has no doubled separator.
            self.assertEqual(link["target"], product.in_folder(folder, shortcut.target).replace("\\\\", "\\"),
                             path.name)
            self.assertEqual(link["show"], 5, path.name)
            self.assertTrue(link["description"].startswith(shortcut.description), path.name)
            for absent in ("arguments", "working", "icon"):
                self.assertNotIn(absent, link, path.name)
        self.assertLess(len(read_link(DESKTOP_LINK)["description"]), 60)

        self.assertEqual(uninstall_values(), product.uninstall_entry(folder))

    def finish(self, installer):
        self.assertEqual(harness.page_kind(installer, "install-finish"), "finish")
        self.assertEqual(len(installer.pages()), 1)
        installer.close_with_skin_button()
        self.assertEqual(installer.wait_exit(), 0)

    def test_default_folder_installs_with_live_progress(self):
        clean(DEFAULT_FOLDER)
        try:
            with harness.Installer() as installer:
                frames = install(installer, watch=True)
                self.finish(installer)
            self.assert_installed(DEFAULT_FOLDER)

            # Between the empty and the full bar, the page showed the bar at several places, each with its own
            # entry in the status line: the extraction was drawn while it ran.
            width = BAR[2]
            seen = {}
            for bar, status in frames:
                fill = bar_fill(bar, width)
                if 0 < fill < width - 40:
                    seen.setdefault(fill, status)
            self.assertGreaterEqual(len(seen), 2, "the bar was not seen moving")
            self.assertGreaterEqual(len(set(seen.values())), 2, "the status line was not seen changing")
        finally:
            clean(DEFAULT_FOLDER)

    def test_typed_folders_deep_trailing_separator_and_drive_root(self):
        # (typed, what to remove afterwards)
        cases = [("D:\\deep\\a b\\c\\drovanth", "D:\\deep"), ("D:\\trail\\", "D:\\trail"), ("D:\\", "D:\\")]
        for folder, top in cases:
            with self.subTest(folder=folder):
                clean(top)
                try:
                    self.assertFalse(linux_path(folder).exists() and folder != "D:\\")
                    with harness.Installer() as installer:
                        install(installer, folder)
                        self.finish(installer)
                    self.assert_installed(folder)
                finally:
                    clean(top)

    def test_second_install_elsewhere_moves_shortcuts_and_values(self):
        other = "D:\\second\\drovanth"
        clean(DEFAULT_FOLDER, "D:\\second")
        try:
            for folder in (None, other):
                with harness.Installer() as installer:
                    install(installer, folder)
                    self.finish(installer)
            self.assert_installed(other)
            self.assertEqual([p.name for p in DESKTOP_LINK.parent.glob("*.lnk")], [DESKTOP_LINK.name])
            # The first folder's files stay where they are.
            self.assertTrue((linux_path(DEFAULT_FOLDER) / product.EXECUTABLE).is_file())
        finally:
            clean(DEFAULT_FOLDER, "D:\\second")


if __name__ == "__main__":
    sys.exit(not unittest.main(exit=False).result.wasSuccessful())
