#!/usr/bin/python3
"""Shows a page in a WebKitGTK view of the program's browser size, for tests.

Run with a Python that has python3-gi and gir1.2-webkit2-4.0 (Debian's
/usr/bin/python3), on an X display. The window is undecorated at (0, 0), its
title is given by --title, and the view fills it, so a page's CSS pixel
(x, y) is window pixel (x, y) for xdotool.

Commands arrive on stdin, one JSON object per line; each gets one JSON line
on stdout:
  {"op": "load", "url": U}   load U, answer when it has finished loading
  {"op": "eval", "js": S}    run the expression S; answer {"value": its JSON}
  {"op": "quit"}
Answers are {"ok": true, ...} or {"ok": false, "error": text}.
"""

import argparse
import json
import queue
import sys
import threading

import gi

gi.require_version("Gtk", "3.0")
gi.require_version("WebKit2", "4.0")
from gi.repository import GLib, Gtk, WebKit2  # noqa: E402

VIEW_WIDTH = 1009
VIEW_HEIGHT = 505


class Probe:
    def __init__(self, title):
        self.window = Gtk.Window(title=title)
        self.window.set_decorated(False)
        self.window.set_resizable(False)
        self.window.set_size_request(VIEW_WIDTH, VIEW_HEIGHT)
        self.window.move(0, 0)
        self.view = WebKit2.WebView()
        self.view.connect("load-changed", self._on_load_changed)
        self.window.add(self.view)
        self.window.connect("destroy", Gtk.main_quit)
        self.window.show_all()
        self.waiting_load = False
        self.then_load = None
        self.commands = queue.Queue()
        self.busy = False

    def submit(self, line):
        """Called from the reader thread: one command line, or None at the end of input."""
        self.commands.put(line)
        GLib.idle_add(self._next)

    def reply(self, **answer):
        sys.stdout.write(json.dumps(answer, ensure_ascii=False) + "\n")
        sys.stdout.flush()
        self.busy = False
        GLib.idle_add(self._next)

    # Commands run one at a time: the next starts when the last has answered.
    def _next(self):
        if self.busy or self.commands.empty():
            return False
        line = self.commands.get()
        if line is None:
            Gtk.main_quit()
            return False
        self.busy = True
        self.handle(line)
        return False

    def handle(self, line):
        try:
            command = json.loads(line)
            op = command["op"]
            if op == "load":
                self.load(command["url"])
            elif op == "eval":
                # JSON.stringify in the page keeps the answer to plain data.
                script = "JSON.stringify((function(){ return (%s); })())" % command["js"]
                self.view.evaluate_javascript(script, -1, None, None, None, self._on_evaluated, None)
            elif op == "quit":
                self.reply(ok=True)
                self.commands.put(None)
            else:
                self.reply(ok=False, error="unknown op " + op)
        except Exception as error:  # answer every command, whatever went wrong
            self.reply(ok=False, error=repr(error))
        return False

    def load(self, url):
        # A new fragment on the same page is no load at all (no "finished"):
        # leave the page first, so that every load starts the page afresh.
        current = self.view.get_uri() or ""
        if current.split("#")[0] == url.split("#")[0]:
            self.then_load = url
            url = "about:blank"
        self.waiting_load = True
        self.view.load_uri(url)

    def _on_load_changed(self, view, event):
        if event != WebKit2.LoadEvent.FINISHED or not self.waiting_load:
            return
        if self.then_load:
            url, self.then_load = self.then_load, None
            view.load_uri(url)
            return
        self.waiting_load = False
        self.reply(ok=True, url=view.get_uri())

    def _on_evaluated(self, view, result, _data):
        try:
            value = view.evaluate_javascript_finish(result)
            text = value.to_string()
            self.reply(ok=True, value=None if text == "undefined" else json.loads(text))
        except Exception as error:
            self.reply(ok=False, error=str(error))


def read_commands(probe):
    for line in sys.stdin:
        if line.strip():
            probe.submit(line)
    probe.submit(None)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--title", default="testpage probe")
    args = parser.parse_args()
    probe = Probe(args.title)
    threading.Thread(target=read_commands, args=(probe,), daemon=True).start()
    sys.stdout.write(json.dumps({"ok": True, "ready": True}) + "\n")
    sys.stdout.flush()
    Gtk.main()


if __name__ == "__main__":
    main()
