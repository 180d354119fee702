"""The installer opens its welcome page centred on the screen, started from any folder, and the skin's close
button ends it with exit code 0."""
import sys
import tempfile
import unittest

import harness


class StartAndClose(unittest.TestCase):
    def test_welcome_page_centred_and_close_button_ends_the_program(self):
        with tempfile.TemporaryDirectory() as elsewhere, harness.Installer(cwd=elsewhere) as installer:
            _, x, y, _, _ = installer.wait_page()
            width, height = harness.screen_size()
            self.assertEqual((x, y), ((width - harness.PAGE_SIZE[0]) // 2, (height - harness.PAGE_SIZE[1]) // 2))
            installer.screenshot("welcome")
            installer.close_with_skin_button()
            self.assertEqual(installer.wait_exit(), 0)


if __name__ == "__main__":
    sys.exit(not unittest.main(exit=False).result.wasSuccessful())
