"""The test harness the end-to-end tests share: the tool check, the skip
when no program is built, program start with its clean-up, a display for
one test, and a test case base that starts one virtual display for the class.

The start helpers take the test that owns what they start, or a test class
(from setUpClass): what they start then lasts until the class is done."""

import os
import shutil
import unittest

from .display import VirtualDisplay
from .main_window import MainWindow
from .program import ProgramRun

# Every tool the end-to-end tests call; ./test installs them.
X_TOOLS = ["Xvfb", "xdotool", "xdpyinfo", "xwininfo", "import", "convert", "xclip"]


def missing_tools(tools=X_TOOLS):
    """The tools of the list that are not on PATH. An entry may be a tuple of
    names any one of which will do (a tool installed under another name)."""
    missing = []
    for tool in tools:
        names = (tool,) if isinstance(tool, str) else tuple(tool)
        if all(shutil.which(name) is None for name in names):
            missing.append(" or ".join(names))
    return missing


def skip_if_tools_missing(tools=X_TOOLS):
    """A class decorator: skips the tests when a tool of the list is missing."""
    missing = missing_tools(tools)
    return unittest.skipIf(missing, "missing: " + ", ".join(missing))


def skip_unless_program(variable="SORVANE_BIN"):
    """A class decorator: skips the tests when the environment names no built program."""
    return unittest.skipUnless(os.environ.get(variable), "set %s to the built program" % variable)


def built_program(variable="SORVANE_BIN"):
    """The built program the environment variable names; skips when it is not set."""
    program = os.environ.get(variable)
    if not program:
        raise unittest.SkipTest("set %s to the built program" % variable)
    return program


def _when_done(owner):
    """Registers clean-ups with a test, or with a test class (from setUpClass)."""
    return owner.addClassCleanup if isinstance(owner, type) else owner.addCleanup


def start_display(owner):
    """Starts a virtual display of its own for a test (or a class); it is
    stopped when that is done. For tests that stop the display themselves."""
    display = VirtualDisplay().start()
    _when_done(owner)(display.stop)
    return display


def start_program(owner, display, variable="SORVANE_BIN", app_files=None, **options):
    """Starts the program the environment variable names on the display; it is
    stopped when the test (or the class) is done. Skips when the variable is
    not set. `app_files` maps paths relative to the program's folder to the
    bytes written there before it starts, as an earlier run would have left
    them. The other options go to ProgramRun (home=, app_folder=, ...)."""
    run = ProgramRun(built_program(variable), display, **options)
    _when_done(owner)(run.stop)
    for path, content in (app_files or {}).items():
        target = run.app_folder / path
        target.parent.mkdir(parents=True, exist_ok=True)
        target.write_bytes(content)
    run.start()
    return run


def start_window(owner, display, variable="SORVANE_BIN", **options):
    """start_program, then waits until the main window is shown."""
    run = start_program(owner, display, variable, **options)
    window = MainWindow(run)
    window.id  # waits until it is shown
    return run, window


class DisplayTestCase(unittest.TestCase):
    """Starts one virtual display for the whole class (as `cls.display`).
    The class is skipped when a tool of `tools` is missing; a class that
    calls more tools than the X ones lists them there."""

    display = None
    tools = X_TOOLS

    @classmethod
    def setUpClass(cls):
        missing = missing_tools(cls.tools)
        if missing:
            raise unittest.SkipTest("missing: " + ", ".join(missing))
        # A class clean-up, so that what the class starts after it (a program
        # of the class) is stopped before the display goes.
        cls.display = start_display(cls)

    def start_program(self, variable="SORVANE_BIN", **options):
        return start_program(self, self.display, variable, **options)

    def start_window(self, variable="SORVANE_BIN", **options):
        return start_window(self, self.display, variable, **options)
