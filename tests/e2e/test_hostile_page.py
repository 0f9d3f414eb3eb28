"""A page that raises alerts, confirms, prompts and script errors in a loop.

The program runs on testpage/hostile/member.html (a build whose group page
points there). No dialog of the web view may appear: an alert that was shown
would hold the page's scripts, so the program could neither read the group
nor extract it. The window stays responsive, the extraction finishes, and
every file lands inside the result folders.
"""

import pathlib
import sys
import time
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))

from driver.testcase import DisplayTestCase, skip_unless_program  # noqa: E402
from driver import wait_until  # noqa: E402
from driver.session import NOTICE_CAPTION, answer_box, click_start  # noqa: E402

EMAIL_FILE = pathlib.Path("QQ群成员邮箱") / "恶意群群(99)成员QQ邮箱.txt"


@skip_unless_program("SORVANE_BIN_HOSTILE")
class HostilePageTest(DisplayTestCase):

    def test_dialogs_and_errors_in_a_loop_change_nothing(self):
        run, window = self.start_window("SORVANE_BIN_HOSTILE")
        main = window.id
        # The page chooses its group itself; the boxes follow it although the
        # page pesters all the time.
        wait_until(lambda: window.box_text("Combo1") == "99", 60, what="the group number in Combo1")
        self.assertEqual(window.box_text("Combo2"), "恶意群")

        # The window answers its menus meanwhile: the About box opens and closes.
        window.choose_help_item("关于")
        about = wait_until(lambda: window.windows_named("关于 Sorvane"), 20, what="the About box")[0]
        window.focus(about)
        run.key("Escape")
        run.x.wait_for_window_gone(about, 20)

        click_start(run)
        answer_box(run, NOTICE_CAPTION, timeout=90)

        # Only the program's own windows ever showed: the main window.
        time.sleep(1)
        self.assertEqual(window.message_boxes(), [])
        self.assertEqual([w for w in window.visible_windows() if w != main and run.x.window_name(w)], [])

        self.assertEqual((run.app_folder / EMAIL_FILE).read_bytes(),
                         b"70001@qq.com\r\n70002@qq.com\r\n70003@qq.com\r\n\r\n")
        for path in run.app_folder.rglob("*"):
            if path.is_file() and path.name != run.executable.name:
                self.assertEqual(len(path.relative_to(run.app_folder).parts), 2, path)
        self.assertEqual(window.quit_by_menu(), 0)


if __name__ == "__main__":
    unittest.main()
