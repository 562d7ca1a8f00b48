#!/usr/bin/python3
"""tools/make_all.py on a copy of the tree, as docs/recipes.md traces a new standard protocol: the
description alone gives its setting.ini section, the analyser's table, its wave picture and its
frameworks, and --check passes; the firmware of its frameworks, made as the Output command makes
it from the copy's install and run on the simulated board, sends the project's 16-bit address and
key code as the description frames them, read back by the program's analyser; taken out again,
nothing of it is left. A stale written file, a file no writer makes and a generated path
.gitattributes marks otherwise than the manifest lists fail --check. A writer that fails leaves
the tree byte for byte as it was, and the failure names the file; under a Python without the
writers' modules make_all runs under one that has them, and the finder names what a Python lacks.

  test_make_all.py [--cipher-lib PATH] [--firmware-run PATH]

--firmware-run: the built olv_fw_standard_frame (tests/firmware), without which the new protocol's
firmware is not run.
"""
import configparser
import os
import runpy
import shutil
import subprocess
import sys
import tempfile
import unittest

SOURCE = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
sys.path.insert(0, os.path.join(SOURCE, "tools"))
import tools_python  # noqa: E402

CIPHER_ARGS = []
FIRMWARE_RUN = None

# A 32-bit pulse distance protocol with a leader of its own and a 16-bit address, the frameworks'
# byte twice: a description and nothing else.
NEW_PROTOCOL = '''
TRACE16_FRAME = [("lead", 4500, 4500), ("field", "ADD", 16), ("field", "CMD", 8), ("field", "~CMD", 8), ("stop", 560)]
PROTOCOLS.append(Protocol("TRACE16", 38, "LSB", PulseDistance(560, 560, 1690), [TRACE16_FRAME], [TRACE16_FRAME],
                          108))
'''
# The project the new protocol's firmware is run for: both bytes of its address and both bit values.
ADDRESS, CODE = 0xA5C3, 0x5B
# A mark or space of the firmware within 3 % (or 10 us) of the description's; the carrier within 1 %.
TIMING_SHARE, TIMING_FLOOR_US, CARRIER_SHARE = 0.03, 10, 0.01


def manifest_paths():
    with open(os.path.join(SOURCE, "tools", "generated_manifest.txt"), encoding="utf-8") as f:
        return [line.rsplit("\t", 1)[0] for line in f.read().splitlines() if line and not line.startswith("#")]


def copy_tree(target):
    """What the writers read and write: tools/, install/, .gitattributes and the generated files
    elsewhere."""
    for folder in ("tools", "install"):
        shutil.copytree(os.path.join(SOURCE, folder), os.path.join(target, folder),
                        ignore=shutil.ignore_patterns("__pycache__"))
    shutil.copy2(os.path.join(SOURCE, ".gitattributes"), os.path.join(target, ".gitattributes"))
    for path in manifest_paths():
        if not path.startswith(("tools/", "install/")):
            os.makedirs(os.path.dirname(os.path.join(target, path)), exist_ok=True)
            shutil.copy2(os.path.join(SOURCE, path), os.path.join(target, path))


def python_without_modules(folder):
    """A python3 that sees none of the site's modules (the writers' among them)."""
    path = os.path.join(folder, "python3")
    with open(path, "w") as f:
        f.write('#!/bin/sh\nexec "%s" -S "$@"\n' % sys.executable)
    os.chmod(path, 0o755)
    return path


def tree_bytes(root):
    """relative path -> bytes of every file under root."""
    found = {}
    for folder, folders, names in os.walk(root):
        folders[:] = [f for f in folders if f != "__pycache__"]
        for name in names:
            with open(os.path.join(folder, name), "rb") as f:
                found[os.path.relpath(os.path.join(folder, name), root)] = f.read()
    return found


def field_values(address, code):
    """What each source of a frame sends for the project."""
    return {"ADD": address, "~ADD": ~address, "ADDL": address & 0xFF, "ADDH": address >> 8, "CMD": code,
            "~CMD": ~code}


def described(protocol, frame, address, code):
    """(the data bits, [mark, space, ...] in microseconds) the description gives a pulse-distance frame
    for the project, its last mark ending it."""
    c = protocol.coding
    bits, levels = "", []
    values = field_values(address, code)
    for item in frame:
        if item[0] in ("lead", "separator"):
            levels += [item[1], item[2]]
        elif item[0] == "stop":
            levels.append(item[1])
        elif item[0] == "field":
            value = item[1] if isinstance(item[1], int) else values[item[1]]
            field = [(value >> n) & 1 for n in range(item[2])]
            for bit in (field if protocol.lsb_first else field[::-1]):
                bits += str(bit)
                levels += [c.mark, c.one_space if bit else c.zero_space]
    return bits, levels


