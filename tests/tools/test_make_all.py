#!/usr/bin/python3
"""tools/make_all.py on a copy of the tree, as docs/recipes.md traces a new standard protocol: the
description alone gives its setting.ini section, the analyser's table, its wave picture and its
frameworks, and --check passes; taken out again, nothing of it is left. A stale written file, a
file no writer makes and a generated path .gitattributes marks otherwise than the manifest lists
fail --check.

  test_make_all.py [--cipher-lib PATH]
"""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

SOURCE = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
CIPHER_ARGS = []

# A pulse distance protocol like JVC under another name: a description and nothing else.
NEW_PROTOCOL = '''
PROTOCOLS.append(Protocol("TRACE16", 38, "LSB", PulseDistance(526, 526, 1574), [JVC_FRAME], [JVC_FRAME], 60,
                          windows=JVC_WINDOWS))
'''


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


class MakeAllOnACopy(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.mkdtemp(prefix="make_all_")
        cls.root = os.path.join(cls.folder, "tree")
        os.makedirs(cls.root)
        copy_tree(cls.root)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.folder)

    def make_all(self, *args):
        run = subprocess.run([sys.executable, os.path.join(self.root, "tools", "make_all.py")] + CIPHER_ARGS +
                             list(args), capture_output=True, text=True)
        return run.returncode, run.stdout + run.stderr

    def path(self, relative):
        return os.path.join(self.root, relative)

    def read(self, relative):
        with open(self.path(relative), "rb") as f:
            return f.read()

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


if __name__ == "__main__":
    if "--cipher-lib" in sys.argv:
        at = sys.argv.index("--cipher-lib")
        CIPHER_ARGS = sys.argv[at:at + 2]
        del sys.argv[at:at + 2]
    unittest.main()
