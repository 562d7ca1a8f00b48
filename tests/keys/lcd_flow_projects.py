#!/usr/bin/env python3
"""LCD remote projects on every chip and package of both LCD kinds, as the pages save them (the
other settings as a user ticks them: the page applies its rules when the flow walks it), for tests
that walk them through their flow and compile the firmware folder it outputs.

Each chip and package makes one project; the set-ups are spread over them rather than crossed:
the sending schemes in turn (connect code on and off, one group and two), user-defined and
pure-data functions and the two-byte timer minutes in the frame, step keypads (with and without
their VSS line) and matrices, the touch chip's touch keys with their thresholds, press-and-hold and
two-key actions, a backlight, the battery signs on the LCD with voltage detection, the
sub-oscillator (LXT with the clock, or LIRC) and the LCD driver's type.

  lcd_flow_projects.py --list              one case a line: "<kind>|<MCU>|<package>|<name>[|bare]"
  lcd_flow_projects.py --check             exit 1 when a case is one the pages would refuse
  lcd_flow_projects.py KIND MCU PACKAGE FOLDER [bare]
                                           writes the case's project, FOLDER/<name>.ovirprj (UTF-16LE
                                           with its BOM), and prints its path; bare: the same project
                                           with no function on any key (the touch chip: no touch key
                                           in use), so the key header defines no action of a key
"""
import os
import re
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
import air_functions as af  # noqa: E402
import lcd_examples as lcd  # noqa: E402
import make_air_protocol as air  # noqa: E402
import make_chips  # noqa: E402
import make_examples  # noqa: E402
import make_key_config as mk  # noqa: E402
import make_lcd_config  # noqa: E402
import other_settings as other  # noqa: E402

TOUCH_CHIP = "QK37B0640"
GUIDE, CONNECT = air.GUIDE_CODE, air.CONNECT_CODE
VERIFY1, VERIFY2 = "IDS_VERIFY", "IDS_VERIFY2"
TIMER_MINUTES = "IDS_TIMER_MINUTES"
FACTORS = 9  # a verify code sums at most the factors A to I
# Pins a key line never takes: the crystal's and the LCD type's reserved pins on some chips.
RESERVED = {"PB0", "PB1", "PB4", "PB5", "PB6", "PC0", "PC1", "PC2"}
# The touch keys in use (0-based), each with its threshold and the function it runs.
TOUCH_KEYS = [(0, "40", "IDS_SWITCH"), (1, "25", "IDS_MODE"), (3, "90", None)]
# The battery signs: the LCD's last four functions, one SEG column below its COM lines.
BATTERY_COLUMN = 7


def lcd_chip_packages():
    """(kind, chip, package name, package pins) in a fixed order: kind, chip, package."""
    out = []
    for kind in af.BOTH:
        for chip in sorted((c for c in make_chips.chips() if kind in c.kinds), key=lambda c: c.name):
            for name, _top, _left, pins in chip.packages:
                out.append((kind, chip, name, pins))
    return out


def case_name(kind, mcu, package):
    return re.sub(r"\W", "_", "%s_%s_%s" % ("Sim" if kind == af.SIMPLE else "Sta", mcu, package))


def key_function_allowed(function, frame, clock):
    """A key function the pages enable for this project: its block is sent, or it follows the clock."""
    enable = mk.FUNCTIONS[[f["title"] for f in mk.FUNCTIONS].index(function["title"])]["enable"]
    if enable == "1":
        return True
    if enable == "GetTimeEnable":
        return clock
    return af.KEY_FUNCTIONS[function["title"]] in frame


def verify_factors(group, verify):
    names = [b for b in group[:group.index(verify)] if b not in (GUIDE, CONNECT)]
    return names[:FACTORS]


def place_before(order, blocks, anchor):
    at = order.index(anchor) if anchor in order else len(order)
    return order[:at] + blocks + order[at:]


def chip_traits(mcu):
    """(voltage detection, fixed crystal) of the chip, from the installed chips' rules."""
    keys = make_chips.read_chip_rules().get(mcu.upper(), {})
    return keys.get("VOLTAGEDETECTION") == "1", keys.get("FIXEDCRYSTAL") == "1"


def flag(on):
    return "1" if on else "0"


def other_choices(kind, lxt, detect, share, hour12, rtype, levels):
    """The other-settings page's [Custom] pairs of a choice: the sub clock, the detection with the
    choice of levels 2 and 3, the clock shown with its segments shared or not, its format, the LCD
    type; the rest a new project's."""
    changes = {other.FSUB: flag(lxt), other.DETECT: flag(detect), other.SHARE: flag(share),
               other.HOUR12: flag(hour12), other.RTYPE: flag(rtype)}
    changes.update(zip(other.LEVELS[2:], map(flag, levels)))
    return other.values(kind, changes)


