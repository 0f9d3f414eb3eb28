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
import unittest

HERE = pathlib.Path(__file__).resolve().parent
CHECKOUT = pathlib.Path(os.environ.get("SORVANE_SOURCE_DIR") or HERE.parents[1])
EXPECTED = HERE / "expected"
sys.path.insert(0, str(HERE))

from driver.testcase import DisplayTestCase
from driver import wait_until  # noqa: E402
from driver.session import extract, log_in_by_qr_code  # noqa: E402

WORKING_FOLDERS = ["QQ群成员", "QQ群成员邮箱", "QQ群成员群名片(昵称)Excel", "QQ群成员群名片(昵称)",
                   "QQ群成员号码Excel", "QQ群成员邮箱(不换行格式)", "QQ群成员群名片",
                   "temp1", "temp2", "temp3"]
ORDINARY, EDGE_CASES, TABLE_PER_BATCH = "28101735", "60718244", "41266093"


def scroll_steps(group_id):
    with open(CHECKOUT / "testpage" / "expected" / (group_id + ".json"), encoding="utf-8") as f:
        return json.load(f)["program_scroll_steps"]


def expected_files(variant, group_ids):
    """{path under the program's folder: bytes} that passes over these groups leave."""
    files = {}
    for group_id in group_ids:
        tree = EXPECTED / variant / group_id
        for path in tree.rglob("*"):
            if path.is_file():
                files[path.relative_to(tree).as_posix()] = path.read_bytes()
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


class ExtractionTest(DisplayTestCase):
    """One program start per variant; several groups and a repeat in each."""

    def assert_folder_holds(self, run, variant, group_ids):
        want = expected_files(variant, group_ids)
        want_folders = set(WORKING_FOLDERS)
        # The sheets are renamed and converted right after the notice may show:
        # give the program a moment to settle before comparing.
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

    def check_variant(self, variable, variant):
        run = self.start_program(variable)
        log_in_by_qr_code(run)
        done = []
        for group_id in (ORDINARY, EDGE_CASES, TABLE_PER_BATCH):
            extract(run, group_id, scroll_steps(group_id))
            done.append(group_id)
            # Each pass leaves the earlier groups' files as they were.
            self.assert_folder_holds(run, variant, done)

        # A second pass over a group replaces every one of its files, the
        # sheets included, and leaves no sheet text file behind.
        for path in expected_files(variant, [ORDINARY]):
            (run.app_folder / path).write_bytes(b"stale\r\n")
        extract(run, ORDINARY, scroll_steps(ORDINARY))
        self.assert_folder_holds(run, variant, done)

    def test_xp_vista_writes_temporary_files_card_numbers_and_merged_sheets(self):
        self.check_variant("SORVANE_BIN_XP", "XpVista")

    def test_win7_names_files_by_group_number(self):
        self.check_variant("SORVANE_BIN_WIN7", "Win7")

    def test_other_names_files_by_group_name_and_number(self):
        self.check_variant("SORVANE_BIN", "Other")


if __name__ == "__main__":
    unittest.main()
