"""A test case base for tests that need the virtual display and the X tools."""

import shutil
import unittest

from .display import VirtualDisplay

# Every tool the end-to-end tests call; ./test installs them.
X_TOOLS = ["Xvfb", "xdotool", "xdpyinfo", "xwininfo", "import", "convert", "xclip"]


def missing_tools(tools=X_TOOLS):
    """The tools of the list that are not on PATH."""
    return [tool for tool in tools if shutil.which(tool) is None]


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
