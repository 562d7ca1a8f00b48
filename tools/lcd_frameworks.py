"""The LCD remotes' firmware frameworks, written by make_frameworks.py:

  RemoteControlSetting/LCD_Simple/Protocols/Custom/IR_FrameWork_LCD_LITE_V1.0/<MCU>/USER_DEF/
  RemoteControlSetting/LCD_Standard/Protocols/Custom/IR_FrameWork_LCD_STD_V1.0/<MCU>/USER_DEF/

for every chip of the kind's IC folder. Each is the C project of an air-conditioner remote with an
LCD: the chip's registers (<MCU>.h, the chip model's: chip_files.c_header), the state shared by
the modules (Remote.h), start-up and sleep (main.c), the key scan (the touch chip's touch keys, set up from the key header's touch defines)
and the keys' actions (Key.c), the air conditioner's functions and its frame
data (AirFunc.c), the frame sent in one or two groups (IRSend.c), the LCD (Lcd.c), the clock, the
timer and the battery (Clock.c) and the build list (Remote.prj). The sources include every file the
LCD flow generates into the output folder: the air header and the function data file (data format
page), the display header, the display file and the digit table (LCD page) and the key header (key
page); they read the defines of those files, each defined only in some projects behind "#ifdef".

The LCD outputs are not preprocessed by the program: the files hold no "$" and no line of the
program's preprocessor (IF/ELSE/ENDIF without "#"); their conditions are the C compiler's.

An LCD standard framework folder also holds the chip's option file "IR_FrameWork_LCD_STD_<MCU>.OPT"
and one "IR_FrameWork_LCD_STD_<MCU>_<package>.OPT" per package, which the output copies in its
place (its name sorts first in the folder, so the output finds it before its variants).

The script refuses (framework_problems) a framework that misses a generated file, holds a "$" or a
line of the program's preprocessor, a touch chip's key scan that leaves a touch define of the key
header unread or reads VSSLINE (which that chip's header leaves undefined), leaves a data function of the air protocol without the state it
sends, gives chips whose packages offer different REM pins, or an option file that does not sort
before its variants.
"""
import os
import re

import air_data_format
import air_functions as af
import chip_files
import chip_model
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


def c_banner(name, what):
    return ["/*", " * %s: %s" % (name, what), " */"]


def include(name):
    return "#include \"%s\"" % name


def ifdef(name, lines):
    return ["#ifdef %s" % name] + lines + ["#endif"]


KIND_TITLES = {af.SIMPLE: "simple", af.STANDARD: "standard"}
# The most user-defined functions, values of one, keys and key lines of a kind.
USER_FUNCTIONS = af.USER_FUNCTION_SLOTS
MOST_VALUES = air_data_format.TEMPLATE["most_values"]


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
        self.driver = chip.driver
        self.rem_pins = [make_key_config.rem_candidates(chip, pins) for _name, _top, _left, pins in chip.packages]
        self.fixed_lxt = chip.name.upper() in ("QK37A170", "QK52A140", "QK52A150", "QK52A160")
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


# --- Remote.h: what the modules share -------------------------------------------------------

KEY_FUNCTIONS = ["FUNC_POWER_ON", "FUNC_POWER_OFF", "FUNC_MODE_NEXT", "FUNC_TEMP_UP", "FUNC_TEMP_DOWN",
                 "FUNC_FAN_NEXT", "FUNC_SWING_SWITCH", "FUNC_SLEEP_SWITCH", "FUNC_TURBO_SWITCH", "FUNC_LIGHT_SWITCH",
                 "FUNC_TIMER_ON_SET", "FUNC_TIMER_OFF_SET", "FUNC_TIME_SET", "FUNC_TIME_SET_SWITCH",
                 "FUNC_ENTER_TIME_SET"]


def key_function_calls():
    """What the key page's action values call: every function value of KeyConfig.ini and the time
    set-up's own values."""
    calls = set()
    for f in make_key_config.FUNCTIONS:
        for value in f["values"]:
            calls.update(re.findall(r"(\w+)\(\);", value))
    return calls | {"FUNC_TIME_SET_SWITCH", "FUNC_ENTER_TIME_SET"}


def remote_header(kind):
    lines = c_banner("Remote.h", "what the modules of the %s LCD remote share." % KIND_TITLES[kind]) + [
        "#ifndef REMOTE_H", "#define REMOTE_H", "",
        "/* The air conditioner as the remote shows and sends it. Places are positions in the",
        " * value lists of the air data format; the temperature is in degrees of unit 0. */",
        "struct air_state {",
        "\tunsigned char power;            /* 1 on */",
        "\tunsigned char mode;",
        "\tunsigned char temperature;",
        "\tunsigned char fan;",
        "\tunsigned char swing;",
        "\tunsigned char sleep;",
        "\tunsigned char turbo;",
        "\tunsigned char light;",
        "\tunsigned char timer_hours;      /* the timer as set, 0 none */",
        "\tunsigned char timer_switches_on; /* 1 the timer switches on, 0 off */",
        "\tunsigned int timer_minutes;     /* minutes left until the timer switches */",
        "\tunsigned char user[%d];         /* each user-defined function's value */" % USER_FUNCTIONS,
        "};",
        "extern struct air_state air;",
        "",
        "/* The clock: hours and minutes, the field being set (0 none, 1 hours, 2 minutes). */",
        "extern unsigned char clock_hours, clock_minutes, clock_setting;",
        "",
        "/* The functions the keys run: the key header names them in each key's actions. */"]
    lines += ["void %s(void);" % name for name in KEY_FUNCTIONS]
    lines += ["void user_function_next(unsigned char index);",
              "unsigned char user_close_show(unsigned char index);  /* works while the power is off: 1 */",
              "/* A user-defined function's key: its next value. */"]
    lines += ["#define FUNC_%d_SWITCH() user_function_next(%d)" % (i, i) for i in range(USER_FUNCTIONS)]
    lines += ["",
              "/* How a key was pressed. */",
              "#define KEY_NONE        0xFF",
              "#define ACTION_CLICK    0",
              "#define ACTION_HOLD     1",
              "#define ACTION_TWO_KEYS 2",
              "",
              "void key_init(void);",
              "unsigned char key_down(void);          /* a key or a clock event to handle: 1 */",
              "void key_handle(void);                 /* runs the pressed key's action */",
              "void key_wake_up(void);                /* the key lines wake the chip from power-down */",
              "void air_init(void);",
              "void air_build_frame(void);",
              "void ir_init(void);",
              "void ir_send_frame(void);",
              "extern unsigned char ir_sending;",
              "void lcd_init(void);",
              "void lcd_refresh(void);",
              "void clock_init(void);",
              "unsigned char clock_event(void);       /* the timer has switched the power: 1 */",
              "unsigned char battery_level(void);     /* 0 empty .. 3 full */",
              "",
              "/* Sends the frame of the state and shows it: after every change. */",
              "void air_changed(void);",
              "",
              "#endif"]
    return lines


