"""The portable install folder: how the desktop entry is written, the folder
`cmake --install` lays out, and tools/install-desktop-entry.

Entries are read back the way a desktop reads them (string escapes first,
then the quoting rules of Exec=), so a folder name that comes out of the
launcher changed fails here.

Environment (set by CTest): SORVANE_SOURCE_DIR, SORVANE_BUILD_DIR and
SORVANE_BUILD_GUI; the install test runs only when the program is built.
"""

import os
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

SOURCE = pathlib.Path(os.environ.get("SORVANE_SOURCE_DIR",
                                     pathlib.Path(__file__).resolve().parents[2]))
PACKAGING = SOURCE / "packaging"
INSTALL_TOOL = SOURCE / "tools" / "install-desktop-entry"

# Characters that make an Exec= argument need quotes.
_RESERVED = set(" \t\n\"'\\><~|&;$*?#()`")
_STRING_ESCAPES = {"s": " ", "n": "\n", "t": "\t", "r": "\r", "\\": "\\"}


def unescape_string(value):
    """A string value of a desktop entry as a reader sees it; unknown escapes are errors."""
    out = []
    chars = iter(value)
    for c in chars:
        if c != "\\":
            out.append(c)
            continue
        escaped = next(chars, None)
        if escaped not in _STRING_ESCAPES:
            raise ValueError("invalid escape \\%s in %r" % (escaped, value))
        out.append(_STRING_ESCAPES[escaped])
    return "".join(out)


def split_exec(command):
    """The argument vector of an unescaped Exec= value, with %% turned into %."""
    args = []
    current = None
    quoted = False
    i = 0
    while i < len(command):
        c = command[i]
        if quoted:
            if c == "\\":
                escaped = command[i + 1:i + 2]
                if escaped not in ('"', "`", "$", "\\"):
                    raise ValueError("invalid escape in quotes: %r" % command)
                current += escaped
                i += 2
                continue
            if c == '"':
                quoted = False
            elif c in "`$":
                raise ValueError("unescaped %r in quotes: %r" % (c, command))
            else:
                current += c
        elif c == " ":
            if current is not None:
                args.append(current)
                current = None
        elif c == '"':
            quoted = True
            current = current or ""
        elif c in _RESERVED:
            raise ValueError("reserved character %r outside quotes: %r" % (c, command))
        else:
            current = (current or "") + c
        i += 1
    if quoted:
        raise ValueError("unterminated quotes: %r" % command)
    if current is not None:
        args.append(current)

    def field_codes(arg):
        out = []
        i = 0
        while i < len(arg):
            if arg[i] == "%":
                if arg[i + 1:i + 2] != "%":
                    raise ValueError("field code in %r" % arg)
                i += 1
            out.append(arg[i])
            i += 1
        return "".join(out)

    return [field_codes(arg) for arg in args]


def read_entry(path):
    """The [Desktop Entry] group's raw values, keyed as written (Comment[zh_CN] apart)."""
    lines = pathlib.Path(path).read_text(encoding="utf-8").splitlines()
    assert lines[0] == "[Desktop Entry]", lines[0]
    values = {}
    for line in lines[1:]:
        if not line or line.startswith("#"):
            continue
        key, value = line.split("=", 1)
        assert key not in values, "key %s twice" % key
        values[key] = value
    return values


def launched_by(entry_values):
    """What a desktop would start for the entry: its argument vector."""
    return split_exec(unescape_string(entry_values["Exec"]))


def write_entry(prefix, cwd=None, destdir=None):
    env = dict(os.environ)
    env.pop("DESTDIR", None)
    if destdir is not None:
        env["DESTDIR"] = str(destdir)
    subprocess.run(["cmake", "-DCMAKE_INSTALL_PREFIX=" + str(prefix), "-P",
                    str(PACKAGING / "InstallDesktopEntry.cmake")],
                   cwd=cwd, env=env, check=True, stdout=subprocess.DEVNULL)


class TempFolder(unittest.TestCase):
    def setUp(self):
        self.tmp = pathlib.Path(tempfile.mkdtemp(prefix="sorvane-packaging-"))
        self.addCleanup(shutil.rmtree, self.tmp, True)


