"""A group whose member list cannot be read: nothing is written, the user is told.

The program runs on testpage/hostile/broken-read-member.html (a build whose
group page points there). Group 98 is sound. Group 97 shows its title and
member count, so the scroll wait runs, but every read of its tables fails in
the page. Its earlier result files and every sheet stay byte for byte as they
were, a message box says so, the window is ready again, and the next
extraction of the sound group works.
"""

import os
import pathlib
import sys
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))

from driver.testcase import DisplayTestCase, skip_unless_program  # noqa: E402
from driver import wait_until  # noqa: E402
from driver.session import NOTICE_CAPTION, answer_box, click_start, new_window, wait_for_group_choice  # noqa: E402

SOUND_EMAIL_FILE = pathlib.Path("QQ群成员邮箱") / "好群群(98)成员QQ邮箱.txt"
# What an earlier run left for group 97. (The sound group's extraction
# rebuilds every group's sheets from the card files, so the sheets are
# compared with what they are after it.)
EARLIER_FILES = {
    pathlib.Path("QQ群成员邮箱") / "坏群群(97)成员QQ邮箱.txt": b"90001@qq.com\r\n90002@qq.com\r\n\r\n",
    pathlib.Path("QQ群成员") / "坏群群(97)成员QQ号.txt": b"90001\r\n90002\r\n\r\n",
    pathlib.Path("QQ群成员群名片(昵称)") / "坏群群(97)成员群名片(昵称).txt":
        "己,庚,90001。\r\n辛,,90002。\r\n\r\n".encode(),
}
# Page pixels of the group choice's links (testpage/hostile/broken-read-member.html).
CHOOSE = {"98": (120, 40), "97": (120, 100)}


def files_under(folder, skip):
    return {p.relative_to(folder): p.read_bytes()
            for p in folder.rglob("*") if p.is_file() and p.name != skip}


@skip_unless_program("SORVANE_BIN_HOSTILE_BROKEN_READ")
class BrokenReadTest(DisplayTestCase):

    def choose(self, run, window, number):
        def shown():
            run.click_page(*CHOOSE[number])
            try:
                return wait_until(lambda: window.box_text("Combo1") == number, 5, what="group " + number)
            except TimeoutError:
                return False
        wait_until(shown, 60, interval=0.1, what="group %s in the number box" % number)

    def extract_sound_group(self, run, window):
        self.choose(run, window, "98")
        click_start(run)
        answer_box(run, NOTICE_CAPTION, timeout=90)
        wait_for_group_choice(run)
        self.assertEqual((run.app_folder / SOUND_EMAIL_FILE).read_bytes(),
                         b"80001@qq.com\r\n80002@qq.com\r\n80003@qq.com\r\n\r\n")

    def test_an_unreadable_member_list_leaves_the_files_and_says_so(self):
        run, window = self.start_window("SORVANE_BIN_HOSTILE_BROKEN_READ", app_files=EARLIER_FILES)

        self.extract_sound_group(run, window)
        (run.app_folder / SOUND_EMAIL_FILE).unlink()
        before = files_under(run.app_folder, run.executable.name)

        self.choose(run, window, "97")
        click_start(run)
        box = new_window(run, NOTICE_CAPTION, {window.id}, timeout=90)
        shots = os.environ.get("SORVANE_E2E_SHOTS")
        if shots:
            window.screenshot_area(pathlib.Path(shots) / "broken-read-message.png", window.id)
        window.focus(box)
        run.key("Return")
        run.x.wait_for_window_gone(box, 30)
        wait_for_group_choice(run)

        self.assertEqual(files_under(run.app_folder, run.executable.name), before)
        for path, content in EARLIER_FILES.items():
            self.assertEqual((run.app_folder / path).read_bytes(), content, path)

        # The window is ready again: the sound group extracts as before.
        self.extract_sound_group(run, window)
        self.assertEqual(window.quit_by_menu(), 0)


if __name__ == "__main__":
    unittest.main()
