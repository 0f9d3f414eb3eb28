"""The main window's own controls, menus and boxes, driven like a person.

Places are the window description's twips (15 twips = 1 pixel) turned into
client pixels. Without a window manager a click does not move the keyboard
focus between top-level windows, so menu keys first give the main window the
focus (XSetInputFocus, as a window manager would on a click).
"""

import time

from .program import MAIN_WINDOW_NAME, MENU_BAR_HEIGHT
from .selection import PrimarySelection
from .waiting import wait_until

TWIPS_PER_PIXEL = 15

# left, top, width, height in twips; the captions stand 30 twips lower after start-up.
CONTROLS_TWIPS = {
    "Image5": (3480, 120, 465, 570),
    "Label3": (4320, 270, 735, 375),
    "Combo2": (5040, 240, 1695, 300),
    "Label4": (7440, 270, 135, 135),
    "Label1": (7560, 270, 975, 375),
    "Combo1": (8280, 240, 1695, 300),
    "command1": (10920, 240, 615, 255),
}
# Outer size of the main window: 15105 x 8685 twips.
MAIN_WINDOW_SIZE = (1007, 579)
STATUS_BAR_HEIGHT = 25
# Client pixels in the browser, right of the community page's panels and above
# the status bar: a click there only moves the keyboard focus into the browser.
INERT_BROWSER_SPOT = (1000, 515)

FILE_MENU = "alt+f"
HELP_MENU = "alt+h"
# Items in menu order; Down skips the separators.
FILE_ITEMS = ["成员邮箱提取结果(txt格式)", "成员号码提取结果(txt格式)", "群名片(昵称)+号码提取结果(txt格式)",
              "群名片(昵称)+邮箱提取结果(Excel格式)", "群名片(昵称)+号码提取结果(Excel格式)",
              "合并成员邮箱提取结果(txt格式)", "打开合并的成员邮箱提取结果",
              "把邮箱提取结果转换为不分行格式(txt格式)", "打开不换行格式邮箱提取结果", "导出Excel工作簿(.xlsx)",
              "批量提取…", "退出"]
HELP_ITEMS = ["内容", "联系我们", "邮件订阅", "更多软件", "官方网站", "关于"]


def pixels(twips_box):
    return tuple(value // TWIPS_PER_PIXEL for value in twips_box)


def control_box(name):
    """(x, y, w, h) of a control in client pixels."""
    return pixels(CONTROLS_TWIPS[name])


def control_centre(name):
    x, y, w, h = control_box(name)
    return x + w // 2, y + h // 2


class MainWindow:
    """Person-like actions on the main window of a started ProgramRun."""

    def __init__(self, run):
        self.run = run
        self.x = run.x
        self.selection = PrimarySelection(run.env)

    @property
    def id(self):
        return self.run.main_window()

    # -- windows ---------------------------------------------------------

    def visible_windows(self):
        result = self.x._run("xdotool", "search", "--onlyvisible", "--name", "", check=False)
        return {int(line) for line in result.stdout.split()}

    def windows_named(self, name):
        """Visible windows named exactly `name` (xdotool's own search ignores case)."""
        found = []
        for window in sorted(self.visible_windows()):
            try:
                if self.x.window_name(window) == name:
                    found.append(window)
            except RuntimeError:
                pass  # closed meanwhile
        return found

    def message_boxes(self):
        """Visible windows captioned like the program's messages, the main window apart."""
        return [w for w in self.windows_named(MAIN_WINDOW_NAME) if w != self.id]

    def wait_for_message_box(self, timeout=20.0):
        return wait_until(lambda: self.message_boxes(), timeout, what="a message box")[0]

    def screenshot(self, path, window=None):
        """Saves one window (default: the main window) as a picture of its own size."""
        self.x._run("import", "-window", str(window or self.id), str(path))

    def screenshot_area(self, path, window):
        """Saves the screen's area under `window`: with whatever lies over it (message boxes)."""
        x, y, w, h = self.x.window_geometry(window)
        self.x._run("import", "-window", "root", "-crop", "%dx%d+%d+%d" % (w, h, x, y),
                    "+repage", str(path))

    # -- pointer and keys --------------------------------------------------

    def click_control(self, name, times=1):
        x, y = control_centre(name)
        self.click_client(x, y, times)

    def click_client(self, x, y, times=1):
        if times == 1:
            self.run.click_client(x, y)
        else:
            self.x._run("xdotool", "mousemove", "--window", str(self.id), str(x),
                        str(y + MENU_BAR_HEIGHT), "click", "--repeat", str(times), "--delay", "80", "1")

    def focus(self, window=None):
        self.x._run("xdotool", "windowfocus", str(window or self.id), check=False)
        time.sleep(0.1)

    def open_menu(self, menu_key):
        """Presses the menu's Alt key; returns whether a menu window appeared."""
        self.focus()
        before = self.visible_windows()
        self.x.key(menu_key)
        try:
            wait_until(lambda: self.visible_windows() - before, 3, what="the menu to open")
            return True
        except TimeoutError:
            return False

    def choose_menu_item(self, menu_key, index, attempts=3):
        """Opens a menu with its Alt key and runs item `index` (0 = first) with Down and Return.

        When the menu does not open, the keyboard focus is moved into the
        browser (a click beside the page's content) before trying again: the
        number box swallows Alt keys (see test_page_following).
        """
        for _ in range(attempts):
            if not self.open_menu(menu_key):
                self.x.key("Escape")
                self.click_client(*INERT_BROWSER_SPOT)
                continue
            time.sleep(0.2)
            self.x.key(*(["Down"] * index + ["Return"]))
            return
        raise TimeoutError("menu %s did not open" % menu_key)

    def choose_file_item(self, caption):
        self.choose_menu_item(FILE_MENU, FILE_ITEMS.index(caption))

    def choose_help_item(self, caption):
        self.choose_menu_item(HELP_MENU, HELP_ITEMS.index(caption))

    def quit_by_menu(self, timeout=30.0):
        """File > 退出 by keyboard; returns the program's exit status."""
        self.choose_file_item("退出")
        return self.run.wait_for_exit(timeout)

    # -- boxes ------------------------------------------------------------

    def box_text(self, name):
        """What the combo box `name` shows ("" when empty), read through PRIMARY."""
        x, y, w, h = control_box(name)
        # Inside the entry part, clear of the drop-down button at the right.
        return self.selection.text_of_box(lambda: self.click_client(x + w // 4, y + h // 2, 3))