def bits_value(bits, lsb_first):
    return int(bits[::-1] if lsb_first else bits, 2)


class OnACopy(unittest.TestCase):
    """Tests on one copy of the tree (copy_tree) in a temporary folder, removed after them."""

    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.mkdtemp(prefix="make_all_")
        cls.root = os.path.join(cls.folder, "tree")
        os.makedirs(cls.root)
        copy_tree(cls.root)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.folder)

    def edit(self, relative, change):
        """Changes a file of the copy until the test ends."""
        original = self.read(relative)
        self.addCleanup(self.write, relative, original)
        self.write(relative, change(original))

    def write(self, relative, data):
        with open(self.path(relative), "wb") as f:
            f.write(data)

    def path(self, relative):
        return os.path.join(self.root, relative)

    def read(self, relative):
        with open(self.path(relative), "rb") as f:
            return f.read()

    def run_tool(self, *command, python=sys.executable):
        """A command of the copy, its scripts (*.py) by their paths in it, run in it."""
        run = subprocess.run([python] + [self.path(part) if part.endswith(".py") else part for part in command],
                             capture_output=True, text=True, cwd=self.root)
        return run.returncode, run.stdout + run.stderr

    def make_all(self, *args, python=sys.executable):
        return self.run_tool("tools/make_all.py", *(CIPHER_ARGS + list(args)), python=python)


