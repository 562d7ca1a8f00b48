#!/usr/bin/python3
"""The rules of tools/make_chips.py refuse chip definitions that break them: a small valid definition
is changed one way per case and the reported problem is looked for."""
import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
import make_chips as chips  # noqa: E402

COM = '<Feature Func="COM" COMEnReg="LCDCOMEN" CReuseReg="PCRU" ComIdx="%d"/>'
SEG = '<Feature Func="SEG" SEGEnReg="LCDSEGEN0" SReuseReg="PCRU" SegIdx="%d"/>'


def pin(index, name, key, *features):
    return '<Pin Index="%d" NameOnIC="%s" NameOutKey="%s">%s</Pin>' % (index, name, key, "".join(features))


def definition(pins, top=2, left=2):
    return ('<?xml version="1.0"?><IR_MCU version="1.0"><Packages Default="8 QFN">'
            '<Package Name="8 QFN" TopSidePins="%d" LeftSidePins="%d"><Pins>%s</Pins></Package>'
            '</Packages></IR_MCU>' % (top, left, "".join(pins))).encode("utf-8")


# Eight pins for two a side: the crystal on the chip's crystal pins, the last pin bonded to nothing.
GOOD = [pin(1, "PA0", "PA0"), pin(2, "PC3", "PC3/COM0", COM % 0), pin(3, "PD0", "PD0/SEG4", SEG % 4),
        pin(4, "VDD", "VDD"), pin(5, "PB4", "PB4/XT1"), pin(6, "PB5", "PB5/XT2"), pin(7, "PA1", "PA1"),
        pin(8, "NC", "NC")]


def found(pins, kind="LCD_Simple", mcu="QK52A150", **sides):
    path = os.path.join(chips.ROOT, kind, "IC", mcu + ".afg")
    return chips.problems({path: definition(pins, **sides)})


def replaced(pins, *changed):
    """The pins with those of the same index replaced."""
    out = list(pins)
    for new in changed:
        index = int(new.split('"')[1])
        out[index - 1] = new
    return out


