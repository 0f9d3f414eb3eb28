#!/usr/bin/env python3
"""Writes the files an extraction of the offline group community should leave,
derived from the page's cell texts (testpage/expected/<id>.json):

  <variant>/<group id>/<folder>/<file>

one tree per reading variant (XpVista, Win7, Other) and group, holding every
file that one pass over that group writes, at its path under the program's
folder. The end-to-end tests compare the program's folder with the union of
the trees of the groups it extracted.

The rules are written out here on their own, from what the program promises
its users; they share no code with the program.

With --check it writes nothing and exits 1 when a committed tree is stale.
"""

import json
import pathlib
import re
import shutil
import sys

HERE = pathlib.Path(__file__).resolve().parent
PAGE_EXPORTS = HERE.parents[2] / "testpage" / "expected"

GROUPS = ["28101735", "41266093", "60718244"]
# Groups whose page answers scrolls after a network latency (batches of 10,
# 20 and 40, one that stops short of its stated count and is saved when
# asked, and one with a table per batch slower than the scroll interval):
# their files are those of every row the page gives, in the Other variant.
PACED_GROUPS = ["12117010", "13157020", "14100040", "16080045", "17400020"]
MAIL_DOMAIN = "qq.com"
CRLF = "\r\n"

# Folders under the program's folder.
EMAIL = "QQ群成员邮箱"
NUMBER = "QQ群成员"
CARD = "QQ群成员群名片(昵称)"
MAIL_SHEET = "QQ群成员群名片(昵称)Excel"
NUMBER_SHEET = "QQ群成员号码Excel"
TEMP1, TEMP2, TEMP3 = "temp1", "temp2", "temp3"

# Characters the name box never holds when the name comes from the page.
NAME_DROPS = "/\\<>:|*?"


def load_group(group_id):
    with open(PAGE_EXPORTS / (group_id + ".json"), encoding="utf-8") as source:
        return json.load(source)


def trimmed(text):
    # Only the blank U+0020 is trimmed; tabs and other spaces stay.
    return text.strip(" ")


def member_lists(rows):
    """The lists one pass reads from the member rows, each line ended by CR LF."""
    suffix = "@" + MAIL_DOMAIN
    email = "".join(trimmed(r[4]) + suffix + CRLF for r in rows if len(r) > 4)
    lists = {
        "email": email,
        # The number list is the address list without every "@" + domain.
        "number": email.replace(suffix, ""),
        "column2": "".join(trimmed(r[2]) + CRLF for r in rows if len(r) > 2),
        "column3": "".join(trimmed(r[3]) + CRLF for r in rows if len(r) > 3),
    }
    member_rows = []
    for r in rows:
        cells = [trimmed(r[k]) for k in (2, 3, 4) if len(r) > k]
        if cells:
            member_rows.append(",".join(cells) + "。" + CRLF)
    lists["member_rows"] = "".join(member_rows)
    return lists


def file_lines(text):
    """Lines as the program reads them back: a line ends at CR LF or at a lone
    CR; a lone LF belongs to the line."""
    pieces = re.split("\r\n|\r", text)
    return pieces[:-1] if pieces[-1] == "" else pieces


def temp_merge(column2_file, column3_file, number_file):
    """The card-number file and the two sheets of the XpVista variant, built by
    pairing the three temporary files line by line until all three run out."""
    sources = [file_lines(column2_file), file_lines(column3_file), file_lines(number_file)]
    card, number_sheet, mail_sheet = [], [], []
    step = 0
    while True:
        values = []
        for lines in sources:
            values.append(lines[step] if step < len(lines) else None)
        if values.count(None) == 3:
            break
        a, b, c = (value or "" for value in values)
        if not c:
            lines = ("", "", "")
        elif not b:
            lines = (a + "：" + c, a + "\t" + c, a + "\t" + c + "@" + MAIL_DOMAIN)
        else:
            lines = (a + "(" + b + ")：" + c, a + "(" + b + ")\t" + c,
                     a + "(" + b + ")\t" + c + "@" + MAIL_DOMAIN)
        card.append(lines[0] + CRLF)
        number_sheet.append(lines[1] + CRLF)
        mail_sheet.append(lines[2] + CRLF)
        step += 1
    return "".join(card), "".join(number_sheet), "".join(mail_sheet)


