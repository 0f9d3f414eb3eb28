"""The main window in the real program: its folders, its look and its exit.

Needs SORVANE_BIN (the built program) and Xvfb, xdotool, x11-utils and
imagemagick. When the tests run as root the program runs as "nobody", so that
read-only files and folders count as they do for an ordinary user.
"""

import os
import pathlib
import shutil
import stat
import sys
import tempfile
import unittest

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))

from driver.testcase import DisplayTestCase, skip_unless_program
from driver import wait_until  # noqa: E402
from driver.main_window import (MAIN_WINDOW_SIZE, MENU_BAR_HEIGHT, STATUS_BAR_HEIGHT,  # noqa: E402
                                control_box, pixels)
from driver.picture import Picture  # noqa: E402

RESULT_FOLDERS = ["QQ群成员", "QQ群成员邮箱", "QQ群成员群名片(昵称)Excel", "QQ群成员群名片(昵称)",
                  "QQ群成员号码Excel", "QQ群成员邮箱(不换行格式)", "QQ群成员群名片"]
TEMP_FOLDERS = ["temp1", "temp2", "temp3"]
UNUSED_FOLDER = "QQ群成员群名片"
SCREEN_SIZE = (1280, 1024)
BROWSER_TOP = 48
HIDDEN_COMBO3 = pixels((13080, 0, 1215, 300))
# Pixels a control may stand off its place: the menu bar's height is the theme's.
PLACE_TOLERANCE = 2

