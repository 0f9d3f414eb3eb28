"""A login in the program's browser lasts from one run to the next, and the
browser keeps its data where only the user can read it.

Needs SORVANE_BIN (built with the offline page address) and Xvfb, xdotool,
x11-utils, xclip and imagemagick.
"""

import pathlib
import shutil
import stat
import sys
import tempfile
import time
import unittest

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))

from driver.testcase import DisplayTestCase, skip_unless_program  # noqa: E402
from driver.community import WITNESS, Community  # noqa: E402

# Its entry's place on the login view holds the account field, which takes a
# click without logging in: one click there chooses the group only when the
# group choice is shown.
GROUP = "60718244"

@skip_unless_program()
class LastingLoginTest(DisplayTestCase):
    def setUp(self):
        self.folder = pathlib.Path(tempfile.mkdtemp(prefix="sorvane-e2e-relogin-"))
        self.addCleanup(shutil.rmtree, self.folder, True)
        self.home = self.folder / "home"

    def start_on_page(self):
        _, window = self.start_window(home=self.home)
        return window, Community(window)

    def test_login_lasts_across_a_restart_in_a_private_data_folder(self):
        window, page = self.start_on_page()
        page.wait_for_element_drawn("qrcode")
        # Not logged in: the click finds no group to choose.
        page.run.click_page_element(page.layout.group_entry(GROUP))
        time.sleep(1)  # a chosen group would show in Combo1 within 100 ms
        self.assertEqual(window.box_text("Combo1"), "")
        page.log_in_by_qr_code()
        self.assertEqual(window.quit_by_menu(), 0)

        data_folder = self.home / ".local" / "share" / window.run.executable.name
        self.assertTrue(data_folder.is_dir(), data_folder)
        self.assertEqual(stat.S_IMODE(data_folder.stat().st_mode) & 0o077, 0,
                         "others may enter " + str(data_folder))
        # The cookies and the engine's cache stay the user's own from the first run on.
        for private in [data_folder / "cookies.sqlite", self.home / ".cache" / window.run.executable.name]:
            self.assertTrue(private.exists(), private)
            self.assertEqual(stat.S_IMODE(private.stat().st_mode) & 0o077, 0, "others may read " + str(private))

        window, page = self.start_on_page()
        page.wait_for_element_drawn(WITNESS)
        page.choose_group(GROUP, GROUP, click_once=True)
        self.assertEqual(window.quit_by_menu(), 0)


if __name__ == "__main__":
    unittest.main()