def named_stem(group):
    name = "".join(c for c in group["name"] if c not in NAME_DROPS)
    return name + "群(" + group["gid"] + ")"


def number_stem(group):
    return group["gid"] + "群"


def xp_vista_files(group):
    stem = named_stem(group)
    lists = member_lists(group["rows"])
    temp1 = lists["column2"] + CRLF
    temp2 = lists["column3"] + CRLF
    temp3 = lists["number"] + CRLF
    card, number_sheet, mail_sheet = temp_merge(temp1, temp2, temp3)
    return {
        EMAIL + "/" + stem + "成员QQ邮箱.txt": lists["email"] + CRLF,
        NUMBER + "/" + stem + "成员QQ号.txt": lists["number"] + CRLF,
        # The temporary files bear the names of other result files.
        TEMP1 + "/" + stem + "成员QQ邮箱.txt": temp1,
        TEMP2 + "/" + stem + "成员QQ号.txt": temp2,
        TEMP3 + "/" + stem + "成员群名片(昵称).txt": temp3,
        CARD + "/" + stem + "成员群名片.txt": card,
        MAIL_SHEET + "/" + stem + "成员群名片.xls": mail_sheet,
        NUMBER_SHEET + "/" + stem + "成员群名片.xls": number_sheet,
    }


def card_files(group, stem):
    """Win7 and Other: the card file and the two sheets converted from it."""
    lists = member_lists(group["rows"])
    card = lists["member_rows"] + CRLF
    mail_sheet = card.replace("。", "@" + MAIL_DOMAIN).replace(",", "\t") + CRLF
    number_sheet = card.replace(",", "\t").replace("。", "") + CRLF
    return {
        EMAIL + "/" + stem + "成员QQ邮箱.txt": lists["email"] + CRLF,
        NUMBER + "/" + stem + "成员QQ号.txt": lists["number"] + CRLF,
        CARD + "/" + stem + "成员群名片(昵称).txt": card,
        MAIL_SHEET + "/" + stem + "成员群名片(昵称).xls": mail_sheet,
        NUMBER_SHEET + "/" + stem + "成员群名片(昵称).xls": number_sheet,
    }


VARIANTS = {
    "XpVista": xp_vista_files,
    "Win7": lambda group: card_files(group, number_stem(group)),
    "Other": lambda group: card_files(group, named_stem(group)),
}


def expected_trees():
    """{relative path under this folder: bytes} of every tree."""
    files = {}
    for variant, make in VARIANTS.items():
        for group_id in GROUPS + (PACED_GROUPS if variant == "Other" else []):
            for path, text in make(load_group(group_id)).items():
                # The tests run the program in a UTF-8 locale.
                files[variant + "/" + group_id + "/" + path] = text.encode("utf-8")
    return files


def committed_trees():
    files = {}
    for variant in VARIANTS:
        folder = HERE / variant
        if folder.is_dir():
            for path in folder.rglob("*"):
                if path.is_file():
                    files[path.relative_to(HERE).as_posix()] = path.read_bytes()
    return files


def main(argv):
    wanted = expected_trees()
    if "--check" in argv:
        stale = sorted(set(wanted.items()) ^ set(committed_trees().items()))
        for path, _ in stale:
            print("stale:", path)
        return 1 if stale else 0
    for variant in VARIANTS:
        shutil.rmtree(HERE / variant, ignore_errors=True)
    for path, data in wanted.items():
        target = HERE / path
        target.parent.mkdir(parents=True, exist_ok=True)
        target.write_bytes(data)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
