#!/usr/bin/python3
"""The LCD key header templates of tools/make_key_config.py name only the macros the key page and
its functions write; the REM pins KeyConfig.ini offers are pins the carrier generator drives."""
import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
import chip_model  # noqa: E402
import make_key_config as keys  # noqa: E402


class KeyHeaderTemplates(unittest.TestCase):
    def test_the_written_templates_keep_the_rule(self):
        for kind in keys.LCD_KINDS:
            with self.subTest(kind):
                self.assertEqual(keys.template_problems(kind, keys.header_template(kind)), [])

    def test_a_token_of_another_macro_is_refused(self):
        cases = [(b"$SendData$\r\n", "line 1: $SendData$ is no macro"),
                 (b'// $GetRegName("SWING_END_POS_~DESCRIPTION")$\r\n', "SWING_END_POS_~DESCRIPTION"),
                 (b"#define A $REM_PIN\r\n", "line 1: a \"$\" without its partner")]
        for text, expected in cases:
            with self.subTest(expected):
                problems = keys.template_problems("LCD_Simple", text)
                self.assertTrue(any(expected in p for p in problems), problems)
        self.assertEqual(keys.template_problems("LCD_Simple", b"$FAN_MODE_MASK$ $IOReg$\r\n"), [])


class RemPins(unittest.TestCase):
    def test_every_rem_pin_offered_carries_the_carrier(self):
        for kind in keys.LCD_KINDS:
            path = os.path.join(keys.SETTING_ROOT, kind, "Protocols", "Custom", "KeyConfig.ini")
            with open(path, encoding="ascii") as f:
                text = f.read()
            section = text.split("[REM]", 1)[1].split("\n[", 1)[0]
            entries = [line.split("=", 1) for line in section.splitlines() if "=" in line]
            self.assertTrue(entries, kind)
            for key, pins in entries:
                mcu = key.split("_", 1)[0]
                with self.subTest(kind=kind, entry=key):
                    offered = [pin for pin in pins.strip().split(",") if pin]
                    self.assertTrue(offered)
                    self.assertLessEqual(set(offered), set(chip_model.chip(mcu).carrier_pins()))


if __name__ == "__main__":
    unittest.main()
