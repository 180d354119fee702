"""The first pages as a user clicks through them: Next follows the agreement box, Back makes pages anew,
a dragged page comes back centred, and the skin's close button ends the program."""
import sys
import unittest

import harness


class PageFlow(unittest.TestCase):
    def test_welcome_agreement_and_back(self):
        with harness.Installer() as installer:
            installer.wait_page()
            self.assertEqual(harness.page_kind(installer, "flow-welcome"), "welcome")
            installer.click_control(harness.WELCOME_START)
            installer.wait_next_page()
            agreement = installer.page[0]
            self.assertEqual(harness.page_kind(installer, "flow-agreement-fresh"), "agreement")

            # Next is disabled on a fresh page; a tick enables it, a second click disables it again.
            installer.click_control(harness.AGREEMENT_NEXT, settle=1.0)
            self.assertEqual(installer.pages()[0][0], agreement)
            installer.click_control(harness.AGREEMENT_BOX)
            installer.click_control(harness.AGREEMENT_BOX)
            installer.click_control(harness.AGREEMENT_NEXT, settle=1.0)
            self.assertEqual(installer.pages()[0][0], agreement)

            # Back makes the welcome page anew; starting again gives a fresh, unticked agreement page.
            installer.click_control(harness.AGREEMENT_BOX)
            installer.click_control(harness.AGREEMENT_BACK)
            installer.wait_next_page()
            self.assertEqual(harness.page_kind(installer, "flow-welcome-again"), "welcome")
            installer.click_control(harness.WELCOME_START)
            installer.wait_next_page()
            agreement = installer.page[0]
            installer.click_control(harness.AGREEMENT_NEXT, settle=1.0)
            self.assertEqual(installer.pages()[0][0], agreement)

            installer.click_control(harness.AGREEMENT_BOX)
            installer.screenshot("flow-agreement-ticked")
            installer.click_control(harness.AGREEMENT_NEXT)
            installer.wait_next_page()
            self.assertEqual(harness.page_kind(installer, "flow-directory"), "directory")
            installer.close_with_skin_button()
            self.assertEqual(installer.wait_exit(), 0)

    def test_dragged_page_moves_and_the_next_page_opens_centred(self):
        with harness.Installer() as installer:
            installer.wait_page()
            installer.click_control(harness.WELCOME_START)
            _, x, y, _, _ = installer.wait_next_page()
            harness.drag(installer, (60, 300), (-120, -90))
            moved = harness.wait_until(lambda: [p for p in installer.pages() if (p[1], p[2]) == (x - 120, y - 90)],
                                       timeout=5, what="the page at its new place")[0]
            installer.page = moved
            installer.click_control(harness.AGREEMENT_BACK)
            _, x2, y2, _, _ = installer.wait_next_page()
            self.assertEqual((x2, y2), (x, y))
            installer.close_with_skin_button()
            self.assertEqual(installer.wait_exit(), 0)


if __name__ == "__main__":
    sys.exit(not unittest.main(exit=False).result.wasSuccessful())
