"""Reading a workbook the way a spreadsheet program does: LibreOffice's calc
converts every sheet to CSV, and the CSV files are read back as cells.

LibreOffice 7.2 and later take a twelfth CSV filter token, the sheet to
export; -1 writes every sheet to its own file, <name>-<sheet>.csv, and
names each sheet on stdout in workbook order.
"""

import csv
import pathlib
import re
import shutil
import subprocess

# Field separator ",", text delimiter '"', UTF-8 (76), from line 1, no column
# formats, default language, quote only where needed, cell content as
# stored (not as shown), every sheet.
CSV_EVERY_SHEET = "csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,false,false,false,-1"

_WRITING = re.compile(r"^Writing sheet (.*) -> (.*\.csv)$")


# The office suite's command, under either of the names it is installed as.
SOFFICE = ("soffice", "libreoffice")


def soffice():
    return next(filter(None, map(shutil.which, SOFFICE)), None)


def convert_to_csv(document, out_folder, filter_name="csv"):
    """Runs `soffice --headless --convert-to <filter>` with a private profile;
    returns its stdout."""
    out_folder = pathlib.Path(out_folder)
    out_folder.mkdir(parents=True, exist_ok=True)
    profile = out_folder / "lo-profile"
    result = subprocess.run(
        [soffice(), "-env:UserInstallation=" + profile.resolve().as_uri(), "--headless",
         "--convert-to", filter_name, "--outdir", str(out_folder), str(document)],
        stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, timeout=180, check=True)
    return result.stdout


def read_csv(path):
    with open(path, encoding="utf-8", newline="") as f:
        return [row for row in csv.reader(f)]


def workbook_sheets(document, out_folder):
    """[(sheet name, rows of cells)] of every sheet, in workbook order."""
    out = convert_to_csv(document, out_folder, CSV_EVERY_SHEET)
    sheets = []
    for line in out.splitlines():
        match = _WRITING.match(line.strip())
        if match:
            sheets.append((match.group(1), read_csv(match.group(2))))
    return sheets
