"""Extraction in the real window, for each reading variant: the program logs
in on the offline group community, extracts groups chosen by clicks, and its
folder then holds exactly the expected files, by name and byte for byte.

The expected files are in expected/<variant>/<group>/ (written by
expected/make_expected.py from the page's cell texts). The program's folder
after some passes must equal the working folders plus the union of the
extracted groups' trees: nothing missing, nothing extra (no leftover sheet
text file, no stray temporary file), every byte as derived.

Needs SORVANE_BIN (variant Other), SORVANE_BIN_XP (XpVista) and
SORVANE_BIN_WIN7 (Win7), each built with the offline page as its address;
a variant whose program is not named is skipped.
"""

import json
import os
import pathlib
import subprocess
import sys
import time
import unittest

HERE = pathlib.Path(__file__).resolve().parent
CHECKOUT = pathlib.Path(os.environ.get("SORVANE_SOURCE_DIR") or HERE.parents[1])
EXPECTED = HERE / "expected"
sys.path.insert(0, str(HERE))

from driver.main_window import MainWindow  # noqa: E402
from driver.testcase import DisplayTestCase
from driver import wait_until  # noqa: E402
from driver.session import NOTICE_CAPTION, answer_box, choose_group, click_start  # noqa: E402
from driver.session import extract, log_in_by_qr_code, new_window, wait_for_group_choice  # noqa: E402

WORKING_FOLDERS = ["QQ群成员", "QQ群成员邮箱", "QQ群成员群名片(昵称)Excel", "QQ群成员群名片(昵称)",
                   "QQ群成员号码Excel", "QQ群成员邮箱(不换行格式)", "QQ群成员群名片",
                   "temp1", "temp2", "temp3"]
ORDINARY, EDGE_CASES, TABLE_PER_BATCH = "28101735", "60718244", "41266093"
# Pages that answer each scroll after a network latency, in batches of 10
# (300 ms), 20 (100-800 ms) and 40 (300 ms), and one that states 80 members
# but gives 45 (200 ms).
LATENCY_BATCH_10, LATENCY_BATCH_20, LATENCY_BATCH_40 = "12117010", "13157020", "14100040"
STOPS_SHORT = "16080045"
# Answers a Yes/No question with No (Return answers Yes).
NO_KEYS = ("Escape",)


def page_export(group_id):
    with open(CHECKOUT / "testpage" / "expected" / (group_id + ".json"), encoding="utf-8") as f:
        return json.load(f)


def scroll_steps(group_id):
    return page_export(group_id)["program_scroll_steps"]


SHEET_FOLDERS = ("QQ群成员群名片(昵称)Excel", "QQ群成员号码Excel")


def expected_files(variant, group_ids, current=None):
    """{path under the program's folder: bytes} that passes over these groups
    leave, the last pass being over `current`. A Win7 or Other pass converts
    every group's card file, but only the current group's sheet replaces its
    ".xls": every other group's new sheet text stays beside its ".xls" under
    the ".txt" name, with the same bytes."""
    files = {}
    for group_id in group_ids:
        tree = EXPECTED / variant / group_id
        for path in tree.rglob("*"):
            if path.is_file():
                relative = path.relative_to(tree).as_posix()
                files[relative] = path.read_bytes()
                if (current is not None and group_id != current and variant != "XpVista"
                        and relative.split("/")[0] in SHEET_FOLDERS and relative.endswith(".xls")):
                    files[relative[:-4] + ".txt"] = path.read_bytes()
    return files


def folder_contents(run):
    """(folders, {file path: bytes}) under the program's folder, its executable left out."""
    folders, files = set(), {}
    for path in run.app_folder.rglob("*"):
        relative = path.relative_to(run.app_folder).as_posix()
        if path.is_dir():
            folders.add(relative)
        elif path != run.executable:
            files[relative] = path.read_bytes()
    return folders, files


def readable_lines(data):
    """The bytes as lines with their ends, so that a difference shows as a line
    diff with CR, LF and tabs visible. Lossless: equal lines mean equal bytes."""
    return data.decode("utf-8", errors="surrogateescape").splitlines(keepends=True)


