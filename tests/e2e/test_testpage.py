"""The offline group community (testpage/) and the program reading it.

Three groups of tests:
- TestpageDataTest: the exports and the data's promises (no display needed);
- PageInWebKitTest: the page in a WebKitGTK view of the program's browser
  size, clicked with xdotool, read and scrolled the way the program does
  (needs xvfb, xdotool, x11-utils and a Python with python3-gi and
  gir1.2-webkit2-4.0; TESTPAGE_GI_PYTHON names it, default /usr/bin/python3);
- ProgramReadsTestpageTest: the real program (SORVANE_BIN, built with
  SORVANE_GROUP_PAGE_URL=file://<checkout>/testpage/member.html) logs in by
  each of the three ways, chooses groups by clicks and extracts them.

Run: python3 -m unittest discover -s tests/e2e -p 'test_*.py' -v
"""

import json
import os
import pathlib
import queue
import shutil
import subprocess
import sys
import tempfile
import threading
import time
import unittest

HERE = pathlib.Path(__file__).resolve().parent
CHECKOUT = HERE.parents[1]
TESTPAGE = CHECKOUT / "testpage"
sys.path.insert(0, str(HERE))
sys.path.insert(0, str(TESTPAGE))

import testpage_data  # noqa: E402
from driver import PageLayout, X11, wait_until  # noqa: E402
from driver.testcase import (  # noqa: E402
    DisplayTestCase, missing_tools, skip_if_tools_missing, skip_unless_program, start_display, start_program)

PAGE_URL = (TESTPAGE / "member.html").as_uri()
VIEW_WIDTH, VIEW_HEIGHT = 1009, 505
GROUPS = {group["id"]: group for group in testpage_data.expected_groups()}
LAYOUT = PageLayout()
STORAGE_KEY = "testpage.loggedInAs"
QR_ACCOUNT = "51200001"
# The elements shown while nobody is logged in; the others only after login.
LOGIN_VIEW = ["qrcode", "passwordLoginEntry", "accountField", "passwordField",
              "passwordSubmit", "localClientAvatar"]
LOCAL_CLIENT_ACCOUNT = "51200002"

# Texts of every member row the program would walk: rows 1..n-1 of each table
# in document order, every cell's innerText.
JS_MEMBER_ROWS = """Array.from(document.getElementsByTagName("table")).flatMap(function (t) {
  return Array.from(t.rows).slice(1).map(function (r) {
    return Array.from(r.cells).map(function (c) { return c.innerText; });
  });
})"""
# The same rows by textContent: the cells of a group with "unreadable_cells"
# throw when their innerText is read.
JS_MEMBER_TEXTS = JS_MEMBER_ROWS.replace("c.innerText", "c.textContent")
JS_UNREADABLE_CELLS = """Array.from(document.querySelectorAll("table td, table th")).filter(function (c) {
  try { c.innerText; return false; } catch (e) { return true; }
}).length"""
JS_ROW_COUNT = """Array.from(document.getElementsByTagName("table"))
  .reduce(function (n, t) { return n + t.rows.length - 1; }, 0)"""
JS_TEXT_OF = """(function (id) { var e = document.getElementById(id); return e ? e.innerText : null; })"""
JS_SHOWN = """(function (id) { var e = document.getElementById(id);
  return !!e && e.getClientRects().length > 0; })"""


def member_rows_js(group):
    """What reads the group's member rows in the page: innerText, as the
    program reads them, unless the group's cells throw on it."""
    return JS_MEMBER_TEXTS if group.get("unreadable_cells") else JS_MEMBER_ROWS


# The page checks in a bare web view need only these; the program needs every X tool.
WEBKIT_TOOLS = ["Xvfb", "xdotool", "xdpyinfo"]


def gi_python():
    return os.environ.get("TESTPAGE_GI_PYTHON", "/usr/bin/python3")