class MakeAllOnACopy(OnACopy):
    def test_a_protocol_added_and_removed_by_its_description(self):
        description = self.path("tools/standard_protocols.py")
        original = self.read("tools/standard_protocols.py")
        with open(description, "ab") as f:
            f.write(NEW_PROTOCOL.encode("ascii"))
        code, output = self.make_all("--check")
        self.assertEqual(code, 1, "a new description leaves the written files stale")
        self.assertIn("Standard/setting.ini", output)
        # The frameworks follow the description, not the setting.ini written before it.
        frameworks = subprocess.run([sys.executable, self.path("tools/make_frameworks.py"), "--check"],
                                    capture_output=True, text=True)
        self.assertEqual(frameworks.returncode, 1)
        self.assertIn("/TRACE16/", frameworks.stderr)

        code, output = self.make_all()
        self.assertEqual(code, 0, output)
        picture = "install/Standard_Protocol_Images/TRACE16.png"
        framework = "install/RemoteControlSetting/General/Protocols/Standard/IR_FrameWork_STD_V1.0/QK21A0510/TRACE16"
        self.assertTrue(os.path.isfile(self.path(picture)))
        self.assertTrue(os.path.isdir(self.path(framework)))
        self.assertIn(b"Name=TRACE16\r\n", self.read("install/RemoteControlSetting/General/Protocols/Standard/setting.ini"))
        self.assertIn(b'"TRACE16"', self.read("src/receiver/StandardProtocolData.gen.h"))
        self.assertIn(picture.encode("utf-8"), self.read("tools/generated_manifest.txt"))
        code, output = self.make_all("--check")
        self.assertEqual(code, 0, output)
        self.check_firmware_sends("TRACE16")

        with open(description, "wb") as f:
            f.write(original)
        code, output = self.make_all()
        self.assertEqual(code, 0, output)
        self.assertFalse(os.path.exists(self.path(picture)))
        self.assertFalse(os.path.exists(self.path(framework)))
        self.assertNotIn(b"TRACE16", self.read("src/receiver/StandardProtocolData.gen.h"))
        self.assertNotIn(b"TRACE16", self.read("tools/generated_manifest.txt"))
        code, output = self.make_all("--check")
        self.assertEqual(code, 0, output)

    def check_firmware_sends(self, name):
        """The protocol's firmware from the copy's install, run with the project's address and a key's
        code, sends its press frame as the description gives it: the analyser's bits, the address and
        code at setting.ini's ranges, every mark and space and the carrier."""
        if not FIRMWARE_RUN:
            sys.stderr.write("no --firmware-run: the firmware of %s is not run\n" % name)
            return
        protocol = runpy.run_path(self.path("tools/standard_protocols.py"))["by_name"](name)
        frame = protocol.press[0]
        bits, levels = described(protocol, frame, ADDRESS, CODE)
        marks = (len(levels) + 1) // 2
        run = subprocess.run([FIRMWARE_RUN, self.path("install"), name, hex(ADDRESS), hex(CODE), str(marks)],
                             capture_output=True, text=True)
        self.assertEqual(run.returncode, 0, run.stderr)
        sent = dict(line.split("=", 1) for line in run.stdout.splitlines())
        self.assertEqual(sent["code_mode"], "15", "a frame no protocol of the built analyser knows: its generic reading")
        self.assertEqual(sent["bits"], bits, "the analyser's bits")
        setting = configparser.ConfigParser(interpolation=None)
        setting.optionxform = str
        setting.read(self.path("install/RemoteControlSetting/General/Protocols/Standard/setting.ini"))
        section = next(s for s in setting.sections() if setting.get(s, "Name", fallback="") == name)
        for key, expected in (("AddRange", ADDRESS), ("CmdRange", CODE)):
            first, last = map(int, setting.get(section, key).split(","))
            self.assertEqual(bits_value(sent["bits"][first:last + 1], protocol.lsb_first), expected,
                             "the analyser's bits at %s" % key)
        pulses = [tuple(map(float, p.split("/"))) for p in sent["pulses"].split()]
        measured = [us for pulse in pulses[:marks] for us in pulse][:len(levels)]
        self.assertEqual(len(measured), len(levels), sent["pulses"])
        for n, (us, wanted) in enumerate(zip(measured, levels)):
            self.assertLessEqual(abs(us - wanted), max(TIMING_SHARE * wanted, TIMING_FLOOR_US),
                                 "level %d: %.1f us for %d us" % (n, us, wanted))
        self.assertLessEqual(abs(float(sent["carrier_hz"]) - protocol.freq * 1000), CARRIER_SHARE * protocol.freq * 1000)

    def test_a_failed_writer_leaves_the_tree_as_it_was(self):
        # A new protocol changes what the first writers write; a framework template saved with LF
        # lines fails the eighth. Under a python3 without the writers' modules, make_all runs itself
        # under one that has them: the template is what fails.
        self.edit("tools/standard_protocols.py", lambda text: text + NEW_PROTOCOL.encode("ascii"))
        self.edit("tools/frameworks/general/Sleep.asm", lambda text: text.replace(b"\r\n", b"\n"))
        before = tree_bytes(self.root)
        folder = tempfile.mkdtemp(prefix="python_")
        self.addCleanup(shutil.rmtree, folder)
        code, output = self.make_all(python=python_without_modules(folder))
        self.assertEqual(code, 1, output)
        self.assertIn("running under", output)
        self.assertIn("tools/frameworks/general/Sleep.asm: its lines end with LF", output)
        self.assertNotIn("make_all_staging_", output, "a staging path in the messages")
        self.assertIn("nothing written", output)
        after = tree_bytes(self.root)
        self.assertEqual(sorted(after), sorted(before))
        self.assertEqual([p for p in before if after[p] != before[p]], [])

    def test_a_stale_or_stray_file_fails_the_check(self):
        setting = "install/RemoteControlSetting/General/Protocols/Standard/setting.ini"
        stray = "install/Standard_Protocol_Images/OLD_NAME.png"
        written = self.read(setting)
        with open(self.path(setting), "wb") as f:
            f.write(written.replace(b"Name=JVC\r\n", b"Name=JVC2\r\n"))
        shutil.copy(self.path("install/Standard_Protocol_Images/JVC.png"), self.path(stray))
        code, output = self.make_all("--check")
        self.assertEqual(code, 1)
        self.assertIn(setting, output)
        self.assertIn(stray, output)
        code, output = self.make_all()
        self.assertEqual(code, 0, output)
        self.assertFalse(os.path.exists(self.path(stray)))
        self.assertEqual(self.read(setting), written)

    def test_git_reads_every_generated_path_as_marked(self):
        """As git reads the .gitattributes make_all writes: every listed file generated and left out
        of diffs, the files written by hand (among them a document whose tables a writer fills) not;
        a generated file's lines still shown on request."""
        code, output = self.make_all()
        self.assertEqual(code, 0, output)
        repository = os.path.join(self.folder, "attributes")
        os.makedirs(repository)
        git = ["git", "-C", repository, "-c", "user.name=t", "-c", "user.email=t@t"]
        subprocess.run(git + ["init", "-q"], check=True)
        shutil.copy(self.path(".gitattributes"), repository)
        hand = ["install/Lang.ini", "install/UIConfig/OtherPage.ini", "docs/chip-reference.md",
                "src/receiver/StandardProtocols.h", "tools/make_all.py"]
        generated = [p for p in manifest_paths() if p != "docs/chip-reference.md"]
        asked = "".join(p + "\0" for p in generated + hand).encode("utf-8")
        run = subprocess.run(git + ["check-attr", "-z", "--stdin", "linguist-generated", "diff"], input=asked,
                             capture_output=True, check=True)
        fields = run.stdout.decode("utf-8").split("\0")
        answers = {(path, name): value for path, name, value in zip(fields[0::3], fields[1::3], fields[2::3])}
        for path in generated:
            self.assertEqual((answers[path, "linguist-generated"], answers[path, "diff"]), ("true", "unset"), path)
        for path in hand:
            self.assertEqual(answers[path, "linguist-generated"], "unspecified", path)

        header = "src/receiver/StandardProtocolData.gen.h"
        os.makedirs(os.path.dirname(os.path.join(repository, header)))
        shutil.copy(self.path(header), os.path.join(repository, header))
        subprocess.run(git + ["add", "."], check=True)
        subprocess.run(git + ["commit", "-q", "-m", "tree"], check=True)
        with open(os.path.join(repository, header), "ab") as f:
            f.write(b"// a changed line\n")
        diff = subprocess.run(git + ["diff", "--", header], capture_output=True, text=True, check=True).stdout
        self.assertIn("Binary files", diff)
        diff = subprocess.run(git + ["diff", "--text", "--", header], capture_output=True, text=True, check=True).stdout
        self.assertIn("+// a changed line", diff)

    def test_a_wrong_mark_fails_the_check(self):
        written = self.read(".gitattributes").decode("utf-8")
        self.assertTrue(written.startswith("install/Lang.ini binary\n"), "the lines written by hand stay first")
        end = "# End of the generated paths.\n"
        mark = " linguist-generated=true -diff\n"
        cases = [
            ("a generated header unmarked", written.replace("src/receiver/StandardProtocolData.gen.h" + mark, ""),
             "generated but not marked: src/receiver/StandardProtocolData.gen.h"),
            ("a generated folder unmarked", written.replace("install/Images/**" + mark, ""),
             "generated but not marked: install/Images/28.png"),
            ("a hand source marked", written.replace(end, "src/receiver/StandardProtocols.h" + mark + end),
             "marked but no writer makes it whole: src/receiver/StandardProtocols.h"),
            ("a document with written tables marked", written.replace(end, "docs/chip-reference.md" + mark + end),
             "marked but no writer makes it whole: docs/chip-reference.md"),
        ]
        try:
            for name, broken, named in cases:
                with self.subTest(name):
                    self.assertNotEqual(broken, written)
                    with open(self.path(".gitattributes"), "w", encoding="utf-8", newline="\n") as f:
                        f.write(broken)
                    code, output = self.make_all("--check")
                    self.assertEqual(code, 1, output)
                    self.assertIn(named, output)
            code, output = self.make_all()
            self.assertEqual(code, 0, output)
            self.assertEqual(self.read(".gitattributes").decode("utf-8"), written)
        finally:
            with open(self.path(".gitattributes"), "w", encoding="utf-8", newline="\n") as f:
                f.write(written)


class ToolsPython(unittest.TestCase):
    """The finder of a Python with the writers' modules takes the first that has them and names
    what each one lacks."""

    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="python_")
        self.addCleanup(shutil.rmtree, self.folder)

    def test_a_python_without_the_modules_is_named_with_what_it_lacks(self):
        bare = python_without_modules(self.folder)
        python, problem = tools_python.find([bare])
        self.assertIsNone(python)
        self.assertIn("%s lacks cairo, PIL, reportlab" % bare, problem)
        self.assertIn("cairo (python3-cairo), PIL (python3-pil), reportlab (python3-reportlab)", problem)

    def test_the_first_python_with_the_modules_is_taken(self):
        self.assertEqual(tools_python.find([python_without_modules(self.folder), sys.executable]),
                         (sys.executable, None))


if __name__ == "__main__":
    if "--cipher-lib" in sys.argv:
        at = sys.argv.index("--cipher-lib")
        CIPHER_ARGS = sys.argv[at:at + 2]
        del sys.argv[at:at + 2]
    if "--firmware-run" in sys.argv:
        at = sys.argv.index("--firmware-run")
        FIRMWARE_RUN = sys.argv[at + 1]
        del sys.argv[at:at + 2]
    unittest.main()