# --- main.c --------------------------------------------------------------------------------------

def main_c(chip, kind):
    return c_banner("main.c", "start-up and the main loop of the %s LCD remote: keys, frame, display, "
                              "power-down." % KIND_TITLES[kind]) + [
        include("%s.h" % chip.name),
        include("Remote.h"),
        "",
        "void air_changed(void)",
        "{",
        "\tair_build_frame();",
        "\tir_send_frame();",
        "\tlcd_refresh();",
        "}",
        "",
        "/* Power-down until a key line or the time base wakes the chip; the LCD runs on. */",
        "static void sleep_until_event(void)",
        "{",
        "\tkey_wake_up();",
        "\t_remc = 0;",
        "\tCLEAR_WDT();",
        "\tHALT();",
        "\tNOP();",
        "}",
        "",
        "void main(void)",
        "{",
        "\tclock_init();",
        "\tkey_init();",
        "\tir_init();",
        "\tlcd_init();",
        "\tair_init();",
        "\tlcd_refresh();",
        "\t_emi = 1;",
        "\tfor (;;) {",
        "\t\tCLEAR_WDT();",
        "\t\tif (key_down()) {",
        "\t\t\tkey_handle();",
        "\t\t\tcontinue;",
        "\t\t}",
        "\t\tif (clock_event())",
        "\t\t\tair_changed();",
        "\t\telse",
        "\t\t\tlcd_refresh();",
        "\t\tsleep_until_event();",
        "\t}",
        "}",
    ]


# --- Key.c ---------------------------------------------------------------------------------------

def count_defines(define, prefix, count):
    """#define define as the number of prefix0.. prefix<count-1> defined (they run without gaps)."""
    lines = []
    for n in range(count, 0, -1):
        lines.append("%s defined(%s%d)" % ("#if" if n == count else "#elif", prefix, n - 1))
        lines.append("#define %s %d" % (define, n))
    return lines + ["#else", "#define %s 0" % define, "#endif"]


def key_c(chip, kind):
    scan, keys = touch_key_scan(chip, kind) if chip.touch_keys else line_key_scan(chip, kind)
    return scan + key_actions(keys)


def line_key_scan(chip, kind):
    """Key.c's key scan of a step keypad or a key matrix; the keys it numbers."""
    lines_most = key_lines(kind)
    out = c_banner("Key.c", "the key scan of a step keypad or a key matrix, and what each key runs.") + [
        include("%s.h" % chip.name),
        include(generated_files(kind)["key_header"]),
        include("Remote.h"),
        "",
        "/* The key lines the key header defines: a matrix's columns and rows, or a step keypad's lines. */"]
    out += count_defines("KEY_COLUMNS", "KEY_COL", lines_most) + count_defines("KEY_ROWS", "KEY_ROW", lines_most)
    out += count_defines("STEP_LINES", "KEY", lines_most)
    out += [
        "/* A step keypad's columns: every key line with VSSLINE (row 0 is tied to VSS), else all but",
        " * the last, to which row 0 is tied. */",
        "#if VSSLINE",
        "#define STEP_COLUMNS STEP_LINES",
        "#elif STEP_LINES > 0",
        "#define STEP_COLUMNS (STEP_LINES - 1)",
        "#else",
        "#define STEP_COLUMNS 0",
        "#endif"]
    out += key_state_lines()
    # Driving a line low and reading it: a line the header does not define reads released.
    out += ["/* A line driven low (an output at 0) or released (an input with its pull-up). */"]
    for name, prefix in (("column", "KEY_COL"), ("row", "KEY_ROW"), ("line", "KEY")):
        out += ["static void drive_%s(unsigned char line, unsigned char low)" % name, "{", "\t(void)low;",
                "\tswitch (line) {"]
        for n in range(lines_most):
            out += ifdef("%s%d" % (prefix, n), ["\tcase %d:" % n, "\t\t%s%d = 0;" % (prefix, n),
                                                "\t\t%s%dC = low ? 0 : 1;" % (prefix, n), "\t\tbreak;"])
        out += ["\tdefault:", "\t\tbreak;", "\t}", "}",
                "/* 1 when the line is pulled low by a key. */",
                "static unsigned char %s_low(unsigned char line)" % name, "{", "\tswitch (line) {"]
        for n in range(lines_most):
            out += ifdef("%s%d" % (prefix, n), ["\tcase %d:" % n, "\t\treturn %s%d == 0;" % (prefix, n)])
        out += ["\tdefault:", "\t\treturn 0;", "\t}", "}", ""]
    out += [
        "void key_init(void)",
        "{",
        "\tunsigned char line;",
        "",
        "\tfor (line = 0; line < %d; ++line) {" % lines_most,
        "\t\tdrive_column(line, 0);",
        "\t\tdrive_row(line, 0);",
        "\t\tdrive_line(line, 0);",
        "\t}",
        "\t_papu = 0xFF;",
        "\t_pbpu = 0xFF;",
        "}",
        "",
        "void key_wake_up(void)",
        "{",
        "\tunsigned char line;",
        "",
        "#if key_matrix",
        "\tfor (line = 0; line < KEY_COLUMNS; ++line)",
        "\t\tdrive_column(line, 1);",
        "#else",
        "\tfor (line = 0; line < STEP_LINES; ++line)",
        "\t\tdrive_line(line, 0);",
        "#if !VSSLINE",
        "\tdrive_line(STEP_COLUMNS, 1);  /* row 0's line low: its keys wake the chip as a VSS row's do */",
        "#endif",
        "#endif",
        "\t_pawu = 0xFF;",
        "\t_pbwu = 0xFF;",
        "}",
        "",
        "/* The keys down, numbered as the key page numbers the keys in use: a matrix row by row,",
        " * a step keypad's row r holding STEP_COLUMNS - r keys between lines 0 .. STEP_COLUMNS - r - 1",
        " * and line STEP_COLUMNS - r, row 0's with VSSLINE tied to VSS instead (a line such a key",
        " * holds low reads low in every row: it counts in row 0 only). first gets the lowest key down;",
        " * returns how many are down. */",
        "static unsigned char scan(unsigned char *first)",
        "{",
        "\tunsigned char count = 0, number = 0, row, column;",
        "",
        "\t*first = KEY_NONE;",
        "#if key_matrix",
        "\tfor (column = 0; column < KEY_COLUMNS; ++column) {",
        "\t\tdrive_column(column, 1);",
        "\t\tfor (row = 0; row < KEY_ROWS; ++row) {",
        "\t\t\tif (row_low(row)) {",
        "\t\t\t\tnumber = row * KEY_COLUMNS + column;",
        "\t\t\t\tif (*first == KEY_NONE || number < *first)",
        "\t\t\t\t\t*first = number;",
        "\t\t\t\t++count;",
        "\t\t\t}",
        "\t\t}",
        "\t\tdrive_column(column, 0);",
        "\t}",
        "#else",
        "\tunsigned char grounded = 0;  /* bit n: line n held low by a key to VSS */",
        "",
        "\tfor (row = 0; row < STEP_COLUMNS; ++row) {",
        "\t\tif (row > 0 || !VSSLINE)",
        "\t\t\tdrive_line(STEP_COLUMNS - row, 1);",
        "\t\tfor (column = 0; column < STEP_COLUMNS - row; ++column, ++number) {",
        "\t\t\tif (line_low(column) && !(grounded & (1u << column))) {",
        "\t\t\t\tif (row == 0 && VSSLINE)",
        "\t\t\t\t\tgrounded |= 1u << column;",
        "\t\t\t\tif (*first == KEY_NONE)",
        "\t\t\t\t\t*first = number;",
        "\t\t\t\t++count;",
        "\t\t\t}",
        "\t\t}",
        "\t\tif (row > 0 || !VSSLINE)",
        "\t\t\tdrive_line(STEP_COLUMNS - row, 0);",
        "\t}",
        "#endif",
        "\treturn count;",
        "}",
        ""]
    return out, most_keys(kind)


