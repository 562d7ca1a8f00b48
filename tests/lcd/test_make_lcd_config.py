#!/usr/bin/python3
"""The rules of tools/make_lcd_config.py and of the LCD sections of tools/make_chips.py refuse data
that breaks them: the written data passes, then one thing is changed per case and the reported
problem is looked for."""
import copy
import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
import air_functions as af  # noqa: E402
import make_air_protocol as air  # noqa: E402
import make_chips as chips  # noqa: E402
import make_lcd_config as lcd  # noqa: E402

LANG = air.parse_ini(air.read_file(air.LANG))


class LcdConfigRules(unittest.TestCase):
    def setUp(self):
        self.kept = copy.deepcopy(lcd.FUNCTIONS)

    def tearDown(self):
        lcd.FUNCTIONS[:] = self.kept

    def problems(self):
        return "\n".join(lcd.problems(lcd.files(), LANG))

    def test_the_written_data_keeps_the_rules(self):
        self.assertEqual(self.problems(), "")

    def test_a_title_without_texts_is_refused(self):
        lcd.FUNCTIONS[0]["title"] = "IDS_NO_SUCH_KEY"
        self.assertIn("IDS_NO_SUCH_KEY has no text", self.problems())

    def test_a_function_without_a_record_is_refused(self):
        lcd.FUNCTIONS[0]["index"] = "IDS_FIX_CODE1"
        self.assertIn("which has no function record", self.problems())

    def test_the_battery_level_stays_last(self):
        lcd.FUNCTIONS.append(lcd.symbol("IDS_SWITCH", "DIS_POWER", "other", always=True))
        self.assertIn("the battery level is not the last four", self.problems())

    def test_digit_numbers_run_without_gaps(self):
        lcd.FUNCTIONS[5]["number"] = 7
        self.assertIn("do not run 1..", self.problems())

    def air_config_problems(self, old, new):
        """The rules' findings on the LCD standard AirConfig.ini as written with one change."""
        data = lcd.files()[os.path.join(lcd.SETTING_ROOT, af.STANDARD, "Protocols", "Custom", "AirConfig.ini")]
        self.assertIn(old.encode("ascii"), data)
        return "\n".join(lcd.air_config_problems(af.STANDARD, data.replace(old.encode("ascii"), new.encode("ascii"))))

    def test_the_function_count_counts_the_sections(self):
        count = len(lcd.functions(af.STANDARD))
        for new in ("2147483647", str(count + 1), str(count - 1), ""):
            self.assertIn("[Function] Count", self.air_config_problems("Count=%d" % count, "Count=" + new), new)

    def test_templates_hold_every_macro(self):
        kept = lcd.DISPLAY_MACROS[:]
        lcd.DISPLAY_MACROS.append("LCDExtra")
        try:
            self.assertIn("the display template's tokens", self.problems())
        finally:
            lcd.DISPLAY_MACROS[:] = kept


class ChipLcdRules(unittest.TestCase):
    def lcd_chip(self, **changes):
        chip = [c for c in chips.chips() if c.name == "QK37A0660"][0]
        for name, value in changes.items():
            setattr(chip, name, value)
        return chip

    def test_the_written_chips_keep_the_rules(self):
        self.assertEqual(chips.lcd_problems(chips.chips()), [])

    def test_the_lcd_ram_lies_within_the_ram(self):
        self.assertIn("is not within the RAM", "\n".join(chips.lcd_problems([self.lcd_chip(ram=(0x000, 0x00F))])))

    def test_an_lcd_chip_names_its_ram(self):
        self.assertIn("needs its RAM range", "\n".join(chips.lcd_problems([self.lcd_chip(ram=None)])))

    def test_four_com_lines(self):
        chip = self.lcd_chip()
        chip.lcd = {pin: role for pin, role in chip.lcd.items() if role != ("COM", 3)}
        self.assertIn("four COM lines", "\n".join(chips.lcd_problems([chip])))

    def test_the_sections_of_an_lcd_kind(self):
        text = self.lcd_chip().ini(af.STANDARD)
        self.assertIn("\r\n[LCD]\r\nCOM=4,PC0,PC1,PC2,PC3\r\n32 QFN_SEG=10,PC4,PC5,PC6,PC7,PD0,", text)
        self.assertIn("\r\n[IO_Config]\r\nCount=20\r\n0=PC4,LCD_SEG0\r\n", text)
        self.assertIn("\r\n[Address_Range]\r\nMin=0x1EC\r\nMax=0x1FF\r\n", text)
        self.assertNotIn("[LCD]", self.lcd_chip().ini("General"))


if __name__ == "__main__":
    unittest.main()
