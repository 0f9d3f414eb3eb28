"""Windows, pointer, keys and screenshots through xdotool, xwininfo and import.

Clicks use `xdotool mousemove --window W X Y click 1` (real pointer events that
GTK accepts); keys use plain `xdotool key`, never `key --window`, whose
synthetic events GTK ignores: give the window focus by clicking it first.
"""

import re
import subprocess

from .waiting import wait_until

# Characters with a meaning in the POSIX extended regular expressions that
# `xdotool search --name` takes.
_ERE_SPECIAL = re.compile(r"([.\[\]\\(){}*+?|^$])")


def exact_name(name):
    """A pattern for `xdotool search --name` that matches exactly this window name."""
    return "^" + _ERE_SPECIAL.sub(r"\\\1", name) + "$"


class X11:
    """X commands on one display; `env` is the environment carrying its DISPLAY."""

    def __init__(self, env):
        self.env = env

    def _run(self, *args, check=True):
        result = subprocess.run(list(args), env=self.env, stdout=subprocess.PIPE,
                                stderr=subprocess.PIPE, text=True)
        if check and result.returncode != 0:
            raise RuntimeError("%s failed (%d): %s" % (" ".join(args), result.returncode,
                                                       result.stderr.strip()))
        return result

    def find_windows(self, pattern, only_visible=True):
        """Ids of windows whose name matches the xdotool regex `pattern` (none: [])."""
        args = ["xdotool", "search"]
        if only_visible:
            args.append("--onlyvisible")
        args += ["--name", pattern]
        result = self._run(*args, check=False)
        return [int(line) for line in result.stdout.split()]

    def wait_for_window(self, name, timeout=20.0, only_visible=True):
        """The id of the first window named exactly `name`, waiting up to timeout seconds."""
        found = wait_until(lambda: self.find_windows(exact_name(name), only_visible),
                           timeout, what="window %r" % name)
        return found[0]

    def wait_for_window_gone(self, window, timeout=20.0):
        wait_until(lambda: not self.window_exists(window), timeout,
                   what="window %d to close" % window)

    def window_exists(self, window):
        return self._run("xwininfo", "-id", str(window), check=False).returncode == 0

    def window_name(self, window):
        return self._run("xdotool", "getwindowname", str(window)).stdout.rstrip("\n")

    def window_geometry(self, window):
        """(x, y, width, height) of the window on the screen."""
        out = self._run("xdotool", "getwindowgeometry", "--shell", str(window)).stdout
        values = dict(line.split("=", 1) for line in out.split() if "=" in line)
        return (int(values["X"]), int(values["Y"]), int(values["WIDTH"]), int(values["HEIGHT"]))

    def click(self, window, x, y, button=1):
        """Clicks at (x, y) relative to the window's top left corner."""
        self._run("xdotool", "mousemove", "--window", str(window), str(int(x)), str(int(y)),
                  "click", str(button))

    def move_pointer(self, window, x, y):
        self._run("xdotool", "mousemove", "--window", str(window), str(int(x)), str(int(y)))

    def key(self, *keys):
        """Presses keys on whatever has the focus, e.g. key("Return"), key("alt+f")."""
        self._run("xdotool", "key", "--delay", "60", *keys)

    def type(self, text, delay_ms=30):
        """Types text on whatever has the focus."""
        self._run("xdotool", "type", "--delay", str(delay_ms), "--", text)

    def screenshot(self, path):
        """Saves the whole screen to path (its ending chooses the format, e.g. .png)."""
        self._run("import", "-window", "root", str(path))
