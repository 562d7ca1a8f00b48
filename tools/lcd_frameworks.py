"""The LCD remotes' firmware frameworks, written by make_frameworks.py:

  RemoteControlSetting/LCD_Simple/Protocols/Custom/IR_FrameWork_LCD_LITE_V1.0/<MCU>/USER_DEF/
  RemoteControlSetting/LCD_Standard/Protocols/Custom/IR_FrameWork_LCD_STD_V1.0/<MCU>/USER_DEF/

for every chip of the kind's IC folder, from the template files of tools/frameworks/lcd
(framework_templates.py: the marked places) with the values this module computes from the chip
description and the kind. Each is the C project of an air-conditioner remote with an
LCD: the chip's registers (<MCU>.h, the chip model's: chip_files.c_header), the state shared by
the modules (Remote.h), start-up and the main loop (main.c), the key scan and power-down (the touch
chip's touch keys, set up from the key header's touch defines) and the keys' actions (Key.c), the air conditioner's functions and its frame
data (AirFunc.c), the frame sent in one or two groups (IRSend.c), the LCD (Lcd.c), the clock, the
timer and the battery (Clock.c) and the build list (Remote.prj). The sources include every file the
LCD flow generates into the output folder: the air header and the function data file (data format
page), the display header, the display file and the digit table (LCD page) and the key header (key
page); they read the defines of those files, each defined only in some projects behind "#ifdef".
Every define has its effect or the table says why it has none (tools/README.md, "The LCD firmware's
defines"; where the pages write a setting twice, the frameworks read the generated entry: "BAT_V",
"ADC_BM_ON", "LXT_RTC", "TIMER_MODE", "UNIVERSAL_DATA_UNIT1", the TIME_* entries, "LCD_CFG" for
"LCD_TYPE", the key page's MODE_SWITCH_MAX): the frame sends the codes of the data format page's
value lists, a key whose function does not work sends nothing, the backlight lights on a key for
BACKLIGHT_SECONDS, the clock, the timer, the units, the battery levels and the LCD controller
follow the other settings; the IR output is the pin and driver the diagram draws (P_REM, REM_HL),
and a simple remote drives the R type, the only LCD type its circuit has.

Power and time: the watchdog is set to 1 s while the chip runs; the time base (the LXT or the LIRC,
LXT_RTC) ticks every second and wakes the chip from power-down. In power-down every key a pin's edge
can wake wakes the chip by it (a matrix sleeps with its rows low and its columns waking; a step
keypad with its last line low when row 0 is tied to it); the keypads with keys no edge can wake (a
step keypad's keys between two lines, the touch keys) are polled: the watchdog wakes the chip every
POLL_MS of its keypad (KEY_POLL_WDTC), and the touch module scans while the chip sleeps. A key
already down when the chip would halt keeps it awake; a key pressed while a frame goes out is
watched between the frame's marks and spaces (on timer 0, within their waits) and runs when the
frame has gone out. A frame starts no sooner than a gap after the last one's end (twice the longest
space a frame holds, 10 ms at least), which passes awake with the keys watched. The key scan waits
SCAN_MS between scans on timer 0, as the frame's marks and spaces do.

The LCD outputs are not preprocessed by the program: the files hold no "$" and no line of the
program's preprocessor (IF/ELSE/ENDIF without "#"); their conditions are the C compiler's.

An LCD standard framework folder also holds the chip's option file "IR_FrameWork_LCD_STD_<MCU>.OPT"
and one "IR_FrameWork_LCD_STD_<MCU>_<package>.OPT" per package, which the output copies in its
place (its name sorts first in the folder, so the output finds it before its variants).

The script refuses (framework_problems) a framework that misses a generated file, holds a "$" or a
line of the program's preprocessor, a touch chip's key scan that leaves a touch define of the key
header unread or reads VSSLINE (which that chip's header leaves undefined), leaves a data macro of
the air protocol's functions unset (AirFunc.c: the state it sends) or a symbol of the display
(Lcd.c: what it shows), a key function undeclared (Remote.h), or an option file that does not sort
before its variants.
"""
import os
import re