def touch_key_scan(chip, kind):
    """Key.c's scan of the touch chip's touch keys, set up from the key header's touch defines (the
    keys in use, their thresholds, the sensitivity and the scan frequency); the keys it numbers."""
    keys = chip.touch_keys
    out = c_banner("Key.c", "the touch keys' scan, and what each key runs.") + [
        include("%s.h" % chip.name),
        include(generated_files(kind)["key_header"]),
        include("Remote.h"),
        "",
        "/* The touch keys: in use (TOUCH_KEY<n>_ENABLE), and the count of a scan above which a key",
        " * is touched (KEY<n>_THRESHOLD, 0..127), touch key n + 1 at n. */",
        "#define TOUCH_KEYS %d" % keys,
        "static const unsigned char TOUCH_IN_USE[TOUCH_KEYS] = {"]
    out += ["\tTOUCH_KEY%d_ENABLE," % (n + 1) for n in range(keys)] + [
        "};",
        "static const unsigned char TOUCH_THRESHOLD[TOUCH_KEYS] = {"]
    out += ["\tKEY%d_THRESHOLD," % (n + 1) for n in range(keys)] + ["};"]
    out += key_state_lines()
    out += ["/* A touch key's count of the last scan. */",
            "static unsigned char touch_count(unsigned char key)", "{", "\tswitch (key) {"]
    for n in range(keys):
        out += ["\tcase %d:" % n, "\t\treturn _tkcnt%d;" % (n + 1)]
    out += ["\tdefault:", "\t\treturn 0;", "\t}", "}", "",
            "static unsigned char keys_in_use(void)",
            "{",
            "\tunsigned char key, bits = 0;",
            "",
            "\tfor (key = 0; key < TOUCH_KEYS; ++key)",
            "\t\tif (TOUCH_IN_USE[key])",
            "\t\t\tbits |= (unsigned char)(1u << key);",
            "\treturn bits;",
            "}",
            "",
            "/* The keys in use scanned at the key header's frequency and sensitivity. */",
            "void key_init(void)",
            "{",
            "\t_tken = keys_in_use();",
            "\t_tkfs0 = TOUCHFREQ & 1;",
            "\t_tkfs1 = (TOUCHFREQ >> 1) & 1;",
            "\t_tkhs = HIGH_SENSITIVE ? 1 : 0;",
            "\t_tkon = 1;",
            "}",
            "",
            "/* No touch key wakes the chip: the time base does, and the scan after it finds a touched key. */",
            "void key_wake_up(void)",
            "{",
            "}",
            "",
            "/* The touch keys touched, numbered as the key page numbers them (touch key n + 1 is n), from",
            " * the counts of a new scan. first gets the lowest; returns how many are touched. */",
            "static unsigned char scan(unsigned char *first)",
            "{",
            "\tunsigned char count = 0, key;",
            "",
            "\t*first = KEY_NONE;",
            "\t_tkst = 1;",
            "\twhile (!_tkrcov)",
            "\t\t;",
            "\tfor (key = 0; key < TOUCH_KEYS; ++key) {",
            "\t\tif (TOUCH_IN_USE[key] && touch_count(key) > TOUCH_THRESHOLD[key]) {",
            "\t\t\tif (*first == KEY_NONE)",
            "\t\t\t\t*first = key;",
            "\t\t\t++count;",
            "\t\t}",
            "\t}",
            "\treturn count;",
            "}",
            ""]
    return out, keys


def touch_defines(chip):
    """The defines of the touch chip's key header: the sensitivity, the frequency, each touch key's
    use and threshold."""
    return ["HIGH_SENSITIVE", "TOUCHFREQ"] + ["TOUCH_KEY%d_ENABLE" % (n + 1) for n in range(chip.touch_keys)] + \
        ["KEY%d_THRESHOLD" % (n + 1) for n in range(chip.touch_keys)]


def key_state_lines():
    return [
        "",
        "/* Scans of a key held before its hold action (16 ms each), and between repeats. */",
        "#define HOLD_START      60",
        "#define HOLD_REPEAT     12",
        "",
        "static unsigned char pressed = KEY_NONE;  /* the key being handled */",
        "static unsigned char held;",
        ""]


def key_actions(keys):
    """What Key.c runs for the keys its scan numbers 0 .. keys - 1: each key's six actions."""
    out = [
        "/* The six actions of key n: by the power state and how the key was pressed. */",
        "#define KEY_ACTIONS(n) \\",
        "\tif (air.power) { \\",
        "\t\tif (action == ACTION_HOLD) { FUNC_ON_HOLD_ACTION_##n } \\",
        "\t\telse if (action == ACTION_TWO_KEYS) { FUNC_ON_2KEYS_SIMO_ACTION_##n } \\",
        "\t\telse { FUNC_ON_CLICK_ACTION_##n } \\",
        "\t} else { \\",
        "\t\tif (action == ACTION_HOLD) { FUNC_OFF_HOLD_ACTION_##n } \\",
        "\t\telse if (action == ACTION_TWO_KEYS) { FUNC_OFF_2KEYS_SIMO_ACTION_##n } \\",
        "\t\telse { FUNC_OFF_CLICK_ACTION_##n } \\",
        "\t}",
        "",
        "/* Runs a key's action; the key header defines the actions of the keys in use. */",
        "static void run_action(unsigned char key, unsigned char action)",
        "{",
        "\t(void)action;  /* read by no case when the header defines no key */",
        "\tswitch (key) {"]
    for n in range(keys):
        out += ifdef("FUNC_ON_CLICK_ACTION_%d" % n, ["\tcase %d:" % n, "\t\tKEY_ACTIONS(%d)" % n, "\t\tbreak;"])
    out += [
        "\tdefault:",
        "\t\tbreak;",
        "\t}",
        "}",
        "",
        "static void wait_scan(void)",
        "{",
        "\tunsigned int n;",
        "",
        "\tfor (n = 0; n < 2000; ++n)  /* about 16 ms */",
        "\t\tNOP();",
        "}",
        "",
        "unsigned char key_down(void)",
        "{",
        "\tunsigned char first;",
        "",
        "\treturn scan(&first) != 0;",
        "}",
        "",
        "/* A click runs when the key is pressed; a key held runs its hold action (FUNC_PRESSANDHOLD)",
        " * and repeats it; two keys at once run the first one's two-key action (FUNC_2KEYS_SIMO). */",
        "void key_handle(void)",
        "{",
        "\tunsigned char first, count;",
        "",
        "\twait_scan();",
        "\tcount = scan(&first);",
        "\tif (count == 0)",
        "\t\treturn;",
        "#if FUNC_2KEYS_SIMO",
        "\tif (count == 2) {",
        "\t\trun_action(first, ACTION_TWO_KEYS);",
        "\t\tair_changed();",
        "\t\twhile (scan(&first))",
        "\t\t\tCLEAR_WDT();",
        "\t\treturn;",
        "\t}",
        "#endif",
        "\tpressed = first;",
        "\theld = 0;",
        "\trun_action(pressed, ACTION_CLICK);",
        "\tair_changed();",
        "\twhile (scan(&first) && first == pressed) {",
        "\t\tCLEAR_WDT();",
        "\t\twait_scan();",
        "#if FUNC_PRESSANDHOLD",
        "\t\tif (++held == HOLD_START) {",
        "\t\t\trun_action(pressed, ACTION_HOLD);",
        "\t\t\tair_changed();",
        "\t\t\theld = HOLD_START - HOLD_REPEAT;",
        "\t\t}",
        "#endif",
        "\t}",
        "\tpressed = KEY_NONE;",
        "}",
    ]
    return out


