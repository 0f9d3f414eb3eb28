"""A stand-in for xdg-open that records what the program asked to open.

`install_stub(folder)` writes an executable "xdg-open" into folder; put that
folder first on PATH. Each call appends its arguments as one JSON array line to
the file named by the environment variable RECORD_VARIABLE, and opens nothing.
"""

import json
import os
import pathlib
import sys

RECORD_VARIABLE = "SORVANE_E2E_XDG_OPEN_RECORD"

_STUB = """#!%(python)s
import json, os, sys
with open(os.environ[%(variable)r], "a", encoding="utf-8") as record:
    record.write(json.dumps(sys.argv[1:], ensure_ascii=False) + "\\n")
"""


def install_stub(folder):
    """Writes the stub as folder/xdg-open and returns its path."""
    path = pathlib.Path(folder) / "xdg-open"
    path.write_text(_STUB % {"python": sys.executable, "variable": RECORD_VARIABLE},
                    encoding="utf-8")
    os.chmod(path, 0o755)
    return path


def read_xdg_open_records(path):
    """The argument lists of every recorded call, oldest first ([] when there was none)."""
    try:
        with open(path, encoding="utf-8") as record:
            return [json.loads(line) for line in record if line.strip()]
    except FileNotFoundError:
        return []
