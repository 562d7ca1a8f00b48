#!/usr/bin/env python3
"""Writes the chip definitions of the install folder.

For every chip: "<MCU>.afg" (XML, root IR_MCU) and "<MCU>.ini" ([Pins], [Package] and one
section per package with its default IR driver) in RemoteControlSetting/<kind>/IC for each
framework kind that offers the chip; and RemoteControlSetting/ChipRules.ini, the rules the pages
follow for a chip by its name, whatever the kind (`Rules`, from the traits of the chip's record): the brand that offers it, the other
settings' voltage detection, fixed crystal and own LCD set-up, and the pins the key page's crystal
and LCD-option rules take from the keys. The program reads them from there (core/ChipRules.h),
other_settings.py and make_manuals.py too.

Every pin of a package is listed; one bonded to nothing is "NC" (no feature). A pin's NameOutKey is
its name, followed by one role after a "/": "COM<k>" or "SEG<k>" on COM and SEG pins, and the circuit
diagram's pin labels: "XT1"/"XT2" on the crystal's pins (`CRYSTAL_PINS`: every chip the LCD kinds
offer, whose frameworks set those pins up when the crystal runs), "C1", "C2", "V1", "V2", "VLCD" on
the LCD bias pins of the LCD_Standard chips (the pins the LCD-option rule reserves among them) and
"KEY<n>" on the touch chip's touch pins. The LCD page and its MCU panel name a pin by the part before
the first "/"; the diagram finds a role as a whole "/"-part. The script refuses (in both modes) chips
that break the rules `problems` checks: a package listing other pins than its sides hold, that
naming (one role per pin, each role once per package), COM and SEG pins on pins the key page's
crystal and LCD-option rules reserve (`reserved_pins`), a package of an LCD kind
without the crystal, crystal roles off the chip's crystal pins (the crystal rule's pins where the
key page has one for the chip), and four-sided packages of the LCD kinds whose top and left sides
differ (the chip picture puts a quarter of the pins on each side). That the LCD page reads every
LCD chip file written is tested by the LCD tests (tests/lcd/test_lcd_sections.cpp).

The pins, packages, REM pin, crystal, bias, touch and LCD lines of every chip come from the chip
model (chip_model.py): a chip of the model gives one definition for each set of kinds that offer it
in the same packages, the LCD lines, crystal and bias pins shown where an LCD kind offers it. From the
model the script also writes the simulator's descriptions tests/firmware/chips/<MCU>.ini and the chip
tables of docs/chip-reference.md (between its marker comments); a model that breaks its rules
(chip_model.problems) is refused as it is read.

  tools/make_chips.py            write every chip definition
  tools/make_chips.py --check    exit 1 when a written file would differ
"""
import os
import re
import sys
import xml.etree.ElementTree as ElementTree

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from generated import write_or_check  # noqa: E402
import chip_files  # noqa: E402
import chip_model  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "install",
                                    "RemoteControlSetting"))
CHIP_RULES_FILE = os.path.join(ROOT, "ChipRules.ini")
LCD_KINDS = ("LCD_Simple", "LCD_Standard")
SOURCE_ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
# The simulator's descriptions and the reference whose chip tables the script writes.
DESCRIPTIONS = os.path.join(SOURCE_ROOT, "tests", "firmware", "chips")
REFERENCE = os.path.join(SOURCE_ROOT, "docs", "chip-reference.md")

# Button colours of the pin picker, by port (0xRRGGBB).
PORT_COLOURS = {"A": 0x4F8FD8, "B": 0x5DBB63, "C": 0xE3A33B, "D": 0xB06FD0, "E": 0xD9625B, "F": 0x3FB3B0}


