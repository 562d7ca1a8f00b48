#!/usr/bin/env python3
"""Writes the example projects of install/Example: one folder per example, holding the
project file of each brand that offers it (".ovirprj" maker, ".lmirprj" partner).

  python3 tools/make_examples.py            write every example
  python3 tools/make_examples.py --check    exit 1 when a written file would differ

Project files are UTF-16LE with a byte-order mark and CRLF lines, as the program writes them.

An example must pass its own flow. What the pages refuse when the example is opened and left with
Next (values out of range, the bit rule, the frame, the other settings' values) is checked through
the program's own models by olvanta_check_install (tools/check_install, ctest
"install_data_checked"); the script refuses, in both modes, what only it checks (lcd_examples.py:
the LCD examples' blocks, records and key set-up; key_pin_problems: the general examples' key
lines off every pin another part may hold). The other settings are written as the page saves them
on the example's chip (OTHER_CHOICES); the checker holds them to the page's model. That the program walks every example's flow with Next and outputs it is tested by ctest
(tests/protocol/pages/test_examples_walk.cpp).
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from generated import write_or_check  # noqa: E402
import lcd_examples as lcd  # noqa: E402
import make_chips  # noqa: E402
import other_settings as other  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
EXAMPLE = os.path.join(ROOT, "install", "Example")
GENERAL = "General type remote controller"
LCD = "LCD type remote controller"

# (category, example name, brand extension, MCU, package, RemoteType, ProtocolType, keypad)
EXAMPLES = [
    (GENERAL, "NEC_TV_Remote", "ovirprj", "QK21A0510", "16NSOP", 0, 1, 1),
    (GENERAL, "NEC_TV_Remote", "lmirprj", "QK21C0510", "16NSOP", 0, 1, 1),
    (GENERAL, "Custom_Protocol_Remote", "ovirprj", "QK37A0640", "20SSOP", 0, 2, 1),
    (GENERAL, "Custom_Protocol_Remote", "lmirprj", "QK21C0510", "8SOP", 0, 2, 0),
    (LCD, "LCD_Simple_Remote", "ovirprj", "QK52A140", "48 LQFP", 1, 2, 1),
    (LCD, "LCD_Standard_Remote", "ovirprj", "QK52A150", "52 LQFP", 2, 2, 1),
]


# The key layouts of the general examples: the pins of the key lines and the saved key codes.
# PB2 is the IR driver's pin of these chips: the third row takes PB4.
MATRIX_4X4 = [("IOColCount", "4"), ("IORowCount", "4"), ("IOConfigItem", "PA0,PA1,PA2,PA3, ,PB0,PB1,PB4,PB3")]
TV_KEYS = [(0x45, "Power"), (0x46, "Mute"), (0x47, "Menu"), (0x44, "Ch+"), (0x40, "Ch-"), (0x43, "Vol+"),
           (0x07, "Vol-"), (0x15, "OK"), (0x09, "Back"), (0x16, "Input")]
CUSTOM_KEYS = [(0x10, "Power"), (0x11, "Mode"), (0x12, "Up"), (0x13, "Down")]
KEY_LAYOUTS = {
    ("NEC_TV_Remote", "ovirprj"): (MATRIX_4X4, "1", TV_KEYS),
    ("NEC_TV_Remote", "lmirprj"): (MATRIX_4X4, "1", TV_KEYS),
    ("Custom_Protocol_Remote", "ovirprj"): (MATRIX_4X4, "1", CUSTOM_KEYS),
    ("Custom_Protocol_Remote", "lmirprj"): ([("IOCount", "4"), ("IOConfigItem", "PA0,PA1,PA6,PA7")], "0",
                                            CUSTOM_KEYS),
}


# The codes put on the key panel's keys in cell order ("ItemKey%d", eight to a key; -1 no code):
# the saved keys in turn, every further key left without a code.
PANEL_KEYS = {
    ("NEC_TV_Remote", "ovirprj"): 16,
    ("NEC_TV_Remote", "lmirprj"): 16,
    ("Custom_Protocol_Remote", "ovirprj"): 16,
    ("Custom_Protocol_Remote", "lmirprj"): 10,  # a step keypad of four lines: 4 + 3 + 2 + 1 keys
}


def key_pin_problems():
    """Key lines and LEDs of the general examples on port pins of their package that no part of
    the circuit diagram may hold (the IR driver's pin, a touch key's), whatever the project's
    options: "name: problem" lines. The key page's own rules on the options the example has are
    olvanta_check_install's."""
    problems = []
    for category, name, extension, mcu, package, _remote, _protocol, _keypad in EXAMPLES:
        if (name, extension) not in KEY_LAYOUTS:
            continue
        chip = next(c for c in make_chips.chips() if c.name == mcu and "General" in c.kinds)
        pins = next(layout for n, _t, _l, layout in chip.packages if n == package)
        values = dict(key_layout(name, extension))
        used = [pin.strip() for pin in values["IOConfigItem"].split(",") if pin.strip()]
        used += [values["LEDSetting"]] if values["LEDSetting"] else []
        for pin in used:
            if pin not in pins or pin in make_chips.NO_PORT or pin in chip.roles or pin in chip.drivers:
                problems.append("%s.%s: %s is no free pin of %s %s" % (name, extension, pin, mcu, package))
    return problems