# --- AirFunc.c -----------------------------------------------------------------------------------

# The state each data function of the air protocol sends (function name -> C expression); a two-byte
# function sends its low byte and then the rest.
FRAME_VALUES = {
    "IDS_SWITCH": "air.power",
    "IDS_MODE": "air.mode",
    "IDS_TEMP_DATA": "air.temperature",
    "IDS_WIND_SPEED": "air.fan",
    "IDS_TIME_DATA": "air.timer_hours",
    "IDS_SWING": "air.swing",
    "IDS_SLEEP": "air.sleep",
    "IDS_TURBO": "air.turbo",
    "IDS_LIGHT": "air.light",
    "IDS_TIMER_MINUTES": "air.timer_minutes",
}


def frame_lines(kind):
    """The frame data of the state: each function the air protocol may send, behind its defines."""
    lines = []
    for f in af.function_list(kind):
        if f["display"] != af.DATA:
            continue
        names = air_data_format_names(f["macro"])
        if f["kind"] == af.CONST_CODE:
            number = f["name"][len("IDS_FIX_CODE"):]
            lines += ifdef(names[0], ["\t%s = CONST_DATA%s;" % (names[0], number)])
        elif f["kind"] == af.VERIFY:
            continue
        elif len(names) == 2:
            value = FRAME_VALUES[f["name"]]
            lines += ifdef(names[0], ["\t%s = (unsigned char)%s;" % (names[0], value),
                                      "\t%s = (unsigned char)(%s >> 8);" % (names[1], value)])
        else:
            lines += ifdef(names[0], ["\t%s = %s;" % (names[0], FRAME_VALUES[f["name"]])])
    return lines


def air_data_format_names(macro):
    return [part.strip() for part in macro.strip("{}").split(",")]


def verify_lines(kind):
    """The checksums last: they sum bytes of the frame."""
    lines = []
    for f in af.function_list(kind):
        if f["kind"] != af.VERIFY:
            continue
        second = f["name"] == "IDS_VERIFY2"
        bits, factor = ("VERIFY_BITS_GROUP2", "VERIFY_FACTOR_GROUP2()") if second else ("VERIFY_BITS", "VERIFY_FACTOR()")
        lines += ifdef(f["macro"], ["\t%s = (unsigned char)((%s) & ((1u << %s) - 1));" % (f["macro"], factor, bits)])
    return lines


