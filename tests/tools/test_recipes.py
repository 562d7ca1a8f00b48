#!/usr/bin/python3
"""tools/make_all.py on a copy of the tree, as docs/recipes.md traces a new chip and a new other
setting: the chip's record alone, and the setting's row with its caption in Lang.ini, its define in
the display header's template and its use in an LCD framework, give every file the recipe names;
--check passes, and the tools' own tests, run on the copy as they stand, pass with it. Taken out
again, every file of the copy is as it was.

  test_recipes.py [--cipher-lib PATH]
"""
import glob
import hashlib
import os
import shutil
import sys
import unittest

import test_make_all
from test_make_all import SOURCE

# A chip of the large LCD group that drives its carrier from another pin.
NEW_CHIP = 'qk52.but(FAMILY["carrier"].but(pins=["PB2"]), name="QK52A170"),'
CHIP_KINDS = ["General", "LCD_Simple", "LCD_Standard"]
CHIP_FRAMEWORKS = [
    "General/Protocols/Standard/IR_FrameWork_STD_V1.0/QK52A170/NEC",
    "General/Protocols/Custom/IR_FrameWork_USER_DEF_V1.0/QK52A170/USER_DEF",
    "LCD_Simple/Protocols/Custom/IR_FrameWork_LCD_LITE_V1.0/QK52A170/USER_DEF",
    "LCD_Standard/Protocols/Custom/IR_FrameWork_LCD_STD_V1.0/QK52A170/USER_DEF",
]

# A plain check box of both LCD kinds that OtherPage.ini does not list.
NEW_SETTING = ('plain_check("BAT_LOW_BLINK", "kLowBlink", "0", ("kLowBlinkCheckId", 1499), ("LowBlink", FLAG, "0"),'
               ' None, "IDS_LOW_BLINK", below="Check_Level3"),')
SETTING_DEFINE = b"#define BAT_LOW_BLINK           $BAT_LOW_BLINK$\r\n"
SETTING_USE = b"/* The battery sign blinks when low. */\n#if BAT_LOW_BLINK\n#define LOW_BLINK 1\n#endif\n\n"
LCD_KINDS = ["LCD_Simple", "LCD_Standard"]

# The tools' own tests; the make_all tests are this one and its sibling.
TOOL_TESTS = sorted(set(glob.glob(os.path.join(SOURCE, "tests", "*", "test_*.py"))) -
                    {os.path.join(SOURCE, "tests", "tools", name) for name in ("test_make_all.py", "test_recipes.py")})
FLOW_PROJECTS = os.path.join(SOURCE, "tests", "keys", "lcd_flow_projects.py")


def fingerprint(root):
    """Every file of the tree by its path, with the digest of its bytes."""
    prints = {}
    for folder, folders, files in os.walk(root):
        folders[:] = [f for f in folders if f != "__pycache__"]
        for name in files:
            path = os.path.join(folder, name)
            with open(path, "rb") as f:
                prints[os.path.relpath(path, root)] = hashlib.sha256(f.read()).hexdigest()
    return prints


