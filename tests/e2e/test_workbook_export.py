"""The workbook export in the real window: groups of the offline page are
extracted, a hand-made group with awkward names is put beside them, the
command runs from the keyboard (Alt+F, Down, Return), its question is
answered with Yes, and LibreOffice reads the workbook back sheet by sheet.

Needs SORVANE_BIN (built with the offline page as its address) and soffice.
"""

import pathlib
import re
import shutil
import sys
import tempfile
import unittest

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))

from driver import wait_until  # noqa: E402
from driver.session import (  # noqa: E402
    EXPORT_WORKBOOK, NOTICE_CAPTION, answer_box, extract, log_in_by_qr_code, run_file_menu_item)
from driver.testcase import X_TOOLS, DisplayTestCase, skip_unless_program  # noqa: E402
from driver.workbook import SOFFICE, workbook_sheets  # noqa: E402

# Groups of the offline page; the last one's name holds "/", "\", "?", ":"
# and "*" (a file name keeps only some of them).
GROUPS = [("28101735", 1), ("60718244", 2), ("52033871", 1)]
EMAIL = "QQ群成员邮箱"
CARD = "QQ群成员群名片(昵称)"
WORKBOOK = "QQ群成员名单.xlsx"
CARD_SUFFIX = "成员群名片(昵称).txt"
HEADER = ["群名片", "昵称", "QQ号", "邮箱"]

# A group whose name holds every sheet-name character a file name can hold
# ("/" cannot be in a file name) and is too long for a sheet name; its rows
# hold emoji, quotes, commas, a tab, formula-like text and leading zeros.
ODD_STEM = "[季度]:名单*备份?\\超长的群名称用来测试工作表名截断效果群(00042)"
ODD_CARD_TEXT = ("😀表情,\"引号\"昵称,00042。\r\n"
                 "逗号,在,昵称里,00100。\r\n"
                 "制表\t符,tab\there,0123。\r\n"
                 "=1+1,'撇号,000001。\r\n"
                 "\r\n")
ODD_EMAIL_TEXT = "00042@qq.com\r\n00100@qq.com\r\n28810001@qq.com\r\n0123@qq.com\r\n000001@qq.com\r\n\r\n"


def lines_of(text):
    """Lines as the program reads them: ended by CR LF or a lone CR."""
    pieces = re.split("\r\n|\r", text)
    return pieces[:-1] if pieces[-1] == "" else pieces


def card_cells(line):
    """card, nickname, number of a names-file line: the number after the last
    comma, the card before the first, the nickname between."""
    if line.endswith("。"):
        line = line[:-1]
    if "," not in line:
        return ["", "", line]
    names, number = line.rsplit(",", 1)
    card, _, nickname = names.partition(",")
    return [card, nickname, number]


def sheet_name(wanted):
    """The sheet name a workbook accepts for a wanted name (no repeats here)."""
    name = "".join("_" if c in "[]:*?/\\" else c for c in wanted if ord(c) >= 0x20).lstrip("'")
    out, units = "", 0
    for c in name:
        units += 2 if ord(c) > 0xFFFF else 1
        if units > 31:
            break
        out += c
    return out.rstrip("'")


@skip_unless_program()
class WorkbookExportTest(DisplayTestCase):
    tools = X_TOOLS + [SOFFICE]

    def setUp(self):
        self.scratch = pathlib.Path(tempfile.mkdtemp(prefix="sorvane-workbook-"))
        self.addCleanup(shutil.rmtree, self.scratch, True)

    def expected_sheets(self, app):
        sheets = []
        for path in sorted((app / CARD).iterdir()):
            if not path.name.endswith(CARD_SUFFIX):
                continue
            rows = [HEADER]
            for line in lines_of(path.read_bytes().decode("utf-8")):
                if line:
                    cells = card_cells(line)
                    rows.append(cells + [cells[2] + "@qq.com" if cells[2] else ""])
            sheets.append((sheet_name(path.name[:-len(CARD_SUFFIX)]), rows))
        addresses = []
        for path in sorted((app / EMAIL).iterdir()):
            if path.name == "AllEmail.txt":
                continue
            for line in lines_of(path.read_bytes().decode("utf-8")):
                if line and line not in addresses:
                    addresses.append(line)
        sheets.append(("全部邮箱", [["邮箱"]] + [[a] for a in addresses]))
        return sheets

    def test_export_from_the_file_menu(self):
        run = self.start_program()
        log_in_by_qr_code(run)
        for group_id, steps in GROUPS:
            extract(run, group_id, steps)
        app = run.app_folder.resolve()
        (app / CARD / (ODD_STEM + CARD_SUFFIX)).write_bytes(ODD_CARD_TEXT.encode("utf-8"))
        (app / EMAIL / (ODD_STEM + "成员QQ邮箱.txt")).write_bytes(ODD_EMAIL_TEXT.encode("utf-8"))
        expected = self.expected_sheets(app)
        # A sheet for each pass, one for the hand-made group, one of all addresses.
        self.assertEqual(len(expected), len(GROUPS) + 2)

        run_file_menu_item(run, EXPORT_WORKBOOK)
        answer_box(run, NOTICE_CAPTION)  # Return: Yes, open it
        workbook = app / WORKBOOK
        self.assertEqual(wait_until(run.xdg_open_calls, 15.0, what="the workbook to be opened"),
                         [[str(workbook)]])
        self.assertEqual([p.name for p in app.iterdir() if p.name.startswith(".")], [],
                         "no temporary file is left beside the workbook")

        got = workbook_sheets(workbook, self.scratch / "csv")
        self.assertEqual([name for name, _ in got], [name for name, _ in expected])
        for (name, rows), (_, want) in zip(got, expected):
            with self.subTest(sheet=name):
                width = len(want[0])
                self.assertEqual(rows, [row + [""] * (width - len(row)) for row in want])
        # The hand-made rows, spelled out.
        odd = dict(got)[sheet_name(ODD_STEM)]
        self.assertEqual(len(sheet_name(ODD_STEM)), 31)
        self.assertEqual(odd[1:], [
            ["😀表情", "\"引号\"昵称", "00042", "00042@qq.com"],
            ["逗号", "在,昵称里", "00100", "00100@qq.com"],
            ["制表\t符", "tab\there", "0123", "0123@qq.com"],
            ["=1+1", "'撇号", "000001", "000001@qq.com"],
        ])


if __name__ == "__main__":
    unittest.main()