def air_func_c(chip, kind):
    files = generated_files(kind)
    standard = kind == af.STANDARD
    group_field = ["\tsigned char group;       /* 0 the first group, 1 the second, -1 not sent */"] if standard else []
    end = "{ -1, -1, 0, 0, 0, 0 }" if standard else "{ -1, 0, 0, 0, 0 }"
    out = c_banner("AirFunc.c", "the air conditioner's functions and the frame data they give.") + [
        include(files["air_header"]),
        include(files["display_header"]),
        include(files["key_header"]),
        include("Remote.h"),
        "",
        "struct air_state air;",
        "unsigned char DATA_Remote[IR_GROUP1_BYTES];",
        "#if IR_DOUBLE_GROUP_MODE",
        "unsigned char DATA_Remote_GROUP2[IR_GROUP2_BYTES];",
        "#endif",
        "",
        "/* A user-defined function: where its byte is sent, its last value, the modes it works in",
        " * (bit m: mode m), how its zero shows and whether it works while the power is off. */",
        "struct user_function {"] + group_field + [
        "\tsigned char array_index;  /* its byte in the group's data, -1 none */",
        "\tunsigned char gear;",
        "\tunsigned char modes;",
        "\tunsigned char zero_show;",
        "\tunsigned char close_show;",
        "};",
        "static const struct user_function USER_FUNCTIONS[] = {",
        include(files["function_data"]),
        "\t%s  /* the end of the table */" % end,
        "};",
        "/* The functions the table holds: none or more. */",
        "static const unsigned char user_function_count = sizeof(USER_FUNCTIONS) / sizeof(USER_FUNCTIONS[0]) - 1;",
        "",
        "/* How each user-defined function's key steps its value (FS<i>_data of the key header):",
        " * 1 round to the first value after the last, 0 back down from the last. */",
        "static const unsigned char USER_PROCESS[] = {"]
    for i in range(USER_FUNCTIONS):
        out += ifdef("FS%d_data" % i, ["\tFS%d_data," % i])
    out += [
        "\t1",
        "};",
        "static unsigned char user_rising[%d];" % USER_FUNCTIONS,
        "",
        "void air_init(void)",
        "{",
        "\tair.power = 0;",
        "\tair.mode = MODE_START_POS >= 0 ? MODE_START_POS : 0;",
        "\tair.temperature = UNIT0_INIT;",
        "\tair.fan = FAN_START_POS >= 0 ? FAN_START_POS : 0;",
        "}",
        "",
        "/* 1 when a function of these modes (bit m: mode m, none: every mode) works now. */",
        "static unsigned char in_mode(unsigned char modes)",
        "{",
        "\treturn modes == 0 || (modes >> air.mode) & 1;",
        "}",
        "",
        "void FUNC_POWER_ON(void)",
        "{",
        "\tair.power = 1;",
        "}",
        "",
        "void FUNC_POWER_OFF(void)",
        "{",
        "\tair.power = 0;",
        "}",
        "",
        "void FUNC_MODE_NEXT(void)",
        "{",
        "\tair.mode = air.mode >= MODE_SWITCH_MAX || air.mode >= MODE_END_POS ? MODE_START_POS : air.mode + 1;",
        "}",
        "",
        "/* The temperature keys step within unit 0; in the clock set-up they set the clock. */",
        "void FUNC_TEMP_UP(void)",
        "{",
        "\tif (clock_setting == 1)",
        "\t\tclock_hours = clock_hours >= 23 ? 0 : clock_hours + 1;",
        "\telse if (clock_setting == 2)",
        "\t\tclock_minutes = clock_minutes >= 59 ? 0 : clock_minutes + 1;",
        "\telse if (in_mode(TEMP_MODE_MASK) && air.temperature < UNIT0_MAX)",
        "\t\t++air.temperature;",
        "}",
        "",
        "void FUNC_TEMP_DOWN(void)",
        "{",
        "\tif (clock_setting == 1)",
        "\t\tclock_hours = clock_hours == 0 ? 23 : clock_hours - 1;",
        "\telse if (clock_setting == 2)",
        "\t\tclock_minutes = clock_minutes == 0 ? 59 : clock_minutes - 1;",
        "\telse if (in_mode(TEMP_MODE_MASK) && air.temperature > UNIT0_MIN)",
        "\t\t--air.temperature;",
        "}",
        "",
        "void FUNC_FAN_NEXT(void)",
        "{",
        "\tif (in_mode(FAN_MODE_MASK))",
        "\t\tair.fan = air.fan >= FAN_END_POS ? FAN_START_POS : air.fan + 1;",
        "}",
        "",
        "void FUNC_SWING_SWITCH(void)",
        "{",
        "\tair.swing = !air.swing;",
        "}",
        "",
        "void FUNC_SLEEP_SWITCH(void)",
        "{",
        "\tair.sleep = !air.sleep;",
        "}",
        "",
        "void FUNC_TURBO_SWITCH(void)",
        "{",
        "\tair.turbo = !air.turbo;",
        "}",
        "",
        "void FUNC_LIGHT_SWITCH(void)",
        "{",
        "\tair.light = !air.light;",
        "}",
        "",
        "/* The timer keys step the hours 0..24 (0: no timer); the timer switches the power on or off. */",
        "static void timer_step(unsigned char switches_on)",
        "{",
        "\tif (air.timer_switches_on != switches_on)",
        "\t\tair.timer_hours = 0;",
        "\tair.timer_switches_on = switches_on;",
        "\tair.timer_hours = air.timer_hours >= 24 ? 0 : air.timer_hours + 1;",
        "\tair.timer_minutes = air.timer_hours * 60u;",
        "}",
        "",
        "void FUNC_TIMER_ON_SET(void)",
        "{",
        "\ttimer_step(1);",
        "}",
        "",
        "void FUNC_TIMER_OFF_SET(void)",
        "{",
        "\ttimer_step(0);",
        "}",
        "",
        "unsigned char user_close_show(unsigned char index)",
        "{",
        "\treturn index < user_function_count && USER_FUNCTIONS[index].close_show;",
        "}",
        "",
        "void user_function_next(unsigned char index)",
        "{",
        "\tconst struct user_function *f;",
        "\tunsigned char *value;",
        "",
        "\tif (index >= user_function_count)",
        "\t\treturn;",
        "\tf = &USER_FUNCTIONS[index];",
        "\tvalue = &air.user[index];",
        "\tif (!in_mode(f->modes) || (!air.power && !f->close_show))",
        "\t\treturn;",
        "\tif (USER_PROCESS[index]) {",
        "\t\t*value = *value >= f->gear ? 0 : *value + 1;",
        "\t} else {",
        "\t\tif (*value >= f->gear)",
        "\t\t\tuser_rising[index] = 0;",
        "\t\telse if (*value == 0)",
        "\t\t\tuser_rising[index] = 1;",
        "\t\t*value = user_rising[index] ? *value + 1 : *value - 1;",
        "\t}",
        "}",
        "",
        "/* The frame data of the state; the key header's functions that the frame does not send",
        " * change only the display. */",
        "void air_build_frame(void)",
        "{",
        "\tunsigned char i;",
        "",
    ] + frame_lines(kind) + [
        "\tfor (i = 0; i < user_function_count; ++i) {",
        "\t\tif (USER_FUNCTIONS[i].array_index < 0)",
        "\t\t\tcontinue;",
    ]
    if standard:
        out += ["#if IR_DOUBLE_GROUP_MODE",
                "\t\tif (USER_FUNCTIONS[i].group == 1) {",
                "\t\t\tDATA_Remote_GROUP2[USER_FUNCTIONS[i].array_index] = air.user[i];",
                "\t\t\tcontinue;",
                "\t\t}",
                "#endif"]
    out += ["\t\tDATA_Remote[USER_FUNCTIONS[i].array_index] = air.user[i];",
            "\t}"] + verify_lines(kind) + ["}"]
    return out


# --- IRSend.c ------------------------------------------------------------------------------------

