"""Every member, or the user is told: in the real window, on the offline
community's groups that misbehave the way real pages do.

- 18030001: one member cell whose text getter throws; 19030010: every cell
  throws once the last batch is there. Nothing is written (the group's
  earlier files stay byte for byte), a message box says why, and the window
  is ready again.
- 17400020: a one-row title table, then a table per batch with its own
  header row, each batch 2.5 s after the scroll that asked for it (longer
  than the 2001 ms interval): every member row is read and written.
- Esc and the back control stop a running extraction: nothing is written,
  no message box, and the window is ready for the next group.

Set SORVANE_E2E_SHOTS to a folder to keep screenshots of what the user sees.
"""

import os
import pathlib
import sys
import time
import unittest

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))

from driver.main_window import MainWindow  # noqa: E402
from driver.session import NOTICE_CAPTION, answer_box, choose_group, click_start  # noqa: E402
from driver.session import extract, log_in_by_qr_code, new_window, wait_for_group_choice  # noqa: E402
from test_extraction import WORKING_FOLDERS, ProgramFolderTestCase, folder_contents  # noqa: E402
from test_extraction import page_export, scroll_steps  # noqa: E402

ONE_CELL, EVERY_CELL_AFTER_LAST_BATCH = "18030001", "19030010"
SLOW_TABLE_PER_BATCH = "17400020"
LARGE_SLOW = "15300040"  # 3000 members, batches of 40 after 100-800 ms
SMALL = "28101735"


def earlier_files(group_id):
    """What an earlier pass left for the group: files the test can recognise."""
    name = page_export(group_id)["name"]
    stem = "%s群(%s)成员" % (name, group_id)
    return {
        pathlib.Path("QQ群成员邮箱") / (stem + "QQ邮箱.txt"): b"1@qq.com\r\n2@qq.com\r\n\r\n",
        pathlib.Path("QQ群成员") / (stem + "QQ号.txt"): b"1\r\n2\r\n\r\n",
        pathlib.Path("QQ群成员群名片(昵称)") / (stem + "群名片(昵称).txt"): "甲,乙,1。\r\n\r\n".encode(),
    }


def shot(window, name, box=None):
    folder = os.environ.get("SORVANE_E2E_SHOTS")
    if folder:
        target = pathlib.Path(folder) / name
        if box is None:
            window.screenshot(target)
        else:
            window.screenshot_area(target, box)


class CompleteListTest(ProgramFolderTestCase):

    def test_unreadable_cells_write_nothing_and_say_so(self):
        files = {}
        for group_id in (ONE_CELL, EVERY_CELL_AFTER_LAST_BATCH):
            files.update(earlier_files(group_id))
        run = self.start_program("SORVANE_BIN", app_files=files)
        window = MainWindow(run)
        log_in_by_qr_code(run)
        for group_id in (ONE_CELL, EVERY_CELL_AFTER_LAST_BATCH):
            with self.subTest(group=group_id):
                before = folder_contents(run)
                choose_group(run, group_id)
                click_start(run)
                box = new_window(run, NOTICE_CAPTION, {window.id}, timeout=30.0 + 15.0 * scroll_steps(group_id))
                shot(window, "unreadable-%s.png" % group_id, box)
                window.focus(box)
                run.key("Return")
                run.x.wait_for_window_gone(box, 30)
                wait_for_group_choice(run)
                # Only one box: the message, no completion notice.
                time.sleep(1)
                self.assertEqual(window.windows_named(NOTICE_CAPTION), [])
                self.assertEqual(folder_contents(run), before)
        for path, content in files.items():
            self.assertEqual((run.app_folder / path).read_bytes(), content, path)

    def test_table_per_batch_slower_than_the_interval_is_read_whole(self):
        group = page_export(SLOW_TABLE_PER_BATCH)
        self.assertTrue(group.get("title_table"))
        self.assertGreater(group["latency_ms"][0], 2001)
        run = self.start_program("SORVANE_BIN")
        log_in_by_qr_code(run)
        extract(run, SLOW_TABLE_PER_BATCH, scroll_steps(SLOW_TABLE_PER_BATCH))
        self.assert_folder_holds(run, "Other", [SLOW_TABLE_PER_BATCH], SLOW_TABLE_PER_BATCH)

    def test_escape_and_the_back_control_stop_a_running_extraction(self):
        run = self.start_program("SORVANE_BIN")
        window = MainWindow(run)
        log_in_by_qr_code(run)
        for how in ("Escape", "back"):
            with self.subTest(how=how):
                choose_group(run, LARGE_SLOW)
                click_start(run)
                time.sleep(6)  # well inside the wait: 301 steps
                if how == "Escape":
                    window.focus()
                    run.key("Escape")
                else:
                    window.click_control("Image5")
                wait_for_group_choice(run, timeout=30)
                shot(window, "stopped-by-%s.png" % how)
                time.sleep(3)
                self.assertEqual(window.windows_named(NOTICE_CAPTION), [])
                self.assertEqual(folder_contents(run), (set(WORKING_FOLDERS), {}))
        # Ready again: a small group extracts as ever.
        extract(run, SMALL, scroll_steps(SMALL))
        self.assertTrue(any(p.endswith("(%s)成员QQ邮箱.txt" % SMALL) for p in folder_contents(run)[1]))


if __name__ == "__main__":
    unittest.main()
