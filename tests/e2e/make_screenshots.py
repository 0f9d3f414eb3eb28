#!/usr/bin/env python3
"""Takes the README's screenshots of the real program on the offline community page.

    tests/e2e/make_screenshots.py [--program build/lgui/sorvane] [--out docs/screenshots]

Writes main-window.png (logged in, a group chosen), notice.png (the completion
notice over the window) and about.png (the About box), each cropped to its
window. The program must be built with the offline page address. Not a test.
"""

import argparse
import os
import pathlib
import shutil
import subprocess
import sys
import tempfile

HERE = pathlib.Path(__file__).resolve().parent
CHECKOUT = HERE.parents[1]
sys.path.insert(0, str(HERE))

from driver import ProgramRun, VirtualDisplay  # noqa: E402
from driver.community import WITNESS, Community  # noqa: E402
from driver.main_window import INERT_BROWSER_SPOT, MENU_BAR_HEIGHT, MainWindow  # noqa: E402

GROUP = ("28101735", "28101735")
# On the window's own surface, left of the back control: the start control
# shows its normal picture once the pointer has been here.
QUIET_POINTER_SPOT = (100, 30)


def shrink(path):
    subprocess.run(["convert", str(path), "-strip", "-define", "png:compression-level=9",
                    str(path)], check=True)


def take(program, out):
    out.mkdir(parents=True, exist_ok=True)
    folder = pathlib.Path(tempfile.mkdtemp(prefix="sorvane-shots-"))
    try:
        with VirtualDisplay() as display, \
                ProgramRun(program, display, app_folder=folder / "Sorvane") as run:
            window = MainWindow(run)
            page = Community(window)
            page.log_in_by_qr_code()
            page.choose_group(*GROUP)
            # Reading the number box left it selected: caret home, focus to the page.
            window.x.key("Home")
            window.click_client(*INERT_BROWSER_SPOT)
            window.x.move_pointer(window.id, QUIET_POINTER_SPOT[0],
                                  QUIET_POINTER_SPOT[1] + MENU_BAR_HEIGHT)
            window.screenshot(out / "main-window.png")

            window.click_control("command1")
            notice = window.x.wait_for_window("提示", timeout=90)
            window.screenshot_area(out / "notice.png", window.id)
            before = page.element_pixels(WITNESS)
            window.x.key("Return")
            window.x.wait_for_window_gone(notice)
            page.wait_for_change(WITNESS, before)

            window.choose_help_item("关于")
            about = window.x.wait_for_window("关于 Sorvane")
            window.screenshot(out / "about.png", about)
            window.focus(about)
            window.x.key("Escape")
            window.quit_by_menu()
    finally:
        shutil.rmtree(folder, ignore_errors=True)
    for name in ["main-window.png", "notice.png", "about.png"]:
        shrink(out / name)
        print(out / name, os.path.getsize(out / name), "bytes")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--program", default=os.environ.get("SORVANE_BIN",
                                                            str(CHECKOUT / "build/lgui/sorvane")))
    parser.add_argument("--out", default=str(CHECKOUT / "docs" / "screenshots"))
    arguments = parser.parse_args()
    take(arguments.program, pathlib.Path(arguments.out))


if __name__ == "__main__":
    main()