class EscapesTest(TempFolder):
    """Every odd character a folder name may hold survives Exec=, TryExec= and Icon=."""

    CASES = [
        ("plain", "/opt/sorvane/sorvane"),
        ("blanks", "/home/li ming/My Apps/sorvane"),
        ("double quotes", '/tmp/say "hi"/sorvane'),
        ("dollar and backtick", "/tmp/$HOME and `date`/sorvane"),
        ("percent and a field code look-alike", "/tmp/100% %f %%u/sorvane"),
        ("backslashes", "/tmp/back\\slash\\\\s/sorvane"),
        ("other reserved characters", "/tmp/a;b#c(d)&e|f<g>h~i*j?k'l/sorvane"),
        ("CJK", "/tmp/新建 文件夹/sorvane"),
        ("control characters", "/tmp/line\nbreak\tand\rreturn/sorvane"),
    ]

    def escaped(self, text):
        """(Exec argument, string value) that DesktopEntryEscapes.cmake makes of text."""
        (self.tmp / "in").write_bytes(text.encode("utf-8"))
        script = self.tmp / "escape.cmake"
        script.write_text(
            'include("%s/DesktopEntryEscapes.cmake")\n'
            'file(READ "${IN}" text)\n'
            'sorvane_desktop_exec_argument(exec "${text}")\n'
            'sorvane_desktop_string(string "${text}")\n'
            'file(WRITE "${OUT}.exec" "${exec}")\n'
            'file(WRITE "${OUT}.string" "${string}")\n' % PACKAGING.as_posix(),
            encoding="utf-8")
        subprocess.run(["cmake", "-DIN=%s" % (self.tmp / "in"), "-DOUT=%s" % (self.tmp / "out"),
                        "-P", str(script)], check=True)
        return ((self.tmp / "out.exec").read_bytes().decode("utf-8"),
                (self.tmp / "out.string").read_bytes().decode("utf-8"))

    def test_values_read_back_unchanged(self):
        for label, text in self.CASES:
            with self.subTest(label):
                exec_value, string_value = self.escaped(text)
                for value in (exec_value, string_value):
                    self.assertFalse(set(value) & {"\n", "\r", "\t"},
                                     "a raw control character would break the line")
                self.assertEqual(split_exec(unescape_string(exec_value)), [text])
                self.assertEqual(unescape_string(string_value), text)


class DesktopEntryTest(TempFolder):
    """The entry written at install time names the folder as installed."""

    def assert_names_folder(self, entry_path, folder):
        values = read_entry(entry_path)
        self.assertEqual(launched_by(values), [folder + "/sorvane"])
        self.assertEqual(unescape_string(values["TryExec"]), folder + "/sorvane")
        self.assertEqual(unescape_string(values["Icon"]), folder + "/sorvane.svg")
        return values

    def test_entry_describes_the_program(self):
        folder = str(self.tmp / 'My Apps/it\'s "Sorvane" $HOME 100%')
        write_entry(folder)
        values = self.assert_names_folder(folder + "/sorvane.desktop", folder)
        self.assertEqual(values["Type"], "Application")
        self.assertEqual(values["Name"], "Sorvane")
        self.assertEqual(values["Categories"], "Network;Utility;")
        self.assertEqual(values["Terminal"], "false")
        # The program's windows carry this class; docks match them to the entry by it.
        self.assertEqual(values["StartupWMClass"], "sorvane")
        self.assertTrue(values["Comment"].isascii() and values["Comment"])
        self.assertRegex(values["Comment[zh_CN]"], "[\u4e00-\u9fff]")

    @unittest.skipUnless(shutil.which("gio"), "needs gio (libglib2.0-bin)")
    def test_desktop_starts_the_program_it_names(self):
        # GLib reads the entry as a desktop would. A "%" in the folder name is
        # left out: the entry is right to write it as "%%", but GLib looks
        # for the program before it expands field codes, and hides the entry.
        names = ["Sorvane Portable", "it's \"q\"", "$HOME `x` $(touch pwned)",
                 ";c#d(e)&|<>~*?", "新建 文件夹"]
        for name in names:
            with self.subTest(name):
                folder = self.tmp / name
                write_entry(folder)
                program = folder / "sorvane"
                program.write_text('#!/bin/sh\nprintf %s "$0" > "${0%/*}/started"\n')
                program.chmod(0o755)
                subprocess.run(["gio", "launch", str(folder / "sorvane.desktop")], check=True,
                               timeout=30)
                started = folder / "started"
                # The shell creates the file before printf fills it: wait for the text.
                for _ in range(100):
                    if started.exists() and started.read_text():
                        break
                    time.sleep(0.1)
                self.assertEqual(started.read_text(), str(program))
        self.assertEqual([p.name for p in self.tmp.rglob("pwned")], [])

    def test_relative_prefix_becomes_absolute(self):
        write_entry("rel dir//sub/../Sorvane/", cwd=self.tmp)
        folder = str(self.tmp / "rel dir" / "Sorvane")
        self.assert_names_folder(folder + "/sorvane.desktop", folder)

    def test_staged_install_names_the_final_folder(self):
        stage = self.tmp / "stage"
        write_entry("/opt/Sorvane Apps", destdir=stage)
        self.assertFalse(pathlib.Path("/opt/Sorvane Apps/sorvane.desktop").exists())
        self.assert_names_folder(stage / "opt" / "Sorvane Apps" / "sorvane.desktop",
                                 "/opt/Sorvane Apps")