import air_data_format
import air_functions as af
import chip_files
import chip_model
import framework_templates
import make_chips
import make_key_config
import make_lcd_config

INSTALL = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "install"))
SETTING_ROOT = os.path.join(INSTALL, "RemoteControlSetting")
FRAMEWORKS = {af.SIMPLE: "IR_FrameWork_LCD_LITE", af.STANDARD: "IR_FrameWork_LCD_STD"}
VERSION = "V1.0"
PROTOCOL = "USER_DEF"


def framework_root(kind):
    return os.path.join(SETTING_ROOT, kind, "Protocols", "Custom", "%s_%s" % (FRAMEWORKS[kind], VERSION))


# --- The files the LCD flow generates ----------------------------------------------------------

def generated_files(kind):
    """The output folder's generated files, by the page that writes them."""
    names = dict(air_data_format.FILE_NAMES)
    key_header = make_key_config.HEADER_NAMES[kind]
    if kind == af.STANDARD:
        key_header = key_header.split("_", 1)[1]
    return {
        "air_header": names["Name1"],
        "function_data": "FUNCTIONDATA/" + names["Name2"],
        "display_header": make_lcd_config.HEADER_NAME,
        "display_file": make_lcd_config.DISPLAY_NAMES[kind].split("_", 1)[1],
        "digit_table": make_lcd_config.DIGIT_TABLE,
        "key_header": key_header,
    }


# --- Shared pieces ---------------------------------------------------------------------------

def crlf(lines):
    return ("\r\n".join(lines) + "\r\n").encode("ascii")


def include(name):
    return "#include \"%s\"" % name


KIND_TITLES = {af.SIMPLE: "simple", af.STANDARD: "standard"}


def key_lines(kind):
    return make_chips.BOARD_CELLS[kind][0]


def most_keys(kind):
    """A step keypad of every line has the most keys: n + (n - 1) + ... + 1."""
    lines = key_lines(kind)
    return lines * (lines + 1) // 2


# --- The chip ------------------------------------------------------------------------------------

class LcdChip:
    def __init__(self, chip, kind):
        self.name = chip.name
        self.kind = kind
        self.model = chip_model.chip(chip.name)
        self.ports = sorted({pin[1] for pin in chip.pins})
        self.segments = len(chip.segments())
        self.packages = [(name, len(pins), [p for p in chip.pins if p not in pins])
                         for name, _top, _left, pins in chip.packages]
        self.drivers = chip.drivers
        self.fixed_lxt = make_chips.rules_of(chip.name.upper()).fixed_crystal
        # The crystal's pins, XT1 and XT2.
        if not self.model.crystal:
            raise SystemExit("lcd_frameworks.py: %s names no crystal pins" % chip.name)
        self.crystal = self.model.crystal
        # The touch chip: its touch keys take the key lines' place.
        self.touch_keys = len(self.model.touch_keys)


def lcd_chips(kind):
    return [LcdChip(c, kind) for c in make_chips.chips() if kind in c.kinds]


def chip_header(chip):
    """The chip's registers for C: the chip model's header."""
    return chip_files.c_header(chip.model)


def key_function_calls():
    """What the key page's action values call: every function value of KeyConfig.ini and the time
    set-up's own values."""
    calls = set()
    for f in make_key_config.FUNCTIONS:
        for value in f["values"]:
            calls.update(re.findall(r"(\w+)\(\);", value))
    return calls | {"FUNC_TIME_SET_SWITCH", "FUNC_ENTER_TIME_SET"}


# --- The places of the templates --------------------------------------------------------------

def port_mask(chip, port, leave_out):
    """The bits of a port's pins, but those of leave_out."""
    bits = [int(pin[2:]) for pin in chip.model.pins() if pin[1] == port and pin not in leave_out]
    return "0x%02X" % sum(1 << bit for bit in bits)


