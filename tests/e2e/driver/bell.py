"""Counts the X bell rung on a display (XKB BellNotify events), through libX11 by ctypes.

A program's beep (gdk_display_beep, XBell) reaches every client that asked
the XKB extension for bell notifications, also under Xvfb, which has no
speaker. Start the watcher before the action, then read `count`.
"""

import ctypes
import ctypes.util
import threading
import time

from .waiting import wait_until

_XKB_USE_CORE_KEYBOARD = 0x0100
_XKB_BELL_NOTIFY_MASK = 1 << 8
_XKB_BELL_NOTIFY = 8
# XkbAnyEvent: int type; unsigned long serial; Bool send_event; Display *display;
# Time time; int xkb_type; ...  An XEvent is 24 longs.
_EVENT_LONGS = 24


class _XkbAnyEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("time", ctypes.c_ulong), ("xkb_type", ctypes.c_int)]


def _libx11():
    name = ctypes.util.find_library("X11")
    if name is None:
        raise RuntimeError("libX11 not found")
    lib = ctypes.CDLL(name)
    lib.XOpenDisplay.restype = ctypes.c_void_p
    lib.XOpenDisplay.argtypes = [ctypes.c_char_p]
    lib.XCloseDisplay.argtypes = [ctypes.c_void_p]
    lib.XkbQueryExtension.argtypes = [ctypes.c_void_p] + [ctypes.POINTER(ctypes.c_int)] * 5
    lib.XkbSelectEvents.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_ulong, ctypes.c_ulong]
    lib.XPending.argtypes = [ctypes.c_void_p]
    lib.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.c_void_p]
    lib.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
    return lib


class BellWatcher:
    """Counts bells on the display named `display_name` (":N") while running.

    Own connection, read by one thread only. Use as a context manager.
    """

    def __init__(self, display_name):
        self._x = _libx11()
        self._display = self._x.XOpenDisplay(display_name.encode("ascii"))
        if not self._display:
            raise RuntimeError("cannot open display " + display_name)
        opcode, event_base, error_base = ctypes.c_int(), ctypes.c_int(), ctypes.c_int()
        major, minor = ctypes.c_int(1), ctypes.c_int(0)
        if not self._x.XkbQueryExtension(self._display, ctypes.byref(opcode), ctypes.byref(event_base),
                                         ctypes.byref(error_base), ctypes.byref(major),
                                         ctypes.byref(minor)):
            self._x.XCloseDisplay(self._display)
            raise RuntimeError("the X server has no XKB extension")
        self._event_type = event_base.value
        self._x.XkbSelectEvents(self._display, _XKB_USE_CORE_KEYBOARD, _XKB_BELL_NOTIFY_MASK,
                                _XKB_BELL_NOTIFY_MASK)
        self._x.XSync(self._display, 0)
        self._count = 0
        self._lock = threading.Lock()
        self._stopping = threading.Event()
        self._thread = threading.Thread(target=self._watch, daemon=True)
        self._thread.start()

    def _watch(self):
        event = (ctypes.c_long * _EVENT_LONGS)()
        while not self._stopping.is_set():
            while self._x.XPending(self._display):
                self._x.XNextEvent(self._display, event)
                header = ctypes.cast(event, ctypes.POINTER(_XkbAnyEvent)).contents
                if header.type == self._event_type and header.xkb_type == _XKB_BELL_NOTIFY:
                    with self._lock:
                        self._count += 1
            time.sleep(0.01)

    @property
    def count(self):
        with self._lock:
            return self._count

    def wait_for(self, count, timeout=5.0):
        """Waits until at least `count` bells were heard; returns the count then."""
        return wait_until(lambda: self.count >= count and self.count, timeout,
                          what="%d bell(s), heard %d" % (count, self.count))

    def stop(self):
        if self._display:
            self._stopping.set()
            self._thread.join()
            self._x.XCloseDisplay(self._display)
            self._display = None

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.stop()