@unittest.skipUnless(os.environ.get("SORVANE_BUILD_GUI", "").upper() in ("ON", "1", "TRUE", "YES"),
                     "the program is not part of this build")
class InstalledFolderTest(TempFolder):
    """`cmake --install` into a folder with blanks gives one self-contained folder."""

    def test_install_tree(self):
        build = os.environ["SORVANE_BUILD_DIR"]
        folder = self.tmp / "Sorvane 8.5 (mine)"
        subprocess.run(["cmake", "--install", build, "--prefix", str(folder)], check=True,
                       stdout=subprocess.DEVNULL)
        self.assertEqual(sorted(p.name for p in folder.iterdir()),
                         ["sorvane", "sorvane.desktop", "sorvane.svg"])
        executable = folder / "sorvane"
        self.assertTrue(os.access(executable, os.X_OK))
        self.assertEqual((folder / "sorvane.svg").read_bytes(),
                         (PACKAGING / "sorvane.svg").read_bytes())
        values = read_entry(folder / "sorvane.desktop")
        self.assertEqual(launched_by(values), [str(executable)])
        self.assertEqual(unescape_string(values["Icon"]), str(folder / "sorvane.svg"))

        # Apart from the folder itself, only the system's libraries: nothing
        # from the build tree, nothing unresolved.
        ldd = subprocess.run(["ldd", str(executable)], check=True, stdout=subprocess.PIPE,
                             text=True).stdout
        self.assertNotIn("not found", ldd)
        for line in ldd.splitlines():
            if "=>" in line:
                library = line.split("=>", 1)[1].split("(", 1)[0].strip()
                self.assertRegex(library, r"^/(usr/)?lib(64|/x86_64-linux-gnu|/[^/]+-linux-gnu)?/",
                                 line)
        dynamic = subprocess.run(["readelf", "-d", str(executable)], check=True,
                                 stdout=subprocess.PIPE, text=True).stdout
        self.assertNotRegex(dynamic, r"\((RPATH|RUNPATH)\)")


class InstallToolTest(TempFolder):
    """tools/install-desktop-entry copies the entry and the icon into the user's menu."""

    def installed_folder(self, name):
        folder = self.tmp / name
        write_entry(folder)
        (folder / "sorvane.svg").write_text("<svg/>", encoding="utf-8")
        return folder

    def run_tool(self, *args, xdg_data_home=None):
        env = dict(os.environ, HOME=str(self.tmp / "home"))
        env.pop("XDG_DATA_HOME", None)
        if xdg_data_home is not None:
            env["XDG_DATA_HOME"] = xdg_data_home
        return subprocess.run([str(INSTALL_TOOL), *args], cwd=self.tmp, env=env,
                              stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)

    def test_copies_entry_and_icon(self):
        # The name would run commands if the tool let a shell read it.
        folder = self.installed_folder("Sor vane $(touch pwned) `touch pwned2` 'q'")
        default = self.tmp / "home" / ".local" / "share"
        cases = [
            ("default data folder", None, default),
            ("XDG_DATA_HOME", str(self.tmp / "data"), self.tmp / "data"),
            ("relative XDG_DATA_HOME is ignored", "data", default),
        ]
        for label, xdg_data_home, data in cases:
            with self.subTest(label):
                result = self.run_tool(str(folder), xdg_data_home=xdg_data_home)
                self.assertEqual(result.returncode, 0, result.stderr)
                entry = data / "applications" / "sorvane.desktop"
                icon = data / "icons" / "hicolor" / "scalable" / "apps" / "sorvane.svg"
                self.assertEqual(entry.read_bytes(), (folder / "sorvane.desktop").read_bytes())
                self.assertEqual(icon.read_bytes(), (folder / "sorvane.svg").read_bytes())
                shutil.rmtree(data)
        self.assertEqual([p.name for p in self.tmp.rglob("pwned*")], [])

    def test_refuses_what_it_cannot_install(self):
        moved = self.tmp / "moved"
        shutil.copytree(self.installed_folder("first place"), moved)
        no_entry = self.tmp / "no entry"
        no_entry.mkdir()
        (no_entry / "sorvane.svg").write_text("<svg/>", encoding="utf-8")
        cases = [
            ("no folder given", [], 2, "usage"),
            ("no desktop entry", [str(no_entry)], 1, "sorvane.desktop is missing"),
            ("no such folder", [str(self.tmp / "nowhere")], 1, "is missing"),
            ("entry made for another folder", [str(moved)], 1, "another folder"),
        ]
        for label, args, status, message in cases:
            with self.subTest(label):
                result = self.run_tool(*args)
                self.assertEqual(result.returncode, status, result.stderr)
                self.assertIn(message, result.stderr)
                self.assertFalse((self.tmp / "home").exists(), "nothing may be installed")


