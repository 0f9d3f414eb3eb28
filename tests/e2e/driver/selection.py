"""Reading what a text box shows, from outside, through the PRIMARY selection.

A triple click in a GTK entry selects its whole text, and the entry then owns
PRIMARY; `xclip -o` prints it. An empty entry selects nothing and takes no
ownership, so before clicking PRIMARY is given a marker of our own: when the
marker is still there after the click, the box was empty.
"""

import itertools
import subprocess
import time

from .waiting import wait_until

_markers = itertools.count(1)


class PrimarySelection:
    """PRIMARY on the display of `env` (an environment carrying DISPLAY)."""

    def __init__(self, env):
        self.env = env

    def read(self):
        """The selection's text, or None when nobody offers text."""
        result = subprocess.run(["xclip", "-o", "-selection", "primary"], env=self.env,
                                stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, timeout=10)
        if result.returncode != 0:
            return None
        return result.stdout.decode("utf-8", errors="replace")

    def offer_marker(self):
        """Makes a fresh marker the selection's text; returns (marker, owner process)."""
        marker = "sorvane-e2e-marker-%d-%d" % (time.monotonic_ns(), next(_markers))
        owner = subprocess.Popen(["xclip", "-i", "-selection", "primary", "-quiet"], env=self.env,
                                 stdin=subprocess.PIPE, stdout=subprocess.DEVNULL,
                                 stderr=subprocess.DEVNULL)
        owner.stdin.write(marker.encode("ascii"))
        owner.stdin.close()
        wait_until(lambda: self.read() == marker, 5, what="xclip to offer the marker")
        return marker, owner

    def text_of_box(self, click, settle=1.0):
        """The text of the box that `click()` triple-clicks ("" for an empty box).

        `settle` is how long a marker that stays counts as "nothing selected".
        """
        marker, owner = self.offer_marker()
        try:
            click()
            deadline = time.monotonic() + settle
            while True:
                text = self.read()
                if text is not None and text != marker:
                    return text
                if time.monotonic() >= deadline:
                    return "" if text == marker else (text or "")
                time.sleep(0.05)
        finally:
            if owner.poll() is None:
                owner.terminate()
            owner.wait(timeout=10)