def webkit_unavailable():
    """Why the WebKitGTK checks cannot run here, or None."""
    missing = missing_tools(WEBKIT_TOOLS)
    if missing:
        return "missing " + ", ".join(missing)
    check = subprocess.run(
        [gi_python(), "-c", "import gi; gi.require_version('WebKit2', '4.0'); "
                            "from gi.repository import WebKit2"],
        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    if check.returncode != 0:
        return gi_python() + " lacks python3-gi with gir1.2-webkit2-4.0"
    return None


class TestpageDataTest(unittest.TestCase):
    """The exports are current and the data keeps what the tests rely on."""

    def test_exports_are_current(self):
        result = subprocess.run([sys.executable, str(TESTPAGE / "make-expected"), "--check"],
                                stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        self.assertEqual(result.returncode, 0, result.stdout)

    def test_program_scroll_steps_load_every_row(self):
        # The program scrolls (count div 10) + 1 times and then reads.
        for group in GROUPS.values():
            with self.subTest(group=group["id"]):
                rows = testpage_data.rows_after_scrolls(group_source(group), group["count"],
                                                        group["program_scroll_steps"])
                self.assertEqual(rows, group["count"])

    def test_data_offers_the_cases_the_tests_need(self):
        groups = list(GROUPS.values())
        self.assertTrue(any(g["count"] >= 2000 for g in groups), "a large group")
        self.assertTrue(any(g["layout"] == "tablePerBatch" and g["scrolls_to_load_all"] > 0
                            for g in groups), "a group with a table per batch")
        self.assertTrue(any(g["scrolls_to_load_all"] == g["program_scroll_steps"] > 1
                            for g in groups), "a group that needs every scroll step")
        self.assertTrue(any("/" not in g["groupMemberTit"] for g in groups), "a count without '/'")
        self.assertLessEqual({10, 20, 40}, {g["batch_size"] for g in groups if g["latency_ms"]},
                             "batches of 10, 20 and 40 behind a latency")
        self.assertTrue(any(g["latency_ms"] and g["latency_ms"][0] < g["latency_ms"][1] for g in groups),
                        "a random latency")
        self.assertTrue(any(g["count"] == 3000 and g["latency_ms"] for g in groups), "3000 members behind a latency")
        self.assertTrue(any(g["stated_count"] > g["count"] for g in groups), "a page that stops short of its count")
        names = "".join(g["name"] for g in groups)
        for char in "/\\?:*|<>":
            self.assertIn(char, names)

    def test_member_count_words_appear_only_in_the_count(self):
        # The program takes the count after the first "群成员人数" of the body text.
        for group in GROUPS.values():
            texts = [group["name"], group["gid"]] + [cell for row in group["rows"] for cell in row]
            with self.subTest(group=group["id"]):
                self.assertFalse(any("群成员人数" in text for text in texts))

    def test_layout_boxes_lie_in_the_view_and_do_not_overlap_in_their_view(self):
        boxes = LAYOUT.boxes
        for name, box in boxes.items():
            with self.subTest(element=name):
                self.assertGreaterEqual(box["x"], 0)
                self.assertGreaterEqual(box["y"], 0)
                self.assertLessEqual(box["x"] + box["w"], VIEW_WIDTH)
                self.assertLessEqual(box["y"] + box["h"], VIEW_HEIGHT)
        logged_in = [name for name in boxes if name not in LOGIN_VIEW]
        for view in (LOGIN_VIEW, logged_in):
            for i, first in enumerate(view):
                for second in view[i + 1:]:
                    a, b = boxes[first], boxes[second]
                    apart = (a["x"] + a["w"] <= b["x"] or b["x"] + b["w"] <= a["x"]
                             or a["y"] + a["h"] <= b["y"] or b["y"] + b["h"] <= a["y"])
                    self.assertTrue(apart, "%s overlaps %s" % (first, second))
        for group_id in GROUPS:
            self.assertIn(PageLayout.group_entry(group_id), boxes)


def group_source(expected):
    """The fields of data.js that rows_after_scrolls needs, from an expected export."""
    return {"firstBatch": expected["first_batch"], "batchSize": expected["batch_size"]}


class WebKitPage:
    """The page in a WebKitGTK view (testpage/webkit_probe.py) on a display.

    js() evaluates an expression in the page and returns its JSON value;
    click() clicks a layout element with the real pointer.
    """

    opened = 0

    def __init__(self, display, data_home):
        # A name of its own, so that a closing predecessor is never clicked.
        WebKitPage.opened += 1
        title = "testpage probe %d-%d" % (os.getpid(), WebKitPage.opened)
        env = display.env()
        env.update({"XDG_DATA_HOME": str(data_home), "HOME": str(data_home),
                    "WEBKIT_DISABLE_COMPOSITING_MODE": "1", "LC_ALL": "C.UTF-8"})
        self.process = subprocess.Popen(
            [gi_python(), str(TESTPAGE / "webkit_probe.py"), "--title", title],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
            env=env, text=True, encoding="utf-8")
        self.answers = queue.Queue()
        threading.Thread(target=self._read, daemon=True).start()
        self._answer(30)  # ready
        self.x = X11(env)
        self.window = self.x.wait_for_window(title)

    def _read(self):
        for line in self.process.stdout:
            self.answers.put(json.loads(line))
        self.answers.put(None)

    def _answer(self, timeout):
        try:
            answer = self.answers.get(timeout=timeout)
        except queue.Empty:
            raise TimeoutError("the WebKit probe did not answer") from None
        if answer is None:
            raise RuntimeError("the WebKit probe ended")
        if not answer["ok"]:
            raise RuntimeError(answer["error"])
        return answer

    def _command(self, timeout=30, **command):
        self.process.stdin.write(json.dumps(command) + "\n")
        self.process.stdin.flush()
        return self._answer(timeout)

    def load(self, url=PAGE_URL):
        return self._command(op="load", url=url)["url"]

    def js(self, expression):
        return self._command(op="eval", js=expression).get("value")

    def text_of(self, element_id):
        return self.js("%s(%s)" % (JS_TEXT_OF, json.dumps(element_id)))

    def shown(self, element_id):
        return self.js("%s(%s)" % (JS_SHOWN, json.dumps(element_id)))

    def click(self, name):
        self.x.click(self.window, *LAYOUT.centre(name))

    def href(self):
        return self.js("location.href")

    def row_count(self):
        return self.js(JS_ROW_COUNT)

    def scroll_like_the_program(self):
        self.js("window.scroll(0, document.body.scrollHeight)")

    def close(self):
        if self.process.stdin.closed:
            return
        try:
            self._command(timeout=10, op="quit")
        except (OSError, RuntimeError, TimeoutError):
            pass
        try:
            self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        self.process.stdin.close()
        self.process.stdout.close()


WEBKIT_MISSING = webkit_unavailable()


@unittest.skipIf(WEBKIT_MISSING, WEBKIT_MISSING or "")
class PageInWebKitTest(DisplayTestCase):
    tools = WEBKIT_TOOLS

    def setUp(self):
        self.data_home = pathlib.Path(tempfile.mkdtemp(prefix="testpage-"))
        self.addCleanup(shutil.rmtree, self.data_home, True)
        self.page = self.open_page()

    def open_page(self):
        page = WebKitPage(self.display, self.data_home)
        self.addCleanup(page.close)
        page.load()
        return page

    def log_in_by_qr_code(self, page=None):
        page = page or self.page
        page.click("qrcode")
        wait_until(lambda: page.shown("myGroupsMenu"), 5, what="login")

    def choose_by_script(self, group_id):
        """Clicks a group's menu entry from script (quick; clicking by pointer is tested too)."""
        self.page.js('document.getElementById("group:%s").click()' % group_id)

    def test_each_login_way_by_pointer_logs_in_and_keeps_no_password(self):
        ways = [
            ("qr code", ["qrcode"], None, QR_ACCOUNT),
            ("local client", ["localClientAvatar"], None, LOCAL_CLIENT_ACCOUNT),
            ("account and password", ["passwordLoginEntry"], ("12345678", "pw-secret-1"), "12345678"),
        ]
        for way, clicks, typed, account in ways:
            with self.subTest(way=way):
                self.page.js("localStorage.clear()")
                self.page.load()
                self.assertFalse(self.page.shown("myGroupsMenu"))
                for name in clicks:
                    self.page.click(name)
                if typed:
                    self.page.click("accountField")
                    self.page.x.type(typed[0])
                    self.page.click("passwordField")
                    self.page.x.type(typed[1])
                    self.page.click("passwordSubmit")
                wait_until(lambda: self.page.shown("myGroupsMenu"), 5, what="login by " + way)
                self.assertFalse(self.page.shown("qrcode"))
                self.assertEqual(self.page.text_of("userInfo"), "已登录：" + account)
                stored = self.page.js("Object.keys(localStorage).map(function (k) {"
                                      " return [k, localStorage.getItem(k)]; })")
                self.assertEqual(stored, [[STORAGE_KEY, account]])
                self.assertEqual(self.page.js('document.getElementById("passwordField").value'), "")
                # Logged in without a group: the group choice is open, no group on the page.
                self.assertTrue(self.page.shown("group:28101735"))
                self.assertIsNone(self.page.text_of("groupTit"))
                self.assertNotIn("#gid", self.page.href())

    def test_password_login_refuses_incomplete_entries(self):
        self.page.click("passwordLoginEntry")
        cases = [("", "pw", "请输入QQ号码（数字）"),
                 ("12a45", "pw", "请输入QQ号码（数字）"),
                 ("12345", "", "请输入密码")]
        for account, password, message in cases:
            with self.subTest(account=account, password=password):
                self.page.js('document.getElementById("accountField").value = %s,'
                             'document.getElementById("passwordField").value = %s,'
                             'document.getElementById("passwordSubmit").click()'
                             % (json.dumps(account), json.dumps(password)))
                self.assertEqual(self.page.text_of("loginError"), message)
                self.assertTrue(self.page.shown("qrcode"))
                self.assertEqual(self.page.js("localStorage.length"), 0)
        # Return in the password field submits.
        self.page.js('document.getElementById("accountField").value = "",'
                     'document.getElementById("passwordField").value = ""')
        self.page.click("accountField")
        self.page.x.type("20240611")
        self.page.click("passwordField")
        self.page.x.type("x")
        self.page.x.key("Return")
        wait_until(lambda: self.page.text_of("userInfo") == "已登录：20240611", 5, what="login")

    def test_login_survives_reload_navigation_and_restart_and_logout_clears_it(self):
        self.log_in_by_qr_code()
        self.page.load(PAGE_URL + "#gid=30522418")
        self.assertEqual(self.page.text_of("groupTit"), GROUPS["30522418"]["groupTit"])
        self.page.load("about:blank")
        self.page.load()
        self.assertTrue(self.page.shown("group:30522418"))
        self.page.close()

        page = self.open_page()
        self.assertEqual(page.text_of("userInfo"), "已登录：" + QR_ACCOUNT)
        page.js('document.getElementById("group:41266093").click()')
        page.click("logout")
        wait_until(lambda: page.shown("qrcode"), 5, what="the login view after logout")
        self.assertEqual(page.js("localStorage.length"), 0)
        self.assertNotIn("#", page.href())
        self.assertIsNone(page.text_of("groupTit"))
        page.load(PAGE_URL + "#gid=41266093")
        self.assertTrue(page.shown("qrcode"))
        self.assertIsNone(page.text_of("groupTit"))

    def test_layout_boxes_are_where_the_elements_render_and_on_top(self):
        check = """(function (name) {
          var e = document.getElementById(name), r = e.getBoundingClientRect();
          var top = document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2);
          return {x: r.left, y: r.top, w: r.width, h: r.height, onTop: e === top || e.contains(top)};
        })"""
        self.page.click("passwordLoginEntry")
        views = [(LOGIN_VIEW, lambda: None),
                 ([n for n in LAYOUT.boxes if n not in LOGIN_VIEW], self.log_in_by_qr_code)]
        for names, enter_view in views:
            enter_view()
            for name in names:
                with self.subTest(element=name):
                    rendered = self.page.js("%s(%s)" % (check, json.dumps(name)))
                    self.assertEqual(rendered, dict(LAYOUT.box(name), onTop=True))

    def test_choosing_each_group_by_pointer_shows_it_before_the_address_changes(self):
        self.log_in_by_qr_code()
        for group in GROUPS.values():
            with self.subTest(group=group["id"]):
                if not self.page.shown("group:" + group["id"]):
                    self.page.click("myGroupsMenu")
                # What a watcher of the address finds at the first moment it can see the
                # change: a capturing listener runs before the page's own at the window.
                self.page.js("""window.seenAtHashChange = null, window.addEventListener("hashchange",
                  function () { window.seenAtHashChange = [location.hash,
                    %s("groupTit"), %s("groupMemberTit"), %s]; }, {once: true, capture: true})"""
                             % (JS_TEXT_OF, JS_TEXT_OF, JS_ROW_COUNT))
                self.page.click(PageLayout.group_entry(group["id"]))
                seen = wait_until(lambda: self.page.js("window.seenAtHashChange"), 5,
                                  what="the address of " + group["id"])
                first_batch = min(group["count"], group["first_batch"])
                self.assertEqual(seen, ["#gid=" + group["gid"], group["groupTit"],
                                        group["groupMemberTit"], first_batch])
                self.assertTrue(self.page.href().endswith("member.html#gid=" + group["gid"]))
                body = self.page.js("document.body.innerText")
                self.assertEqual(body.count("群成员人数: "), 1)
                self.assertIn(group["groupMemberTit"], body)
                self.assertEqual(self.page.js(member_rows_js(group)), group["rows"][:first_batch])

    def test_each_scroll_to_the_bottom_appends_one_batch_until_all_rows_read(self):
        self.log_in_by_qr_code()
        for group in GROUPS.values():
            with self.subTest(group=group["id"]):
                self.page.load(PAGE_URL + "#gid=" + group["gid"])
                source = group_source(group)
                for scrolls in range(1, group["program_scroll_steps"] + 1):
                    before = self.page.row_count()
                    self.page.scroll_like_the_program()
                    want = testpage_data.rows_after_scrolls(source, group["count"], scrolls)
                    if want > before:
                        wait_until(lambda: self.page.row_count() >= want, 5,
                                   what="batch %d of %s" % (scrolls, group["id"]))
                    else:
                        time.sleep(0.05)
                    self.assertEqual(self.page.row_count(), want, "after %d scrolls" % scrolls)
                self.assertEqual(self.page.js(member_rows_js(group)), group["rows"])
                tables = self.page.js('document.getElementsByTagName("table").length')
                batches = 1 + group["scrolls_to_load_all"]
                title_tables = 1 if group.get("title_table") else 0
                self.assertEqual(tables, title_tables + (batches if group["layout"] == "tablePerBatch" else 1))
                unreadable = {None: 0, "one": 1,
                              "afterLastBatch": self.page.js('document.querySelectorAll("table td, table th")'
                                                             '.length')}[group.get("unreadable_cells")]
                self.assertEqual(self.page.js(JS_UNREADABLE_CELLS), unreadable)
                self.assertEqual(self.page.js('document.querySelectorAll("table *").length'),
                                 self.page.js('document.querySelectorAll('
                                              '"table colgroup, table col, table thead, table tbody,'
                                              ' table tr, table th, table td, table td span.avatar")'
                                              '.length'),
                                 "cell texts must not become markup")

    def test_only_member_tables_exist_in_every_view(self):
        counts = [self.page.js('document.getElementsByTagName("table").length')]
        self.log_in_by_qr_code()
        counts.append(self.page.js('document.getElementsByTagName("table").length'))
        self.assertEqual(counts, [0, 0])
        self.page.load(PAGE_URL + "#gid=11380026")
        self.assertEqual(self.page.js('document.getElementsByTagName("table").length'), 1)
        self.assertEqual(self.page.js(JS_ROW_COUNT), 0)

    def test_an_unknown_group_number_offers_the_group_choice(self):
        self.log_in_by_qr_code()
        self.page.load(PAGE_URL + "#gid=99999999")
        self.assertIsNone(self.page.text_of("groupTit"))
        self.assertTrue(self.page.shown("group:28101735"))
        self.assertEqual(self.page.text_of("welcome"), "没有找到这个群，请在“我的群”中重新选择。")


# The main window's start control `command1`: 10920, 240, 615 x 255 twips.
START_CONTROL_CENTRE = (10920 // 15 + 20, 240 // 15 + 8)
EMAIL_FOLDER = "QQ群成员邮箱"
FILE_NAME_DROPS = "/\\<>:|*?"


def email_file_text(group):
    """The email result file the program writes for a group read in full."""
    lines = [row[4].strip(" ") + "@qq.com" for row in group["rows"] if len(row) > 4]
    return "".join(line + "\r\n" for line in lines) + "\r\n"


def email_file_name(group):
    name = "".join(c for c in group["name"] if c not in FILE_NAME_DROPS)
    return name + "群(" + group["gid"] + ")成员QQ邮箱.txt"


@skip_unless_program()
@skip_if_tools_missing()
class ProgramReadsTestpageTest(unittest.TestCase):
    """The real program logs in by each way and extracts the groups it chooses by clicks."""

    def run_program(self):
        # A display for each run: the runs of a test last until it ends.
        run = start_program(self, start_display(self))
        run.main_window()
        time.sleep(3)  # the page loads after the window shows
        return run

    def extract(self, run, group):
        run.click_page_element(PageLayout.group_entry(group["id"]))
        time.sleep(1)  # the page watcher copies the group into the boxes
        run.click_client(*START_CONTROL_CENTRE)
        target = run.app_folder / EMAIL_FOLDER / email_file_name(group)
        timeout = 2.1 * group["program_scroll_steps"] + 30
        wait_until(target.exists, timeout, what=str(target))
        notice = run.x.wait_for_window("提示", timeout=30)
        self.assertEqual(target.read_bytes().decode("utf-8"), email_file_text(group))
        run.key("Return")
        run.x.wait_for_window_gone(notice)
        time.sleep(2)  # back at the group choice

    def test_each_login_way_then_groups_chosen_by_click(self):
        plans = [
            ("qr code", ["qrcode"], None, ["28101735", "52033871"]),
            ("account and password", ["passwordLoginEntry", "accountField"], "12345678",
             ["30522418", "11380026"]),
            ("local client", ["localClientAvatar"], None, ["41266093", "71592306"]),
        ]
        for way, clicks, account, group_ids in plans:
            with self.subTest(way=way):
                run = self.run_program()
                for name in clicks:
                    run.click_page_element(name)
                if account:
                    run.type(account)
                    run.click_page_element("passwordField")
                    run.type("any-password")
                    run.click_page_element("passwordSubmit")
                time.sleep(1)
                for group_id in group_ids:
                    self.extract(run, GROUPS[group_id])


if __name__ == "__main__":
    unittest.main()
