#!/usr/bin/python3
"""tools/lcd_examples.py and lcd_frameworks.py: the LCD examples as shipped pass their pages and the
frameworks keep their rules; an example the data format page or the key page would refuse, and a
framework that breaks a rule, are refused."""
import copy
import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
import lcd_examples as lcd  # noqa: E402
import lcd_frameworks  # noqa: E402

CHIPS = {"LCD_Simple_Remote": ("QK52A140", "48 LQFP"), "LCD_Standard_Remote": ("QK52A150", "52 LQFP")}


class Examples(unittest.TestCase):
    def setUp(self):
        self.examples, self.keys = copy.deepcopy(lcd.EXAMPLES), copy.deepcopy(lcd.KEYS)

    def tearDown(self):
        self.restore()

    def restore(self):
        """Fresh copies of the shipped examples."""
        lcd.EXAMPLES.clear()
        lcd.EXAMPLES.update(copy.deepcopy(self.examples))
        lcd.KEYS.clear()
        lcd.KEYS.update(copy.deepcopy(self.keys))

    def test_the_shipped_examples_pass(self):
        self.assertEqual(lcd.problems(CHIPS), [])

    def test_what_only_the_tool_checks_is_refused(self):
        def standard():
            return lcd.EXAMPLES["LCD_Standard_Remote"]

        def simple():
            return lcd.EXAMPLES["LCD_Simple_Remote"]

        def rename(example, old, new):
            example["user"][example["user"].index(old)] = new
            example["group1"][example["group1"].index(old)] = new
            example["verify"]["IDS_VERIFY"][example["verify"]["IDS_VERIFY"].index(old)] = new

        cases = [
            ("verify 2 in group 1", lambda: standard()["group1"].insert(1, "IDS_VERIFY2"), "cannot stand in group 1"),
            ("a factor of the other group", lambda: standard()["verify"]["IDS_VERIFY"].append("IDS_SWING"),
             "does not stand in its group"),
            ("a user-defined name with a comma", lambda: rename(simple(), "Eco", "E,co"), "holds"),
            ("a block that is none", lambda: standard()["group2"].insert(1, "Fan"), "no block of [Data]"),
            ("a second group on a simple remote", lambda: simple().__setitem__("group2", [lcd.GUIDE, "IDS_MODE"]),
             "no second group"),
            ("a key function of the other kind", lambda: lcd.KEYS["LCD_Simple_Remote"]["functions"].append(
                "IDS_SWING"), "no function of the LCD_Simple key list"),
            ("a key line on an LCD pin", lambda: lcd.KEYS["LCD_Simple_Remote"]["rows"].append("PC7"), "no free pin"),
            ("a REM pin the chip does not offer", lambda: lcd.KEYS["LCD_Standard_Remote"].__setitem__("rem", "PE0"),
             "the REM pin"),
            ("a key line twice", lambda: lcd.KEYS["LCD_Simple_Remote"]["rows"].append("PA0"), "a pin on two lines"),
        ]
        for what, change, expected in cases:
            with self.subTest(what):
                self.restore()
                change()
                found = lcd.problems(CHIPS)
                self.assertTrue(any(expected in line for line in found), "%s: %s" % (what, found))

    def test_a_two_byte_function_counts_two_bytes(self):
        self.assertEqual(lcd.byte_count("LCD_Standard_Remote", lcd.EXAMPLES["LCD_Standard_Remote"]["group1"]), 8)


class Frameworks(unittest.TestCase):
    def test_the_frameworks_keep_their_rules(self):
        self.assertEqual(lcd_frameworks.framework_problems(lcd_frameworks.files()), [])

    def test_a_broken_framework_is_refused(self):
        files = lcd_frameworks.files()
        folder = os.path.join(lcd_frameworks.framework_root("LCD_Standard"), "QK52A150", "USER_DEF")
        lcd_c = os.path.join(folder, "Lcd.c")
        air_func_c = os.path.join(folder, "AirFunc.c")
        remote_h = os.path.join(folder, "Remote.h")
        touch_key_c = os.path.join(lcd_frameworks.framework_root("LCD_Simple"), "QK37B0640", "USER_DEF", "Key.c")
        cases = [
            ("a touch define the touch key scan leaves unread",
             lambda f: f.__setitem__(touch_key_c, f[touch_key_c].replace(b"\tKEY3_THRESHOLD,", b"\t32,")),
             "does not read KEY3_THRESHOLD"),
            ("VSSLINE in the touch key scan",
             lambda f: f.__setitem__(touch_key_c, f[touch_key_c] + b"#if VSSLINE\r\n#endif\r\n"), "reads VSSLINE"),
            ("a token", lambda f: f.__setitem__(lcd_c, f[lcd_c] + b"$X$\r\n"), "holds a \"$\""),
            ("a line of the program's preprocessor", lambda f: f.__setitem__(lcd_c, f[lcd_c] + b"IF A == 1\r\n"),
             "program's preprocessor"),
            ("a generated file no source includes",
             lambda f: f.__setitem__(lcd_c, f[lcd_c].replace(b'#include "LcdDigit.h"', b"")), "LcdDigit.h"),
            ("a sent function's data the frame code leaves unset",
             lambda f: f.__setitem__(air_func_c, f[air_func_c].replace(b"\tAC_SWING = ", b"\tAC_SWING_X = ")),
             "AC_SWING is sent"),
            ("a display symbol nothing sets",
             lambda f: f.__setitem__(lcd_c, f[lcd_c].replace(b"\tDIS_TURBO = ", b"\tDIS_TURBO_X = ")),
             "DIS_TURBO shows nothing"),
            ("a key function the shared header lacks",
             lambda f: f.__setitem__(remote_h, f[remote_h].replace(b"void FUNC_TIME_SET(void);", b"")),
             "the keys call FUNC_TIME_SET"),
            ("an option file of the generic name missing",
             lambda f: f.pop(os.path.join(folder, "IR_FrameWork_LCD_STD_QK52A150.OPT")), "option files"),
        ]
        for what, change, expected in cases:
            with self.subTest(what):
                broken = dict(files)
                change(broken)
                found = lcd_frameworks.framework_problems(broken)
                self.assertTrue(any(expected in line for line in found), "%s: %s" % (what, found))


if __name__ == "__main__":
    unittest.main()
