"""The quit question behind Cancel: "取消" and the question's close button keep the page as it was, "确定"
ends the program with exit code 0, and the page takes no click while the question is open."""
import sys
import time
import unittest

import harness

OK, CANCEL = 1, 2
CAPTIONS = 2


def ask_on_ticked_agreement_page(installer):
    installer.wait_page()
    installer.click_control(harness.WELCOME_START)
    installer.wait_next_page()
    installer.click_control(harness.AGREEMENT_BOX)
    installer.click_control(harness.AGREEMENT_CANCEL)
    return installer.wait_message_box()


class QuitQuestion(unittest.TestCase):
    def assert_page_kept_with_its_tick(self, installer, page):
        installer.wait_no_message_box()
        self.assertEqual([p[0] for p in installer.pages()], [page[0]])
        # Next is usable only while the agreement box is ticked.
        installer.click_control(harness.AGREEMENT_NEXT)
        installer.wait_next_page()

    def test_page_ignores_clicks_while_asked_then_cancel_keeps_it_and_ok_ends_the_program(self):
        with harness.Installer() as installer:
            box = ask_on_ticked_agreement_page(installer)
            page = installer.page
            width, height = harness.screen_size()
            self.assertEqual((box.x, box.y), ((width - box.width) // 2, (height - box.height) // 2))
            installer.screenshot("quit_question")

            installer.click_control(harness.AGREEMENT_BACK)
            installer.click_control(harness.AGREEMENT_BOX)
            installer.close_with_skin_button()
            time.sleep(1)
            self.assertIsNone(installer.process.poll(), "the page's close button ended the program")
            self.assertEqual([p[0] for p in installer.pages()], [page[0]])
            self.assertEqual(len(installer.message_boxes()), 1)

            box.click_button(CANCEL, CAPTIONS)
            self.assert_page_kept_with_its_tick(installer, page)

            installer.click_control(harness.DIRECTORY_CANCEL)
            installer.wait_message_box().click_button(OK, CAPTIONS)
            self.assertEqual(installer.wait_exit(), 0)

    def test_close_button_of_the_question_keeps_the_page(self):
        with harness.Installer() as installer:
            box = ask_on_ticked_agreement_page(installer)
            page = installer.page
            box.click_close()
            self.assert_page_kept_with_its_tick(installer, page)
            installer.close_with_skin_button()
            self.assertEqual(installer.wait_exit(), 0)


if __name__ == "__main__":
    sys.exit(not unittest.main(exit=False).result.wasSuccessful())
