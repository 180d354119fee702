"""The reinstall clean-up works on the folder the check looked at: an entry of the old product swapped for a
link while the reinstall question is open (the question is modal, so the swap lands between the look and the
clean-up every time) sends none of the clean-up's deletions outside the chosen folder."""
import os
import shutil
import sys
import unittest

import harness
import product
from install_checks import place_old_product

REINSTALL = 1
QUESTION_CAPTIONS = 2

ROOT = harness.DRIVE_D / "reinstall-swaps-e2e"
WINDOWS_ROOT = "D:\\reinstall-swaps-e2e"


def tree(folder):
    """Every entry below the folder, links as links, with what a file holds and where a link points."""
    found = {}
    for top, folders, files in os.walk(folder):
        for name in folders + files:
            path = os.path.join(top, name)
            relative = os.path.relpath(path, folder)
            if os.path.islink(path):
                found[relative] = ("link", os.readlink(path))
            elif os.path.isdir(path):
                found[relative] = ("folder",)
            else:
                found[relative] = ("file", open(path, "rb").read())
    return found


def point_link(link, target):
    """Makes `link` a symbolic link to `target` in one rename, replacing what stood there."""
    staged = link.with_name(link.name + ".staged")
    os.symlink(os.path.relpath(target, link.parent), staged)
    os.replace(staged, link)


class ReinstallSwaps(unittest.TestCase):
    def setUp(self):
        shutil.rmtree(ROOT, ignore_errors=True)
        ROOT.mkdir(parents=True)
        self.addCleanup(shutil.rmtree, ROOT, True)

    def reinstall_with_swap(self, typed, swap):
        """Asks for the typed folder, swaps while the question is open, then confirms the reinstall."""
        with harness.Installer() as installer:
            harness.walk_to_directory_page(installer)
            installer.type_into(harness.DIRECTORY_PATH, typed)
            installer.click_control(harness.DIRECTORY_NEXT)
            box = installer.wait_message_box()
            swap()
            box.click_button(REINSTALL, QUESTION_CAPTIONS)
            installer.wait_next_page()
            self.assertEqual(harness.page_kind(installer), "install")

    def test_a_data_folder_and_the_library_swapped_for_links_are_not_followed(self):
        folder = ROOT / "old"
        place_old_product(folder)
        # An empty folder is what a link's removal under Wine would take with it.
        outside = ROOT / "outside"
        (outside / "empty").mkdir(parents=True)
        (outside / "notes.txt").write_text("not the product's")
        (outside / "photos").mkdir()
        (outside / "photos" / "photo.png").write_bytes(b"not the product's")
        before = tree(outside)

        def swap():
            shutil.rmtree(folder / product.DATA_FOLDER)
            os.symlink(os.path.relpath(outside / "empty", folder), folder / product.DATA_FOLDER)
            # Wine shows a link to a file as a plain file, and deleting it by name deletes what it leads to.
            point_link(folder / product.LIBRARY, outside / "notes.txt")

        self.reinstall_with_swap(f"{WINDOWS_ROOT}\\old", swap)

        self.assertEqual(tree(outside), before)
        self.assertFalse((folder / product.EXECUTABLE).exists())

    def test_a_chosen_link_retargeted_during_the_question_leaves_its_new_target_alone(self):
        # The link the user chose is the folder itself, or a folder above it.
        for name, typed_below in (("chosen", ""), ("above", "\\drovanth")):
            with self.subTest(link=name):
                first, second = ROOT / f"{name}-first", ROOT / f"{name}-second"
                place_old_product(first / typed_below.lstrip("\\"))
                place_old_product(second / typed_below.lstrip("\\"))
                link = ROOT / name
                point_link(link, first)
                before = tree(second)

                self.reinstall_with_swap(f"{WINDOWS_ROOT}\\{name}{typed_below}", lambda: point_link(link, second))

                self.assertEqual(tree(second), before)
                old = first / typed_below.lstrip("\\")
                self.assertEqual(sorted(p.name for p in old.iterdir()), [], "the looked-at folder is cleaned")


if __name__ == "__main__":
    sys.exit(not unittest.main(exit=False).result.wasSuccessful())
