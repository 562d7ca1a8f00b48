#!/usr/bin/python3
"""The LCD key header templates of tools/make_key_config.py name only the macros the key page and
its functions write."""
import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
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


if __name__ == "__main__":
    unittest.main()
