"""The offline group community inside the program's browser, used like a person.

Whether the page has drawn something is seen on screen: an element's area in
a screenshot of the main window, at its testpage/layout.json place.
"""

import pathlib
import tempfile
import time

from .picture import Picture
from .program import BROWSER_TOP, MENU_BAR_HEIGHT
from .waiting import wait_until

# An element that the login view and the group choice draw differently.
WITNESS = "group:28101735"


class Community:
    """The page in the browser of `window` (a MainWindow)."""

    def __init__(self, window):
        self.window = window
        self.run = window.run
        self.layout = window.run.layout
        self._shots = pathlib.Path(tempfile.mkdtemp(prefix="shots-", dir=str(window.run.root)))

    def element_pixels(self, name):
        """The pixels of a page element's box as the screen shows them now."""
        path = self._shots / "page.png"
        self.window.screenshot(path)
        box = self.layout.box(name)
        return Picture(path).area(box["x"], MENU_BAR_HEIGHT + BROWSER_TOP + box["y"],
                                  box["w"], box["h"])

    def wait_for_element_drawn(self, name, timeout=30.0):
        """Waits until the element's box holds more than one colour."""
        wait_until(lambda: len(set(self.element_pixels(name))) > 1, timeout, interval=0.3,
                   what="page element %s to be drawn" % name)

    def wait_for_change(self, name, before, timeout=30.0):
        wait_until(lambda: self.element_pixels(name) != before, timeout, interval=0.3,
                   what="page element %s to change" % name)

    def log_in_by_qr_code(self):
        """Clicks the QR code on the login view and waits for the group choice."""
        self.wait_for_element_drawn("qrcode")
        before = self.element_pixels(WITNESS)
        self.run.click_page_element("qrcode")
        self.wait_for_change(WITNESS, before)

    def choose_group(self, group_id, number, timeout=20.0, click_once=False):
        """Clicks a group in the "我的群" choice until the number box shows its number.

        With `click_once` there is one click only: on the login view the
        entry's place may hold a login control that a second click would use.
        """
        deadline = time.monotonic() + timeout
        while True:
            self.run.click_page_element(self.layout.group_entry(group_id))
            try:
                wait_until(lambda: self.window.box_text("Combo1") == number,
                           timeout if click_once else 5, what="Combo1 to show " + number)
                return
            except TimeoutError:
                if click_once or time.monotonic() >= deadline:
                    raise