def key_places(chip, kind):
    """Key.c: the touch chip's touch keys, else the kind's key lines and the key ports' pins that take
    pull-ups and wake-ups (the crystal's aside while the clock runs from it, LXT_RTC 1); each key's
    actions for the keys the scan numbers."""
    touch = bool(chip.touch_keys)
    lines = key_lines(kind)
    return {
        "chip": chip.name, "touch": touch, "xt1": chip.crystal[0], "xt2": chip.crystal[1],
        "touch_key_count": chip.touch_keys,
        "touch_keys": [{"key": n, "number": n + 1} for n in range(chip.touch_keys)],
        "key_lines": lines,
        "lines": [{"line": n} for n in range(lines)],
        # Each kind of key line, its macros' prefix and whether the scan reads it.
        "matrix_lines": [{"kind": "column", "macro": "KEY_COL", "read": False},
                         {"kind": "row", "macro": "KEY_ROW", "read": True}],
        "step_lines": [{"kind": "line", "macro": "KEY", "read": True}],
        "lines_down": [{"first": n == lines, "line": n - 1, "count": n} for n in range(lines, 0, -1)],
        "port_a_lxt": port_mask(chip, "A", chip.crystal), "port_b_lxt": port_mask(chip, "B", chip.crystal),
        "port_a": port_mask(chip, "A", ()), "port_b": port_mask(chip, "B", ()),
        "keys": [{"key": n} for n in range(chip.touch_keys if touch else most_keys(kind))],
    }


def touch_defines(chip):
    """The defines of the touch chip's key header: the sensitivity, the frequency, each touch key's
    use and threshold."""
    return ["HIGH_SENSITIVE", "TOUCHFREQ"] + ["TOUCH_KEY%d_ENABLE" % (n + 1) for n in range(chip.touch_keys)] + \
        ["KEY%d_THRESHOLD" % (n + 1) for n in range(chip.touch_keys)]


def crystal_pin(pin):
    """A crystal pin's port (its registers' prefix) and bit: "PB4" -> _pbc4, _pbpu4."""
    return {"port": pin[:2].lower(), "bit": pin[2:]}


# Timer 0's prescaler for the frame's waits: the instruction clock / 16, a tick of 8 microseconds.
TIMER_TICK_PRESCALER = 4


def places(name, chip, kind):
    """The values of a template's places for the chip's framework of the kind."""
    standard = kind == af.STANDARD
    title = KIND_TITLES[kind]
    return {
        "Remote.h": {"kind_title": title},
        "main.c": {"chip": chip.name, "kind_title": title},
        "Key.c": key_places(chip, kind),
        "AirFunc.c": {"standard": standard},
        "IRSend.c": {"chip": chip.name, "standard": standard,
                     "timer_tick": "0x%02X" % chip_model.field_value(chip.model, "timer0", "TMR0C", "T0PSC",
                                                                    TIMER_TICK_PRESCALER)},
        "Lcd.c": {"standard": standard, "lcd_ram_bytes": chip.segments,
                  "seg_lines": [{"seg": k} for k in range(chip.segments)]},
        "Clock.c": {"chip": chip.name, "xt1": chip.crystal[0], "xt2": chip.crystal[1],
                    "crystal_pins": [crystal_pin(pin) for pin in chip.crystal]},
        "Remote.prj": {"chip": chip.name, "kind_title": title,
                       "options": [{"options_file": option_file_name(chip)}] if standard else []},
    }[name]


# --- The project and its options -----------------------------------------------------------

SOURCES = ["Remote.h", "main.c", "Key.c", "AirFunc.c", "IRSend.c", "Lcd.c", "Clock.c", "Remote.prj"]


def option_file_name(chip, package=None):
    base = "%s_%s" % (FRAMEWORKS[af.STANDARD], chip.name)
    return "%s_%s.OPT" % (base, package) if package else base + ".OPT"


def options(chip, package, generic):
    name, pins, unbonded = package
    return framework_templates.render("lcd/Options.OPT", {
        "generic": generic, "options_file": option_file_name(chip, None if generic else name),
        "options_base": option_file_name(chip)[:-4], "chip": chip.name, "package": name, "pins": pins,
        "fixed_lxt": chip.fixed_lxt, "unbonded": [{"pin": pin} for pin in unbonded]})