def ir_send_c(chip, kind):
    files = generated_files(kind)
    standard = kind == af.STANDARD
    out = [
        "/*",
        " * IRSend.c: the frame sent through the carrier: the lead code, the data bits of each field,",
        " * the connect code after the first frame's bytes, the second group after its interval.",
        " */",
        include("%s.h" % chip.name),
        include(files["air_header"]),
        include(files["key_header"]),
        include("Remote.h"),
        "",
        "/* The carrier in system clocks: its period, and the mark of one duty unit. */",
        "#define CARRIER_PERIOD  (SYS_CLOCK_KHZ / IR_CARRIER_KHZ)",
        "#define CARRIER_MARK    (CARRIER_PERIOD / IR_CARRIER_DUTY)",
        "",
        "unsigned char ir_sending;",
        "",
        "/* The IR output: REM_PIN picks the chip's REM pin (the key page's list), -1 the REMDRV",
        " * driver. */"]
    candidates = chip.rem_pins[0]
    for n, pin in enumerate(candidates):
        port, bit = pin[1].lower(), pin[2:]
        out += ["%s REM_PIN == %d" % ("#if" if n == 0 else "#elif", n),
                "#define IR_OUTPUT_ON()  (_p%s%s = 1)" % (port, bit),
                "#define IR_OUTPUT_OFF() (_p%s%s = 0)" % (port, bit),
                "#define IR_OUTPUT_INIT() (_p%sc%s = 0, _p%s%s = 0)" % (port, bit, port, bit)]
    out += ["%s" % ("#else" if candidates else "#if 1"),
            "#define IR_OUTPUT_ON()  (_remdrv = 1)",
            "#define IR_OUTPUT_OFF() (_remdrv = 0)",
            "#define IR_OUTPUT_INIT() (_remdrv = 0)",
            "#endif",
            "",
            "void ir_init(void)",
            "{",
            "\t_remph = (unsigned char)(CARRIER_PERIOD >> 8);",
            "\t_rempl = (unsigned char)CARRIER_PERIOD;",
            "\t_remdh = (unsigned char)(CARRIER_MARK >> 8);",
            "\t_remdl = (unsigned char)CARRIER_MARK;",
            "\t_tmr0c = 0x04;  /* T0PSC 4: the instruction clock / 16, a tick of 8 microseconds */",
            "\tIR_OUTPUT_INIT();",
            "}",
            "",
            "/* Waits in timer ticks of 8 microseconds, the watchdog cleared at every step of at most",
            " * 2 ms: a frame lasts longer than the watchdog's time-out. */",
            "static void wait_us(unsigned int us)",
            "{",
            "\tunsigned int ticks = us / 8;",
            "",
            "\twhile (ticks) {",
            "\t\tunsigned char step = ticks > 250 ? 250 : (unsigned char)ticks;",
            "\t\tCLEAR_WDT();",
            "\t\t_tmr0 = (unsigned char)(256 - step);",
            "\t\t_t0f = 0;",
            "\t\t_t0on = 1;",
            "\t\twhile (!_t0f)",
            "\t\t\t;",
            "\t\t_t0on = 0;",
            "\t\tticks -= step;",
            "\t}",
            "}",
            "",
            "static void wait_ms(unsigned int ms)",
            "{",
            "\twhile (ms--) {",
            "\t\tCLEAR_WDT();",
            "\t\twait_us(1000);",
            "\t}",
            "}",
            "",
            "static void mark(unsigned int us)",
            "{",
            "\t_remen = 1;",
            "\tIR_OUTPUT_ON();",
            "\twait_us(us);",
            "\tIR_OUTPUT_OFF();",
            "\t_remen = 0;",
            "}",
            "",
            "/* A field's bits in the frame's bit order (IR_MSB_FIRST). */",
            "static void send_bits(unsigned char value, unsigned char bits)",
            "{",
            "\twhile (bits--) {",
            "#if IR_MSB_FIRST",
            "\t\tunsigned char one = (value >> bits) & 1;",
            "#else",
            "\t\tunsigned char one = value & 1;",
            "\t\tvalue >>= 1;",
            "#endif",
            "\t\tmark(one ? IR_BIT1_MARK_US : IR_BIT0_MARK_US);",
            "\t\twait_us(one ? IR_BIT1_SPACE_US : IR_BIT0_SPACE_US);",
            "\t}",
            "}",
            "",
            "/* One group: the lead code, then the bits of each of its bytes (a field of no bits sends",
            " * nothing); with the connect code on, the connect code follows the first frame's bytes. */",
            "static void send_group(const unsigned char *data, const unsigned char *lengths, unsigned char count,",
            "                       unsigned char first_frame)",
            "{",
            "\tunsigned char i;",
            "",
            "\tmark(IR_LEAD_MARK_US);",
            "\twait_us(IR_LEAD_SPACE_US);",
            "\tfor (i = 0; i < count; ++i) {",
            "#if IR_CONNECT_CODE",
            "\t\tif (i == first_frame) {",
            "\t\t\tmark(IR_BIT0_MARK_US);",
            "\t\t\twait_ms(IR_CONNECT_PAUSE_MS);",
            "\t\t}",
            "#else",
            "\t\t(void)first_frame;",
            "#endif",
            "\t\tif (lengths[i])",
            "\t\t\tsend_bits(data[i], lengths[i]);",
            "\t}",
            "\tmark(IR_BIT0_MARK_US);  /* the stop mark */",
            "}",
            "",
            "void ir_send_frame(void)",
            "{",
            "\tir_sending = 1;",
            "\tlcd_refresh();",
            "\tsend_group(DATA_Remote, SEND_DATA_LENGTH, IR_GROUP1_BYTES, FIRST_FRAME_BYTES);",
            "#if IR_DOUBLE_GROUP_MODE",
            "\twait_ms(IR_GROUP_INTERVAL_MS);",
            "\tsend_group(DATA_Remote_GROUP2, SEND_DATA_LENGTH2, IR_GROUP2_BYTES, %s);" %
            ("FIRST_FRAME_BYTES_GROUP2" if standard else "0"),
            "#endif",
            "\tir_sending = 0;",
            "}"]
    return out


# --- Lcd.c ---------------------------------------------------------------------------------------

# The value each base symbol of the display shows (make_lcd_config's functions by define name);
# the mode icons follow their mode number.
SYMBOL_VALUES = {
    "DIS_TEMP_CELSIUS": "temperature_shown()",
    "DIS_FAN": "air.power",
    "DIS_FAN_AUTO": "air.power && air.fan == 0",
    "DIS_FAN_LOW": "air.power && air.fan == 1",
    "DIS_FAN_MID": "air.power && air.fan == 2",
    "DIS_FAN_HIGH": "air.power && air.fan == 3",
    "DIS_SWING": "air.power && air.swing",
    "DIS_SLEEP": "air.power && air.sleep",
    "DIS_TURBO": "air.power && air.turbo",
    "DIS_LIGHT": "air.power && air.light",
    "DIS_TIMER": "air.timer_hours != 0",
    "DIS_TIMER_HOUR": "air.timer_hours != 0",
    "DIS_CLOCK": "clock_shown()",
    "DIS_SIGNAL": "ir_sending",
    "DIS_BATTERY": "BAT_SHOW",
    "DIS_BATTERY_1": "BAT_SHOW && level >= 1",
    "DIS_BATTERY_2": "BAT_SHOW && level >= 2",
    "DIS_BATTERY_3": "BAT_SHOW && level >= 3",
}
# The digits: the value each pair shows (tens, units).
DIGIT_VALUES = {"NUMBER_TEMP": "air.temperature", "NUMBER_TIMER": "hours_shown()"}


