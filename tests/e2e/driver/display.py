"""A private Xvfb display for one test run."""

import os
import subprocess

from .waiting import wait_until

SCREEN = "1280x1024x24"


class VirtualDisplay:
    """Starts Xvfb on a display number that is free (Xvfb picks it itself).

    `name` is the DISPLAY value (":N"); `env()` gives an environment for
    programs that should use it. Use as a context manager or call stop().
    """

    def __init__(self, screen=SCREEN):
        self.screen = screen
        self.process = None
        self.name = None

    def start(self, timeout=15.0):
        read_end, write_end = os.pipe()
        try:
            self.process = subprocess.Popen(
                ["Xvfb", "-displayfd", str(write_end), "-screen", "0", self.screen,
                 "-nolisten", "tcp", "-noreset"],
                pass_fds=(write_end,),
                stdout=subprocess.DEVNULL,
                stderr=subprocess.DEVNULL,
            )
        finally:
            os.close(write_end)
        # Xvfb writes the number it took once it accepts clients.
        with os.fdopen(read_end, "rb") as pipe:
            number = pipe.readline().strip()
        if not number:
            self.stop()
            raise RuntimeError("Xvfb did not start")
        self.name = ":" + number.decode("ascii")
        wait_until(self._answers, timeout, what="Xvfb on " + self.name)
        return self

    def _answers(self):
        probe = subprocess.run(["xdpyinfo"], env=self.env(), stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
        return probe.returncode == 0

    def env(self, base=None):
        """A copy of `base` (default: this process's environment) with DISPLAY set."""
        env = dict(os.environ if base is None else base)
        env["DISPLAY"] = self.name
        env.pop("WAYLAND_DISPLAY", None)
        return env

    def stop(self):
        if self.process is not None:
            self.process.terminate()
            try:
                self.process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
            self.process = None

    def __enter__(self):
        return self.start()

    def __exit__(self, *exc):
        self.stop()
