"""The File menu in the real window, run by keyboard (Alt+F, Down, Return)
after two groups were extracted: merging the address files, the one-line
conversion, and the commands that open results, checked by the files they
write or delete and by what the recording xdg-open was asked to open.

Needs SORVANE_BIN (built with the offline page as its address).
"""

import os
import pathlib
import re
import shutil
import sys
import unittest

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))

from driver import wait_until  # noqa: E402
from driver.testcase import DisplayTestCase, skip_unless_program, start_program  # noqa: E402
from driver.session import (  # noqa: E402
    CONVERT_TO_ONE_LINE, MERGE_EMAIL, MESSAGE_CAPTION, NOTICE_CAPTION, OPEN_CARD_FOLDER,
    OPEN_EMAIL_FOLDER, OPEN_MAIL_SHEET_FOLDER, OPEN_MERGED_EMAIL, OPEN_NUMBER_FOLDER,
    OPEN_NUMBER_SHEET_FOLDER, OPEN_ONE_LINE_FOLDER, answer_box, extract, log_in_by_qr_code,
    new_window, run_file_menu_item)

EXPECTED = HERE / "expected" / "Other"
GROUPS = [("28101735", 1), ("60718244", 2)]

EMAIL = "QQ群成员邮箱"
ONE_LINE = "QQ群成员邮箱(不换行格式)"
NUMBER = "QQ群成员"
CARD = "QQ群成员群名片(昵称)"
MAIL_SHEET = "QQ群成员群名片(昵称)Excel"
NUMBER_SHEET = "QQ群成员号码Excel"
ALL_EMAIL = "AllEmail.txt"

# A hand-made address file whose name sorts between the two groups' files
# ("周…" < "手…" < "特…"): an address of the first group again, a blank line,
# an address of the second group before that group's own file brings it,
# addresses that differ from others only by letter case or a trailing blank,
# and a last line without CR LF.
EXTRA_SOURCE = "手工补充名单.txt"
EXTRA_TEXT = ("28810002@qq.com\r\n\r\n10003@qq.com\r\n28810002@qq.com\r\n28810002@QQ.com\r\n"
              "99990001@qq.com \r\n99990001@qq.com\r\n99990002@qq.com")

# Return presses a question's default button, Yes; No is pressed by its
# mnemonic, "否(N)".
ANSWER_YES = ("Return",)
ANSWER_NO = ("alt+n",)


def lines_of(text):
    """Lines as the program reads them: ended by CR LF or a lone CR."""
    pieces = re.split("\r\n|\r", text)
    return pieces[:-1] if pieces[-1] == "" else pieces


def merged(sources):
    """Every non-empty line of the sources, first appearance kept, each with CR LF."""
    kept = []
    for text in sources:
        for line in lines_of(text):
            if line and line not in kept:
                kept.append(line)
    return "".join(line + "\r\n" for line in kept)


