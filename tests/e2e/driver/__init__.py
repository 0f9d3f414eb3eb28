"""Drives the real program and its pages under a virtual X display, like a person.

Standard library only. The X tools come from Debian: xvfb, xdotool, x11-utils,
imagemagick.

    with VirtualDisplay() as display:
        with ProgramRun(program_path, display) as run:
            main = run.main_window()
            run.click_page_element("qrcode")
            ...
"""

from .display import VirtualDisplay
from .layout import PageLayout
from .program import MENU_BAR_HEIGHT, BROWSER_TOP, ProgramRun
from .waiting import wait_until
from .x11 import X11
from .xdg_open import read_xdg_open_records

__all__ = [
    "BROWSER_TOP",
    "MENU_BAR_HEIGHT",
    "PageLayout",
    "ProgramRun",
    "VirtualDisplay",
    "X11",
    "read_xdg_open_records",
    "wait_until",
]