class ChipRules(unittest.TestCase):
    def test_a_definition_that_keeps_the_rules_passes(self):
        self.assertEqual(found(GOOD), [])

    def test_lcd_pins_carry_their_role_after_the_pin_name(self):
        cases = [
            (pin(2, "PC3", "PC3", COM % 0), '"PC3", not "PC3/COM0"'),           # the plain name
            (pin(2, "PC3", "COM0/PC3", COM % 0), '"COM0/PC3", not "PC3/COM0"'),  # the name second
            (pin(2, "PC3", "PC3/COM1", COM % 0), 'not "PC3/COM0"'),              # another index
            (pin(2, "PA1", "PA1/SEG0"), '"PA1/SEG0", not "PA1"'),                # no SEG feature
            (pin(2, "PC3", "PC3/COM0", COM % 0, SEG % 1), "PC3"),                # two roles
        ]
        for changed, message in cases:
            pins = list(GOOD)
            pins[1] = changed
            problems = found(pins)
            self.assertEqual(len(problems), 1, problems)
            self.assertIn(message, problems[0])

    def test_other_pins_carry_one_diagram_role_once(self):
        base = replaced(GOOD, pin(5, "PB0", "PB0/XT1"), pin(6, "PB1", "PB1/XT2"))

        def with_pins(*changed):
            return found(replaced(base, *changed), kind="LCD_Standard", mcu="QK37A0660")
        self.assertEqual(with_pins(pin(7, "PB4", "PB4/C1"), pin(1, "PA0", "PA0/KEY1")), [])
        cases = [
            ((pin(7, "PB4", "PB4/C3"),), 'not "PB4"'),                                # no such role
            ((pin(7, "PB4", "PB4/C1/V1"),), 'not "PB4"'),                             # two roles
            ((pin(7, "PB4", "PB4/C1"), pin(1, "PB5", "PB5/C1")), "both C1"),         # a role twice
            ((pin(7, "PC4", "PC4/C1", SEG % 0),), 'not "PC4/SEG0"'),                 # a SEG pin's role
        ]
        for changed, message in cases:
            problems = with_pins(*changed)
            self.assertEqual(len(problems), 1, problems)
            self.assertIn(message, problems[0])

    def test_every_lcd_package_has_the_crystal_on_the_chips_crystal_pins(self):
        cases = [
            ((pin(5, "PB7", "PB7/XT1"),), "PB7 is XT1 but the chip's crystal pins are PB4/PB5"),
            ((pin(5, "PB4", "PB4/XT2"), pin(6, "PB5", "PB5/XT1")), "PB4 is XT2"),  # the two swapped
            ((pin(6, "PB5", "PB5"),), "no pin is the crystal's XT2"),
        ]
        for changed, message in cases:
            problems = found(replaced(GOOD, *changed))
            self.assertTrue(any(message in problem for problem in problems), problems)
        without = replaced(GOOD, pin(5, "PB4", "PB4"), pin(6, "PB5", "PB5"))
        self.assertEqual(len(found(without)), 2)
        self.assertEqual(found(without, kind="General"), [])  # no crystal in a general remote
        self.assertIn("crystal pins are none", found(GOOD, kind="General", mcu="QK21A0510")[0])

    def test_the_crystal_pins_are_the_key_pages_where_it_has_a_crystal_rule(self):
        self.assertEqual(chips.crystal_table_problems(), [])
        saved = dict(chips.CRYSTAL_PINS)
        try:
            chips.CRYSTAL_PINS["QK37A0660"] = ("PB4", "PB5")
            problems = chips.crystal_table_problems()
        finally:
            chips.CRYSTAL_PINS.clear()
            chips.CRYSTAL_PINS.update(saved)
        self.assertEqual(len(problems), 1, problems)
        self.assertIn("QK37A0660: the crystal pins PB4/PB5 are not the key page's crystal rule's PB0/PB1", problems[0])

    def test_a_package_lists_every_pin_its_sides_hold(self):
        cases = [
            (GOOD[:-1], "its sides hold 8 pins but it lists 7 (no pin 8)"),                 # a pin missing
            (GOOD + [pin(9, "NC", "NC")], "its sides hold 8 pins but it lists 9"),        # a pin too many
            (GOOD[:-1] + [pin(7, "NC", "NC")], "but it lists 8 (no pin 8)"),              # a pin twice
        ]
        for pins, message in cases:
            problems = found(pins)
            self.assertTrue(any(message in problem for problem in problems), (message, problems))
        self.assertIn("its sides hold 12 pins but it lists 8", found(GOOD, top=2, left=4, kind="General")[0])

    def test_no_lcd_pin_on_a_pin_the_key_page_reserves(self):
        self.assertIn("PC0", chips.reserved_pins()["QK52A150"])
        pins = replaced(GOOD, pin(2, "PC0", "PC0/COM0", COM % 0))
        problems = found(pins)
        self.assertEqual(len(problems), 1, problems)
        self.assertIn("PC0 is a COM pin but the key page reserves it", problems[0])
        pins = replaced(pins, pin(5, "PB0", "PB0/XT1"), pin(6, "PB1", "PB1/XT2"))
        self.assertEqual(found(pins, mcu="QK37B0640"), [])  # no rule for that chip

    def test_four_sided_lcd_packages_have_equal_sides(self):
        problems = found(GOOD, top=1, left=3)
        self.assertEqual(len(problems), 1, problems)
        self.assertIn("1 pins on the top side but 3 on the left", problems[0])
        self.assertEqual(found(GOOD, kind="General", top=1, left=3), [])
        self.assertEqual(found(GOOD, top=0, left=4), [])  # two rows

    def test_the_written_pin_functions_are_the_chips_peripherals(self):
        files = chips.files()

        def written(kind, name):
            return files[os.path.join(chips.ROOT, kind, "IC", name)].decode("ascii")
        self.assertNotIn('Func="AD"', written("General", "QK21A0510.afg"))  # no A/D converter
        self.assertIn('<Feature Func="AD" SCLBit="4"/>', written("General", "QK37A0660.afg"))
        self.assertNotIn("ReuseReg", written("LCD_Standard", "QK37A170.afg"))  # no reuse register on the chip
        self.assertIn('<Feature Func="COM" COMEnReg="LCDCOMEN" ComIdx="0"/>', written("LCD_Standard", "QK37A170.afg"))
        self.assertIn("[8SOP]\r\nIR_Driver=REM\r\n", written("General", "QK21A0510.ini"))
        self.assertNotIn("IR_Driver=REM\r\n", written("LCD_Simple", "QK37A0660.ini"))  # REMDRV only
        self.assertIn("[QK37A0660]\r\n", files[chips.CHIP_RULES_FILE].decode("ascii"))

    def test_the_written_chips_keep_the_rules(self):
        self.assertEqual(chips.problems(chips.files()), [])


if __name__ == "__main__":
    unittest.main()