class ExpectedFilesAreCurrentTest(unittest.TestCase):
    def test_committed_expected_files_match_their_generator(self):
        result = subprocess.run([sys.executable, str(EXPECTED / "make_expected.py"), "--check"],
                                stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        self.assertEqual(result.returncode, 0, "run expected/make_expected.py:\n" + result.stdout)


class ProgramFolderTestCase(DisplayTestCase):
    """Starts the program of a variant and compares its folder with the expected files."""

    def assert_folder_holds(self, run, variant, group_ids, current):
        want = expected_files(variant, group_ids, current)
        want_folders = set(WORKING_FOLDERS)
        # The notice comes once every file is written; the comparison still
        # gives the program a moment, so a failure shows the settled folder.
        try:
            wait_until(lambda: folder_contents(run) == (want_folders, want), 20.0,
                       interval=0.5, what="the expected files")
        except TimeoutError:
            pass
        folders, files = folder_contents(run)
        context = "%s after %s" % (variant, ", ".join(group_ids))
        self.assertEqual(sorted(folders), sorted(want_folders), context)
        self.assertEqual(sorted(files), sorted(want), context)
        for path in sorted(want):
            self.assertEqual(readable_lines(files[path]), readable_lines(want[path]),
                             "%s: %s" % (context, path))


class ExtractionTest(ProgramFolderTestCase):
    """One program start per variant; several groups and a repeat in each."""

    def check_variant(self, variable, variant):
        run = self.start_program(variable)
        log_in_by_qr_code(run)
        done = []
        for group_id in (ORDINARY, EDGE_CASES, TABLE_PER_BATCH):
            extract(run, group_id, scroll_steps(group_id))
            done.append(group_id)
            # Each pass leaves the earlier groups' files as they were.
            self.assert_folder_holds(run, variant, done, group_id)

        # A second pass over a group replaces every one of its files, the
        # sheets included, and leaves no sheet text file of its own behind.
        for path in expected_files(variant, [ORDINARY]):
            (run.app_folder / path).write_bytes(b"stale\r\n")
        extract(run, ORDINARY, scroll_steps(ORDINARY))
        self.assert_folder_holds(run, variant, done, ORDINARY)

    def test_xp_vista_writes_temporary_files_card_numbers_and_merged_sheets(self):
        self.check_variant("SORVANE_BIN_XP", "XpVista")

    def test_win7_names_files_by_group_number(self):
        self.check_variant("SORVANE_BIN_WIN7", "Win7")

    def test_other_names_files_by_group_name_and_number(self):
        self.check_variant("SORVANE_BIN", "Other")


class PacedExtractionTest(ProgramFolderTestCase):
    """The scroll wait follows a page with network latency: every row the page
    gives is read, and a page that stops short gets the full number of steps
    and then asks before it writes."""

    def test_latency_pages_with_batches_of_10_20_40_give_the_files_of_every_row(self):
        run = self.start_program("SORVANE_BIN")
        log_in_by_qr_code(run)
        done = []
        for group_id in (LATENCY_BATCH_10, LATENCY_BATCH_20, LATENCY_BATCH_40):
            extract(run, group_id, scroll_steps(group_id))
            done.append(group_id)
            self.assert_folder_holds(run, "Other", done, group_id)

    def test_page_that_stops_short_gets_every_step_then_asks_before_writing(self):
        group = page_export(STOPS_SHORT)
        self.assertGreater(group["stated_count"], group["count"])
        run = self.start_program("SORVANE_BIN")
        log_in_by_qr_code(run)

        # Asked whether to save the 45 of 80, the user says No: nothing is written.
        choose_group(run, STOPS_SHORT)
        click_start(run)
        answer_box(run, NOTICE_CAPTION, keys=NO_KEYS, timeout=30.0 + 15.0 * group["program_scroll_steps"])
        wait_for_group_choice(run)
        self.assertEqual(folder_contents(run), (set(WORKING_FOLDERS), {}))

        # Asked again, Yes: the 45 rows are written and the notice follows.
        choose_group(run, STOPS_SHORT)
        started = time.monotonic()
        click_start(run)
        question = new_window(run, NOTICE_CAPTION, {run.main_window()},
                              timeout=30.0 + 15.0 * group["program_scroll_steps"])
        waited = time.monotonic() - started
        self.assertEqual(folder_contents(run), (set(WORKING_FOLDERS), {}), "nothing before the answer")
        shots = os.environ.get("SORVANE_E2E_SHOTS")
        window = MainWindow(run)
        if shots:
            window.screenshot_area(pathlib.Path(shots) / "short-list-question.png", question)
        window.focus(question)
        run.key("Return")
        run.x.wait_for_window_gone(question, 30.0)
        notice = new_window(run, NOTICE_CAPTION, {run.main_window()}, timeout=60.0)
        if shots:
            window.screenshot_area(pathlib.Path(shots) / "short-list-notice.png", notice)
        window.focus(notice)
        run.key("Return")
        run.x.wait_for_window_gone(notice, 30.0)
        wait_for_group_choice(run)
        # The rows stop after the steps that loaded them; each later step
        # comes a whole 2001 ms interval after the one before, up to the
        # (stated count div 10) + 1 steps. A lower bound only: a slow machine
        # cannot make it fail.
        loading = group["scrolls_to_load_all"]
        quiet_steps = group["program_scroll_steps"] - loading - 1
        self.assertGreater(quiet_steps, 0)
        self.assertGreaterEqual(waited, quiet_steps * 2.001)
        self.assert_folder_holds(run, "Other", [STOPS_SHORT], STOPS_SHORT)


if __name__ == "__main__":
    unittest.main()
