"""The offline community's groups in the shape of today's member page, in the
real window:

- every member of a group whose rows come in tbody blocks of 20 is read, in
  every reading variant, also where the page holds the member count only as
  a number alone in #groupMemberNum (no "群成员人数: " on the page); the files
  equal the expected ones byte for byte;
- a group whose page shows no member row while it states 30 members: nothing
  is written, a box comes, and the files of an earlier run stay identical;
- on the newer member-management page the start command says that it is not
  read and arms no run: a group chosen afterwards is not extracted.
"""

import os
import pathlib
import sys
import time
import unittest

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))

from driver import wait_until  # noqa: E402
from driver.main_window import MainWindow  # noqa: E402
from driver.session import (MESSAGE_CAPTION, NOTICE_CAPTION, choose_group, click_start, extract,  # noqa: E402
                            log_in_by_qr_code, new_window, wait_for_group_choice)
from test_extraction import ProgramFolderTestCase, folder_contents, page_export, scroll_steps  # noqa: E402

WITH_LEVEL_COLUMN, COUNT_ONLY_IN_TITLE_BAR, HIDDEN_LIST = "17045020", "18057020", "19030000"

# What an earlier run left for the hidden-list group, when its list was
# still shown to this user.
EARLIER_FILES = {
    "QQ群成员邮箱/仅群主管理员可见群群(19030000)成员QQ邮箱.txt": b"70001@qq.com\r\n70002@qq.com\r\n\r\n",
    "QQ群成员/仅群主管理员可见群群(19030000)成员QQ号.txt": b"70001\r\n70002\r\n\r\n",
    "QQ群成员群名片(昵称)/仅群主管理员可见群群(19030000)成员群名片(昵称).txt":
        "甲,乙,70001。\r\n丙,,70002。\r\n\r\n".encode(),
}


def screenshot(window, name, box):
    shots = os.environ.get("SORVANE_E2E_SHOTS")
    if shots:
        window.screenshot_area(pathlib.Path(shots) / name, box)


class TodaysPageExtractionTest(ProgramFolderTestCase):
    """One program start per variant, both groups of today's shape."""

    def check_variant(self, variable, variant):
        # The count of the second group is only in #groupMemberNum: without
        # it the pass would not wait and would read the first block alone.
        group = page_export(COUNT_ONLY_IN_TITLE_BAR)
        self.assertFalse(group["count_words"])
        self.assertNotIn("群成员人数", group["groupMemberTit"])
        self.assertGreater(group["count"], group["first_batch"])
        run = self.start_program(variable)
        log_in_by_qr_code(run)
        done = []
        for group_id in (WITH_LEVEL_COLUMN, COUNT_ONLY_IN_TITLE_BAR):
            extract(run, group_id, scroll_steps(group_id))
            done.append(group_id)
            self.assert_folder_holds(run, variant, done, group_id)

    def test_xp_vista_reads_every_member_of_todays_page(self):
        self.check_variant("SORVANE_BIN_XP", "XpVista")

    def test_win7_reads_every_member_of_todays_page(self):
        self.check_variant("SORVANE_BIN_WIN7", "Win7")

    def test_other_reads_every_member_of_todays_page(self):
        self.check_variant("SORVANE_BIN", "Other")


class HiddenListAndNewerPageTest(ProgramFolderTestCase):

    def test_a_hidden_member_list_writes_nothing_and_a_box_says_so(self):
        group = page_export(HIDDEN_LIST)
        self.assertEqual(group["count"], 0)
        self.assertGreater(group["stated_count"], 0)
        run = self.start_program(app_files={path: data for path, data in EARLIER_FILES.items()})
        window = MainWindow(run)
        log_in_by_qr_code(run)
        before = folder_contents(run)
        choose_group(run, HIDDEN_LIST)
        click_start(run)
        # The whole wait of (30 div 10) + 1 steps, then the box.
        box = new_window(run, NOTICE_CAPTION, {run.main_window()}, timeout=30.0 + 15.0 * group["program_scroll_steps"])
        screenshot(window, "hidden-list-message.png", box)
        window.focus(box)
        run.key("Return")
        run.x.wait_for_window_gone(box, 30)
        wait_for_group_choice(run)
        self.assertEqual(folder_contents(run), before)
        for path, data in EARLIER_FILES.items():
            self.assertEqual((run.app_folder / path).read_bytes(), data, path)
        # No second box: what came was not the completion notice of a pass
        # that goes on writing.
        time.sleep(3)
        self.assertEqual(window.windows_named(NOTICE_CAPTION), [])
        self.assertEqual(folder_contents(run), before)

    def test_the_newer_page_says_so_and_arms_no_run(self):
        run = self.start_program()
        window = MainWindow(run)
        log_in_by_qr_code(run)
        run.click_page_element("newerPageLink")
        time.sleep(2)  # the page shows the newer form; the boxes follow it
        click_start(run)
        box = new_window(run, MESSAGE_CAPTION, {run.main_window()}, timeout=30)
        screenshot(window, "newer-page-message.png", box)
        window.focus(box)
        run.key("Return")
        run.x.wait_for_window_gone(box, 30)

        # An armed run would start as soon as the chosen group's page shows:
        # choosing a group afterwards must write nothing and bring no notice.
        before = folder_contents(run)
        run.click_page_element("myGroupsMenu")
        choose_group(run, "28101735")
        deadline = time.monotonic() + 10
        while time.monotonic() < deadline:
            self.assertEqual(window.windows_named(NOTICE_CAPTION), [])
            time.sleep(0.5)
        self.assertEqual(folder_contents(run), before)


if __name__ == "__main__":
    unittest.main()