def panel_items(name, extension, keys):
    codes = ["0x%x" % code for code, _ in keys]
    count = PANEL_KEYS[(name, extension)]
    codes = (codes + ["-1"] * count)[:count]
    return [("ItemKey%d" % (first // 8), ",".join(codes[first:first + 8])) for first in range(0, count, 8)]


def key_layout(name, extension):
    """The [KeyConfig] keys of the key page: key lines, driver and saved keys (eight to an item)."""
    if (name, extension) not in KEY_LAYOUTS:
        return []
    lines, remdrv, keys = KEY_LAYOUTS[(name, extension)]
    out = lines + [("LEDSetting", ""), ("REMDRV", remdrv), ("REMPin", ""), ("KeyValueCount", str(len(keys)))]
    for first in range(0, len(keys), 8):
        out.append(("Item%d" % (first // 8), ",".join("0x%x-%s" % key for key in keys[first:first + 8])))
    return out + panel_items(name, extension, keys)


# The standard protocol page's choice of the standard-protocol examples: protocol, address
# (hexadecimal digits), carrier (kHz) and duty label, as the page saves them.
STANDARD_CHOICES = {
    "NEC_TV_Remote": [("Protocol", "NEC"), ("Address", "0"), ("sFreq", "38"), ("sDuty", "1/3")],
}


# The carrier and bit-timing page's values of the user-defined-protocol examples (a NEC-like
# pulse-distance frame with a lead code and an AGC repeat), as the page saves them into [Custom].
CUSTOM_CHOICES = {
    "Custom_Protocol_Remote": [
        ("IR_CarrierFreq", "38"), ("IR_CarrierDuty", "1/3"), ("IR_Manchester", "0"), ("IR_BootCode", "1"),
        ("IR_BootManchester", "0"), ("IR_BootDataBits", ""), ("HEADER_CODE", ""), ("IR_BootMark", "9000"),
        ("IR_BootSpace", "4500"), ("IR_Bit1Mark", "560"), ("IR_Bit0Mark", "560"), ("IR_Bit1Space", "1690"),
        ("IR_Bit0Space", "560"), ("IR_ManchesterTime", ""), ("IR_Bit0MarkAfter", "0"), ("IR_RepeatCode", "1"),
        ("IR_RepeatAGC", "1"), ("IR_RepeatData", "0"), ("IR_RepeatWhole", "0"), ("IR_RepeatMark", "9000"),
        ("IR_RepeatSpace", "2250"), ("IR_RepeatPeriod", "108"),
        # The data format page: LSB first, two constant codes (0x00 and 0xFF) before the 8-bit
        # command, in the send format of its first group; the 8-bit address is 0. The constants
        # the frame does not use are saved empty.
        ("MSB_FIRST", "0"), ("START_BIT", "0"), ("START_BIT_VALUE", "0"), ("TOGGLE_BIT", "0"),
        ("TOGGLE_START", "0"), ("ADDRESS_BITS", "8"), ("COMMAND_BITS_EDIT", "8"), ("ADDRESS", "00"),
        ("CONST1_BITS", "8"), ("CONST2_BITS", "8"), ("CONST3_BITS", ""), ("CONST4_BITS", ""),
        ("COMMAND_BITS", "8"), ("CONST1_VALUE", "00"), ("CONST2_VALUE", "FF"), ("CONST3_VALUE", ""),
        ("CONST4_VALUE", ""), ("CONST1_ON", "1"), ("CONST2_ON", "1"), ("CONST3_ON", "0"), ("CONST4_ON", "0"),
        ("COMMAND_ON", "1"), ("CONST1_POLARITY", "0"), ("CONST2_POLARITY", "0"), ("CONST3_POLARITY", "0"),
        ("CONST4_POLARITY", "0"), ("SendData", "IDS_GUIDE_CODE,CONST_CODE1,CONST_CODE2,COMMAND,IDS_CONNECT_CODE"), ("FormatType", "0"),
    ],
}


# The LCD examples: the air-conditioner carrier page's values (their sending scheme's defaults: the
# simple one's lead code of 9000/4500 us with the connect code, the standard one's two groups of
# 4400/4400 us without it), then the data format page's, the other-settings page's
# (OTHER_CHOICES), the LCD page's and the key page's (lcd_examples.py), as the pages save them.
AIR_CHOICES = {name: (example["kind"], lcd.carrier_values(name)) for name, example in lcd.EXAMPLES.items()}

# The other-settings page's values of the LCD examples besides a new project's: their chips have no
# voltage detection (its inputs are empty, its levels off); the clock shows at power on and off.
NO_DETECTION = dict([(other.DETECT, "0")] + [(name, "") for name in other.VOLTS] +
                    [(name, "0") for name in other.LEVELS])
OTHER_CHOICES = {"LCD_Simple_Remote": NO_DETECTION, "LCD_Standard_Remote": NO_DETECTION}


# The LCD page's sections of the LCD examples: the temperature's two digits, the mode icons, the
# degree sign and the signal on the first SEG columns, whose pins are the chip's first SEG pins of
# the package; every other base function unplaced, the default digit pattern, F segments in use.
LCD_PLACES = [("IDS_LCD_TEMP_TENS", (2, 1)), ("IDS_LCD_TEMP_UNITS", (4, 3)), ("IDS_AIR_MODE_AUTO", (5, 2)),
              ("IDS_AIR_MODE_COOL", (5, 3)), ("IDS_AIR_MODE_DRY", (5, 4)), ("IDS_AIR_MODE_FAN", (5, 5)),
              ("IDS_AIR_MODE_HEAT", (6, 2)), ("IDS_LCD_CELSIUS", (6, 3)), ("IDS_LCD_SIGNAL", (6, 4))]
LCD_COLUMNS = 6
SEG_ORDER_CHUNK = 20


def lcd_sections(kind, mcu, package, user=()):
    """[LCDConfig] (position words: a symbol column << 8 | row, a digit right << 8 | left column),
    [DataConfig], [LCDUDConfig] (the display button of each user-defined function, unplaced:
    65535) and [GridConfig] (the SEG columns in chunks of twenty: "<n>,<pin>,<pin index>,...")."""
    import make_lcd_config as lcd
    chip = next(c for c in make_chips.chips() if c.name == mcu and kind in c.kinds)
    pins = next(layout for name, _top, _left, layout in chip.packages if name == package)
    segs = [pin for pin in chip.segments() if pin in pins]
    places = dict(LCD_PLACES)
    config = [("LCD", ",".join(lcd.DEFAULT_PATTERN))]
    data = []
    for f in lcd.functions(kind):
        high, low = places.get(f["title"], (0xFF, 0xFF))
        config.append((f["title"], str((high << 8) | low)))
        if f["type"] == 1:
            data.append((f["title"], "0"))
    entries = ["%s,%d," % (pin, pins.index(pin)) if column < LCD_COLUMNS else ",-1,"
               for column, pin in enumerate(segs)]
    chunks = [entries[at:at + SEG_ORDER_CHUNK] for at in range(0, len(entries), SEG_ORDER_CHUNK)]
    if len(entries) % SEG_ORDER_CHUNK == 0:
        chunks.append([])
    grid = [("SegOrder%d" % k, "%d,%s" % (len(chunk), "".join(chunk))) for k, chunk in enumerate(chunks)]
    return [("LCDConfig", config), ("DataConfig", data), ("LCDUDConfig", [(name, "65535") for name in user]),
            ("GridConfig", grid + [("Count", str(len(chunks)))])]


def example_problems():
    """What only this tool checks of the examples, as "name: problem" lines: the LCD examples' data
    format and key set-up (lcd_examples.py), the general examples' key pins. What the pages refuse
    on loading and on Next, and other settings the page would save otherwise, are
    olvanta_check_install's (tools/check_install)."""
    lines = lcd.problems({example[1]: (example[3], example[4]) for example in EXAMPLES
                          if example[1] in AIR_CHOICES})
    return lines + key_pin_problems()


def project_text(category, name, mcu, package, remote_type, protocol_type, keypad, key_keys=()):
    folder = "Example\\%s\\%s" % (category, name)
    sections = [
        ("Project", [("Name", name), ("Folder", folder), ("MCU", mcu), ("Package", package),
                     ("RemoteType", str(remote_type)), ("ProtocolType", str(protocol_type)), ("Volt", "0")]),
    ]
    if name in STANDARD_CHOICES:
        sections.append(("Standard", STANDARD_CHOICES[name]))
    if name in CUSTOM_CHOICES:
        sections.append(("Custom", CUSTOM_CHOICES[name]))
    hold = "0"
    if name in AIR_CHOICES:
        kind = AIR_CHOICES[name][0]
        custom, format_sections = lcd.format_sections(name)
        sections.append(("Custom", AIR_CHOICES[name][1] + custom + other.values(kind, OTHER_CHOICES[name])))
        sections += format_sections + lcd_sections(kind, mcu, package, lcd.EXAMPLES[name]["user"])
        key_keys = lcd.key_pairs(name, kind)
        hold = "1" if lcd.KEYS[name]["hold"] else "0"
    sections += [
        ("KeyConfig", [("Package", package), ("Keypad", str(keypad)), ("CodeType", "0"), ("VSS", "0"),
                       ("Key Mode", "0"), ("Touch Frequency", "0"), ("PressAndHold", hold), ("Double Button", "0"),
                       ("Button Mode", "0"), ("Button State", "1"), ("LCD Button State", "1")] + list(key_keys)),
    ]
    lines = []
    for section, keys in sections:
        lines.append("[%s]" % section)
        lines.extend("%s=%s" % pair for pair in keys)
    return "\r\n".join(lines) + "\r\n"


def files():
    out = {}
    for category, name, extension, mcu, package, remote_type, protocol_type, keypad in EXAMPLES:
        text = project_text(category, name, mcu, package, remote_type, protocol_type, keypad,
                            key_layout(name, extension))
        path = os.path.join(EXAMPLE, category, name, name + "." + extension)
        out[path] = b"\xff\xfe" + text.encode("utf-16-le")
    return out


def main(argv):
    problems = example_problems()
    if problems:
        sys.stderr.write("examples that do not pass their own flow:\n  " + "\n  ".join(problems) + "\n")
        return 1
    return write_or_check(files(), argv)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