def framework_files(kind):
    """path -> bytes of the kind's frameworks."""
    out = {}
    for chip in lcd_chips(kind):
        folder = os.path.join(framework_root(kind), chip.name, PROTOCOL)
        files = {"%s.h" % chip.name: crlf(chip_header(chip))}
        files.update({name: framework_templates.render("lcd/" + name, places(name, chip, kind)) for name in SOURCES})
        if kind == af.STANDARD:
            files[option_file_name(chip)] = options(chip, chip.packages[0], True)
            for package in chip.packages:
                files[option_file_name(chip, package[0])] = options(chip, package, False)
        out.update({os.path.join(folder, name): data for name, data in files.items()})
    return out


def files():
    out = {}
    for kind in af.BOTH:
        out.update(framework_files(kind))
    return out


# --- Rules ---------------------------------------------------------------------------------------

PROGRAM_DIRECTIVE = re.compile(r"^\s*(IF|IFE|IFDEF|IFNDEF|ELSE|ELSEIF|ENDIF)\b")


def sent_macros(kind):
    """The data macros of the air protocol's functions the frame sends (the checksums aside)."""
    out = []
    for f in af.function_list(kind):
        if f["display"] == af.DATA and f["kind"] != af.VERIFY:
            out += [part.strip() for part in f["macro"].strip("{}").split(",")]
    return out


def shown_symbols(kind):
    """The display's symbols: each one's define."""
    return [f["define"] for f in make_lcd_config.functions(kind) if f["type"] == 0]


def framework_problems(out):
    problems = []
    for kind in af.BOTH:
        for chip in lcd_chips(kind):
            folder = os.path.join(framework_root(kind), chip.name, PROTOCOL)
            texts = {path: data.decode("ascii") for path, data in out.items() if os.path.dirname(path) == folder}
            sources = "".join(texts.values())
            remote_h = texts.get(os.path.join(folder, "Remote.h"), "")
            missing_calls = key_function_calls() - set(re.findall(r"^void (\w+)\(void\);", remote_h, re.M))
            if missing_calls:
                problems.append("%s: the keys call %s, which the frameworks lack"
                                % (folder, ", ".join(sorted(missing_calls))))
            air_func = texts.get(os.path.join(folder, "AirFunc.c"), "")
            for macro in sent_macros(kind):
                if not re.search(r"^\t%s = " % macro, air_func, re.M):
                    problems.append("%s: %s is sent but the frameworks give it no value" % (folder, macro))
            lcd = texts.get(os.path.join(folder, "Lcd.c"), "")
            for define in shown_symbols(kind):
                if not re.search(r"^\t%s = " % define, lcd, re.M):
                    problems.append("%s: the display's %s shows nothing" % (folder, define))
            for name in generated_files(kind).values():
                if include(name) not in sources:
                    problems.append("%s: no source includes the generated %s" % (folder, name))
            for path, text in texts.items():
                if "$" in text:
                    problems.append("%s: a framework file holds a \"$\"" % path)
                if path.lower().endswith((".inc", ".asm")):
                    problems.append("%s: the LCD frameworks are C; the program would preprocess this file" % path)
                for number, line in enumerate(text.split("\r\n"), 1):
                    if PROGRAM_DIRECTIVE.match(line):
                        problems.append("%s:%d: a line of the program's preprocessor" % (path, number))
                opened = len(re.findall(r"^#if", text, re.M))
                if opened != len(re.findall(r"^#endif", text, re.M)):
                    problems.append("%s: unbalanced conditions" % path)
            if chip.touch_keys:
                key_scan = texts.get(os.path.join(folder, "Key.c"), "")
                for define in touch_defines(chip):
                    if not re.search(r"\b%s\b" % define, key_scan):
                        problems.append("%s: the touch key scan does not read %s" % (folder, define))
                if re.search(r"\bVSSLINE\b", key_scan):
                    problems.append("%s: the touch key scan reads VSSLINE" % folder)
            if kind == af.STANDARD:
                options = sorted(os.path.basename(p) for p in texts if p.upper().endswith(".OPT"))
                expected = [option_file_name(chip)] + sorted(option_file_name(chip, p[0]) for p in chip.packages)
                if options != expected:
                    problems.append("%s: the option files %s, not the generic one first and one per package %s"
                                    % (folder, options, expected))
    return problems
