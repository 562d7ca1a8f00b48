#!/usr/bin/python3
"""tools/framework_templates.py: a framework template's marked places are filled from the values the
tools compute, and a template with a place no value fills, a value no place takes or a marked line
out of place is refused."""
import os
import shutil
import sys
import tempfile
import unittest
from unittest import mock

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
import framework_templates as templates  # noqa: E402
import general_frameworks  # noqa: E402
import lcd_frameworks  # noqa: E402


def template(*lines):
    return "\r\n".join(lines)


def rendered(text, values):
    return templates.render_text("T.c", text, values).decode("ascii").split("\r\n")[:-1]


# A C file's step-keypad switch: a loop over the lines, a region by the chip.
SWITCH = template(
    "#include \"{{chip}}.h\"",
    "/* {{if touch}} */",
    "#define TOUCH_KEYS {{count}}",
    "/* {{else}} */",
    "\tswitch (line) {",
    "/* {{for lines}} */",
    "#ifdef KEY{{line}}",
    "\tcase {{line}}:",
    "/* {{if last}} */",
    "\t\treturn {{chip}}_LAST;",
    "/* {{end}} */",
    "#endif",
    "/* {{end}} */",
    "\t}",
    "/* {{end}} */")
SWITCH_VALUES = {"chip": "QK1", "touch": False, "count": 2,
                 "lines": [{"line": 0, "last": False}, {"line": 1, "last": True}]}


class Render(unittest.TestCase):
    def test_places_regions_and_loops(self):
        self.assertEqual(rendered(SWITCH, SWITCH_VALUES), [
            "#include \"QK1.h\"", "\tswitch (line) {", "#ifdef KEY0", "\tcase 0:", "#endif", "#ifdef KEY1",
            "\tcase 1:", "\t\treturn QK1_LAST;", "#endif", "\t}"])
        self.assertEqual(rendered(SWITCH, dict(SWITCH_VALUES, touch=True)),
                         ["#include \"QK1.h\"", "#define TOUCH_KEYS 2"])

    def test_assembly_markers_and_an_empty_table(self):
        text = template("; {{for ports}}", "                MOV     A, P{{port}}C", "; {{end}}", "                RET")
        self.assertEqual(rendered(text, {"ports": [{"port": "C"}, {"port": "D"}]}),
                         ["                MOV     A, PCC", "                MOV     A, PDC", "                RET"])
        self.assertEqual(rendered(text, {"ports": []}), ["                RET"])

    def test_a_padded_place_fills_its_column(self):
        # A value as long as the column or longer keeps every character.
        text = template("; {{for defines}}", "#define {{name:8}}${{name}}$", "; {{end}}")
        rows = [{"name": "A"}, {"name": "ABCDEFGH"}, {"name": "ABCDEFGHIJ"}]
        self.assertEqual(rendered(text, {"defines": rows}),
                         ["#define A       $A$", "#define ABCDEFGH$ABCDEFGH$", "#define ABCDEFGHIJ$ABCDEFGHIJ$"])

    def test_the_templates_bytes_stand(self):
        # A line break inside a line (a lone LF) and the marked lines' own comments are kept as they are.
        self.assertEqual(templates.render_text("T.c", "/* a\n * b */\r\n; not {{x}} marked", {"x": 1}),
                         b"/* a\n * b */\r\n; not 1 marked\r\n")