@skip_unless_program()
class FileMenuTest(DisplayTestCase):
    """One program start with two groups extracted; each test works on its own files."""

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.program = start_program(cls, cls.display)
        log_in_by_qr_code(cls.program)
        for group_id, steps in GROUPS:
            extract(cls.program, group_id, steps)
        cls.app = cls.program.app_folder.resolve()

    def setUp(self):
        # What the two passes wrote is what the commands below start from.
        for group_id, _ in GROUPS:
            tree = EXPECTED / group_id
            for path in tree.rglob("*"):
                if path.is_file():
                    written = self.app / path.relative_to(tree)
                    self.assertEqual(written.read_bytes(), path.read_bytes(), str(written))

    def menu(self, item):
        run_file_menu_item(self.program, item)

    def new_opens(self, before, count=1):
        """The xdg-open calls after the first `before` ones, waiting for `count` of them."""
        calls = wait_until(lambda: len(self.program.xdg_open_calls()) >= before + count
                           and self.program.xdg_open_calls(), 15.0, what="xdg-open to be called")
        return calls[before:]

    def opens_so_far(self):
        return len(self.program.xdg_open_calls())

    def test_merge_and_one_line_conversion(self):
        email = self.app / EMAIL
        one_line = self.app / ONE_LINE
        (email / EXTRA_SOURCE).write_bytes(EXTRA_TEXT.encode("utf-8"))
        all_email = email / ALL_EMAIL

        # Nothing merged yet: a message, nothing opened.
        before = self.opens_so_far()
        self.menu(OPEN_MERGED_EMAIL)
        answer_box(self.program, MESSAGE_CAPTION)
        self.assertFalse(all_email.exists())

        self.menu(MERGE_EMAIL)
        answer_box(self.program, NOTICE_CAPTION, ANSWER_YES)
        self.assertEqual(self.new_opens(before), [[str(all_email)]],
                         "Yes opens the merged file; nothing was opened before")
        sources = sorted(p.name for p in email.iterdir() if p.name != ALL_EMAIL)
        self.assertEqual(sources[1], EXTRA_SOURCE, "the hand-made file lies between the groups'")
        want = merged((email / name).read_bytes().decode("utf-8") for name in sources)
        self.assertEqual(all_email.read_bytes().decode("utf-8").splitlines(keepends=True),
                         want.splitlines(keepends=True))
        # The rules above, spelled out for this data: the repeats are gone, the
        # first group's addresses come first, and 10003 moved to the hand-made file's place.
        lines = all_email.read_bytes().decode("utf-8").split("\r\n")
        self.assertEqual(lines.pop(), "", "CR LF after the last address")
        self.assertEqual(lines.count("28810002@qq.com"), 1)
        self.assertLess(lines.index("28810008@qq.com"), lines.index("10003@qq.com"))
        self.assertLess(lines.index("10003@qq.com"), lines.index("10001@qq.com"))
        for distinct in ("28810002@QQ.com", "99990001@qq.com ", "99990001@qq.com",
                         "99990002@qq.com", "@qq.com"):
            self.assertIn(distinct, lines)
        self.assertNotIn("", lines)

        before = self.opens_so_far()
        self.menu(OPEN_MERGED_EMAIL)
        self.assertEqual(self.new_opens(before), [[str(all_email)]])

        # Nothing converted yet: a message, nothing opened.
        before = self.opens_so_far()
        self.menu(OPEN_ONE_LINE_FOLDER)
        answer_box(self.program, MESSAGE_CAPTION)

        # No to the question: nothing is written, and the folder still counts
        # as not converted.
        self.menu(CONVERT_TO_ONE_LINE)
        answer_box(self.program, NOTICE_CAPTION, ANSWER_NO)
        self.menu(OPEN_ONE_LINE_FOLDER)
        answer_box(self.program, MESSAGE_CAPTION)
        self.assertEqual(list(one_line.iterdir()), [])
        self.assertEqual(self.opens_so_far(), before)

        self.menu(CONVERT_TO_ONE_LINE)
        answer_box(self.program, NOTICE_CAPTION, ANSWER_YES)
        answer_box(self.program, MESSAGE_CAPTION)  # done
        sources = sorted(p.name for p in email.iterdir())
        self.assertIn(ALL_EMAIL, sources)
        self.assertEqual(sorted(p.name for p in one_line.iterdir()), sources)
        for name in sources:
            source = (email / name).read_bytes().decode("utf-8")
            with self.subTest(source=name):
                self.assertEqual((one_line / name).read_bytes().decode("utf-8"),
                                 source.replace("\r\n", ";") + "\r\n")
        # A group file ends with an empty line, so two ";" close its line; the
        # hand-made file lacks its last CR LF, so no ";" closes it.
        first_group = next((EXPECTED / GROUPS[0][0] / EMAIL).iterdir()).name
        group_line = (one_line / first_group).read_bytes().decode("utf-8")
        self.assertTrue(group_line.startswith("28810001@qq.com;28810002@qq.com;"))
        self.assertTrue(group_line.endswith("28810008@qq.com;;\r\n"))
        self.assertTrue((one_line / EXTRA_SOURCE).read_bytes().endswith(b"99990002@qq.com\r\n"))

        self.menu(OPEN_ONE_LINE_FOLDER)
        self.assertEqual(self.new_opens(before), [[str(one_line)]])

    def test_read_only_merged_file_is_reported_unwritten_and_kept(self):
        # The user has locked the merged file (no write permission for anyone).
        all_email = self.app / EMAIL / ALL_EMAIL
        all_email.write_bytes(b"kept by the user\r\n")
        all_email.chmod(0o444)
        self.addCleanup(all_email.unlink)
        before = self.opens_so_far()

        self.menu(MERGE_EMAIL)
        # The message for a file that cannot be written, not the question that
        # offers to open a merged file.
        new_window(self.program, MESSAGE_CAPTION, {self.program.main_window()}, 30.0)
        self.program.screenshot(str(self.program.root / "read-only-merge.png"))
        if os.environ.get("SORVANE_E2E_SHOTS"):
            shutil.copy(self.program.root / "read-only-merge.png", os.environ["SORVANE_E2E_SHOTS"])
        answer_box(self.program, MESSAGE_CAPTION)

        self.assertEqual(all_email.read_bytes(), b"kept by the user\r\n")
        self.assertEqual(all_email.stat().st_mode & 0o777, 0o444)
        self.assertEqual(self.opens_so_far(), before)
        self.assertEqual(sorted(p.name for p in (self.app / EMAIL).iterdir() if p.name.startswith(".")), [],
                         "no temporary file is left")

    def test_result_folder_commands_open_folders_and_clean_sheet_folders(self):
        # Leftover text files in both sheet folders, and text files elsewhere
        # that no command may touch.
        leftovers = {MAIL_SHEET: self.app / MAIL_SHEET / "x.txt",
                     NUMBER_SHEET: self.app / NUMBER_SHEET / "x.txt"}
        bystanders = [self.app / "x.txt", self.app / NUMBER / "x.txt", self.app / CARD / "x.txt"]
        for path in list(leftovers.values()) + bystanders:
            path.write_bytes(b"leftover\r\n")
        sheets = sorted((self.app / MAIL_SHEET).glob("*.xls")) + \
            sorted((self.app / NUMBER_SHEET).glob("*.xls"))
        self.assertEqual(len(sheets), 2 * len(GROUPS))
        results = sorted(p for folder in (EMAIL, NUMBER, CARD)
                         for p in (self.app / folder).glob("*.txt"))

        commands = [
            (OPEN_EMAIL_FOLDER, str(self.app / EMAIL) + "/", None),
            (OPEN_NUMBER_FOLDER, str(self.app / NUMBER), None),
            (OPEN_CARD_FOLDER, str(self.app / CARD), None),
            (OPEN_MAIL_SHEET_FOLDER, str(self.app / MAIL_SHEET), MAIL_SHEET),
            (OPEN_NUMBER_SHEET_FOLDER, str(self.app / NUMBER_SHEET), NUMBER_SHEET),
        ]
        for item, opened, cleaned in commands:
            with self.subTest(item=item):
                before = self.opens_so_far()
                self.menu(item)
                self.assertEqual(self.new_opens(before), [[opened]])
                if cleaned:
                    wait_until(lambda: not leftovers[cleaned].exists(), 15.0,
                               what="the leftover in " + cleaned + " to go")
                    del leftovers[cleaned]
                # Leftovers of folders not opened yet are still there.
                for path in leftovers.values():
                    self.assertTrue(path.exists(), str(path))
                for path in sheets + results + bystanders:
                    self.assertTrue(path.exists(), str(path))


if __name__ == "__main__":
    unittest.main()
