"""批量提取… in the real window on the offline community: five groups chosen in
the dialog by keyboard, among them the hostile group whose member list cannot
be read (一格读不出群, 18030001: one cell's text cannot be read) and the
group that stops short of its count (16080045 states 80, gives 45). The three sound groups get exactly the files
of single extractions, the two others keep what an earlier run left them,
no box comes before the one summary, and the summary file in the results
folder lists all five with their outcomes.
"""

import os
import pathlib
import re
import sys
import unittest

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))
sys.path.insert(0, str(HERE.parents[1] / "testpage"))

import test_extraction as extraction  # noqa: E402
from driver.main_window import MainWindow  # noqa: E402
from driver.session import NOTICE_CAPTION, choose_group, log_in_by_qr_code, new_window  # noqa: E402
from driver.session import wait_for_group_choice  # noqa: E402
from driver.program import MAIN_WINDOW_NAME  # noqa: E402
from driver.testcase import DisplayTestCase  # noqa: E402

SOUND = ["28101735", "41266093", "60718244"]
STOPS_SHORT, BROKEN_READ = "16080045", "18030001"
import testpage_data  # noqa: E402

# The dialog's list on a fresh run: the page's own group list in its order,
# without a group whose "number" is no number (83920157/../../escape).
LISTED = [g["gid"] for g in testpage_data.load_data()["groups"] if g["gid"].isdigit()]
CHOSEN = ["28101735", "41266093", "60718244", "16080045", "18030001"]
# What an earlier run left for the two groups that must stay untouched.
EARLIER = {
    "QQ群成员邮箱/半途断档群群(16080045)成员QQ邮箱.txt": b"16080001@qq.com\r\n\r\n",
    "QQ群成员/半途断档群群(16080045)成员QQ号.txt": b"16080001\r\n\r\n",
    "QQ群成员邮箱/一格读不出群群(18030001)成员QQ邮箱.txt": b"18030001@qq.com\r\n\r\n",
    "QQ群成员/一格读不出群群(18030001)成员QQ号.txt": b"18030001\r\n\r\n",
}
SUMMARY_NAME = re.compile(r"^批量提取汇总_\d{8}_\d{6}\.txt$")
SUMMARY_LINES = [
    "批量提取结束：共 5 个群，已写入 3 个。",
    "1. 周末茶友会(28101735)：读取 8/8 人，已写入",
    "2. 摄影爱好者交流(41266093)：读取 25/25 人，已写入",
    "3. 特殊成员名单(60718244)：读取 12/12 人，已写入",
    "4. 半途断档群(16080045)：读取 45/80 人，成员不全，未写入任何文件",
    "5. 一格读不出群(18030001)：无法读取（网页上有成员的行或单元格无法读取，读到的名单会不完整。），未写入任何文件",
]


def keys_for_choice(listed, chosen):
    """Down and space from the first entry (selected when the dialog opens)."""
    keys, at = [], 0
    for index in sorted(listed.index(number) for number in chosen):
        keys += ["Down"] * (index - at) + ["space"]
        at = index
    return keys


class BatchExtractionTest(DisplayTestCase):

    def test_five_groups_by_keyboard_sound_ones_written_the_others_untouched(self):
        run = self.start_program("SORVANE_BIN", app_files={k: v for k, v in EARLIER.items()})
        window = MainWindow(run)
        log_in_by_qr_code(run)
        choose_group(run, "28101735")
        # Open the page's own group list, so the dialog offers its groups.
        run.click_page_element("myGroupsMenu")

        window.choose_file_item("批量提取…")
        dialog = new_window(run, MAIN_WINDOW_NAME, {run.main_window()}, 30)
        window.focus(dialog)
        shots = os.environ.get("SORVANE_E2E_SHOTS")
        if shots:
            window.screenshot_area(pathlib.Path(shots) / "batch-dialog.png", dialog)
        run.key(*keys_for_choice(LISTED, CHOSEN))
        if shots:
            window.screenshot_area(pathlib.Path(shots) / "batch-dialog-ticked.png", dialog)
        run.key("Return")
        run.x.wait_for_window_gone(dialog, 30)

        # No box before the summary: the first box to come is the summary.
        box = new_window(run, NOTICE_CAPTION, {run.main_window()}, 300)
        summaries = [p for p in run.app_folder.iterdir() if SUMMARY_NAME.match(p.name)]
        self.assertEqual(len(summaries), 1, [p.name for p in run.app_folder.iterdir()])
        text = summaries[0].read_bytes().decode("utf-8")
        lines = text.split("\r\n")
        self.assertEqual(lines[:len(SUMMARY_LINES)], SUMMARY_LINES, text)
        self.assertRegex(lines[len(SUMMARY_LINES)], r"^用时 (\d+ 分 )?\d+ 秒。$")
        self.assertEqual(lines[len(SUMMARY_LINES) + 1:], [""])
        if shots:
            window.screenshot_area(pathlib.Path(shots) / "batch-summary.png", box)
        window.focus(box)
        run.key("Return")
        run.x.wait_for_window_gone(box, 30)
        wait_for_group_choice(run)

        # Exactly the working folders, the three groups' files as single
        # extractions leave them (the last one written being current), the
        # earlier files of the two others byte for byte, and the summary.
        want = extraction.expected_files("Other", SOUND, current=SOUND[-1])
        want.update(EARLIER)
        want[summaries[0].name] = summaries[0].read_bytes()
        folders, files = extraction.folder_contents(run)
        self.assertEqual(sorted(folders), sorted(extraction.WORKING_FOLDERS))
        self.assertEqual(sorted(files), sorted(want))
        for path in sorted(want):
            self.assertEqual(extraction.readable_lines(files[path]), extraction.readable_lines(want[path]), path)


if __name__ == "__main__":
    unittest.main()
