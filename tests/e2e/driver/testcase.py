"""The test harness the end-to-end tests share: the tool check, the skip
when no program is built, program start with its clean-up, and a test case
base that starts one virtual display for the class."""

import os
import shutil
import unittest

from .display import VirtualDisplay
from .main_window import MainWindow
from .program import ProgramRun

# Every tool the end-to-end tests call; ./test installs them.
X_TOOLS = ["Xvfb", "xdotool", "xdpyinfo", "xwininfo", "import", "convert", "xclip"]


def missing_tools(tools=X_TOOLS):
    """The tools of the list that are not on PATH."""
    return [tool for tool in tools if shutil.which(tool) is None]


def skip_if_tools_missing(tools=X_TOOLS):
    """A class decorator: skips the tests when a tool of the list is missing."""
    missing = missing_tools(tools)
    return unittest.skipIf(missing, "missing: " + ", ".join(missing))


def skip_unless_program(variable="SORVANE_BIN"):
    """A class decorator: skips the tests when the environment names no built program."""
    return unittest.skipUnless(os.environ.get(variable), "set %s to the built program" % variable)


def start_program(test, display, variable="SORVANE_BIN", **options):
    """Starts the program the environment variable names on the display; it is
    stopped when the test ends. Skips the test when the variable is not set.
    The options go to ProgramRun (home=, app_folder=, ...)."""
    program = os.environ.get(variable)
    if not program:
        test.skipTest("set %s to the built program" % variable)
    run = ProgramRun(program, display, **options)
    test.addCleanup(run.stop)
    run.start()
    return run


def start_window(test, display, variable="SORVANE_BIN", **options):
    """start_program, then waits until the main window is shown."""
    run = start_program(test, display, variable, **options)
    window = MainWindow(run)
    window.id  # waits until it is shown
    return run, window


class DisplayTestCase(unittest.TestCase):
    """Starts one virtual display for the whole class (as `cls.display`)."""

    display = None

    @classmethod
    def setUpClass(cls):
        missing = missing_tools()
        if missing:
            raise unittest.SkipTest("missing: " + ", ".join(missing))
        cls.display = VirtualDisplay().start()

    @classmethod
    def tearDownClass(cls):
        if cls.display is not None:
            cls.display.stop()

    def start_program(self, variable="SORVANE_BIN", **options):
        return start_program(self, self.display, variable, **options)

    def start_window(self, variable="SORVANE_BIN", **options):
        return start_window(self, self.display, variable, **options)