class Rules:
    """What the pages know of a chip besides its pins, from the traits of its record in the chip model
    (chip_model.TRAITS): the chip choice (partner), the other settings (detection, fixed_crystal,
    own_lcd_config: the "LCD_CFG" block of the chip's own LCD controller layout), the key page's
    crystal and LCD-option rules (crystal, lcd: the pins each takes from the keys, with crystal_marks,
    lcd_marks also when the key pins are marked afresh) and the chip's other traits."""

    def __init__(self, chip):
        trait = chip.trait
        self.partner, self.detection, self.fixed_crystal = trait("partner"), trait("detection"), trait("fixed_crystal")
        self.own_lcd_config = bool(chip.lcd_control and chip.lcd_control.own_block)
        self.crystal, self.crystal_marks = trait("crystal_rule"), trait("crystal_marks")
        self.lcd, self.lcd_marks = chip.lcd_rule(), trait("lcd_marks")
        self.driver, self.key_table, self.dev_board = chip.chip_driver(), trait("key_table"), trait("dev_board")
        self.key_pin_tips, self.one_guide_picture = trait("key_pin_tips"), trait("one_guide_picture")
        self.small_family, self.lcd_ram_prefix = trait("small_family"), trait("lcd_ram_prefix")
        self.touch = chip.has("touch")

    def section(self, mcu):
        return ["[%s]" % mcu,
                "PartnerChip=%d" % self.partner,
                "VoltageDetection=%d" % self.detection,
                "FixedCrystal=%d" % self.fixed_crystal,
                "OwnLcdConfig=%d" % self.own_lcd_config,
                "CrystalRule=%s" % ",".join(self.crystal),
                "CrystalRuleMarks=%d" % self.crystal_marks,
                "LcdRule=%s" % ",".join(self.lcd),
                "LcdRuleMarks=%d" % self.lcd_marks,
                "Driver=%s" % self.driver,
                "KeyTableAddress=%04XH" % self.key_table,
                "DevBoardPackage=%s" % self.dev_board,
                "Touch=%d" % self.touch,
                "KeyPinTips=%d" % self.key_pin_tips,
                "OneGuidePicture=%d" % self.one_guide_picture,
                "SmallFamily=%d" % self.small_family,
                "LcdRamPrefix=%d" % self.lcd_ram_prefix]


def rules_of(mcu):
    """The rules of a chip of the model; a name the model lacks is refused."""
    return Rules(chip_model.chip(mcu))


def chip_rules_ini(names):
    """ChipRules.ini (ASCII): a section of each chip name with every key."""
    lines = ["; The rules the pages follow for each chip, whatever the remote's kind (tools/make_chips.py).",
             "; PartnerChip 1: the partner brand offers this chip and no other, the maker brand every other.",
             "; The other settings, 1 or 0: VoltageDetection, FixedCrystal (the sub-oscillator is LXT) and",
             "; OwnLcdConfig (the chip's own LCD_CFG block). The key page: CrystalRule and LcdRule, the pins",
             "; it takes from the keys with the crystal option 1 and with an LCD standard remote's C-type",
             "; LCD driver; with the rule's Marks key 1 also when it marks the key pins afresh.",
             "; The chip's traits: Driver, the IR output's name (REMDRV: no REM pin is offered);",
             "; KeyTableAddress, the key-command table's word address; DevBoardPackage, the package of",
             "; the development board (empty: no board mode); Touch, touch keys; KeyPinTips, the key",
             "; page shows the key pins' tips; OneGuidePicture, the guide shows its first picture only;",
             "; SmallFamily, a kept reset in an 8SOP or 16NSOP package clears the board pins;",
             "; LcdRamPrefix, the RAM prefix of the LCD functions.",
             ""]
    for mcu in sorted(names):
        lines += rules_of(mcu).section(mcu) + [""]
    return "\r\n".join(lines).encode("ascii")


def reserved_pins(crystal_only=False):
    """MCU -> the pins the key page's crystal and LCD-option rules reserve (only the crystal rule's
    with crystal_only)."""
    out = {}
    for mcu in (chip.name for chip in chip_model.chips()):
        rules = rules_of(mcu)
        pins = set(rules.crystal) | (set() if crystal_only else set(rules.lcd))
        if pins:
            out[mcu] = pins
    return out


# The circuit diagram's roles of pins that are no COM or SEG pin: crystal, LCD bias, touch keys.
CRYSTAL_ROLES = ("XT1", "XT2")
# The 32.768 kHz crystal's pins (XT1, XT2) of the chip model: every chip the LCD kinds offer has them
# (an LCD remote may run it, the other settings' "FSUB_SELECT"), and the LCD frameworks set these pins
# up for it. Where the key page's crystal rule reserves pins for a chip, they are these.
CRYSTAL_PINS = {chip.name: chip.crystal for chip in chip_model.chips() if chip.crystal}
# A package pin bonded to nothing, and the package pins that are no port pin.
NO_CONNECTION = chip_model.NO_CONNECTION
NO_PORT = chip_model.NO_PORT
BIAS_ROLES = chip_model.BIAS_ROLES
ROLE_PATTERN = re.compile(r"^(XT1|XT2|C1|C2|V1|V2|VLCD|KEY[1-8])$")
port_pins = chip_model.port_pins


