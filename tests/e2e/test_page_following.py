"""The program follows the community page: start before login, group boxes,
number key filter, back control, and the group history across a restart.

Needs SORVANE_BIN (built with the offline page address) and Xvfb, xdotool,
x11-utils, xclip and imagemagick.
"""

import pathlib
import shutil
import sys
import tempfile
import unittest

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))

from driver.testcase import DisplayTestCase, skip_unless_program
from driver import wait_until  # noqa: E402
from driver.bell import BellWatcher  # noqa: E402
from driver.community import WITNESS, Community  # noqa: E402

NOTICE_CAPTION = "提示"
HISTORY_FILE = "Wodequn.txt"
# id, number, name and member count of the small groups used here.
TEA = ("28101735", "28101735", "周末茶友会", "8")
PHOTO = ("41266093", "41266093", "摄影爱好者交流", "25")
UNLIMITED = ("71592306", "71592306", "不限人数群", "5")

def email_file(app_folder, group):
    _, number, name, _ = group
    return app_folder / "QQ群成员邮箱" / ("%s群(%s)成员QQ邮箱.txt" % (name, number))


@skip_unless_program()
class PageFollowingTest(DisplayTestCase):

    def start_on_page(self, **options):
        run, window = self.start_window(**options)
        return run, window, Community(window)

    def answer_notice(self, window, page):
        """Waits for the completion notice, answers it and waits for the group choice."""
        notice = window.x.wait_for_window(NOTICE_CAPTION, timeout=90)
        before = page.element_pixels(WITNESS)
        window.x.key("Return")
        window.x.wait_for_window_gone(notice)
        page.wait_for_change(WITNESS, before)

    def extract(self, window, page, group):
        page.choose_group(group[0], group[1])
        window.click_control("command1")
        self.answer_notice(window, page)
        self.assertTrue(email_file(window.run.app_folder, group).exists())

    def test_boxes_follow_the_page_and_the_start_waits_for_the_login(self):
        run, window, page = self.start_on_page()
        page.wait_for_element_drawn("qrcode")

        # Start before login: the login message, and the start stays armed.
        window.click_control("command1")
        message = window.wait_for_message_box()
        window.x.key("Return")
        window.x.wait_for_window_gone(message)
        page.log_in_by_qr_code()
        self.assertFalse(email_file(run.app_folder, TEA).exists())
        page.choose_group(TEA[0], TEA[1])
        self.answer_notice(window, page)
        self.assertTrue(email_file(run.app_folder, TEA).exists())
        self.assertEqual(window.message_boxes(), [])

        # A group chosen by a click fills the number and the name.
        page.choose_group(PHOTO[0], PHOTO[1])
        self.assertEqual(window.box_text("Combo2"), PHOTO[2])

        # Only digits pass the number box; everything else beeps. What passes
        # lasts until the box follows the page again.
        with BellWatcher(self.display.name) as bells:
            for typed, beeps in [("7", 0), ("a", 1), (" ", 1), ("１", 1)]:
                with self.subTest(typed=typed):
                    heard = bells.count
                    self.assertEqual(window.box_text("Combo1"), PHOTO[1])  # selects the number
                    window.x.type(typed)
                    if beeps:
                        bells.wait_for(heard + beeps)
                    wait_until(lambda: window.box_text("Combo1") == PHOTO[1], 5,
                               what="Combo1 to show the group again")
                    self.assertEqual(bells.count, heard + beeps)

        # The back control returns to the group choice: no group title, empty boxes.
        window.click_control("Image5")
        wait_until(lambda: window.box_text("Combo1") == "", 10, what="Combo1 to empty")
        self.assertEqual(window.box_text("Combo2"), "")
        self.assertEqual(window.box_text("Combo1"), "")
        self.assertEqual(window.message_boxes(), [])

    # The number box's key filter lets Alt combinations through to the menus.
    def test_menu_keys_open_the_menus_with_the_focus_in_the_number_box(self):
        run, window, page = self.start_on_page()
        page.wait_for_element_drawn("qrcode")
        with BellWatcher(self.display.name) as bells:
            for menu_key in ["alt+f", "alt+h"]:
                with self.subTest(key=menu_key):
                    window.click_control("Combo1")
                    self.assertTrue(window.open_menu(menu_key), "no menu opened")
                    window.x.key("Escape")
            self.assertEqual(bells.count, 0)

    def test_group_history_is_saved_on_exit_and_loaded_on_the_next_start(self):
        folder = pathlib.Path(tempfile.mkdtemp(prefix="sorvane-e2e-history-"))
        self.addCleanup(shutil.rmtree, folder, True)
        folders = {"app_folder": folder / "app", "home": folder / "home"}

        run, window, page = self.start_on_page(**folders)
        page.log_in_by_qr_code()
        self.extract(window, page, TEA)
        self.extract(window, page, UNLIMITED)
        self.assertEqual(window.quit_by_menu(), 0)
        history = (folder / "app" / HISTORY_FILE).read_bytes()
        # Most recently started first; name, number and member count stay paired.
        self.assertEqual(history.decode("utf-8"), "".join(
            "%s|%s|%s\r\n" % (name, number, count) for _, number, name, count in [UNLIMITED, TEA]))

        run, window, page = self.start_on_page(**folders)
        page.wait_for_element_drawn(WITNESS)
        self.assertEqual(window.quit_by_menu(), 0)
        self.assertEqual((folder / "app" / HISTORY_FILE).read_bytes(), history)


if __name__ == "__main__":
    unittest.main()