class RecipesOnACopy(test_make_all.OnACopy):
    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        shutil.copytree(os.path.join(SOURCE, "scripts"), os.path.join(cls.root, "scripts"))
        for test in TOOL_TESTS + [FLOW_PROJECTS]:
            target = os.path.join(cls.root, os.path.relpath(test, SOURCE))
            os.makedirs(os.path.dirname(target), exist_ok=True)
            shutil.copy2(test, target)

    def setUp(self):
        self.before = fingerprint(self.root)
        self.saved = {}

    def edit(self, relative, before, text):
        """Puts text before the first place of before in the copy's file, keeping the original."""
        original = self.saved.setdefault(relative, self.read(relative))
        current = self.read(relative)
        self.assertIn(before, current, relative)
        with open(self.path(relative), "wb") as f:
            f.write(current.replace(before, text + before, 1))
        return original

    def assert_written_and_checked(self):
        code, output = self.make_all()
        self.assertEqual(code, 0, output)
        code, output = self.make_all("--check")
        self.assertEqual(code, 0, output)

    def assert_tool_tests_pass(self):
        for test in TOOL_TESTS:
            with self.subTest(os.path.relpath(test, SOURCE)):
                code, output = self.run_tool(os.path.relpath(test, SOURCE))
                self.assertEqual(code, 0, output)
        code, output = self.run_tool(os.path.relpath(FLOW_PROJECTS, SOURCE), "--check")
        self.assertEqual(code, 0, output)

    def assert_taken_out_again(self):
        for relative, original in self.saved.items():
            with open(self.path(relative), "wb") as f:
                f.write(original)
        code, output = self.make_all()
        self.assertEqual(code, 0, output)
        after = fingerprint(self.root)
        self.assertEqual(sorted(set(after) - set(self.before)), [], "left behind")
        self.assertEqual(sorted(set(self.before) - set(after)), [], "removed")
        self.assertEqual([p for p in self.before if after[p] != self.before[p]], [], "changed")

    def test_a_chip_added_and_removed_by_its_record(self):
        self.edit("tools/chip_model.py", b"\n    ]\n\n\n_CHIPS = None", b"\n        " + NEW_CHIP.encode("ascii"))
        self.assert_written_and_checked()
        setting = "install/RemoteControlSetting/"
        for kind in CHIP_KINDS:
            for ending in (".afg", ".ini"):
                self.assertTrue(os.path.isfile(self.path(setting + kind + "/IC/QK52A170" + ending)), kind + ending)
        for framework in CHIP_FRAMEWORKS:
            self.assertTrue(os.path.isdir(self.path(setting + framework)), framework)
        self.assertTrue(os.path.isfile(self.path(setting + "LCD_Standard/Protocols/Custom/IR_FrameWork_LCD_STD_V1.0/"
                                                           "QK52A170/USER_DEF/QK52A170.h")))
        self.assertIn(b"[QK52A170]\r\n", self.read(setting + "ChipRules.ini"))
        for kind in LCD_KINDS:
            self.assertIn(b"QK52A170_48 LQFP=PB2", self.read(setting + kind + "/Protocols/Custom/KeyConfig.ini"))
        self.assertTrue(os.path.isfile(self.path("tests/firmware/chips/QK52A170.ini")))
        self.assertIn(b"| QK52A170 |", self.read("docs/chip-reference.md"))
        self.assertIn(b"General/IC/QK52A170.afg\t", self.read("tools/generated_manifest.txt"))
        self.assert_tool_tests_pass()
        self.assert_taken_out_again()

    def test_an_other_setting_added_and_removed_by_its_row(self):
        self.edit("tools/other_settings.py", b"\n]\n# The page's controls besides", b"\n    " + NEW_SETTING.encode("ascii"))
        self.saved["install/Lang.ini"] = self.read("install/Lang.ini")
        code, output = self.run_tool("scripts/langtool", "set", "IDS_LOW_BLINK", "Blink the battery sign when low",
                                     "电量低时电池符号闪烁", "電量低時電池符號閃爍")
        self.assertEqual(code, 0, output)
        self.edit("tools/templates/AirDisplay.temp", b"$BAT_V$\r\n", SETTING_DEFINE)
        self.edit("tools/frameworks/lcd/Lcd.c", b"void lcd_init(void)", SETTING_USE)
        self.assert_written_and_checked()

        setting = "install/RemoteControlSetting/"
        for kind in LCD_KINDS:
            custom = setting + kind + "/Protocols/Custom/"
            self.assertIn(b"Name=BAT_LOW_BLINK\r\n", self.read(custom + "other.ini"), kind)
            for mode in glob.glob(self.path(custom + "Mode/ParameterSetting_*.ini")):
                with open(mode, "rb") as f:
                    self.assertIn("BAT_LOW_BLINK=0".encode("utf-16-le"), f.read(), mode)
            frameworks = glob.glob(self.path(custom + "IR_FrameWork_LCD_*/*/USER_DEF/Lcd.c"))
            self.assertTrue(frameworks, kind)
            for framework in frameworks:
                with open(framework, "rb") as f:
                    self.assertIn(b"#if BAT_LOW_BLINK", f.read(), framework)
        for display in ("install/Template/air_sim_AirDisplay.temp", "install/Template/air_sta_AirDisplay.temp"):
            self.assertIn(b"$BAT_LOW_BLINK$", self.read(display), display)
        self.assertIn(b'{Field::kLowBlink, "BAT_LOW_BLINK"},', self.read("src/lcd/OtherParameterList.gen.h"))
        fields = self.read("src/lcd/OtherSettingFields.gen.h")
        self.assertIn(b"case Field::kLowBlink: return &settings.LowBlink;", fields)
        plain = fields[fields.index(b" kPlainChecks = {"):]
        self.assertIn(b"Field::kLowBlink,", plain[:plain.index(b"};")])
        ids = self.read("src/lcd/pages/OtherPageFieldIds.gen.h")
        self.assertIn(b"constexpr int kLowBlinkCheckId = 1499;", ids)
        self.assertIn(b'{kLowBlinkCheckId, "IDS_LOW_BLINK"},', ids)
        self.assertIn(b'{kLowBlinkCheckId, "Check_Level3"},', ids)
        self.assertIn(b"  std::int32_t LowBlink = 0;\n", self.read("src/core/OtherSettingsStorage.gen.h"))
        examples = glob.glob(self.path("install/Example/LCD type remote controller/*/*.ovirprj"))
        self.assertTrue(examples)
        for example in examples:
            with open(example, "rb") as f:
                self.assertIn("BAT_LOW_BLINK=".encode("utf-16-le"), f.read(), example)
        self.assert_tool_tests_pass()
        self.assert_taken_out_again()


if __name__ == "__main__":
    if "--cipher-lib" in sys.argv:
        at = sys.argv.index("--cipher-lib")
        test_make_all.CIPHER_ARGS = sys.argv[at:at + 2]
        del sys.argv[at:at + 2]
    unittest.main()