def lcd_c(chip, kind):
    files = generated_files(kind)
    out = c_banner("Lcd.c", "the LCD: its set-up and what it shows of the state.") + [
        include(files["air_header"]),
        include(files["display_file"]),
        include(files["digit_table"]),
        include(files["display_header"]),
        include("Remote.h"),
        "",
        "/* The LCD controller's set-up when the LCD driver lines do not give it: 1/3 bias, 1/4 duty. */",
        "#ifndef LCDC0_CFG",
        "#define LCDC0_CFG 0b10101001",
        "#endif",
        "#ifndef LCDC1_CFG",
        "#define LCDC1_CFG 0b00000000",
        "#endif",
        "",
        "void lcd_init(void)",
        "{",
        "\t_lcdc0 = LCDC0_CFG;",
        "\t_lcdc1 = LCDC1_CFG;",
        "\t_lcdcomen = 0x0F;  /* COM0..COM3 */"]
    for k in range(chip.segments):
        out += ifdef("LCD_SEG%d" % k, ["\t_segen%d = 1;" % k])
    out += [
        "}",
        "",
        "/* What shows while the power is off: the temperature with DATA_SHOWINPWROFF, the clock",
        " * with its settings (an LCD standard remote's clock options). */",
        "static unsigned char temperature_shown(void)",
        "{",
        "\treturn air.power || DATA_SHOWINPWROFF;",
        "}",
        "",
        "static unsigned char clock_shown(void)",
        "{",
        "#if defined(TIME_SHOW) && TIME_SHOW",
        "\treturn clock_setting || (air.power ? TIME_SHOWINPWRON : TIME_SHOWINPWROFF);",
        "#else",
        "\treturn clock_setting != 0;",
        "#endif",
        "}",
        "",
        "/* The timer digits: the timer's hours, else the clock's hours while the clock shows. */",
        "static unsigned char hours_shown(void)",
        "{",
        "\tif (air.timer_hours)",
        "\t\treturn air.timer_hours;",
        "#if defined(TIME_SHOW_AMPM) && TIME_SHOW_AMPM",
        "\tif (clock_shown())",
        "\t\treturn clock_hours % 12 == 0 ? 12 : clock_hours % 12;",
        "#endif",
        "\treturn clock_shown() ? clock_hours : 0xFF;",
        "}",
        "",
        "/* A digit on its two LCD RAM bytes: the glyph's bits 0-3 on the first, 4-7 on the second;",
        " * the cells the digit leaves free (its F as well when it gives it up) keep what they show. */",
        "static void put_digit(volatile unsigned char *ram0, volatile unsigned char *ram1, unsigned char value,",
        "                      unsigned char with_f)",
        "{",
        "\tunsigned char glyph = value < 16 ? LcdDigitTable[value] : 0;",
        "\tunsigned char keep = with_f ? DIGIT_FREE_CELLS : DIGIT_FREE_CELLS_F;",
        "",
        "\tglyph &= (unsigned char)~keep;",
        "\t*ram0 = (unsigned char)((*ram0 & (keep & 0x0F)) | (glyph & 0x0F));",
        "\t*ram1 = (unsigned char)((*ram1 & (keep >> 4)) | (glyph >> 4));",
        "}",
        "",
        "/* Tens and units of a value, the tens blank below 10, both blank for 0xFF. */",
        "static void put_number(volatile unsigned char *tens0, volatile unsigned char *tens1, unsigned char tens_f,",
        "                       volatile unsigned char *units0, volatile unsigned char *units1, unsigned char units_f,",
        "                       unsigned char value)",
        "{",
        "\tput_digit(tens0, tens1, value == 0xFF || value < 10 ? 0xFF : value / 10 % 10, tens_f);",
        "\tput_digit(units0, units1, value == 0xFF ? 0xFF : value % 10, units_f);",
        "}",
        "",
        "void lcd_refresh(void)",
        "{",
        "\tunsigned char level = battery_level();",
        "",
        "\t(void)level;"]
    functions = make_lcd_config.functions(kind)
    for f in functions:
        if f["type"] == 0 and f["mode"] is not None:
            out += ifdef(f["define"], ["\t%s = air.power && air.mode == %d;" % (f["define"], f["mode"])])
        elif f["type"] == 0:
            out += ifdef(f["define"], ["\t%s = %s;" % (f["define"], SYMBOL_VALUES[f["define"]])])
    for prefix, value in DIGIT_VALUES.items():
        tens, units = prefix + "_TENS", prefix + "_UNITS"
        shown = "temperature_shown() ? %s : 0xFF" % value if prefix == "NUMBER_TEMP" else value
        out += ["#if defined(%s_RAM0) && defined(%s_RAM0)" % (tens, units),
                "\tput_number(&%s_RAM0, &%s_RAM1, %s_F, &%s_RAM0, &%s_RAM1, %s_F, %s);" %
                (tens, tens, tens, units, units, units, shown),
                "#endif"]
    out += ["\t/* The user-defined functions: a value's symbol, the zero and not-zero symbols by the",
            "\t * function's zero display mode, a number. */"]
    for i in range(USER_FUNCTIONS):
        shown = "(air.power || user_close_show(%d))" % i
        for v in range(1, MOST_VALUES + 1):
            out += ifdef("DIS_FUNC_%d_%d" % (i, v), ["\tDIS_FUNC_%d_%d = %s && air.user[%d] == %d;" % (i, v, shown, i, v)])
        # The zero display mode (DIS_MODE_S_FUNC_<i>): 2 the zero shows, 3 the non-zero as well.
        for suffix, test, mode in (("z", "== 0", ">= 2"), ("nz", "!= 0", "== 3")):
            symbol = "DIS_FUNC_%d_%s" % (i, suffix)
            out += ["#if defined(%s) && defined(DIS_MODE_S_FUNC_%d)" % (symbol, i),
                    "\t%s = %s && air.user[%d] %s && DIS_MODE_S_FUNC_%d %s;" % (symbol, shown, i, test, i, mode),
                    "#endif"]
        out += ifdef("NUMBER_FUNC_%d_RAM0" % i, [
            "\tput_digit(&NUMBER_FUNC_%d_RAM0, &NUMBER_FUNC_%d_RAM1, %s ? air.user[%d] %% 10 : 0xFF, 0);"
            % (i, i, shown, i)])
    return out + ["}"]


# --- Clock.c -------------------------------------------------------------------------------------

