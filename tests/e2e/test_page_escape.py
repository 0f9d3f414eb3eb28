"""A page that tries to get out of the window: downloads, pop-ups, a busy loop.

The program runs on testpage/hostile/escape-member.html (a build whose group
page points there). The page offers a file download, a link to a file the
browser cannot show, a target=_blank link, and buttons that call window.open
and document.open with three arguments, its own and a fresh frame's (the
engine would abort the program on any of them); it makes the same calls at
load, and keeps its script thread busy 1.5 s out of every 2 s. The program
survives, nothing lands in the Downloads folder or anywhere else, no second
window appears, the window answers its menus and the extraction afterwards
writes the group's files.
"""

import pathlib
import sys
import time
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))

from driver.testcase import DisplayTestCase, skip_unless_program  # noqa: E402
from driver import wait_until  # noqa: E402
from driver.session import NOTICE_CAPTION, answer_box, click_start  # noqa: E402

EMAIL_FILE = pathlib.Path("QQ群成员邮箱") / "逃逸群群(96)成员QQ邮箱.txt"
NUMBER_FILE = pathlib.Path("QQ群成员") / "逃逸群群(96)成员QQ号.txt"
# Page pixels of the page's baits (testpage/hostile/escape-member.html).
BAITS = {"download": (140, 25), "unshowable": (140, 65), "blank": (140, 105), "popup": (140, 145),
         "framepopup": (140, 185), "docopen": (140, 225), "framedocopen": (140, 265)}


@skip_unless_program("SORVANE_BIN_HOSTILE_ESCAPE")
class PageEscapeTest(DisplayTestCase):

    def test_no_download_no_second_window_and_still_responsive(self):
        run, window = self.start_window("SORVANE_BIN_HOSTILE_ESCAPE")
        main = window.id
        wait_until(lambda: window.box_text("Combo1") == "96", 60, what="the group number in Combo1")

        for name, (x, y) in BAITS.items():
            run.click_page(x, y)
            time.sleep(2.5)  # past one busy spell of the page
            self.assertTrue(run.running(), "the program ended after the click on " + name)
        # Also the right-click menu's items of the download link must not be
        # able to save it: the menu opens and is closed again.
        run.x.click(main, BAITS["download"][0], BAITS["download"][1] + 48 + 27, button=3)
        time.sleep(1)
        run.key("Escape")

        # The window answers its menus although the page is busy most of the time.
        started = time.monotonic()
        window.choose_help_item("关于")
        about = wait_until(lambda: window.windows_named("关于 Sorvane"), 20, what="the About box")[0]
        opened_after = time.monotonic() - started
        window.focus(about)
        run.key("Escape")
        run.x.wait_for_window_gone(about, 20)

        click_start(run)
        answer_box(run, NOTICE_CAPTION, timeout=120)
        time.sleep(1)

        # Only the program's own window: no pop-up, no second view.
        self.assertEqual([w for w in window.visible_windows() if w != main and run.x.window_name(w)], [])
        # Nothing was saved: no Downloads folder content, no offered file anywhere.
        downloads = run.home / "Downloads"
        self.assertEqual(list(downloads.rglob("*")) if downloads.exists() else [], [])
        for path in run.root.rglob("*"):
            self.assertNotIn(path.name, {"escaped-download.bin", "escape-payload.bin"}, path)
            self.assertNotIn(".download", path.name, path)
        self.assertEqual((run.app_folder / EMAIL_FILE).read_bytes(), b"60001@qq.com\r\n60002@qq.com\r\n\r\n")
        self.assertEqual((run.app_folder / NUMBER_FILE).read_bytes(), b"60001\r\n60002\r\n\r\n")
        print("About box opened %.1f s after the menu keys" % opened_after)
        self.assertEqual(window.quit_by_menu(), 0)


if __name__ == "__main__":
    unittest.main()
