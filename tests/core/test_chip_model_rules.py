#!/usr/bin/python3
"""The rules of tools/chip_model.py refuse a chip that breaks them, and the chip files written from the
model keep theirs: a chip of the model is changed one way per case and the reported problem is looked
for."""
import copy
import os
import xml.etree.ElementTree as ElementTree
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
import chip_files  # noqa: E402
import chip_model as model  # noqa: E402
import make_chips  # noqa: E402
import make_frameworks  # noqa: E402
import make_key_config  # noqa: E402


def changed(name, change):
    """The problems of a copy of a chip of the model after change(chip)."""
    chip = copy.deepcopy(model.chip(name))
    change(chip)
    return model.problems([chip])


def but(name, *peripherals, **fields):
    """The problems of a chip of the model but the given peripherals' instances and fields."""
    return model.problems([model.chip(name).but(*peripherals, **fields)])


def lcd(name, **fields):
    return model.chip(name).instance("lcd").but(**fields)


def register(chip, name):
    return next(reg for reg in chip.registers if reg.name == name)


def move(name, address):
    def change(chip):
        register(chip, name).address = address
    return change


class ChipModelRules(unittest.TestCase):
    def test_the_chips_of_the_install_keep_the_rules(self):
        self.assertEqual(model.problems(), [])
        self.assertEqual([c.name for c in model.chips()],
                         ["QK21A0510", "QK21B0510", "QK21C0510", "QK37A0640", "QK37A0660", "QK37B0640", "QK37A170",
                          "QK52A140", "QK52A150", "QK52A160"])

    def test_a_model_that_breaks_the_rules_is_refused_as_it_is_read(self):
        saved_chips, saved_made = model._CHIPS, model._chips
        broken = model.chip("QK21A0510").but(model.FAMILY["carrier"].but(pins=["PZ9"]))
        try:
            model._CHIPS, model._chips = None, lambda: [broken]
            with self.assertRaises(SystemExit) as refused:
                model.chips()
        finally:
            model._CHIPS, model._chips = saved_chips, saved_made
        self.assertIn("the chip model breaks its rules", str(refused.exception))
        self.assertIn("QK21A0510: the REM pin PZ9 is no pin of its ports", str(refused.exception))

    def test_registers_lie_at_their_addresses_each_once(self):
        def extra(chip):
            chip.registers.append(model.Register("TKCNT9", 0x3C, 0, {}))

        def bit_twice(chip):
            register(chip, "REMC").bits[3] = "T0ON"

        def bit_out_of_byte(chip):
            register(chip, "TMR0C").bits[8] = "T0X"

        def unknown(chip):
            chip.registers.append(model.Register("TMR1", 0x0F, 0, {}))

        cases = [
            (move("ADRH", 0x40), ["ADRH at 40H lies outside 00H..3FH", "not at its address 3FH"]),
            (move("REMC", 0x27), ["REMC at 27H, not at its address 26H", "REMC and REMPL both at 27H"]),
            (extra, ["TKCNT9 is no register of its peripherals", "TKCNT8 and TKCNT9 both at 3CH"]),
            (bit_twice, ["the name T0ON is given twice (TMR0C, REMC)"]),
            (bit_out_of_byte, ["bit T0X 8 lies outside 0..7"]),
            (unknown, ["TMR1 is no register of its peripherals"]),
        ]
        for change, messages in cases:
            problems = changed("QK37B0640", change)
            self.assertEqual(len(problems), len(messages), problems)
            for message in messages:
                self.assertTrue(any(message in problem for problem in problems), (message, problems))

    def test_the_pins_peripherals_use_are_port_pins(self):
        cases = [
            ("QK21A0510", model.FAMILY["carrier"].but(pins=["PB6"]), "the REM pin PB6 is no pin of its ports"),
            ("QK37B0640", model.FAMILY["touch"].but(keys=["PA0", "PC6"]), "the touch key pin PC6 is no pin"),
            ("QK37A0660", lcd("QK37A0660", coms=["PC0", "PC1", "PC2", "PF0"]), "the COM pin PF0 is no pin"),
            ("QK37B0640", lcd("QK37B0640", segs=["PC4", "PC5", "PC7"]), "the SEG pin PC7 is no pin"),
            ("QK37A0660", lcd("QK37A0660", segs=["PC3", "PC4"]), "PC3 is two LCD lines"),
            ("QK21A0510", model.FAMILY["carrier"].but(pins=[]), "the carrier generator drives no pin"),
        ]
        for name, peripheral, message in cases:
            problems = but(name, peripheral)
            self.assertEqual(len(problems), 1, problems)
            self.assertIn(message, problems[0])

    def test_general_ram_lies_in_its_bank_off_the_lcd_ram(self):
        cases = [
            ([(0x40, 0xFF), (0x40, 0xEC)], "the general RAM of bank 1 overlaps the LCD RAM 1ECH..1FFH"),
            ([(0x3F, 0xFF), (0x40, 0xEB)], "the general RAM 3FH..FFH of bank 0 lies outside"),
            ([(0x40, 0x100), (0x40, 0xEB)], "the general RAM 40H..100H of bank 0 lies outside"),
            ([(0x40, 0xFF)], "the LCD RAM 1ECH..1FFH lies outside the last bank's RAM"),
        ]
        for banks, message in cases:
            problems = but("QK37A0660", banks=banks)
            self.assertTrue(any(message in problem for problem in problems), (message, problems))
        self.assertIn("the general RAM of bank 0 overlaps the LCD RAM 0F9H..0FFH",
                      "\n".join(but("QK37B0640", banks=[(0x40, 0xFF)])))
        self.assertEqual(but("QK37A0660", banks=[(0x40, 0xFF), None]), [])  # a bank without general RAM

    def test_an_lcd_chip_drives_the_types_its_pins_allow(self):
        # The touch chip has no charge pump's pins: the R type alone.
        self.assertEqual(model.chip("QK37B0640").lcd_types(), ("R",))
        self.assertEqual(model.chip("QK37A170").lcd_types(), ("R", "C"))
        self.assertEqual(model.chip("QK37A0660").lcd_settings(), {"R": (0xC1, 0x10), "C": (0x87, 0x10)})
        self.assertEqual(model.chip("QK52A150").carrier_pins(), ["PB3"])

        control = model.chip("QK37A170").lcd_control

        def settings(**changes):
            layout = copy.deepcopy(control)
            layout.settings.update(changes)
            layout.settings = {kind: value for kind, value in layout.settings.items() if value}
            return lcd("QK37A170", control=layout)

        cases = [
            (lcd("QK37A170", control=None), ["QK37A170: an LCD chip needs its controller's layout"]),
            (settings(C=None), ["QK37A170: the controller has no setting of the C type"]),
            (settings(R=(0xA9, 0x14)), ["QK37A170: the R type's LCDC1 14H sets bits the register lacks"]),
            (settings(R=(0x29, 0x04)), ["QK37A170: the R type's LCDC0 leaves the driver off (no LCDEN)"]),
        ]
        for peripheral, expected in cases:
            self.assertEqual(but("QK37A170", peripheral), expected)


