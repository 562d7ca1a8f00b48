#!/usr/bin/env python3
"""LCD remote projects for the round trip through the firmware: one on each LCD chip of each LCD
kind (its largest package; the touch chip with its touch keys), as the pages save them (the other
settings as a user ticks them: the page applies its rules when the flow walks it). Each puts
on its keys what the round trip presses: the power, the mode, the temperature up (held: it
repeats) and down, the fan, a user-defined function; the LCD kind's options where it has them,
and Time set where the clock is shown (held with press-and-hold, clicked without).

Between them they vary what a framework could get wrong without a plain project showing it:

- value codes that are not the values' places (mode, fan, power switch and the user-defined
  function send codes in another order) on every other chip, and a mode list of five, four or
  three values in turn;
- the LCD: the temperature and the timer digits, the mode, the fan and its speeds, the options, the
  clock, the signal and the battery, on SEG pins given to the grid's columns in reverse order on
  every other chip, a digit whose right half lies left of its left half, a segment pattern other
  than the default on the LCD standard kind, a digit without its F segment on the touch chip;
- the sending schemes in turn (connect code, a second group), matrices and step keypads (with and
  without their VSS line), a backlight, press-and-hold on all but one, the clock's settings and the
  battery's levels with voltage detection.

  lcd_round_trip_projects.py --list       one case a line: "<kind>|<MCU>|<package>|<name>"
  lcd_round_trip_projects.py --check      exit 1 when a case is one the pages would refuse
  lcd_round_trip_projects.py KIND MCU FOLDER
                                          writes the case's project, FOLDER/<name>.ovirprj (UTF-16LE
                                          with its BOM), and prints its path
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "keys"))
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "tools"))
import air_functions as af  # noqa: E402
import lcd_examples as lcd  # noqa: E402
import lcd_flow_projects as flow  # noqa: E402
import make_key_config as mk  # noqa: E402
import make_lcd_config  # noqa: E402

USER = "Eco"
# The functions on the keys, key 0 first; the LCD standard kind adds its options, and the clock's
# set-up where the clock is shown.
KEY_FUNCTIONS = ["IDS_SWITCH", "IDS_MODE", "IDS_TEMP_UP", "IDS_TEMP_DOWN", "IDS_WIND_SPEED", USER]
STANDARD_KEYS = ["IDS_SWING", "IDS_SLEEP", "IDS_TURBO"]
TIME_SET = "IDS_SWITCHTIMESET"
# The functions whose hold action a key keeps (with press-and-hold): the one key held, and Time set.
HELD = ["IDS_TEMP_UP", TIME_SET]
MODE = "IDS_MODE"
# The keys a keypad of the key page's most lines holds at least: a matrix of three columns and three
# rows. Where the functions are more, the options give way from the last.
MOST_KEYS = 9
# Value codes in another order than the values' places, by the function's block name; each fits
# the function's bits.
CODES = {"IDS_MODE": [3, 5, 0, 6, 1], "IDS_WIND_SPEED": [2, 0, 3, 1], "IDS_SWITCH": [1, 0], USER: [1, 0]}
SEGMENT_PATTERN = "FABGEDCS"  # the LCD standard kind's: every letter on another cell
TOUCH_THRESHOLDS = ["40", "25", "60", "33", "50", "45"]


def place(column, row):
    return (column << 8) | row


def digit_place(left, right):
    return (right << 8) | left


class RoundTripCase(flow.Case):
    def __init__(self, index, kind, chip, package, pins):
        super().__init__(index, kind, chip, package, pins)
        i = index
        self.name = flow.case_name(kind, chip.name, package) + "_trip"
        self.user = [USER]
        self.pure = ["Ion"] if i % 2 == 1 and self.group2 else []
        schemes = flow.air.SCHEMES[kind]
        scheme = schemes[self.scheme]
        group1 = list(scheme["order"])
        group2 = list(scheme["order2"]) if scheme["order2"] else None
        group1 = flow.place_before(group1, self.user, flow.VERIFY1)
        if group2:
            group2 = flow.place_before(group2, self.pure, flow.VERIFY2)
        self.group1, self.group2 = group1, group2
        self.verify = {}
        if flow.VERIFY1 in group1:
            self.verify[flow.VERIFY1] = flow.verify_factors(group1, flow.VERIFY1)
        if group2 and flow.VERIFY2 in group2:
            self.verify[flow.VERIFY2] = flow.verify_factors(group2, flow.VERIFY2)
        self.codes = i % 2 == 0
        self.modes = [5, 4, 3][i % 3]  # the mode list's values: MODE_SWITCH_MAX one less
        self.reversed_segs = i % 3 != 1
        self.hold = i % 5 != 4
        self.two_keys = False
        detection, fixed = flow.chip_traits(chip.name)
        self.lxt = fixed or i % 3 != 0
        self.clock = self.standard and self.lxt
        self.battery = detection
        self.detect = detection
        # The keys: the touch chip's touch keys, else a matrix or a step keypad of enough keys.
        free = [p for p in pins if p and p not in chip.lcd and p not in ("VDD", "VSS") and p not in flow.RESERVED]
        free = [p for p in free if p != self.rem and p not in self.held_pins()]
        # The touch chip: the pin of a touch key not in use (its PB2 is the IR driver's, PB0 and PB1 the
        # crystal's).
        ports = [p for p in free if p.startswith("P")]
        self.backlight = "PA7" if self.touch else ([p for p in ports if p.startswith("PB")] or ports)[-1]
        free = [p for p in free if p != self.backlight]
        wanted = len(self.key_functions())
        self.columns = self.rows = self.lines = []
        if self.touch:
            self.keypad = "touch"
        elif i % 3 == 1:
            self.keypad, self.vss = "step", self.standard
            self.lines = free[:4]  # 4 columns of keys and the VSS row (10 keys), or 3 columns (6 keys)
        else:
            self.keypad, self.vss = "matrix", False
            self.columns, self.rows = free[:3], free[3:3 + (wanted + 2) // 3]

    def key_functions(self):
        frame = set(self.group1 + (self.group2 or []))
        functions = list(KEY_FUNCTIONS)
        if self.standard:
            functions += [f for f in STANDARD_KEYS if f in frame]
        if self.clock:
            functions.append(TIME_SET)
        for option in reversed(STANDARD_KEYS):
            if len(functions) > MOST_KEYS and option in functions:
                functions.remove(option)
        return functions

    def touch_keys(self):
        if not self.touch:
            return []
        return [(n, TOUCH_THRESHOLDS[n], f) for n, f in enumerate(self.key_functions())]

    def key_item(self, function):
        actions, reference = super().key_item(function)
        if function not in HELD:
            slots = actions.split(";")
            slots[2] = slots[3] = ""
            actions = ";".join(slots)
        return actions, reference

    # --- The LCD page --------------------------------------------------------------------------

    def lcd_functions(self):
        """The display functions the pages enable here: their function is sent, or they always are."""
        frame = set(self.group1 + (self.group2 or []))
        out = []
        for f in make_lcd_config.functions(self.kind):
            if self.touch and f["index"] == af.TIME_DATA:
                continue  # the touch chip's seven SEG lines hold no timer
            if f["clock"]:
                if self.clock:
                    out.append(f)
            elif f["title"] in make_lcd_config.BATTERY:
                if self.battery:
                    out.append(f)
            elif f["index"] is None or f["index"] in frame:
                out.append(f)
        return out

    def lcd_sections(self):
        segs = [pin for pin in self.chip.segments() if pin in self.pins]
        functions = self.lcd_functions()
        digits = [f for f in functions if f["type"] == 1]
        symbols = [f["title"] for f in functions if f["type"] != 1]
        pattern = SEGMENT_PATTERN if self.standard else make_lcd_config.DEFAULT_PATTERN
        no_f = self.touch  # the touch chip's few SEG lines: its digits give up their F
        places, column = {}, 1
        free_cells = []
        for n, f in enumerate(digits):
            left, right = column, column + 1
            if n == 0 and self.reversed_segs:
                left, right = right, left
            places[f["title"]] = digit_place(left, right)
            for letter_at, letter in enumerate(pattern):
                if letter == "S" or (letter == "F" and no_f):
                    free_cells.append(place(right if letter_at < 4 else left, 2 + letter_at % 4))
            column += 2
        cells = free_cells + [place(c, r) for c in range(column, len(segs) + 1) for r in range(2, 6)]
        if len(cells) < len(symbols):
            raise SystemExit("%s: %d symbols on %d cells" % (self.name, len(symbols), len(cells)))
        for title, cell in zip(symbols, cells):
            places[title] = cell
        used = max([p >> 8 for p in places.values()] + [p & 0xFF for t, p in places.items() if t in
                                                             [d["title"] for d in digits]])
        order = segs[:used]
        if self.reversed_segs:
            order.reverse()
        config = [("LCD", ",".join(pattern))]
        data = []
        for f in make_lcd_config.functions(self.kind):
            config.append((f["title"], str(places.get(f["title"], 0xFFFF))))
            if f["type"] == 1:
                data.append((f["title"], "1" if no_f else "0"))
        entries = ["%s,%d," % (order[c], self.pins.index(order[c])) if c < used else ",-1," for c in range(len(segs))]
        chunk = flow.make_examples.SEG_ORDER_CHUNK
        chunks = [entries[at:at + chunk] for at in range(0, len(entries), chunk)]
        if len(entries) % chunk == 0:
            chunks.append([])
        grid = [("SegOrder%d" % k, "%d,%s" % (len(c), "".join(c))) for k, c in enumerate(chunks)]
        return [("LCDConfig", config), ("DataConfig", data),
                ("LCDUDConfig", [(name, "65535") for name in self.user]),
                ("GridConfig", grid + [("Count", str(len(chunks)))])]

    # --- The project file ----------------------------------------------------------------------

    def other_values(self):
        return flow.other_choices(self.kind, lxt=self.lxt, detect=self.detect, share=self.index % 3 == 2,
                                  hour12=self.hour12, rtype=self.rtype,
                                  levels=(self.index % 4 != 1, self.index % 4 == 0))

    def recoded(self, sections):
        """The records' value codes in CODES' order (the places and the names stay), and the mode list
        cut to its first self.modes values."""
        numbers = lcd.numbers(self.name)
        by_number = {"Func%d" % numbers[block]: codes for block, codes in CODES.items()
                     if block in numbers and self.codes}
        mode = "Func%d" % numbers[MODE]
        out = []
        for section, pairs in sections:
            codes = by_number.get(section)
            if codes:
                pairs = [(key, "%d,%s" % (codes[int(key[4:])], value.split(",", 1)[1]))
                         if key.startswith("Data") and key[4:].isdigit() else (key, value) for key, value in pairs]
            if section == mode:
                pairs = [(key, value) for key, value in pairs
                         if not (key.startswith("Data") and key[4:].isdigit() and int(key[4:]) >= self.modes)]
                pairs = [(key, {"Group": str(self.modes), "EndPos": str(self.modes - 1)}.get(key, value))
                         for key, value in pairs]
            out.append((section, pairs))
        return out

    def project_text(self):
        self.register()
        custom, format_sections = lcd.format_sections(self.name)
        remote_type = 1 if self.kind == af.SIMPLE else 2
        sections = [
            ("Project", [("Name", self.name), ("Folder", self.name), ("MCU", self.chip.name),
                         ("Package", self.package), ("RemoteType", str(remote_type)), ("ProtocolType", "2"),
                         ("Volt", "0")]),
            ("Custom", lcd.carrier_values(self.name) + custom + self.other_values()),
        ] + self.recoded(format_sections) + self.lcd_sections() + [
            ("KeyConfig", [("Package", self.package), ("Keypad", "1" if self.keypad == "matrix" else "0"),
                           ("CodeType", "0"), ("VSS", "1" if self.vss else "0"), ("Key Mode", "0"),
                           ("Touch Frequency", "2" if self.touch else "0"),
                           ("PressAndHold", "1" if self.hold else "0"), ("Double Button", "0"),
                           ("Button Mode", "0"), ("Button State", "1"), ("LCD Button State", "1")]
             + self.key_pairs()),
        ]
        lines = []
        for section, keys in sections:
            lines.append("[%s]" % section)
            lines.extend("%s=%s" % pair for pair in keys)
        return "\r\n".join(lines) + "\r\n"

    def problems(self):
        found = super().problems()
        most = flow.make_chips.BOARD_CELLS[self.kind][1]
        if len(self.columns + self.rows + self.lines) > most:
            found.append("%s: more key lines than the key page's %d" % (self.name, most))
        if len(self.key_functions()) > self.key_count():
            found.append("%s: %d functions on %d keys" % (self.name, len(self.key_functions()), self.key_count()))
        self.lcd_sections()
        return found


def cases():
    """Each chip of each kind once, on its package with the most SEG lines."""
    seen = {}
    for i, (kind, chip, package, pins) in enumerate(flow.lcd_chip_packages()):
        segs = len([p for p in chip.segments() if p in pins])
        key = (kind, chip.name)
        if key not in seen or segs > seen[key][0]:
            seen[key] = (segs, i, kind, chip, package, pins)
    chosen = sorted(seen.values(), key=lambda s: s[1])
    return [RoundTripCase(n, kind, chip, package, pins) for n, (_s, _i, kind, chip, package, pins) in enumerate(chosen)]


def main(argv):
    if argv[1:] == ["--list"]:
        for case in cases():
            print("%s|%s|%s|%s" % (case.kind, case.chip.name, case.package, case.name))
        return 0
    if argv[1:] == ["--check"]:
        found = [p for case in cases() for p in case.problems()]
        if found:
            sys.stderr.write("\n".join(found) + "\n")
            return 1
        return 0
    if len(argv) != 4:
        sys.stderr.write(__doc__)
        return 2
    kind, mcu, folder = argv[1:4]
    case = next((c for c in cases() if (c.kind, c.chip.name) == (kind, mcu)), None)
    if case is None:
        sys.stderr.write("no LCD remote of kind %s on %s\n" % (kind, mcu))
        return 2
    os.makedirs(folder, exist_ok=True)
    path = os.path.join(folder, case.name + ".ovirprj")
    with open(path, "wb") as f:
        f.write(b"\xff\xfe" + case.project_text().encode("utf-16-le"))
    print(path)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