if __name__ == "__main__":
    unittest.main()


def _gui_built():
    return os.environ.get("SORVANE_BUILD_GUI", "").upper() in ("ON", "1", "TRUE", "YES")


def _missing_package_tools():
    tools = ("cpack", "dpkg-deb", "dpkg-shlibdeps", "lintian", "appstreamcli", "objdump", "Xvfb",
             "xdotool", "xdpyinfo", "xwininfo")
    return [t for t in tools if shutil.which(t) is None]


# Warnings lintian may give for this package, each with the reason it is
# accepted. None so far: lintian 2.116 reports only infos (hardening flags of
# a debug build, the .comment section).
ACCEPTED_LINTIAN_WARNINGS = {}


@unittest.skipUnless(_gui_built(), "the program is not part of this build")
@unittest.skipIf(_missing_package_tools(), "missing: %s" % ", ".join(_missing_package_tools()))
class DebianPackageTest(unittest.TestCase):
    """`cpack -G DEB`: what Debian's tools say of the package, and the unpacked
    program run from a folder it cannot write."""

    @classmethod
    def setUpClass(cls):
        cls.tmp = pathlib.Path(tempfile.mkdtemp(prefix="sorvane-deb-"))
        build = os.environ["SORVANE_BUILD_DIR"]
        subprocess.run(["cpack", "-G", "DEB", "--config", os.path.join(build, "CPackConfig.cmake"),
                        "-B", str(cls.tmp / "out")], cwd=build, check=True,
                       stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
        debs = sorted((cls.tmp / "out").glob("sorvane_*.deb"))
        assert len(debs) == 1, debs
        cls.deb = debs[0]
        cls.root = cls.tmp / "root"
        subprocess.run(["dpkg-deb", "-x", str(cls.deb), str(cls.root)], check=True)

    @classmethod
    def tearDownClass(cls):
        for parent, folders, _ in os.walk(cls.tmp):
            for name in folders:
                os.chmod(os.path.join(parent, name), 0o755)
        shutil.rmtree(cls.tmp, ignore_errors=True)

    def field(self, name):
        return subprocess.run(["dpkg-deb", "-f", str(self.deb), name], check=True,
                              stdout=subprocess.PIPE, text=True).stdout.strip()

    def test_contents(self):
        listed = subprocess.run(["dpkg-deb", "-c", str(self.deb)], check=True, stdout=subprocess.PIPE,
                                text=True).stdout
        files = {line.split()[-1].lstrip(".") for line in listed.splitlines()
                 if not line.startswith("d")}
        self.assertEqual(files, {
            "/usr/bin/sorvane",
            "/usr/share/applications/sorvane.desktop",
            "/usr/share/icons/hicolor/scalable/apps/sorvane.svg",
            "/usr/share/metainfo/example.sorvane.Sorvane.metainfo.xml",
            "/usr/share/man/man1/sorvane.1.gz",
            "/usr/share/doc/sorvane/copyright",
            "/usr/share/doc/sorvane/changelog.gz",
        })
        self.assertEqual(self.field("Package"), "sorvane")
        values = read_entry(self.root / "usr/share/applications/sorvane.desktop")
        self.assertEqual(launched_by(values), ["sorvane"])
        self.assertEqual(values["Icon"], "sorvane")

    def test_lintian_finds_no_error(self):
        result = subprocess.run(["lintian", "--no-tag-display-limit", str(self.deb)],
                                stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        tags = [line for line in result.stdout.splitlines() if re.match(r"^[EWIXP]: ", line)]
        errors = [t for t in tags if t.startswith("E: ")]
        self.assertEqual(errors, [], result.stdout)
        warnings = {t.split()[2] for t in tags if t.startswith("W: ")}
        self.assertLessEqual(warnings, set(ACCEPTED_LINTIAN_WARNINGS), result.stdout)

    def test_metadata_validates(self):
        metainfo = self.root / "usr/share/metainfo/example.sorvane.Sorvane.metainfo.xml"
        result = subprocess.run(["appstreamcli", "validate", "--no-net", str(metainfo)],
                                stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        self.assertEqual(result.returncode, 0, result.stdout)
        if shutil.which("desktop-file-validate"):
            entry = self.root / "usr/share/applications/sorvane.desktop"
            result = subprocess.run(["desktop-file-validate", str(entry)], stdout=subprocess.PIPE,
                                    stderr=subprocess.STDOUT, text=True)
            self.assertEqual(result.stdout, "")

    def test_dependencies_match_what_the_program_links(self):
        """Every library the program names (NEEDED) comes from a package in
        Depends, and every library package in Depends gives one of them."""
        program = self.root / "usr/bin/sorvane"
        dynamic = subprocess.run(["objdump", "-p", str(program)], check=True, stdout=subprocess.PIPE,
                                 text=True).stdout
        needed = re.findall(r"^\s*NEEDED\s+(\S+)$", dynamic, re.M)
        self.assertTrue(any(n.startswith("libxlsxwriter.so.") for n in needed), needed)
        ldd = subprocess.run(["ldd", str(program)], check=True, stdout=subprocess.PIPE,
                             text=True).stdout
        resolved = dict(re.findall(r"^\s*(\S+) => (\S+)", ldd, re.M))
        owners = set()
        for library in needed:
            path = os.path.realpath(resolved[library])
            found = subprocess.run(["dpkg", "-S", path], stdout=subprocess.PIPE, text=True)
            if found.returncode != 0:  # merged /usr: the package lists /lib/...
                found = subprocess.run(["dpkg", "-S", path.replace("/usr/lib/", "/lib/", 1)],
                                       stdout=subprocess.PIPE, text=True)
            self.assertEqual(found.returncode, 0, "no package owns " + path)
            owners.add(found.stdout.split(":")[0].strip())
        depends = {alternative.split()[0].split(":")[0]
                   for item in self.field("Depends").split(",")
                   for alternative in [item.strip().split("|")[0].strip()]}
        self.assertLessEqual(owners, depends)
        self.assertEqual(depends - owners, {"xdg-utils"},
                         "beyond the libraries only the program that opens folders and files")

    def test_unpacked_program_in_a_read_only_folder_writes_into_the_documents_folder(self):
        sys.path.insert(0, str(SOURCE / "tests" / "e2e"))
        from driver import ProgramRun, VirtualDisplay, wait_until
        from driver.main_window import MainWindow

        program_folder = self.root / "usr" / "bin"
        home = self.tmp / "home"
        documents = home / "我的 文档"
        documents.mkdir(parents=True)
        (home / ".config").mkdir()
        (home / ".config" / "user-dirs.dirs").write_text(
            'XDG_DESKTOP_DIR="$HOME/Desktop"\nXDG_DOCUMENTS_DIR="$HOME/我的 文档"\n', encoding="utf-8")
        for folder in (self.root, program_folder):
            os.chmod(folder, 0o555)
        results = documents / "Sorvane"
        with VirtualDisplay() as display:
            run = ProgramRun(program_folder / "sorvane", display, app_folder=program_folder,
                             home=home)
            try:
                run.start()
                wait_until(lambda: (results / "temp3").is_dir(), 60.0, what="the result folders")
                self.assertTrue(run.running(), run.log())
                # Closing saves the group list there too.
                self.assertEqual(MainWindow(run).quit_by_menu(), 0, run.log())
            finally:
                run.stop()
        self.assertEqual(sorted(p.name for p in results.iterdir()), sorted([
            "QQ群成员", "QQ群成员邮箱", "QQ群成员群名片(昵称)Excel", "QQ群成员群名片(昵称)",
            "QQ群成员号码Excel", "QQ群成员邮箱(不换行格式)", "QQ群成员群名片", "Wodequn.txt"]))
        self.assertEqual(sorted(p.name for p in program_folder.iterdir()), ["sorvane"])
