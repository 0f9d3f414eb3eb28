"""The Help menu and the About box in the real program.

Needs SORVANE_BIN and Xvfb, xdotool, x11-utils and imagemagick. The maker's
addresses are read from the Settings.h generated next to the built program.
"""

import os
import pathlib
import re
import sys
import unittest

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))

from driver.testcase import DisplayTestCase, skip_unless_program
from driver import wait_until  # noqa: E402
from driver.main_window import pixels  # noqa: E402
from driver.picture import Picture  # noqa: E402

ABOUT_CAPTION = "关于 Sorvane"
ABOUT_SIZE = pixels((5835, 3555))
SCREEN_SIZE = (1280, 1024)
# In the box, twips: the picture Image1 and the web address Label1.
IMAGE1 = pixels((240, 480, 735, 615))
LABEL1 = pixels((1920, 1800, 2415, 255))

def built_settings():
    """The string settings of the Settings.h generated beside SORVANE_BIN ({} when absent)."""
    program = os.environ.get("SORVANE_BIN")
    if not program:
        return {}
    header = pathlib.Path(program).resolve().parent / "generated" / "Settings.h"
    try:
        text = header.read_text(encoding="utf-8")
    except OSError:
        return {}
    return dict(re.findall(r'const char\* (k\w+) = "([^"]*)";', text))


SETTINGS = built_settings()


@skip_unless_program()
@unittest.skipUnless(SETTINGS, "no generated/Settings.h beside SORVANE_BIN")
class AboutAndHelpTest(DisplayTestCase):

    def open_about(self, window):
        """Help > 关于; gives the box the keyboard focus, as a window manager would."""
        window.choose_help_item("关于")
        about = window.x.wait_for_window(ABOUT_CAPTION)
        window.focus(about)
        return about

    def opened(self, run, count):
        """Waits until xdg-open has been called `count` times; returns its calls."""
        return wait_until(lambda: len(run.xdg_open_calls()) >= count and run.xdg_open_calls(), 10,
                          what="%d xdg-open call(s)" % count)

    def test_about_box_shows_centred_closes_with_escape_and_opens_the_site(self):
        run, window = self.start_window()
        about = self.open_about(window)
        x, y, width, height = window.x.window_geometry(about)
        self.assertEqual((width, height), ABOUT_SIZE)
        self.assertLessEqual(abs(x - (SCREEN_SIZE[0] - width) / 2), 1)
        self.assertLessEqual(abs(y - (SCREEN_SIZE[1] - height) / 2), 1)
        shot = run.root / "about.png"
        window.screenshot(shot, about)
        picture = Picture(shot)
        background = picture.pixel(2, 2)
        for name, box in [("Image1", IMAGE1), ("Label1", LABEL1)]:
            with self.subTest(control=name):
                self.assertGreater(picture.ink_count(*box, background), 20)

        window.x.key("Escape")
        window.x.wait_for_window_gone(about)

        about = self.open_about(window)
        left, top, label_width, label_height = LABEL1
        window.x.click(about, left + label_width // 2, top + label_height // 2)
        site = "http://" + SETTINGS["kSiteAddress"]
        self.assertEqual(self.opened(run, 1), [[site]])

        # "关于" again while the box is open brings the same box.
        self.assertEqual(self.open_about(window), about)
        self.assertEqual(window.windows_named(ABOUT_CAPTION), [about])

        # Closing the main window closes the box with it.
        self.assertEqual(window.quit_by_menu(), 0)
        self.assertFalse(window.x.window_exists(about))

    def test_help_items_open_the_help_file_and_the_makers_pages(self):
        run, window = self.start_window()
        cases = [
            ("内容", str(run.app_folder / "help.chm")),
            ("联系我们", SETTINGS["kContactPageUrl"]),
            ("邮件订阅", SETTINGS["kSubscribePageUrl"]),
            ("更多软件", SETTINGS["kSoftwarePageUrl"]),
            ("官方网站", SETTINGS["kWebsiteUrl"]),
        ]
        for count, (item, target) in enumerate(cases, start=1):
            with self.subTest(item=item):
                window.choose_help_item(item)
                self.assertEqual(self.opened(run, count)[-1], [target])
        self.assertEqual(len(run.xdg_open_calls()), len(cases))
        # A missing help file and pages that open nowhere bring no message.
        self.assertEqual(window.message_boxes(), [])


if __name__ == "__main__":
    unittest.main()