class Case:
    def __init__(self, index, kind, chip, package, pins, bare=False):
        self.index, self.kind, self.chip, self.package, self.pins = index, kind, chip, package, pins
        self.bare = bare
        self.name = case_name(kind, chip.name, package) + ("_bare" if bare else "")
        self.standard = kind == af.STANDARD
        self.touch = chip.name == TOUCH_CHIP
        detection, fixed = chip_traits(chip.name)
        i = index
        schemes = air.SCHEMES[kind]
        self.scheme = i % len(schemes)
        scheme = schemes[self.scheme]
        self.connect = scheme["connect"]
        # The frame: the scheme's default orders with user-defined and pure-data functions added
        # (the pure-data ones to the second group when there is one), and now and then the
        # two-byte timer minutes.
        self.user = [[], ["Eco"], ["Eco", "Quiet"]][i % 3]
        self.pure = ["Ion"] if i % 4 in (1, 2) else []
        group1 = list(scheme["order"])
        group2 = list(scheme["order2"]) if scheme["order2"] else None
        extra1 = list(self.user)
        if i % 4 == 2 and self.standard:
            extra1.append(TIMER_MINUTES)
        group1 = place_before(group1, extra1, VERIFY1)
        if group2:
            group2 = place_before(group2, self.pure, VERIFY2)
        else:
            group1 = place_before(group1, self.pure, VERIFY1)
        self.group1, self.group2 = group1, group2
        verify = {}
        if VERIFY1 in group1:
            verify[VERIFY1] = verify_factors(group1, VERIFY1)
        if group2 and VERIFY2 in group2:
            verify[VERIFY2] = verify_factors(group2, VERIFY2)
        self.verify = verify
        # Other settings: the sub-oscillator (a fixed crystal's chips always "LXT"), the battery
        # signs with voltage detection where the chip has it, the LCD driver's type.
        self.lxt = fixed or i % 2 == 0
        self.battery = i % 2 == 1
        self.detect = self.battery and detection
        self.rtype = i % 5 == 3
        self.hour12 = i % 3 == 0
        self.clock = self.standard and self.lxt
        # The keys.
        self.keypad = "touch" if self.touch else ("matrix" if i % 2 == 0 else "step")
        self.vss = self.keypad == "step" and i % 4 == 1
        self.hold = i % 3 != 1
        self.two_keys = self.standard and i % 2 == 0
        rem_candidates = mk.rem_candidates(chip, pins)
        self.rem = ""
        if self.standard and chip.name.upper() != "QK37A0660":
            self.rem = rem_candidates[0]
        free = [p for p in pins if p and p not in chip.lcd and p not in ("VDD", "VSS") and p not in RESERVED
                and p not in self.held_pins()]
        self.backlight = ""
        if i % 3 == 2 or self.touch:
            # The touch chip's backlight on the pad of a touch key never in use.
            self.backlight = ([p for p in free if p.startswith("PB")] or free)[-1] if not self.touch else "PA7"
            free = [p for p in free if p != self.backlight]
        if self.touch:
            free = []
        self.columns = self.rows = self.lines = []
        if self.keypad == "matrix":
            self.columns, self.rows = free[:3], free[3:5]
        elif self.keypad == "step":
            self.lines = free[:3]

    def held_pins(self):
        """The pins the circuit's other parts hold, which the key page offers neither to a key line
        nor to the backlight: the IR driver's pin and the REM pin, the crystal's with LXT, the C
        type's bias pins (LCD_Standard), the touch keys in use."""
        roles = self.chip.roles
        held = (set(self.chip.drivers) | {self.rem}) - {""}
        held |= {pin for pin, role in roles.items() if role in ("XT1", "XT2") and self.lxt}
        held |= {pin for pin, role in roles.items()
                 if role in make_chips.BIAS_ROLES and self.standard and not self.rtype}
        held |= {pin for pin, role in roles.items()
                 if role in ["KEY%d" % (key + 1) for key, _threshold, _function in self.touch_keys()]}
        return held

    # --- The data format page ------------------------------------------------------------------

    def example(self):
        return {"kind": self.kind, "scheme": self.scheme, "group1": self.group1, "group2": self.group2,
                "user": self.user, "pure": self.pure, "verify": self.verify}

    def keys(self):
        return {"columns": self.columns, "rows": self.rows, "hold": self.hold, "rem": self.rem,
                "backlight": self.backlight, "functions": self.key_functions()}

    def register(self):
        """The lcd_examples helpers read a project's choices from their tables by its name."""
        lcd.EXAMPLES[self.name] = self.example()
        lcd.KEYS[self.name] = self.keys()

    # --- The key page --------------------------------------------------------------------------

    def key_count(self):
        if self.keypad == "matrix":
            return len(self.columns) * len(self.rows)
        if self.keypad == "step":
            columns = len(self.lines) if self.vss else len(self.lines) - 1
            return columns * (columns + 1) // 2
        return len(self.touch_keys())

    def touch_keys(self):
        return [] if self.bare else TOUCH_KEYS

    def key_functions(self):
        """A function for each key in use: the user-defined ones first, then the key list's that the
        pages enable here."""
        if self.bare:
            return []
        frame = set(self.group1 + (self.group2 or []))
        listed = [f["title"] for f in lcd.key_functions(self.kind) if key_function_allowed(f, frame, self.clock)]
        turn = self.index % len(listed)
        listed = listed[turn:] + listed[:turn]
        if self.two_keys:
            modes = {f["title"]: f["standard_mode"] for f in mk.FUNCTIONS}
            listed.sort(key=lambda title: not modes[title] & mk.TWO_KEYS)
        return (self.user + listed)[:self.key_count()]

    def key_item(self, function):
        """(six actions, function reference) of a key running function (None: no function)."""
        if function is None:
            return ";;;;;", "0,-1"
        if function in self.user:
            return ";".join([function, "", "", "", "", ""]), "0,%d" % self.user.index(function)
        listed = lcd.key_functions(self.kind)
        titles = [f["title"] for f in listed]
        function_def = listed[titles.index(function)]
        actions = lcd.key_actions(self.name, self.kind, function_def).split(";")
        # Hold and two-key actions only while the page offers them.
        if not self.hold:
            actions[2] = actions[3] = ""
        if not self.two_keys:
            actions[4] = actions[5] = ""
        return ";".join(actions), lcd.key_reference(self.kind, function_def, ";".join(actions))

    def key_pairs(self):
        out = []
        if self.keypad == "matrix":
            out += [("IOColCount", str(len(self.columns))), ("IORowCount", str(len(self.rows))),
                    ("IOConfigItem", ",".join(self.columns + [" "] + self.rows))]
        elif self.keypad == "step":
            out += [("IOCount", str(len(self.lines))), ("IOConfigItem", ",".join(self.lines))]
        else:
            out += [("IOCount", "0"), ("IOConfigItem", "")]
        out += [("LEDSetting", self.backlight), ("REMDRV", "0"), ("REMPin", self.rem)]
        if self.touch:
            in_use = {key: (value, function) for key, value, function in self.touch_keys()}
            flags, buttons = [], []
            for key in range(8):
                flags.append("1" if key in in_use else "0")
                if key in in_use:
                    value, function = in_use[key]
                    actions, _ = self.key_item(function or (self.user + ["IDS_TEMP_UP"])[0])
                    buttons.append("%s,%s," % (value, actions))
                else:
                    buttons.append(",,")
            return out + [("TouchKey", ",".join(flags) + ","), ("TouchButton", "".join(buttons)),
                          ("High Sensitivity", "1")]
        functions = self.key_functions()
        items = [self.key_item(functions[k] if k < len(functions) else None) for k in range(self.key_count())]
        for first in range(0, len(items), 8):
            out += [("ItemKey%d" % (first // 8), ",".join(a for a, _ in items[first:first + 8])),
                    ("IndexItemKey%d" % (first // 8), ",".join(r for _, r in items[:first + 8]))]
        return out

    # --- The LCD page --------------------------------------------------------------------------

    def lcd_sections(self):
        sections = make_examples.lcd_sections(self.kind, self.chip.name, self.package, self.user)
        if not self.battery:
            return sections
        config = dict(sections)["LCDConfig"]
        for row, title in enumerate(make_lcd_config.BATTERY):
            at = [k for k, (key, _value) in enumerate(config) if key == title][0]
            config[at] = (title, str((BATTERY_COLUMN << 8) | (row + 2)))
        segs = [pin for pin in self.chip.segments() if pin in self.pins]
        entries = ["%s,%d," % (pin, self.pins.index(pin)) if column < BATTERY_COLUMN else ",-1,"
                   for column, pin in enumerate(segs)]
        chunk = make_examples.SEG_ORDER_CHUNK
        chunks = [entries[at:at + chunk] for at in range(0, len(entries), chunk)]
        if len(entries) % chunk == 0:
            chunks.append([])
        grid = [("SegOrder%d" % k, "%d,%s" % (len(c), "".join(c))) for k, c in enumerate(chunks)]
        return [(s, grid + [("Count", str(len(chunks)))] if s == "GridConfig" else v) for s, v in sections]

    # --- The project file ----------------------------------------------------------------------

    def other_values(self):
        """The other settings as a user ticks them; the page applies its rules when the project is
        opened, and the saved project holds what it shows."""
        level = self.index % 4 == 3
        return other_choices(self.kind, lxt=self.lxt, detect=self.detect, share=self.connect and self.standard,
                             hour12=self.hour12, rtype=self.rtype, levels=(level, level))

    def project_text(self):
        self.register()
        custom, format_sections = lcd.format_sections(self.name)
        remote_type = 1 if self.kind == af.SIMPLE else 2
        sections = [
            ("Project", [("Name", self.name), ("Folder", self.name), ("MCU", self.chip.name),
                         ("Package", self.package), ("RemoteType", str(remote_type)), ("ProtocolType", "2"),
                         ("Volt", "0")]),
            ("Custom", lcd.carrier_values(self.name) + custom + self.other_values()),
        ] + format_sections + self.lcd_sections() + [
            ("KeyConfig", [("Package", self.package), ("Keypad", "1" if self.keypad == "matrix" else "0"),
                           ("CodeType", "0"), ("VSS", "1" if self.vss else "0"), ("Key Mode", "0"),
                           ("Touch Frequency", "2" if self.touch else "0"),
                           ("PressAndHold", "1" if self.hold else "0"),
                           ("Double Button", "1" if self.two_keys else "0"), ("Button Mode", "0"),
                           ("Button State", "1"), ("LCD Button State", "1")] + self.key_pairs()),
        ]
        lines = []
        for section, keys in sections:
            lines.append("[%s]" % section)
            lines.extend("%s=%s" % pair for pair in keys)
        return "\r\n".join(lines) + "\r\n"

    def problems(self):
        """What the data format page would refuse, and key pins the package does not give."""
        self.register()
        found = lcd.format_problems(self.name)
        lines = self.columns + self.rows + self.lines
        for pin in lines + ([self.backlight] if self.backlight else []):
            if pin not in self.pins:
                found.append("%s: %s is no pin of the package" % (self.name, pin))
            if pin in self.held_pins() or pin in self.chip.lcd:
                found.append("%s: %s is held by another part of the circuit" % (self.name, pin))
        if len(set(lines)) != len(lines):
            found.append("%s: a pin on two key lines" % self.name)
        if self.keypad == "step" and len(self.lines) < (1 if self.vss else 2):
            found.append("%s: too few key lines" % self.name)
        if self.keypad == "matrix" and not (self.columns and self.rows):
            found.append("%s: a matrix without columns or rows" % self.name)
        return found


def cases():
    """A case for each package, and a bare one on each chip's first package."""
    out, seen = [], set()
    for i, (kind, chip, package, pins) in enumerate(lcd_chip_packages()):
        out.append(Case(i, kind, chip, package, pins))
        if (kind, chip.name) not in seen:
            seen.add((kind, chip.name))
            out.append(Case(i, kind, chip, package, pins, bare=True))
    return out


def main(argv):
    if argv[1:] == ["--list"]:
        for case in cases():
            print("%s|%s|%s|%s%s" % (case.kind, case.chip.name, case.package, case.name, "|bare" if case.bare else ""))
        return 0
    if argv[1:] == ["--check"]:
        found = [p for case in cases() for p in case.problems()]
        if found:
            sys.stderr.write("\n".join(found) + "\n")
            return 1
        return 0
    if len(argv) not in (5, 6) or argv[5:] not in ([], ["bare"]):
        sys.stderr.write(__doc__)
        return 2
    kind, mcu, package, folder = argv[1:5]
    bare = argv[5:] == ["bare"]
    case = next((c for c in cases() if (c.kind, c.chip.name, c.package, c.bare) == (kind, mcu, package, bare)),
                None)
    if case is None:
        sys.stderr.write("no LCD remote of kind %s on %s %s\n" % (kind, mcu, package))
        return 2
    os.makedirs(folder, exist_ok=True)
    path = os.path.join(folder, case.name + ".ovirprj")
    with open(path, "wb") as f:
        f.write(b"\xff\xfe" + case.project_text().encode("utf-16-le"))
    print(path)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