def clock_c(chip, kind):
    files = generated_files(kind)
    return c_banner("Clock.c", "the clock and the timer on the half-second time base, the clock set-up, "
                               "the battery level.") + [
        include("%s.h" % chip.name),
        include(files["display_header"]),
        include("Remote.h"),
        "",
        "unsigned char clock_hours, clock_minutes, clock_setting;",
        "static unsigned char half_seconds;",
        "static unsigned char timer_switched;",
        "",
        "/* The time base runs from the sub clock, the LXT (LXT_RTC) or the LIRC, two interrupts a second",
        " * (TBS 2). The LXT's crystal sits on %s (XT1) and %s (XT2): inputs without pull-up. */" % chip.crystal,
        "void clock_init(void)",
        "{",
        "#if LXT_RTC",
    ] + ["\t_%sc%s = 1;" % (pin[:2].lower(), pin[2:]) for pin in chip.crystal] + [
        "\t_%spu%s = 0;" % (pin[:2].lower(), pin[2:]) for pin in chip.crystal] + [
        "#endif",
        "\t_lxten = LXT_RTC;",
        "\t_fsubs = LXT_RTC;",
        "\t_tbs1 = 1;",
        "\t_tbs0 = 0;",
        "\t_tbon = 1;",
        "\t_tbe = 1;",
        "}",
        "",
        "/* Each minute: the clock, and the timer's minutes; a timer that runs out switches the power. */",
        "static void minute_passed(void)",
        "{",
        "\tif (++clock_minutes == 60) {",
        "\t\tclock_minutes = 0;",
        "\t\tif (++clock_hours == 24)",
        "\t\t\tclock_hours = 0;",
        "\t}",
        "\tif (air.timer_minutes && --air.timer_minutes == 0) {",
        "\t\tair.power = air.timer_switches_on;",
        "\t\tair.timer_hours = 0;",
        "\t\ttimer_switched = 1;",
        "\t}",
        "}",
        "",
        "#pragma vector time_base_isr @ TIME_BASE_VECTOR",
        "void time_base_isr(void)",
        "{",
        "\t_tbf = 0;",
        "\tif (++half_seconds == 120) {",
        "\t\thalf_seconds = 0;",
        "\t\tminute_passed();",
        "\t}",
        "}",
        "",
        "unsigned char clock_event(void)",
        "{",
        "\tunsigned char switched = timer_switched;",
        "",
        "\ttimer_switched = 0;",
        "\treturn switched;",
        "}",
        "",
        "/* The clock set-up: a hold enters it at the hours, a click goes on to the minutes and then",
        " * leaves it; the temperature keys set the field. */",
        "void FUNC_ENTER_TIME_SET(void)",
        "{",
        "\tclock_setting = 1;",
        "}",
        "",
        "void FUNC_TIME_SET_SWITCH(void)",
        "{",
        "\tclock_setting = clock_setting == 1 ? 2 : 0;",
        "}",
        "",
        "void FUNC_TIME_SET(void)",
        "{",
        "\tclock_setting = clock_setting ? 0 : 1;",
        "}",
        "",
        "/* The supply against the levels' thresholds (BAT_V<i> in millivolts, from the band gap's",
        " * 1.2 V on the 12-bit converter); without detection the battery reads full. */",
        "unsigned char battery_level(void)",
        "{",
        "#if ADC_BM_ON && defined(BAT_V0)",
        "\tunsigned long millivolts;",
        "\tunsigned char level = 0;",
        "",
        "\t_adstart = 1;",
        "\twhile (_adbusy)",
        "\t\t;",
        "\tmillivolts = ((unsigned int)_adrh << 8 | _adrl);",
        "\tmillivolts = millivolts ? 1200ul * 4096ul / millivolts : 0;",
        "#ifdef BAT_V1",
        "\tif (millivolts >= BAT_V1)",
        "\t\tlevel = 1;",
        "#endif",
        "#ifdef BAT_V2",
        "\tif (millivolts >= BAT_V2)",
        "\t\tlevel = 2;",
        "#endif",
        "#ifdef BAT_V3",
        "\tif (millivolts >= BAT_V3)",
        "\t\tlevel = 3;",
        "#endif",
        "\treturn millivolts >= BAT_V0 ? (level ? level : 1) : 0;",
        "#else",
        "\treturn 3;",
        "#endif",
        "}",
    ]


# --- The project and its options -----------------------------------------------------------

SOURCES = ["main.c", "Key.c", "AirFunc.c", "IRSend.c", "Lcd.c", "Clock.c"]


def option_file_name(chip, package=None):
    base = "%s_%s" % (FRAMEWORKS[af.STANDARD], chip.name)
    return "%s_%s.OPT" % (base, package) if package else base + ".OPT"


def project_file(chip, kind):
    lines = ["; Build list of the %s %s LCD remote." % (chip.name, KIND_TITLES[kind]), "[Project]",
             "Chip=%s" % chip.name, "Entry=main"]
    if kind == af.STANDARD:
        lines.append("Options=%s" % option_file_name(chip))
    lines.append("[Sources]")
    lines += ["%d=%s" % (i, name) for i, name in enumerate(SOURCES)]
    return lines


def option_lines(chip, package, generic):
    name, pins, unbonded = package
    if generic:
        head = ["; %s: the options of the %s; the output puts those of the project's package" %
                (option_file_name(chip), chip.name),
                "; (%s_<package>.OPT) in their place. These are the %s package's." %
                (option_file_name(chip)[:-4], name)]
    else:
        head = ["; %s: the options of the %s in its %s package." % (option_file_name(chip, name), chip.name, name)]
    lines = head + ["[Options]", "MCU=%s" % chip.name, "Package=%s" % name, "Pins=%d" % pins,
                    "HighClock=HIRC 8MHz",
                    "LowClock=%s" % ("LXT 32768Hz" if chip.fixed_lxt else "LIRC or LXT, as the firmware chooses"),
                    "Watchdog=Enable", "LowVoltageReset=2.1V", "LCD=1/3 bias, 1/4 duty, 4 COM",
                    "[Unbonded]",
                    "; Pins the package does not bring out: outputs at 0, so that they draw nothing."]
    lines += ["%s=Output low" % pin for pin in unbonded]
    return lines


def framework_files(kind):
    """path -> bytes of the kind's frameworks."""
    out = {}
    for chip in lcd_chips(kind):
        folder = os.path.join(framework_root(kind), chip.name, PROTOCOL)
        files = {
            "%s.h" % chip.name: chip_header(chip),
            "Remote.h": remote_header(kind),
            "main.c": main_c(chip, kind),
            "Key.c": key_c(chip, kind),
            "AirFunc.c": air_func_c(chip, kind),
            "IRSend.c": ir_send_c(chip, kind),
            "Lcd.c": lcd_c(chip, kind),
            "Clock.c": clock_c(chip, kind),
            "Remote.prj": project_file(chip, kind),
        }
        if kind == af.STANDARD:
            files[option_file_name(chip)] = option_lines(chip, chip.packages[0], True)
            for package in chip.packages:
                files[option_file_name(chip, package[0])] = option_lines(chip, package, False)
        out.update({os.path.join(folder, name): crlf(lines) for name, lines in files.items()})
    return out


def files():
    out = {}
    for kind in af.BOTH:
        out.update(framework_files(kind))
    return out


# --- Rules ---------------------------------------------------------------------------------------

PROGRAM_DIRECTIVE = re.compile(r"^\s*(IF|IFE|IFDEF|IFNDEF|ELSE|ELSEIF|ENDIF)\b")


def framework_problems(out):
    problems = []
    for kind in af.BOTH:
        for f in af.function_list(kind):
            if f["display"] == af.DATA and f["kind"] not in (af.CONST_CODE, af.VERIFY) and f["name"] not in FRAME_VALUES:
                problems.append("%s: %s is sent but the frameworks give it no value" % (kind, f["name"]))
        missing_calls = key_function_calls() - set(KEY_FUNCTIONS)
        if missing_calls:
            problems.append("the keys call %s, which the frameworks lack" % ", ".join(sorted(missing_calls)))
        for f in make_lcd_config.functions(kind):
            if f["type"] == 0 and f["mode"] is None and f["define"] not in SYMBOL_VALUES:
                problems.append("%s: the display's %s shows nothing" % (kind, f["define"]))
        for chip in lcd_chips(kind):
            if any(pins != chip.rem_pins[0] for pins in chip.rem_pins):
                problems.append("%s %s: its packages offer different REM pins" % (kind, chip.name))
            folder = os.path.join(framework_root(kind), chip.name, PROTOCOL)
            texts = {path: data.decode("ascii") for path, data in out.items() if os.path.dirname(path) == folder}
            sources = "".join(texts.values())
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