def with_peripheral(name, peripheral):
    """A chip of the model with one peripheral's instance replaced."""
    return model.chip(name).but(peripheral)


class ChipRecords(unittest.TestCase):
    def test_a_chip_is_the_family_record_but_what_it_names(self):
        family = model.chip("QK21A0510")
        chip = family.but(name="QK21X", key_table=model.LOW_KEY_TABLE, detection=True)
        self.assertEqual((chip.trait("key_table"), chip.trait("detection")), (model.LOW_KEY_TABLE, True))
        self.assertEqual({key: value for key, value in chip.fields.items() if family.fields[key] != value},
                         {"name": "QK21X", "key_table": model.LOW_KEY_TABLE, "detection": True})
        self.assertEqual([p.name for p in chip.instances], [p.name for p in family.instances])
        # A peripheral added takes its place in the family's order.
        self.assertEqual(chip.but(model.FAMILY["lvd"]).peripherals, ("ports", "timer0", "carrier", "watchdog", "lvd"))
        refusals = [
            (lambda: family.but(colour="red"), "QK21A0510 states the unknown field colour"),
            (lambda: model.Chip(family.instances, **{k: v for k, v in family.fields.items() if k != "partner"}),
             "QK21A0510 states no field partner"),
            (lambda: family.trait("colour"), "QK21A0510 has no trait colour"),
            (lambda: family.but(model.Peripheral("radio")), "QK21A0510 has the unknown peripheral radio"),
        ]
        for refused_call, message in refusals:
            with self.assertRaises(SystemExit) as refused:
                refused_call()
            self.assertIn(message, str(refused.exception))
        with self.assertRaises(KeyError):
            model.FAMILY["carrier"].but(pin="PB3")

    def test_a_peripheral_at_another_address_reaches_every_chip_file(self):
        chip = with_peripheral("QK21A0510", model.FAMILY["timer0"].moved(TMR0=0x30, TMR0C=0x31))
        self.assertEqual(model.problems([chip]), [])
        self.assertIn("TMR0C           EQU     [31H]", chip_files.asm_include(chip))
        self.assertIn("static volatile __sfr_byte __tmr0c __attribute__ ((at(0x31)));", chip_files.c_header(chip))
        text = chip_files.description(chip).decode("ascii")
        for line in ["TMR0=30H,00H", "TMR0C=31H,00H", "T0ON=TMR0C.4", "T0PSC0=TMR0C.0"]:
            self.assertIn("\n%s\n" % line, text)
        self.assertIn("Registers of the QK21A0510 at other addresses than the family's: TMR0 30H, TMR0C 31H.",
                      chip_files.doc_tables([chip]))
        # Onto another peripheral's register.
        crowded = with_peripheral("QK21A0510", model.FAMILY["timer0"].moved(TMR0C=0x26))
        self.assertEqual(model.problems([crowded]), ["QK21A0510: TMR0C and REMC both at 26H"])
        with self.assertRaises(KeyError):
            model.FAMILY["timer0"].moved(TMR9=0x30)

    def test_a_second_carrier_pin_reaches_every_chip_file(self):
        def config_pins(chip):
            package = ElementTree.fromstring(make_chips.chip_definitions(chip)[0].afg()).find("Packages")[0]
            return [pin.get("NameOnIC") for pin in package.iter("Pin")
                    if "Config" in [feature.get("Func") for feature in pin.iter("Feature")]]

        plain = model.chip("QK52A150")
        chip = plain.but(model.FAMILY["carrier"].but(pins=["PB3", "PB2"]))
        self.assertEqual(model.problems([chip]), [])
        self.assertEqual((config_pins(plain), config_pins(chip)), (["PB3"], ["PB2", "PB3"]))
        self.assertIn("REM_PIN         EQU     PB3", chip_files.asm_include(chip))
        self.assertIn("\nRemPin=PB3,PB2\n", chip_files.description(chip).decode("ascii"))
        self.assertIn("F 8 | PB3, PB2 | PB4, PB5 |", "\n".join(chip_files.doc_tables([chip])))
        definition = make_chips.chip_definitions(chip)[0]
        pins = definition.packages[0][3]
        self.assertEqual(make_key_config.rem_candidates(definition, pins), ["PB3", "PB2"])
        self.assertFalse({"PB2", "PB3"} & set(definition.key_pins(pins)))
        self.assertIn("PB2", make_chips.chip_definitions(plain)[0].key_pins(pins))

    def test_pin_functions_and_the_ir_output_follow_the_record(self):
        small, lcd = model.chip("QK21A0510"), model.chip("QK37A0660")
        self.assertNotIn("AD", [f for fs in small.pin_functions().values() for f, _ in fs])  # no A/D converter
        self.assertEqual([f for f, _ in lcd.pin_functions()["PA6"]], ["IO", "KEY", "AD", "ICP"])
        self.assertEqual([f for f, _ in lcd.pin_functions()["PB3"]], ["IO", "KEY", "Config"])  # its REM pin
        self.assertEqual((small.chip_driver(), small.ir_driver(8), small.ir_driver(16)), ("REM", "REM", "REMDRV"))
        self.assertEqual((lcd.chip_driver(), lcd.ir_driver(8), lcd.ir_driver(32)), ("REMDRV", "REMDRV", "REMDRV"))