class Parts(unittest.TestCase):
    """A part two templates share stands in each where it is included, its places filled by the
    including template's values; a missing part and a part that includes itself are refused."""

    def folder(self, files):
        folder = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, folder)
        for name, text in files.items():
            os.makedirs(os.path.dirname(os.path.join(folder, name)), exist_ok=True)
            with open(os.path.join(folder, name), "wb") as f:
                f.write(text.encode("ascii") + b"\r\n")
        return mock.patch.object(templates, "FOLDER", folder)

    def test_a_shared_part_takes_the_including_templates_values(self):
        part = template("; {{for ports}}", "                MOV     A, P{{port}}C", "; {{end}}")
        files = {"a.asm": template("A:", "; {{include parts/scan.asm}}", "                RET"),
                 "b.asm": template("B:", "; {{include parts/scan.asm}}"), "parts/scan.asm": part}
        with self.folder(files):
            self.assertEqual(templates.render("a.asm", {"ports": [{"port": "C"}]}),
                             b"A:\r\n                MOV     A, PCC\r\n                RET\r\n")
            self.assertEqual(templates.render("b.asm", {"ports": [{"port": "D"}]}),
                             b"B:\r\n                MOV     A, PDC\r\n")

    def test_a_missing_or_self_including_part(self):
        files = {"a.asm": template("; {{include gone.asm}}"), "b.asm": template("; {{include c.asm}}"),
                 "c.asm": template("; {{include b.asm}}")}
        with self.folder(files):
            with self.assertRaisesRegex(templates.TemplateError, "a.asm: no template part gone.asm"):
                templates.render("a.asm", {})
            with self.assertRaisesRegex(templates.TemplateError, "b.asm -> c.asm -> b.asm: includes itself"):
                templates.render("b.asm", {})


class Refused(unittest.TestCase):
    def assertRefused(self, text, values, words):
        with self.assertRaises(templates.TemplateError) as refused:
            templates.render_text("T.c", text, values)
        self.assertIn(words, str(refused.exception))

    def test_a_place_without_a_value(self):
        for name, values in (("a plain place", dict(SWITCH_VALUES, chip=None)),
                             ("a region's", {k: v for k, v in SWITCH_VALUES.items() if k != "touch"}),
                             ("one in a region not taken", {k: v for k, v in SWITCH_VALUES.items() if k != "count"}),
                             ("a row's field", dict(SWITCH_VALUES, lines=[{"line": 0}]))):
            with self.subTest(name):
                values = {k: v for k, v in values.items() if v is not None}
                self.assertRefused(SWITCH, values, "no value for the place")

    def test_a_value_without_a_place(self):
        self.assertRefused(SWITCH, dict(SWITCH_VALUES, package="48 LQFP"), "names no place package")
        rows = [{"line": 0, "last": True, "bit": 3}]
        self.assertRefused(SWITCH, dict(SWITCH_VALUES, lines=rows), "the place bit")
        rows = [{"line": 0, "last": False}, {"line": 1, "last": True, "bit": 3}]
        self.assertRefused(SWITCH, dict(SWITCH_VALUES, lines=rows), "other fields")

    def test_marked_lines_out_of_place(self):
        for name, text, words in (
                ("an end of nothing", template("a", "/* {{end}} */"), "out of place"),
                ("a second else", template("/* {{if touch}} */", "/* {{else}} */", "/* {{else}} */", "/* {{end}} */"),
                 "out of place"),
                ("an unknown word", template("/* {{unless touch}} */", "/* {{end}} */"), "out of place"),
                ("a region left open", template("/* {{if touch}} */", "a"), "without its {{end}}"),
                ("a place that is no name", template("#define A {{a b}}"), "no {{name}}")):
            with self.subTest(name):
                self.assertRefused(text, {"touch": True}, words)


class FrameworksRefused(unittest.TestCase):
    """The tools refuse a framework template edited out of step with the values they compute."""

    def edited(self, name, old, new):
        folder = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, folder)
        shutil.copytree(templates.FOLDER, os.path.join(folder, "frameworks"))
        path = os.path.join(folder, "frameworks", name)
        with open(path, "rb") as f:
            text = f.read()
        self.assertIn(old, text)
        with open(path, "wb") as f:
            f.write(text.replace(old, new, 1))
        return mock.patch.object(templates, "FOLDER", os.path.join(folder, "frameworks"))

    def test_an_unknown_place(self):
        with self.edited("general/Main.asm", b"RESET_VECTOR", b"{{reset}}_VECTOR"), \
                self.assertRaisesRegex(templates.TemplateError, "general/Main.asm: no value for the place {{reset}}"):
            general_frameworks.framework_files("QK21A0510", "NEC", False)

    def test_an_unused_place(self):
        with self.edited("lcd/main.c", b'#include "{{chip}}.h"', b'#include "QK52A150.h"'), \
                self.assertRaisesRegex(templates.TemplateError, "lcd/main.c: the template names no place chip"):
            lcd_frameworks.files()


if __name__ == "__main__":
    unittest.main()
