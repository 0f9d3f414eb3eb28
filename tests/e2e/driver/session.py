"""What a person does with the program, step by step: log in, choose a group,
extract it, answer message boxes and run File-menu items by keyboard.

Every step waits for what it can see (a window, a box's text, a colour on the
screen) rather than for a fixed time, and fails with TimeoutError naming what
did not happen.

    with ProgramRun(program, display) as run:
        log_in_by_qr_code(run)
        extract(run, "28101735", scroll_steps=1)
        run_file_menu_item(run, MERGE_EMAIL)
"""

import subprocess
import time

from .layout import PageLayout
from .main_window import FILE_MENU, MainWindow
from .program import BROWSER_TOP, MAIN_WINDOW_NAME, MENU_BAR_HEIGHT
from .waiting import wait_until
from .x11 import exact_name

NUMBER_BOX = "Combo1"
NAME_BOX = "Combo2"

# Items of the File menu, counted from its first item (separators are skipped
# by the keyboard).
OPEN_EMAIL_FOLDER = 0
OPEN_NUMBER_FOLDER = 1
OPEN_CARD_FOLDER = 2
OPEN_MAIL_SHEET_FOLDER = 3
OPEN_NUMBER_SHEET_FOLDER = 4
MERGE_EMAIL = 5
OPEN_MERGED_EMAIL = 6
CONVERT_TO_ONE_LINE = 7
OPEN_ONE_LINE_FOLDER = 8
EXPORT_WORKBOOK = 9

# The completion notice and every question carry this caption.
NOTICE_CAPTION = "提示"
# Plain messages carry the program's title, like the main window.
MESSAGE_CAPTION = MAIN_WINDOW_NAME

# The orange avatar of the "running client" login, shown only while nobody is
# logged in (testpage/member.css).
_LOGIN_VIEW_MARK = "localClientAvatar"


def client_pixel(run, x, y):
    """The (r, g, b) colour at client point (x, y) of the main window."""
    out = subprocess.run(
        ["import", "-window", str(run.main_window()), "-crop",
         "1x1+%d+%d" % (x, y + MENU_BAR_HEIGHT), "-depth", "8", "txt:-"],
        env=run.env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True).stdout
    # "# ImageMagick pixel enumeration: ...\n0,0: (255,153,51)  #FF9933  srgb(...)"
    for line in out.splitlines():
        if line.startswith("0,0:"):
            numbers = line.split("(", 1)[1].split(")", 1)[0].split(",")
            return tuple(int(float(n)) for n in numbers[:3])
    return None


def _orange(colour):
    return colour is not None and colour[0] > 200 and 100 < colour[1] < 200 and colour[2] < 120


def login_view_shown(run):
    # Left of the avatar's white letter, inside its orange disc.
    box = run.layout.box(_LOGIN_VIEW_MARK)
    return _orange(client_pixel(run, box["x"] + 16, BROWSER_TOP + box["y"] + box["h"] // 2))


def box_text(run, box):
    """What the combo box `box` ("Combo1", "Combo2") shows, "" when empty."""
    return MainWindow(run).box_text(box)


def log_in_by_qr_code(run, timeout=60.0):
    """Waits for the login view, clicks the QR code and waits until it is gone."""
    run.main_window()
    wait_until(lambda: login_view_shown(run), timeout, interval=0.3, what="the login view")
    run.click_page_element("qrcode")
    wait_until(lambda: not login_view_shown(run), timeout, interval=0.3,
               what="the group choice after login")


def choose_group(run, group_id, number=None, timeout=60.0):
    """Clicks the group's entry in the group choice until the number box shows it.

    The group choice must be open (after login or after a finished run). A
    click that lands while the page is still loading is repeated; a repeated
    click that lands on the shown group's page does nothing there.
    """
    number = number or group_id
    deadline = time.monotonic() + timeout

    def shown():
        run.click_page_element(PageLayout.group_entry(group_id))
        try:
            return wait_until(lambda: box_text(run, NUMBER_BOX) == number, 4.0,
                              interval=0.3, what="group " + number)
        except TimeoutError:
            if time.monotonic() >= deadline:
                raise
            return False

    wait_until(shown, timeout, interval=0.1, what="group %s in the number box" % number)


def wait_for_group_choice(run, timeout=60.0):
    """Waits until the page is back at the group choice: both group boxes empty."""
    wait_until(lambda: box_text(run, NUMBER_BOX) == "" and box_text(run, NAME_BOX) == "",
               timeout, interval=0.3, what="the group choice (empty group boxes)")


def new_window(run, name, known, timeout):
    """The first window named `name` that is not among `known` ids."""
    def found():
        fresh = [w for w in run.x.find_windows(exact_name(name)) if w not in known]
        return fresh[0] if fresh else None
    return wait_until(found, timeout, interval=0.2, what="a new window %r" % name)


def answer_box(run, name, keys=("Return",), timeout=30.0):
    """Waits for a message box captioned `name` (not the main window), presses
    `keys` and waits until the box has closed. Returns the box's window id."""
    box = new_window(run, name, {run.main_window()}, timeout)
    # As a window manager would, give the new box the keyboard.
    MainWindow(run).focus(box)
    run.key(*keys)
    run.x.wait_for_window_gone(box, timeout)
    return box


def click_start(run):
    MainWindow(run).click_control("command1")


def extract(run, group_id, scroll_steps, number=None, timeout_per_step=15.0):
    """Chooses the group, starts the extraction, waits out the scroll, answers
    the completion notice with Return and waits for the group choice again."""
    choose_group(run, group_id, number)
    click_start(run)
    answer_box(run, NOTICE_CAPTION, timeout=30.0 + timeout_per_step * scroll_steps)
    wait_for_group_choice(run)


def run_file_menu_item(run, index):
    """Opens the File menu with Alt+F and runs its item `index` with Down and Return."""
    MainWindow(run).choose_menu_item(FILE_MENU, index)
