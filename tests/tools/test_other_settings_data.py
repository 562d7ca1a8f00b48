#!/usr/bin/python3
"""tools/other_settings.py: the values the other-settings page saves for a choice follow its rules,
and values not in their inputs' form are refused (what the page refuses on Next is
olvanta_check_install's, tests/tools/test_check_install.cpp)."""
import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
import air_functions as af  # noqa: E402
import other_settings as other  # noqa: E402


class SavedValues(unittest.TestCase):
    def saved(self, kind=af.STANDARD, mcu=None, **changes):
        return dict(other.saved_values(kind, other.choice(**changes), mcu))

    def test_the_page_rules_apply(self):
        cases = [
            ("LIRC has no clock", {"lxt": False}, None, {other.CLOCK: "0", other.POWER_OFF: "0", other.FSUB: "0"}),
            ("shared segments show at power off", {"share": True}, None,
             {other.POWER_ON: "0", other.POWER_OFF: "1", other.SHARE: "1"}),
            ("a fixed crystal is LXT", {"lxt": False}, "qk52a150", {other.FSUB: "1", other.CLOCK: "1"}),
            ("no detection on the chip", {}, "QK52A150",
             {other.DETECT: "0", other.LEVELS[0]: "0", other.VOLTS[0]: ""}),
            ("levels 0 and 1 follow detection", {"levels": (False, False, False, True)}, "QK37A0660",
             {other.LEVELS[0]: "1", other.LEVELS[1]: "1", other.LEVELS[2]: "0", other.LEVELS[3]: "1"}),
            ("clock off clears the format", {"clock": False, "hour12": True}, None, {other.HOUR12: "0"}),
        ]
        for what, changes, mcu, expected in cases:
            with self.subTest(what):
                saved = self.saved(mcu=mcu, **changes)
                for name, value in expected.items():
                    self.assertEqual(saved[name], value, name)

    def test_a_simple_remote_saves_its_fourteen(self):
        self.assertEqual([name for name, _ in other.saved_values(af.SIMPLE, other.choice())], other.NAMES[af.SIMPLE])
        self.assertEqual(len(other.NAMES[af.SIMPLE]), 14)
        self.assertEqual(len(other.NAMES[af.STANDARD]), 22)


class Refusals(unittest.TestCase):
    def test_values_not_in_their_inputs_form(self):
        cases = [
            ("three digits", {"unit1": (61, 100, 75)}, "are not numbers of two digits"),
            ("two decimals", {"volts": ["2.2", "2.45", "2.6", "2.8"]}, "BAT_LEVEL1_VOLT='2.45'"),
            ("an empty voltage in use", {"volts": ["2.2", "2.4", "", "2.8"]}, "BAT_LEVEL2_VOLT=''"),
        ]
        for what, changes, expected in cases:
            with self.subTest(what):
                values = other.saved_values(af.STANDARD, other.choice(**changes))
                problems = other.value_form_problems("test", af.STANDARD, values)
                self.assertTrue(any(expected in p for p in problems), problems)

    def test_a_level_not_in_use_may_keep_any_text(self):
        values = other.saved_values(af.STANDARD, other.choice(volts=["2.2", "2.4", "2.6", "9.99"]))
        self.assertEqual(other.value_form_problems("test", af.STANDARD, values), [])

    def test_the_shipped_choices_pass(self):
        for key, settings in other.SCHEME_CHOICES.items():
            for kind in af.BOTH:
                self.assertEqual(other.value_form_problems(key, kind, other.saved_values(kind, settings)), [])


if __name__ == "__main__":
    unittest.main()