class ChipFiles(unittest.TestCase):
    def test_the_assembly_include_names_every_register_and_bit_once(self):
        chip = model.chip("QK37B0640")
        lines = chip_files.asm_include(chip)
        self.assertIn("TKCNT1          EQU     [35H]", lines)
        self.assertIn("T0F             EQU     INTC0.5", lines)
        self.assertIn("PAWU7           EQU     PAWU.7", lines)
        self.assertIn("RAM_END         EQU     0F8H", lines)  # its LCD RAM ends bank 0
        self.assertIn("REM_PIN         EQU     PB2", lines)
        names = [line.split()[0] for line in lines if " EQU " in line]
        self.assertEqual(len(names), len(set(names)))
        for reg in chip.registers:
            self.assertIn(reg.name, names)
            self.assertTrue(set(reg.bits.values()) <= set(names), reg.name)

    def test_the_assembly_include_refuses_what_the_output_preprocessor_would_read(self):
        for change, message in [(lambda c: setattr(c, "name", "QKIF21"), 'the line "; QKIF21.inc'),
                                (lambda c: register(c, "REMC").bits.update({4: "T0ON"}), "the names T0ON twice")]:
            chip = copy.deepcopy(model.chip("QK21C0510"))
            change(chip)
            with self.assertRaises(SystemExit) as refused:
                chip_files.asm_include(chip)
            self.assertIn(message, str(refused.exception))

    def test_the_c_header_and_the_description_follow_the_model(self):
        chip = model.chip("QK37A0660")
        header = chip_files.c_header(chip)
        self.assertIn("static volatile __sfr_byte __remdl __attribute__ ((at(0x29)));", header)
        self.assertIn("#define _segen19        __lcdsegen2.bits.__b3", header)
        self.assertIn("#define TIME_BASE_VECTOR    0x0C", header)
        text = chip_files.description(chip).decode("ascii")
        for line in ["Bank1=40H,EBH", "CrystalHz=32768", "Ram=1ECH,1FFH", "LCDSEGEN2=31H,00H", "WakeUp=A,B",
                     "Peripherals=ports,timer0,carrier,watchdog,timebase,lcd,lvd,adc"]:
            self.assertIn("\n%s\n" % line, text)
        self.assertNotIn("[Touch]", text)
        self.assertNotIn("LCDSEGEN3", text)
        # The LCD controller's layout: its bits, and each drive type's setting.
        self.assertIn("#define _lcdcp          __lcdc0.bits.__b2", header)
        self.assertIn("#define LCDC0_C_TYPE      0x87", header)
        for line in ["Control=C7H,13H", "RType=C1H,10H", "CType=87H,10H"]:
            self.assertIn("\n%s\n" % line, text)
        touch = chip_files.description(model.chip("QK37B0640")).decode("ascii")
        self.assertIn("\nRType=A9H,04H\n", touch)
        self.assertNotIn("CType", touch)

    def test_the_reference_tables_lie_between_the_markers(self):
        text = "intro\n%s\nold table\n%s\n%s\nold registers\n%s\nrest\n" % (
            chip_files.DOC_START, chip_files.DOC_END, chip_files.REGISTERS_START, chip_files.REGISTERS_END)
        out = chip_files.with_doc_tables(text, model.chips())
        self.assertTrue(out.startswith("intro\n" + chip_files.DOC_START + "\n| Chip |"))
        self.assertTrue(out.endswith(chip_files.REGISTERS_END + "\nrest\n"))
        self.assertNotIn("old table", out)
        self.assertNotIn("old registers", out)
        self.assertIn("| 25H | TMR0C | 00H | - - - T0ON - T0PSC2 T0PSC1 T0PSC0 | timer 0 control |", out)
        self.assertIn("| QK52A150 | 4096 | 12 | 0-2: 40H..FFH; 3: 40H..E6H |", out)
        with self.assertRaises(SystemExit):
            chip_files.with_doc_tables("no markers", model.chips())

    def test_a_framework_chip_file_that_differs_from_the_model_is_named(self):
        folder = os.path.join(make_frameworks.USER_ROOT, "QK21C0510", "USER_DEF")
        inc, scan = os.path.join(folder, "QK21C0510.inc"), os.path.join(folder, "KeyScan.asm")
        with open(inc, "rb") as f:
            kept = f.read()
        self.assertEqual(make_frameworks.stale_chip_files({inc: kept, scan: b"other"}), [])
        self.assertEqual(make_frameworks.stale_chip_files({inc: kept + b"; more\r\n"}), [inc])


if __name__ == "__main__":
    unittest.main()