@skip_unless_program()
class MainWindowTest(DisplayTestCase):

    def wait_for_page(self, window, path):
        """Takes window screenshots until the browser shows the page; returns the last."""
        def drawn():
            window.screenshot(path)
            picture = Picture(path)
            background = picture.pixel(5, MENU_BAR_HEIGHT + 5)
            top = MENU_BAR_HEIGHT + BROWSER_TOP + PLACE_TOLERANCE
            return picture if picture.inked(100, top, background) else None
        return wait_until(drawn, 30, interval=0.5, what="the page in the browser")

    def test_window_stands_centred_in_its_layout_with_chinese_captions(self):
        run, window = self.start_window()
        x, y, width, height = run.x.window_geometry(window.id)
        self.assertEqual((width, height), MAIN_WINDOW_SIZE)
        self.assertLessEqual(abs(x - (SCREEN_SIZE[0] - width) / 2), 1)
        self.assertLessEqual(abs(y - (SCREEN_SIZE[1] - height) / 2), 1)

        picture = self.wait_for_page(window, run.root / "main.png")
        background = picture.pixel(5, MENU_BAR_HEIGHT + 5)
        for name in ["Image5", "Combo2", "Combo1", "command1"]:
            with self.subTest(control=name):
                self.assert_drawn_at_its_place(picture, background, name)

        with self.subTest(control="Combo3"):  # hidden: its place shows the window's surface
            x, y, width, height = HIDDEN_COMBO3
            self.assertEqual(picture.ink_count(x, y + MENU_BAR_HEIGHT, width, height, background), 0)

        with self.subTest(part="browser"):
            above = MENU_BAR_HEIGHT + BROWSER_TOP - PLACE_TOLERANCE - 1
            below = MENU_BAR_HEIGHT + BROWSER_TOP + PLACE_TOLERANCE
            self.assertFalse(picture.inked(100, above, background), "window surface above the browser")
            self.assertTrue(picture.inked(100, below, background), "page header at the browser's top")

        with self.subTest(part="status bar"):
            status_top = MAIN_WINDOW_SIZE[1] - STATUS_BAR_HEIGHT
            status_text = (0, status_top, 90, STATUS_BAR_HEIGHT)
            self.assertGreater(picture.ink_count(*status_text, background), 30, "the status text")
            self.assertEqual(picture.framed_glyphs(*status_text, background), [])

        # "群名称：" and "群号码：": the same first character, then different ones.
        name_caption, number_caption = control_box("Label3"), control_box("Label1")
        top, height = MENU_BAR_HEIGHT + name_caption[1] - PLACE_TOLERANCE, name_caption[3]
        cell = height // 2
        for box in (name_caption, number_caption):
            with self.subTest(caption=box):
                area = (box[0], top, box[2], height)
                self.assertGreater(picture.ink_count(*area, background), 60, "caption drawn")
                self.assertEqual(picture.framed_glyphs(*area, background), [],
                                 "characters drawn as boxes: is a CJK font installed?")
        self.assertEqual(picture.area(name_caption[0], top, cell, height),
                         picture.area(number_caption[0], top, cell, height))
        self.assertNotEqual(picture.area(name_caption[0] + cell, top, cell, height),
                            picture.area(number_caption[0] + cell, top, cell, height))

    def assert_drawn_at_its_place(self, picture, background, name):
        x, y, width, height = control_box(name)
        margin = PLACE_TOLERANCE + 1
        # The controls stand above the browser; its page must not count.
        search_height = min(height + 2 * margin, BROWSER_TOP - PLACE_TOLERANCE - (y - margin))
        found = picture.ink_box(x - margin, y + MENU_BAR_HEIGHT - margin, width + 2 * margin,
                                search_height, background)
        self.assertIsNotNone(found, "nothing drawn")
        left, top, ink_width, ink_height = found
        top -= MENU_BAR_HEIGHT
        self.assertLessEqual(abs(left - x), PLACE_TOLERANCE)
        self.assertGreaterEqual(top, y - PLACE_TOLERANCE)
        self.assertLessEqual(left + ink_width, x + width + PLACE_TOLERANCE)
        self.assertLessEqual(top + ink_height, y + height + PLACE_TOLERANCE)
        self.assertGreaterEqual(ink_width, 0.8 * width)
        self.assertGreaterEqual(ink_height, 0.8 * height)

    def test_exit_by_file_menu_removes_the_temp_folders_and_keeps_the_results(self):
        run, window = self.start_window(unprivileged=True)
        app = run.app_folder
        for name in RESULT_FOLDERS + TEMP_FOLDERS:
            self.assertTrue((app / name).is_dir(), name)
        self.assertEqual(os.listdir(app / UNUSED_FOLDER), [])

        kept = {}
        for name in RESULT_FOLDERS:
            path = app / name / "kept.txt"
            path.write_bytes(("from " + name + "\r\n").encode("utf-8"))
            kept[path] = path.read_bytes()
        read_only_file = app / "temp1" / "read-only.txt"
        read_only_file.write_text("x")
        read_only_folder = app / "temp1" / "read-only folder"
        read_only_folder.mkdir()
        (read_only_folder / "inside.txt").write_text("y")
        (app / "temp3" / "leftover.txt").write_text("z")
        run.give_to_program(app)
        os.chmod(read_only_file, 0o444)
        os.chmod(read_only_folder / "inside.txt", 0o444)
        os.chmod(read_only_folder, 0o555)

        self.assertEqual(window.quit_by_menu(), 0)
        for name in TEMP_FOLDERS:
            self.assertFalse(os.path.lexists(app / name), name)
        for path, content in kept.items():
            self.assertEqual(path.read_bytes(), content)
        self.assertEqual(sorted(p.name for p in app.iterdir() if p.is_dir()), sorted(RESULT_FOLDERS))

    def test_a_file_named_temp2_keeps_only_that_folder_from_being_made(self):
        folder = pathlib.Path(tempfile.mkdtemp(prefix="sorvane-e2e-temp2-"))
        self.addCleanup(shutil.rmtree, folder, True)
        app = folder / "app"
        app.mkdir()
        in_the_way = b"a file, not a folder\n"
        (app / "temp2").write_bytes(in_the_way)

        run, window = self.start_window(app_folder=app)
        self.wait_for_page(window, folder / "main.png")
        self.assertTrue(run.running())
        self.assertEqual(window.message_boxes(), [])
        self.assertTrue(stat.S_ISREG(os.lstat(app / "temp2").st_mode))
        for name in RESULT_FOLDERS + ["temp1", "temp3"]:
            self.assertTrue((app / name).is_dir(), name)

        self.assertEqual(window.quit_by_menu(), 0)
        # The closing removes temp folders only: the file stays as it was.
        self.assertEqual((app / "temp2").read_bytes(), in_the_way)
        self.assertFalse((app / "temp1").exists())
        self.assertFalse((app / "temp3").exists())


if __name__ == "__main__":
    unittest.main()
