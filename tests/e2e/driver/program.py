"""The real program, started from a private copy with its own home folders."""

import os
import pathlib
import pwd
import shutil
import subprocess
import tempfile

from .layout import PageLayout
from .waiting import wait_until
from .x11 import X11
from .xdg_open import RECORD_VARIABLE, install_stub, read_xdg_open_records

MAIN_WINDOW_NAME = "Sorvane"
# The menu bar sits above the client area inside the X window.
MENU_BAR_HEIGHT = 27
# The browser control's top in the client area (720 twips at 15 twips a pixel).
BROWSER_TOP = 48


def _unprivileged_user():
    """(uid, gid) of "nobody" when running as root with setpriv at hand, else None."""
    if os.geteuid() != 0 or shutil.which("setpriv") is None:
        return None
    try:
        entry = pwd.getpwnam("nobody")
    except KeyError:
        return None
    return entry.pw_uid, entry.pw_gid


class ProgramRun:
    """One run of the program in a fresh folder.

    `program` is the built executable, or a folder laid out like an installed
    program (copied whole; its executable is `executable_name`). The copy lives
    in `app_folder`, so everything the program writes next to itself lands
    there. HOME and XDG_DATA_HOME point into the run's folder, so page storage
    (the login) starts empty. With `stub_xdg_open` a recording xdg-open comes
    first on PATH; `xdg_open_calls()` reads what it recorded.

    To run the program again where an earlier run left off, pass that run's
    folders: `app_folder` (the program is copied in unless already there) and
    `home` (its page storage, so a login lasts). Folders passed in are the
    caller's and stay when the run stops.

    With `unprivileged` the program runs as the user "nobody" when the tests
    run as root (the run's folders then belong to that user), so that file
    permissions count as they do for an ordinary user; `give_to_program(path)`
    hands files the test made to that user.
    """

    def __init__(self, program, display, executable_name="sorvane", stub_xdg_open=True,
                 extra_env=None, keep_folder=False, app_folder=None, home=None,
                 unprivileged=False):
        self.display = display
        self.root = pathlib.Path(tempfile.mkdtemp(prefix="sorvane-e2e-"))
        self.app_folder = pathlib.Path(app_folder) if app_folder else self.root / "app"
        self.home = pathlib.Path(home) if home else self.root / "home"
        self.keep_folder = keep_folder
        program = pathlib.Path(program)
        if program.is_dir():
            self.executable = self.app_folder / executable_name
            if not self.executable.exists():
                shutil.copytree(program, self.app_folder, dirs_exist_ok=True)
        else:
            self.app_folder.mkdir(parents=True, exist_ok=True)
            self.executable = self.app_folder / program.name
            if not self.executable.exists():
                shutil.copy2(program, self.executable)
        self.home.mkdir(parents=True, exist_ok=True)
        self.xdg_open_record = self.root / "xdg-open.jsonl"
        env = display.env()
        env.update({
            "HOME": str(self.home),
            "XDG_DATA_HOME": str(self.home / ".local" / "share"),
            "XDG_CONFIG_HOME": str(self.home / ".config"),
            "XDG_CACHE_HOME": str(self.home / ".cache"),
            "LC_ALL": "C.UTF-8",
            "WEBKIT_DISABLE_COMPOSITING_MODE": "1",
            RECORD_VARIABLE: str(self.xdg_open_record),
        })
        if stub_xdg_open:
            stub_folder = self.root / "bin"
            stub_folder.mkdir()
            install_stub(stub_folder)
            env["PATH"] = str(stub_folder) + os.pathsep + env.get("PATH", "")
        env.update(extra_env or {})
        self.env = env
        self.x = X11(env)
        self.layout = PageLayout()
        self.process = None
        self._main_window = None
        self.log_path = self.root / "program.log"
        self._user = _unprivileged_user() if unprivileged else None
        if self._user:
            for folder in {self.root, self.app_folder, self.home}:
                os.chmod(folder, 0o755)
                self.give_to_program(folder)

    def start(self):
        """Starts the program (not waiting for its window)."""
        log = open(self.log_path, "wb")
        try:
            command = [str(self.executable)]
            if self._user:
                uid, gid = self._user
                command = ["setpriv", "--reuid=%d" % uid, "--regid=%d" % gid, "--clear-groups",
                           "--"] + command
            self.process = subprocess.Popen(command, cwd=str(self.app_folder),
                                            env=self.env, stdout=log, stderr=subprocess.STDOUT)
        finally:
            log.close()
        return self

    def main_window(self, timeout=30.0):
        """The main window's id, waiting until it is shown."""
        if self._main_window is None:
            self._main_window = self.x.wait_for_window(MAIN_WINDOW_NAME, timeout)
        return self._main_window

    def click_client(self, x, y):
        """Clicks at (x, y) in the main window's client area (below the menu bar)."""
        self.x.click(self.main_window(), x, y + MENU_BAR_HEIGHT)

    def click_page(self, x, y):
        """Clicks at page pixel (x, y) of the browser (the page scrolled to its top)."""
        self.click_client(x, BROWSER_TOP + y)

    def click_page_element(self, name):
        """Clicks the middle of a page element named in testpage/layout.json."""
        self.click_page(*self.layout.centre(name))

    def key(self, *keys):
        self.x.key(*keys)

    def type(self, text):
        self.x.type(text)

    def screenshot(self, path):
        self.x.screenshot(path)

    def xdg_open_calls(self):
        return read_xdg_open_records(self.xdg_open_record)

    def running(self):
        return self.process is not None and self.process.poll() is None

    def wait_for_exit(self, timeout=20.0):
        wait_until(lambda: not self.running(), timeout, what="the program to exit")
        return self.process.returncode

    def give_to_program(self, path):
        """Makes path (recursively) belong to the user the program runs as."""
        if not self._user:
            return
        uid, gid = self._user
        path = pathlib.Path(path)
        os.chown(path, uid, gid, follow_symlinks=False)
        if path.is_dir() and not path.is_symlink():
            for parent, folders, files in os.walk(path):
                for name in folders + files:
                    os.chown(os.path.join(parent, name), uid, gid, follow_symlinks=False)

    def log(self):
        """What the program printed so far (stdout and stderr together)."""
        return self.log_path.read_text(encoding="utf-8", errors="replace")

    def stop(self):
        """Ends the program if it still runs, and removes the run's folder unless kept."""
        if self.running():
            self.process.terminate()
            try:
                self.process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        if not self.keep_folder:
            shutil.rmtree(self.root, ignore_errors=True)

    def __enter__(self):
        return self.start()

    def __exit__(self, *exc):
        self.stop()