class Chip:
    def __init__(self, name, ports, packages, kinds, lcd=None, drivers=("PB2",), version="1.0", ram=None,
                 lcd_ram=None, roles=None, functions=None, ir_driver=None):
        self.name = name
        self.functions = functions or {}  # pin -> [(Func, attributes)] its peripherals serve
        self.ir_driver = ir_driver  # the package's default IR output by its pin count
        self.roles = roles or {}  # pin -> the diagram's role of a pin that is no COM or SEG pin
        self.reserved = reserved_pins().get(name, set())  # the key page's crystal or LCD option may take them
        self.pins = port_pins(ports)
        self.packages = packages  # list of (package name, top side pins, left side pins, pin list)
        self.kinds = kinds
        self.lcd = lcd or {}  # pin -> ("COM" or "SEG", index)
        self.drivers = tuple(drivers)  # the pins the carrier generator drives
        self.version = version
        self.ram = ram  # (first, last) address of the data RAM; the LCD RAM lies at its end
        self.lcd_ram_range = lcd_ram  # (first, last) of the LCD RAM, the chip model's

    def features(self, pin):
        """The <Feature> elements of a pin name: the functions the chip's peripherals serve on it and,
        where the definition shows the LCD, its COM or SEG line. The chip has no reuse registers: COM
        and SEG name none."""
        if pin == NO_CONNECTION:
            return []
        if pin == "VDD":
            return ['<Feature Func="VDD" VDDValue="VDD"/>']
        if pin == "VSS":
            return ['<Feature Func="VSS"/>']
        out = ['<Feature Func="%s"%s/>' % (func, "".join(' %s="%s"' % item for item in attributes))
               for func, attributes in self.functions.get(pin, [])]
        if pin in self.lcd:
            kind, index = self.lcd[pin]
            if kind == "COM":
                out.append('<Feature Func="COM" COMEnReg="LCDCOMEN" ComIdx="%d"/>' % index)
            else:
                out.append('<Feature Func="SEG" SEGEnReg="LCDSEGEN%d" SegIdx="%d"/>' % (index // 8, index))
        return out

    def afg(self):
        lines = ['<?xml version="1.0" encoding="UTF-8"?>',
                 '<IR_MCU version="%s">' % self.version,
                 '  <Packages Default="%s">' % self.packages[0][0]]
        for name, top, left, pins in self.packages:
            lines.append('    <Package Name="%s" TopSidePins="%d" LeftSidePins="%d">' % (name, top, left))
            lines.append("      <Pins>")
            for index, pin in enumerate(pins, start=1):
                key_name = self.out_key(pin)
                features = self.features(pin)
                if not features:
                    lines.append('        <Pin Index="%d" NameOnIC="%s" NameOutKey="%s"/>' % (index, pin, key_name))
                    continue
                lines.append('        <Pin Index="%d" NameOnIC="%s" NameOutKey="%s">' % (index, pin, key_name))
                for feature in features:
                    lines.append("          " + feature)
                lines.append("        </Pin>")
            lines.append("      </Pins>")
            lines.append("    </Package>")
        lines += ["  </Packages>", "</IR_MCU>", ""]
        return "\n".join(lines)

    def out_key(self, pin):
        """The pin's NameOutKey: its name, with "/COM<k>" or "/SEG<k>" on the LCD's pins and "/<role>"
        on the pins the diagram labels."""
        if pin in self.lcd:
            kind, index = self.lcd[pin]
            return "%s/%s%d" % (pin, kind, index)
        if pin in self.roles:
            return "%s/%s" % (pin, self.roles[pin])
        return pin

    def key_pins(self, pins):
        """The package's key-capable pins (ports A and B) without the IR driver pin and the LCD's pins."""
        return [p for p in pins if p[:2] in ("PA", "PB") and p not in self.drivers and p not in self.lcd]

    def board_wiring(self, pins, kind):
        """The development board's key wiring of a package: "Count" lines, a "%d" pin per line
        cell (a step keypad takes the first Count, a matrix its columns from the front and its
        rows from the end), the LED of each keypad and the ROW VSS option."""
        cells, most = BOARD_CELLS[kind]
        keys = self.key_pins(pins)
        others = [p for p in pins if p not in keys and p not in NO_PORT and p not in self.drivers
                  and p not in self.lcd and p not in self.reserved]
        # The most lines whose matrix rows (Count - 7 past eight, else one) still find pins of
        # their own at the end of the cells.
        count = min(most, len(keys), cells)
        while count > 1 and count + (count - 7 if count > 8 else 1) > min(len(keys), cells):
            count -= 1
        entries = keys[:count] + [""] * (cells - count)
        for k, pin in enumerate(keys[count:cells]):
            entries[cells - 1 - k] = pin
        lines = ["Count=%d" % count] + ["%d=%s" % (i, pin) for i, pin in enumerate(entries)]
        step_led = others[1] if len(others) > 1 else (others[0] if others else "")
        matrix_led = others[0] if others else ""
        lines += ["Step_LEDCHK=%d" % (1 if step_led else 0), "Step_LED_IO=%s" % step_led,
                  "Matrix_LEDCHK=%d" % (1 if matrix_led else 0), "Matrix_LED_IO=%s" % matrix_led,
                  "ROW_VSS=%d" % (1 if count > 8 else 0)]
        return lines

    def segments(self):
        """The SEG pins in SEG order."""
        return [pin for pin, _ in sorted(((p, i) for p, (k, i) in self.lcd.items() if k == "SEG"),
                                         key=lambda item: item[1])]

    def coms(self):
        return [pin for pin, _ in sorted(((p, i) for p, (k, i) in self.lcd.items() if k == "COM"),
                                         key=lambda item: item[1])]

    def lcd_ram(self):
        """The LCD RAM: one byte per SEG line at the end of the data RAM (the chip model's)."""
        return self.lcd_ram_range

    def lcd_sections(self):
        """[LCD] (the COM pins, each package's SEG pins in SEG order, the read-only pins), [IO_Config]
        (SEG pin k and its define "LCD_SEG<k>" at entry k: the LCD page's SEG numbers are the RAM bytes)
        and [Address_Range] (the LCD RAM) of an LCD kind's chip ini."""
        lines = ["", "[LCD]", "COM=%d,%s" % (len(self.coms()), ",".join(self.coms()))]
        for name, _top, _left, pins in self.packages:
            segs = [pin for pin in self.segments() if pin in pins]
            lines.append("%s_SEG=%d,%s" % (name, len(segs), ",".join(segs)))
        lines.append("ReadOnly=")
        lines += ["", "[IO_Config]", "Count=%d" % len(self.segments())]
        lines += ["%d=%s,LCD_SEG%d" % (k, pin, k) for k, pin in enumerate(self.segments())]
        first, last = self.lcd_ram()
        lines += ["", "[Address_Range]", "Min=0x%03X" % first, "Max=0x%03X" % last]
        return lines

    def ini(self, kind="General"):
        lines = ["[Pins]", "Count=%d" % len(self.pins)]
        for i, pin in enumerate(self.pins):
            lines.append("%d=%s,0,0,0,0x%06X,0" % (i, pin, PORT_COLOURS[pin[1]]))
        lines += ["", "[Package]", "Count=%d" % len(self.packages)]
        for i, (name, _top, _left, pins) in enumerate(self.packages):
            brought_out = [p for p in pins if p not in NO_PORT]
            lines.append("%d=%s,%d,%s" % (i, name, len(brought_out), ",".join(brought_out)))
        for name, _top, _left, pins in self.packages:
            lines += ["", "[%s]" % name, "IR_Driver=%s" % self.ir_driver(len(pins))]
            lines += self.board_wiring(pins, kind)
        if kind in LCD_KINDS and self.lcd:
            lines += self.lcd_sections()
        lines.append("")
        return "\r\n".join(lines)


def lcd_map(coms, segs):
    mapping = {pin: ("COM", i) for i, pin in enumerate(coms)}
    mapping.update({pin: ("SEG", i) for i, pin in enumerate(segs)})
    return mapping


# Line cells of the key set-up by framework kind (the most of a step keypad or a matrix's
# columns and rows) and the most lines the development board wires.
BOARD_CELLS = {"General": (16, 12), "LCD_Simple": (6, 6), "LCD_Standard": (12, 6)}


def offerings(model):
    """(kinds, packages) of a chip of the model: the kinds that offer it in the same packages, in the
    order of their first package."""
    out = []
    for package in model.packages:
        for kinds, packages in out:
            if kinds == package.kinds:
                packages.append(package)
                break
        else:
            out.append((package.kinds, [package]))
    return out


def chip_definitions(model):
    """The chip definitions of a chip of the model, one for each set of kinds that offer it in the
    same packages. A definition offered to an LCD kind shows the chip's LCD lines, crystal and bias
    pins; every definition shows its touch keys."""
    out = []
    for kinds, packages in offerings(model):
        lcd = any(kind in LCD_KINDS for kind in kinds) and model.has("lcd")
        roles = model.roles() if lcd else {pin: "KEY%d" % (n + 1) for n, pin in enumerate(model.touch_keys)}
        out.append(Chip(model.name, model.ports, [(p.name, p.top, p.left, p.pins) for p in packages], list(kinds),
                        lcd=lcd_map(model.coms, model.segs) if lcd else None, drivers=model.carrier_pins(),
                        ram=(0x000, len(model.banks) * chip_model.BANK_BYTES - 1) if lcd else None,
                        lcd_ram=model.lcd_ram if lcd else None, roles=roles, functions=model.pin_functions(),
                        ir_driver=model.ir_driver))
    return out


def chips():
    return [definition for model in chip_model.chips() for definition in chip_definitions(model)]


def pin_problems(where, mcu, package, reserved):
    """What breaks the naming rules in a package's pins (see `problems`)."""
    out, roles = [], {}
    crystal = CRYSTAL_PINS.get(mcu, ())
    for pin in package.iter("Pin"):
        on_ic, out_key = pin.get("NameOnIC"), pin.get("NameOutKey")
        lcd = [(f.get("Func"), f.get("ComIdx") if f.get("Func") == "COM" else f.get("SegIdx"))
               for f in pin.iter("Feature") if f.get("Func") in ("COM", "SEG")]
        role = out_key[len(on_ic) + 1:] if out_key.startswith(on_ic + "/") else None
        if lcd:
            expected = "%s/%s%s" % (on_ic, lcd[0][0], lcd[0][1])
        elif role is not None and ROLE_PATTERN.match(role):
            expected = out_key
        else:
            expected = on_ic
        if len(lcd) > 1 or out_key != expected:
            out.append("%s: pin %s has NameOutKey \"%s\", not \"%s\"" % (where, on_ic, out_key, expected))
        if lcd and on_ic in reserved.get(mcu, ()):
            out.append("%s: %s is a %s pin but the key page reserves it" % (where, on_ic, lcd[0][0]))
        if role in CRYSTAL_ROLES and dict(zip(CRYSTAL_ROLES, crystal)).get(role) != on_ic:
            out.append("%s: %s is %s but the chip's crystal pins are %s" % (where, on_ic, role,
                                                                           "/".join(crystal) or "none"))
        if role is not None and not lcd:
            if role in roles:
                out.append("%s: %s and %s are both %s" % (where, roles[role], on_ic, role))
            roles.setdefault(role, on_ic)
    return out, roles


def package_problems(where, kind, package):
    """A package lists each of its pins once, as many as its sides hold; a four-sided package of an LCD
    kind has as many pins on the top side as on the left."""
    top, left = int(package.get("TopSidePins")), int(package.get("LeftSidePins"))
    out = []
    if kind in LCD_KINDS and top and top != left:
        out.append("%s: %d pins on the top side but %d on the left" % (where, top, left))
    indexes = sorted(int(pin.get("Index")) for pin in package.iter("Pin"))
    count = 2 * (top + left)
    if indexes != list(range(1, count + 1)):
        missing = sorted(set(range(1, count + 1)) - set(indexes))
        out.append("%s: its sides hold %d pins but it lists %d%s" % (
            where, count, len(indexes), " (no pin %s)" % ", ".join(map(str, missing[:8])) if missing else ""))
    return out


def crystal_table_problems():
    """The crystal pins of a chip the key page's crystal rule knows are the rule's."""
    crystal = reserved_pins(crystal_only=True)
    return ["%s: the crystal pins %s are not the key page's crystal rule's %s"
            % (mcu, "/".join(pins), "/".join(sorted(crystal[mcu])))
            for mcu, pins in sorted(CRYSTAL_PINS.items()) if mcu in crystal and set(pins) != crystal[mcu]]


def problems(files):
    """What breaks the rules in the chip definitions (path -> bytes): every package lists as many pins
    as its sides hold (an unbonded pin is "NC"); NameOutKey is the pin's name, with "/COM<k>" or
    "/SEG<k>" exactly on the pins with a COM or SEG feature of index k, or with one diagram role
    (`ROLE_PATTERN`) on another pin, each role once in a package; no COM or SEG pin is one the key
    page's rules reserve; the crystal's roles lie on the chip's crystal pins (`CRYSTAL_PINS`), and
    every package of an LCD kind has them; four-sided packages of the LCD kinds have as many pins on
    the top side as on the left."""
    reserved = reserved_pins()
    out = crystal_table_problems()
    for path, data in sorted(files.items()):
        if not path.endswith(".afg"):
            continue
        kind = os.path.basename(os.path.dirname(os.path.dirname(path)))
        mcu = os.path.splitext(os.path.basename(path))[0]
        for package in ElementTree.fromstring(data).iter("Package"):
            where = "%s/%s %s" % (kind, mcu, package.get("Name"))
            out += package_problems(where, kind, package)
            found, roles = pin_problems(where, mcu, package, reserved)
            out += found
            if kind in LCD_KINDS:
                out += ["%s: no pin is the crystal's %s" % (where, role) for role in CRYSTAL_ROLES if role not in roles]
    return out


def lcd_problems(chip_list):
    """What breaks the LCD sections' rules: an LCD chip names its data RAM, its LCD RAM lies within it
    (Min <= Max) and holds a byte for every SEG line, and every package has a SEG pin (a picked SEG pin
    always finds a column)."""
    out = []
    for chip in chip_list:
        if not chip.lcd or not any(kind in LCD_KINDS for kind in chip.kinds):
            continue
        if not chip.ram:
            out.append("%s: an LCD chip needs its RAM range" % chip.name)
            continue
        first, last = chip.lcd_ram()
        if not chip.ram[0] <= first <= last <= chip.ram[1]:
            out.append("%s: the LCD RAM 0x%X..0x%X is not within the RAM 0x%X..0x%X" % ((chip.name, first, last)
                                                                                     + tuple(chip.ram)))
        if last - first + 1 < len(chip.segments()):
            out.append("%s: the LCD RAM holds fewer bytes than the %d SEG lines" % (chip.name, len(chip.segments())))
        if len(chip.coms()) != 4:
            out.append("%s: the LCD needs four COM lines, not %d" % (chip.name, len(chip.coms())))
        for name, _top, _left, pins in chip.packages:
            if not [pin for pin in chip.segments() if pin in pins]:
                out.append("%s %s: the package has no SEG pin" % (chip.name, name))
    return out


def ini_sections(data):
    """{SECTION: {KEY: value}} of an ASCII ini file, names upper-case, the first of a repeat counting."""
    sections, current = {}, None
    for line in data.decode("ascii").splitlines():
        line = line.strip()
        if line.startswith("[") and "]" in line:
            name = line[1:line.index("]")].strip().upper()
            current = {} if name in sections else sections.setdefault(name, {})
        elif current is not None and "=" in line:
            key, value = line.split("=", 1)
            current.setdefault(key.strip().upper(), value.strip())
    return sections


def files():
    out = {}
    for chip in chips():
        for kind in chip.kinds:
            folder = os.path.join(ROOT, kind, "IC")
            out[os.path.join(folder, chip.name + ".afg")] = chip.afg().encode("utf-8")
            out[os.path.join(folder, chip.name + ".ini")] = chip.ini(kind).encode("ascii")
    out[CHIP_RULES_FILE] = chip_rules_ini({chip.name for chip in chips()})
    out.update(model_files())
    return out


def model_files():
    """The simulator's description of every chip of the model, and the reference with its chip tables."""
    out = {os.path.join(DESCRIPTIONS, chip.name + ".ini"): chip_files.description(chip) for chip in chip_model.chips()}
    with open(REFERENCE, encoding="utf-8") as f:
        out[REFERENCE] = chip_files.with_doc_tables(f.read(), chip_model.chips()).encode("utf-8")
    return out


def read_chip_rules(path=CHIP_RULES_FILE):
    """MCU (upper case) -> {KEY: value} of the installed ChipRules.ini, as the program reads it."""
    with open(path, "rb") as f:
        return ini_sections(f.read())


def chip_rules():
    """MCU (upper case) -> {KEY: value} of the ChipRules.ini this script writes, as the program reads
    it (from the chip model, not the written file, which may be stale)."""
    return ini_sections(chip_rules_ini({chip.name for chip in chips()}))


def main(argv):
    out = files()
    found = problems(out) + lcd_problems(chips())
    if found:
        sys.stderr.write("make_chips.py: the chip definitions break the rules:\n  " + "\n  ".join(found) + "\n")
        return 1
    return write_or_check(out, argv, in_part=[REFERENCE])


if __name__ == "__main__":
    sys.exit(main(sys.argv))
