"""How a session can end under the real program, after a group was
extracted: the X server going away beneath it, and SIGTERM as the desktop
sends it at log-off, also while a message box is open. Either way the
closing sequence runs first: the saved group list holds the new group and no
scratch folder is left. And a program that cannot tell where its own folder
is says so and writes nothing.

Needs SORVANE_BIN (built with the offline page as its address).
"""

import json
import os
import pathlib
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = pathlib.Path(__file__).resolve().parent
CHECKOUT = pathlib.Path(os.environ.get("SORVANE_SOURCE_DIR") or HERE.parents[1])
sys.path.insert(0, str(HERE))

from driver.session import (  # noqa: E402
    NOTICE_CAPTION, choose_group, click_start, extract, log_in_by_qr_code, new_window)
from driver.testcase import (  # noqa: E402
    built_program, skip_if_tools_missing, skip_unless_program, start_display, start_program)
from driver.x11 import X11  # noqa: E402

GROUP = "28101735"
TEMP_FOLDERS = ("temp1", "temp2", "temp3")


def scroll_steps(group_id):
    with open(CHECKOUT / "testpage" / "expected" / (group_id + ".json"), encoding="utf-8") as f:
        return json.load(f)["program_scroll_steps"]


@skip_unless_program()
@skip_if_tools_missing()
class SessionEndTest(unittest.TestCase):
    """Each test has its own display, since one of them kills it."""

    def extract_then_end(self, end_session):
        display = start_display(self)
        run = start_program(self, display)
        log_in_by_qr_code(run)
        extract(run, GROUP, scroll_steps(GROUP))
        wodequn = run.app_folder / "Wodequn.txt"
        for temp in TEMP_FOLDERS:
            self.assertTrue((run.app_folder / temp).is_dir(), temp + " exists while the program runs")
        self.assertFalse(wodequn.exists(), "the list is saved when the session ends")

        end_session(run, display)
        run.wait_for_exit(30.0)
        self.assert_closed_properly(run)

    def assert_closed_properly(self, run):
        wodequn = run.app_folder / "Wodequn.txt"
        lines = wodequn.read_bytes().decode("utf-8").split("\r\n")
        self.assertEqual(lines.pop(), "")
        self.assertEqual([line.split("|")[1] for line in lines], [GROUP], run.log())
        for temp in TEMP_FOLDERS:
            self.assertFalse((run.app_folder / temp).exists(), temp)

    def test_x_server_killed_under_the_program(self):
        def kill_x_server(run, display):
            display.process.kill()
            display.process.wait()
        self.extract_then_end(kill_x_server)

    def test_sigterm_as_at_log_off(self):
        self.extract_then_end(lambda run, display: run.process.terminate())

    def test_sigterm_while_a_message_box_is_open(self):
        # The completion notice is left open: its own loop must not keep the
        # process alive after the main window has closed.
        display = start_display(self)
        run = start_program(self, display)
        log_in_by_qr_code(run)
        choose_group(run, GROUP)
        click_start(run)
        new_window(run, NOTICE_CAPTION, {run.main_window()}, 30.0 + 15.0 * scroll_steps(GROUP))
        self.assertFalse((run.app_folder / "Wodequn.txt").exists())

        run.process.terminate()
        run.wait_for_exit(30.0)  # fails unless the process ends
        self.assert_closed_properly(run)

    def test_unknown_program_folder_ends_before_writing(self):
        # Started from an anonymous in-memory file, the program has no folder
        # on any disk: /proc/self/exe names no file that exists.
        display = start_display(self)
        program = pathlib.Path(built_program()).read_bytes()
        memory = os.memfd_create("sorvane", 0)
        self.addCleanup(os.close, memory)
        os.write(memory, program)
        scratch = pathlib.Path(self.scratch_folder())
        env = display.env()
        env.update({"HOME": str(scratch / "home"), "XDG_DATA_HOME": str(scratch / "home" / "data"),
                    "LC_ALL": "C.UTF-8", "WEBKIT_DISABLE_COMPOSITING_MODE": "1"})
        root_before = sorted(os.listdir("/"))
        process = subprocess.Popen(["/proc/self/fd/%d" % memory], pass_fds=(memory,), cwd=str(scratch),
                                   env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.addCleanup(lambda: process.poll() is None and (process.kill(), process.wait()))
        x = X11(env)
        box = x.wait_for_window("Sorvane", 60.0)
        x.screenshot(str(scratch / "no-folder.png"))
        if os.environ.get("SORVANE_E2E_SHOTS"):
            shutil.copy(scratch / "no-folder.png", os.environ["SORVANE_E2E_SHOTS"])
        x._run("xdotool", "windowfocus", str(box), check=False)
        x.key("Return")
        process.wait(timeout=30)
        self.assertEqual(sorted(os.listdir("/")), root_before, "nothing was made at the root")
        self.assertEqual(sorted(p.name for p in scratch.iterdir()), ["no-folder.png"],
                         "nothing was made where it started")

    def scratch_folder(self):
        folder = tempfile.mkdtemp(prefix="sorvane-e2e-")
        self.addCleanup(shutil.rmtree, folder, True)
        return folder


if __name__ == "__main__":
    unittest.main()
