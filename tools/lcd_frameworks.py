"""The LCD remotes' firmware frameworks, written by make_frameworks.py:

  RemoteControlSetting/LCD_Simple/Protocols/Custom/IR_FrameWork_LCD_LITE_V1.0/<MCU>/USER_DEF/
  RemoteControlSetting/LCD_Standard/Protocols/Custom/IR_FrameWork_LCD_STD_V1.0/<MCU>/USER_DEF/

for every chip of the kind's IC folder. Each is the C project of an air-conditioner remote with an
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
frame has gone out. The key scan waits SCAN_MS between scans on timer 0, as the frame's marks and
spaces do.

The LCD outputs are not preprocessed by the program: the files hold no "$" and no line of the
program's preprocessor (IF/ELSE/ENDIF without "#"); their conditions are the C compiler's.

An LCD standard framework folder also holds the chip's option file "IR_FrameWork_LCD_STD_<MCU>.OPT"
and one "IR_FrameWork_LCD_STD_<MCU>_<package>.OPT" per package, which the output copies in its
place (its name sorts first in the folder, so the output finds it before its variants).

The script refuses (framework_problems) a framework that misses a generated file, holds a "$" or a
line of the program's preprocessor, a touch chip's key scan that leaves a touch define of the key
header unread or reads VSSLINE (which that chip's header leaves undefined), leaves a data function
of the air protocol without the state it sends, or an option file that does not sort before its
variants.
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
        " * value lists of the air data format (the frame sends each place's code); the",
        " * temperature is in degrees of the unit shown. */",
        "struct air_state {",
        "\tunsigned char power;            /* 1 on */",
        "\tunsigned char mode;",
        "\tunsigned char temperature;",
        "\tunsigned char unit;             /* 0 unit 0, 1 unit 1 */",
        "\tunsigned char other_temperature; /* the temperature of the other unit */",
        "\tunsigned char fan;",
        "\tunsigned char swing;",
        "\tunsigned char sleep;",
        "\tunsigned char turbo;",
        "\tunsigned char light;",
        "\tunsigned char timer_halves;     /* the timer as set, in half hours; 0 none */",
        "\tunsigned char timer_switches_on; /* 1 the timer switches on, 0 off */",
        "\tunsigned int timer_minutes;     /* minutes left until the timer switches */",
        "\tunsigned char user[%d];         /* each user-defined function's value */" % USER_FUNCTIONS,
        "};",
        "extern struct air_state air;",
        "",
        "/* The clock: hours and minutes, the field being set (0 none, 1 hours, 2 minutes). */",
        "extern unsigned char clock_hours, clock_minutes, clock_setting;",
        "",
        "/* The functions the keys run: the key header names them in each key's actions. Each tells",
        " * in key_result what it did: nothing (a function that does not work now), the display",
        " * only, or the state the frame sends. */"]
    lines += ["void %s(void);" % name for name in KEY_FUNCTIONS]
    lines += ["void user_function_next(unsigned char index);",
              "unsigned char user_close_show(unsigned char index);  /* works while the power is off: 1 */",
              "/* A user-defined function's key: its next value. */"]
    lines += ["#define FUNC_%d_SWITCH() user_function_next(%d)" % (i, i) for i in range(USER_FUNCTIONS)]
    lines += ["#define KEY_SHOWS       1",
              "#define KEY_SENDS       2",
              "extern unsigned char key_result;",
              "/* While set, the temperature keys' functions only tell that they ran (TEMP_KEY_UP and",
              " * TEMP_KEY_DOWN in key_calls). */",
              "#define TEMP_KEY_UP     1",
              "#define TEMP_KEY_DOWN   2",
              "extern unsigned char key_probe, key_calls;",
              "#define PROBE_RETURN() do { if (key_probe) return; } while (0)",
              "",
              "/* How a key was pressed. */",
              "#define KEY_NONE        0xFF",
              "#define ACTION_CLICK    0",
              "#define ACTION_HOLD     1",
              "#define ACTION_TWO_KEYS 2",
              "",
              "/* The watchdog while the chip runs: on, a time-out of 1 s (WS 7). */",
              "#define WATCHDOG_RUN    %s" % WATCHDOG,
              "",
              "void key_init(void);",
              "unsigned char key_down(void);          /* a key to handle: 1 */",
              "void key_handle(void);                 /* runs the pressed key's action */",
              "void key_sleep(void);                  /* power-down until a key, its poll or the time base */",
              "void key_watch(void);                  /* between a frame's marks and spaces: a key pressed */",
              "void backlight_init(void);             /* the backlight's pin: an output, off */",
              "void backlight_on(void);               /* lit for its time from now */",
              "void air_init(void);",
              "void air_build_frame(void);",
              "void air_switch_unit(void);",
              "unsigned char value_code(const char *values, unsigned char place);",
              "unsigned char timer_field(void);       /* the time data the frame sends */",
              "void ir_init(void);",
              "void ir_send_frame(void);",
              "extern unsigned char ir_sending;",
              "void wait_us(unsigned int us);         /* on timer 0, the watchdog cleared */",
              "void wait_ms(unsigned int ms);",
              "void lcd_init(void);",
              "void lcd_refresh(void);",
              "void clock_init(void);",
              "unsigned char clock_event(void);       /* the timer has switched the power: 1 */",
              "unsigned char clock_ticked(void);      /* the time base has ticked since last asked: 1 */",
              "void clock_step(signed char by);       /* the clock set-up's field, one up or down */",
              "unsigned char battery_level(void);     /* 0 empty .. 3 full */",
              "",
              "/* Sends the frame of the state and shows it: after every change. */",
              "void air_changed(void);",
              "",
              "#endif"]
    return lines


# --- main.c --------------------------------------------------------------------------------------

# The watchdog while the chip runs: on, its time-out 2^(WS + 8) sub clocks with WS 7 (1 s). The time
# base wakes the chip and the main loop clears it long before; in power-down the keypad's poll sets
# it shorter (Key.c).
WATCHDOG = "0x87"


def main_c(chip, kind):
    return c_banner("main.c", "start-up and the main loop of the %s LCD remote: keys, frame, display, "
                              "power-down." % KIND_TITLES[kind]) + [
        include("%s.h" % chip.name),
        include("Remote.h"),
        "",
        "void air_changed(void)",
        "{",
        "	air_build_frame();",
        "	ir_send_frame();",
        "	lcd_refresh();",
        "}",
        "",
        "void main(void)",
        "{",
        "	_wdtc = WATCHDOG_RUN;",
        "	CLEAR_WDT();",
        "	key_init();",
        "	clock_init();",
        "	ir_init();",
        "	lcd_init();",
        "	air_init();",
        "	lcd_refresh();",
        "	_emi = 1;",
        "	for (;;) {",
        "		CLEAR_WDT();",
        "		if (key_down()) {",
        "			key_handle();",
        "			continue;",
        "		}",
        "		/* The display follows the time base's ticks (the clock, the battery); a wake-up to poll",
        "		 * the keys that finds none changes nothing. */",
        "		if (clock_event())",
        "			air_changed();",
        "		else if (clock_ticked())",
        "			lcd_refresh();",
        "		_remc = 0;",
        "		key_sleep();",
        "	}",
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


def key_header_includes(chip, kind):
    files = generated_files(kind)
    return [include("%s.h" % chip.name), include(files["key_header"]), include(files["display_header"]),
            include("Remote.h"), ""]


def port_mask(chip, port, leave_out):
    """The bits of a port's pins, but those of leave_out."""
    bits = [int(pin[2:]) for pin in chip.model.pins() if pin[1] == port and pin not in leave_out]
    return "0x%02X" % sum(1 << bit for bit in bits)


def key_port_lines(chip):
    """KEY_PORT_A/B: the pins of the key ports (A and B) that the keys may use: every one, the
    crystal's aside while the clock runs from it (LXT_RTC 1), whose pins Clock.c sets up."""
    lines = ["/* The key ports' pins that take pull-ups and wake the chip: all but the crystal's (%s)" %
             ", ".join(chip.crystal),
             " * while the sub clock is the LXT (LXT_RTC). */",
             "#if LXT_RTC"]
    lines += ["#define KEY_PORT_%s %s" % (port, port_mask(chip, port, chip.crystal)) for port in "AB"]
    lines += ["#else"]
    lines += ["#define KEY_PORT_%s %s" % (port, port_mask(chip, port, ())) for port in "AB"]
    return lines + ["#endif", ""]


def line_functions(name, prefix, lines_most, read=True):
    """drive_<name> and (read) <name>_low over the lines prefix0.. the key header may define."""
    out = ["/* A %s driven low (an output at 0) or released (an input with its pull-up). */" % name,
           "static void drive_%s(unsigned char line, unsigned char low)" % name, "{", "\t(void)low;",
           "\tswitch (line) {"]
    for n in range(lines_most):
        out += ifdef("%s%d" % (prefix, n), ["\tcase %d:" % n, "\t\t%s%d = 0;" % (prefix, n),
                                            "\t\t%s%dC = low ? 0 : 1;" % (prefix, n), "\t\tbreak;"])
    out += ["\tdefault:", "\t\tbreak;", "\t}", "}"]
    if not read:
        return out + [""]
    out += ["/* 1 when the %s is pulled low by a key; a %s the header does not define reads released. */" %
            (name, name),
            "static unsigned char %s_low(unsigned char line)" % name, "{", "\tswitch (line) {"]
    for n in range(lines_most):
        out += ifdef("%s%d" % (prefix, n), ["\tcase %d:" % n, "\t\treturn %s%d == 0;" % (prefix, n)])
    return out + ["\tdefault:", "\t\treturn 0;", "\t}", "}", ""]


# The watchdog in power-down (WDTC): a time-out of 2^(WS + 8) sub clocks, each a wake-up. A keypad with
# keys no edge wakes is polled: a step keypad's lines every POLL_MS (WS 1: 16 ms), the touch keys every
# TOUCH_POLL_MS (WS 0: 8 ms; a touch is seen in the second scan after it, started at a wake-up and
# read at the next). A keypad every key of which wakes the chip by an edge keeps the 1 s of a running
# chip. Each bound keeps a key's first frame within 40 ms of its press: the poll, the scan after
# SCAN_MS and the frame's start.
POLL_MS, POLL_WDTC = 16, "0x81"
TOUCH_POLL_MS, TOUCH_POLL_WDTC = 8, "0x80"


def sleep_lines(poll_wdtc, poll_text, wake_check):
    """key_sleep: the lines set for power-down, the watchdog at the keypad's poll, the chip halted
    unless a key is down already (no edge would come), the lines and the watchdog as they were."""
    return [
        "/* The watchdog in power-down: %s */" % "\n * ".join(poll_text),
        "#define KEY_POLL_WDTC   (KEY_POLL ? %s : WATCHDOG_RUN)" % poll_wdtc,
        "",
        "void key_sleep(void)",
        "{",
        "\tlines_asleep();",
        "\t_wdtc = KEY_POLL_WDTC;",
        "\tCLEAR_WDT();",
        "\tif (!%s)" % wake_check,
        "\t\tHALT();",
        "\tNOP();",
        "\t_wdtc = WATCHDOG_RUN;",
        "\tCLEAR_WDT();",
        "\tlines_awake();",
        "}",
        ""]


def line_key_scan(chip, kind):
    """Key.c's key scan of a step keypad or a key matrix; the keys it numbers."""
    lines_most = key_lines(kind)
    out = c_banner("Key.c", "the key scan of a step keypad or a key matrix, and what each key runs.")
    out += key_header_includes(chip, kind)
    out += ["/* The key lines the key header defines: a matrix's columns and rows, or a step keypad's lines. */"]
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
        "#endif",
        "",
        "/* The keys no edge wakes: asleep, a matrix's rows are low and its columns wake the chip, so",
        " * every key pulls a column down; a step keypad's lines wake it with row 0's line low (VSS, or",
        " * the last line), so row 0's keys pull a line down, but a key between two other lines joins",
        " * two lines that are both high: the keypad is polled when it has such a key (with VSSLINE",
        " * every key past row 0, else every key past row 0 of three lines or more). */",
        "#if key_matrix",
        "#define KEY_POLL 0",
        "#elif VSSLINE",
        "#define KEY_POLL (STEP_LINES > 1)",
        "#else",
        "#define KEY_POLL (STEP_LINES > 2)",
        "#endif",
        "#define POLL_MS         %d" % POLL_MS,
        ""]
    out += key_port_lines(chip) + key_state_lines()
    # A matrix drives its columns and reads its rows; a step keypad drives and reads its lines.
    out += ["#if key_matrix"] + line_functions("column", "KEY_COL", lines_most, read=False) + \
        line_functions("row", "KEY_ROW", lines_most) + ["#else"] + line_functions("line", "KEY", lines_most) + \
        ["#endif"]
    out += [
        "/* Awake, every key line is released: an input with its pull-up. */",
        "static void lines_awake(void)",
        "{",
        "\tunsigned char line;",
        "",
        "\tfor (line = 0; line < %d; ++line) {" % lines_most,
        "#if key_matrix",
        "\t\tdrive_column(line, 0);",
        "\t\tdrive_row(line, 0);",
        "#else",
        "\t\tdrive_line(line, 0);",
        "#endif",
        "\t}",
        "}",
        "",
        "/* Asleep: a matrix's rows low, a step keypad's last line low when row 0 is tied to it; every",
        " * other pin of the key ports waking the chip on its falling edge. */",
        "static void lines_asleep(void)",
        "{",
        "#if key_matrix",
        "\tunsigned char line;",
        "",
        "\tfor (line = 0; line < KEY_ROWS; ++line)",
        "\t\tdrive_row(line, 1);",
        "#elif !VSSLINE",
        "\tdrive_line(STEP_COLUMNS, 1);",
        "#endif",
        "\t_pawu = KEY_PORT_A;",
        "\t_pbwu = KEY_PORT_B;",
        "}",
        "",
        "/* 1 when an input that wakes the chip is low already: a key down, whose edge has come. */",
        "static unsigned char wake_line_low(void)",
        "{",
        "\tunsigned char a = KEY_PORT_A & _pac, b = KEY_PORT_B & _pbc;",
        "",
        "\treturn (_pa & a) != a || (_pb & b) != b;",
        "}",
        "",
        "void key_init(void)",
        "{",
        "\tlines_awake();",
        "\t_papu = KEY_PORT_A;",
        "\t_pbpu = KEY_PORT_B;",
        "\tbacklight_init();",
        "}",
        ""] + sleep_lines(POLL_WDTC, ["a step keypad with keys between two lines polls them every",
                                      "POLL_MS (WS 1); a halt waits for an edge unless a key is down already."],
                          "wake_line_low()") + [
        "/* The keys down, numbered as the key page numbers the keys in use: a matrix row by row,",
        " * a step keypad's row r holding STEP_COLUMNS - r keys between lines 0 .. STEP_COLUMNS - r - 1",
        " * and line STEP_COLUMNS - r, row 0's with VSSLINE tied to VSS instead (a line such a key",
        " * holds low reads low in every row: it counts in row 0 only). first gets the lowest key down,",
        " * second the next; returns how many are down. */",
        "static unsigned char scan(unsigned char *first, unsigned char *second)",
        "{",
        "\tunsigned char count = 0, number = 0, row, column;",
        "",
        "\t*first = *second = KEY_NONE;",
        "#if key_matrix",
        "\tfor (column = 0; column < KEY_COLUMNS; ++column) {",
        "\t\tdrive_column(column, 1);",
        "\t\tfor (row = 0; row < KEY_ROWS; ++row) {",
        "\t\t\tif (row_low(row)) {",
        "\t\t\t\tnumber = row * KEY_COLUMNS + column;",
        "\t\t\t\tif (*first == KEY_NONE || number < *first) {",
        "\t\t\t\t\t*second = *first;",
        "\t\t\t\t\t*first = number;",
        "\t\t\t\t} else if (*second == KEY_NONE || number < *second) {",
        "\t\t\t\t\t*second = number;",
        "\t\t\t\t}",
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
        "\t\t\t\telse if (*second == KEY_NONE)",
        "\t\t\t\t\t*second = number;",
        "\t\t\t\t++count;",
        "\t\t\t}",
        "\t\t}",
        "\t\tif (row > 0 || !VSSLINE)",
        "\t\t\tdrive_line(STEP_COLUMNS - row, 0);",
        "\t}",
        "#endif",
        "\treturn count;",
        "}",
        "",
        "/* The lines take no time to settle: a watch and a wake-up scan as the key handling does. */",
        "#define watch_scan scan",
        "#define last_scan scan",
        ""]
    return out, most_keys(kind)


def touch_key_scan(chip, kind):
    """Key.c's scan of the touch chip's touch keys, set up from the key header's touch defines (the
    keys in use, their thresholds, the sensitivity and the scan frequency); the keys it numbers."""
    keys = chip.touch_keys
    out = c_banner("Key.c", "the touch keys' scan, and what each key runs.") + key_header_includes(chip, kind) + [
        "/* The touch keys: in use (TOUCH_KEY<n>_ENABLE), and the count of a scan from which a key",
        " * is touched (KEY<n>_THRESHOLD), touch key n + 1 at n. */",
        "#define TOUCH_KEYS %d" % keys,
        "static const unsigned char TOUCH_IN_USE[TOUCH_KEYS] = {"]
    out += ["\tTOUCH_KEY%d_ENABLE," % (n + 1) for n in range(keys)] + [
        "};",
        "static const unsigned char TOUCH_THRESHOLD[TOUCH_KEYS] = {"]
    out += ["\tKEY%d_THRESHOLD," % (n + 1) for n in range(keys)] + ["};", "",
        "/* A touch makes no edge: the keys are polled in power-down, every TOUCH_POLL_MS. */",
        "#define KEY_POLL 1",
        "#define TOUCH_POLL_MS   %d" % TOUCH_POLL_MS,
        ""]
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
            "\tbacklight_init();",
            "}",
            "",
            "/* The touch keys touched in the counts of the scan that has ended, numbered as the key page",
            " * numbers them (touch key n + 1 is n): a key is touched while its count is at least its",
            " * threshold. first gets the lowest, second the next; returns how many are touched. */",
            "static unsigned char touched(unsigned char *first, unsigned char *second)",
            "{",
            "\tunsigned char count = 0, key;",
            "",
            "\t*first = *second = KEY_NONE;",
            "\tfor (key = 0; key < TOUCH_KEYS; ++key) {",
            "\t\tif (TOUCH_IN_USE[key] && touch_count(key) >= TOUCH_THRESHOLD[key]) {",
            "\t\t\tif (*first == KEY_NONE)",
            "\t\t\t\t*first = key;",
            "\t\t\telse if (*second == KEY_NONE)",
            "\t\t\t\t*second = key;",
            "\t\t\t++count;",
            "\t\t}",
            "\t}",
            "\treturn count;",
            "}",
            "",
            "/* A new scan, its counts read when it ends. */",
            "static unsigned char scan(unsigned char *first, unsigned char *second)",
            "{",
            "\t_tkst = 1;",
            "\twhile (!_tkrcov)",
            "\t\t;",
            "\treturn touched(first, second);",
            "}",
            "",
            "/* Without waiting: the keys of the scan that has ended since the last call, a new scan",
            " * started; NO_RESULT while a scan runs. */",
            "static unsigned char watch_scan(unsigned char *first, unsigned char *second)",
            "{",
            "\tunsigned char count = NO_RESULT;",
            "",
            "\tif (_tkst)",
            "\t\treturn NO_RESULT;",
            "\tif (_tkrcov)",
            "\t\tcount = touched(first, second);",
            "\t_tkst = 1;",
            "\treturn count;",
            "}",
            "",
            "/* The keys of the scan that ended last (the one that ran while the chip slept), none while",
            " * one runs. */",
            "static unsigned char last_scan(unsigned char *first, unsigned char *second)",
            "{",
            "\t*first = *second = KEY_NONE;",
            "\tif (_tkst || !_tkrcov)",
            "\t\treturn 0;",
            "\treturn touched(first, second);",
            "}",
            "",
            "static void lines_asleep(void)",
            "{",
            "}",
            "",
            "static void lines_awake(void)",
            "{",
            "}",
            "",
            "/* Asleep, the touch module scans (it runs on in power-down): the next wake-up reads it. */",
            "static unsigned char scan_started(void)",
            "{",
            "\tif (!_tkst)",
            "\t\t_tkst = 1;",
            "\treturn 0;",
            "}",
            ""] + sleep_lines(TOUCH_POLL_WDTC, ["the touch keys are polled every TOUCH_POLL_MS (WS 0)."],
                              "scan_started()")
    return out, keys


def touch_defines(chip):
    """The defines of the touch chip's key header: the sensitivity, the frequency, each touch key's
    use and threshold."""
    return ["HIGH_SENSITIVE", "TOUCHFREQ"] + ["TOUCH_KEY%d_ENABLE" % (n + 1) for n in range(chip.touch_keys)] + \
        ["KEY%d_THRESHOLD" % (n + 1) for n in range(chip.touch_keys)]


def key_state_lines():
    return [
        "/* Scans of a key held before its hold action, and between repeats, one every SCAN_MS. */",
        "#define SCAN_MS         %d" % SCAN_MS,
        "#define HOLD_START      %d" % HOLD_START,
        "#define HOLD_REPEAT     %d" % HOLD_REPEAT,
        "/* A key pressed while a frame goes out: seen at WATCH_COUNT watches in a row (WATCH_TICKS of",
        " * timer 0 apart at least), it runs when the frame has gone out. */",
        "#define WATCH_COUNT     %d" % WATCH_COUNT,
        "#define NO_RESULT       0xFF",
        "",
        "unsigned char key_result, key_probe, key_calls;",
        "static unsigned char pressed = KEY_NONE;  /* the key being handled */",
        "static unsigned char held;",
        "static unsigned char latched = KEY_NONE;  /* a key pressed while a frame went out */",
        "static unsigned char watched = KEY_NONE, watch_count;",
        "static unsigned char holding[2] = { KEY_NONE, KEY_NONE };",
        ""]


# A scan of the keys every SCAN_MS while one is down; a key held HOLD_START scans runs its hold
# action, which repeats every HOLD_REPEAT scans. A key seen down at WATCH_COUNT watches in a row
# (IRSend.c's WATCH_TICKS of timer 0 apart at least) while a frame goes out runs after it.
SCAN_MS, HOLD_START, HOLD_REPEAT = 16, 60, 12
WATCH_COUNT = 3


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
        "/* A key's action, and what it did: the frame sent when it changed the state, the display",
        " * refreshed when it changed only that, nothing when its function does not work now (the",
        " * key header leaves a function that does nothing while the power is off out of the key's",
        " * power-off actions). */",
        "static void run_key(unsigned char key, unsigned char action)",
        "{",
        "\tkey_result = 0;",
        "\trun_action(key, action);",
        "\tif (key_result & KEY_SENDS)",
        "\t\tair_changed();",
        "\telse if (key_result & KEY_SHOWS)",
        "\t\tlcd_refresh();",
        "}",
        "",
        "#ifdef UNIVERSAL_DATA_UNIT1_MIN",
        "/* 1 when the two keys are the temperature keys: their clicks run Temp + and Temp -. */",
        "static unsigned char temperature_keys(unsigned char a, unsigned char b)",
        "{",
        "\tkey_probe = 1;",
        "\tkey_calls = 0;",
        "\trun_action(a, ACTION_CLICK);",
        "\trun_action(b, ACTION_CLICK);",
        "\tkey_probe = 0;",
        "\treturn key_calls == (TEMP_KEY_UP | TEMP_KEY_DOWN);",
        "}",
        "#endif",
        "",
        "#if FUNC_2KEYS_SIMO || defined(UNIVERSAL_DATA_UNIT1_MIN)",
        "/* Until no key is down. */",
        "static void wait_release(void)",
        "{",
        "\tunsigned char first, second;",
        "",
        "\twhile (scan(&first, &second)) {",
        "\t\tCLEAR_WDT();",
        "\t\twait_ms(SCAN_MS);",
        "\t}",
        "}",
        "#endif",
        "",
        "/* A key the key handling holds (the key held, or the two keys pressed together): no watch",
        " * latches it while it stays down. */",
        "static unsigned char holds(unsigned char key)",
        "{",
        "\treturn key != KEY_NONE && (key == holding[0] || key == holding[1]);",
        "}",
        "",
        "/* Between a frame's marks and spaces: a key that comes down while the frame goes out is",
        " * latched once it has been seen down at WATCH_COUNT watches in a row; a key held that is",
        " * seen up is held no more (pressed again, it is latched). */",
        "void key_watch(void)",
        "{",
        "\tunsigned char first, second, key, n;",
        "",
        "\tif (latched != KEY_NONE || watch_scan(&first, &second) == NO_RESULT)",
        "\t\treturn;",
        "\tfor (n = 0; n < 2; ++n)",
        "\t\tif (holding[n] != first && holding[n] != second)",
        "\t\t\tholding[n] = KEY_NONE;",
        "\tkey = !holds(first) ? first : (!holds(second) ? second : KEY_NONE);",
        "\tif (key == KEY_NONE || key != watched) {",
        "\t\twatched = key;",
        "\t\twatch_count = key == KEY_NONE ? 0 : 1;",
        "\t} else if (++watch_count >= WATCH_COUNT) {",
        "\t\tlatched = key;",
        "\t}",
        "}",
        "",
        "/* The key handling holds these keys until they are up. */",
        "static void hold_keys(unsigned char a, unsigned char b)",
        "{",
        "\tholding[0] = a;",
        "\tholding[1] = b;",
        "}",
        "",
        "unsigned char key_down(void)",
        "{",
        "\tunsigned char first, second;",
        "",
        "\treturn latched != KEY_NONE || last_scan(&first, &second) != 0;",
        "}",
        "",
        "/* A click runs when the key is pressed; a key held runs its hold action (FUNC_PRESSANDHOLD)",
        " * and repeats it; two keys at once run the first one's two-key action (FUNC_2KEYS_SIMO),",
        " * the two temperature keys switch the temperature's unit (a second unit,",
        " * UNIVERSAL_DATA_UNIT1_*). A key latched while a frame went out runs its click, and its hold",
        " * while it is still down; a key pressed while one is held ends that one's hold. Every key",
        " * lights the backlight. */",
        "void key_handle(void)",
        "{",
        "\tunsigned char first, second, count;",
        "",
        "\t/* SCAN_MS from the wake-up or the last frame: a debounce, and a pause a receiver sees. */",
        "\twait_ms(SCAN_MS);",
        "\tif (latched != KEY_NONE) {",
        "\t\t/* Pressed while a frame went out: a click, down or up by now. */",
        "\t\tfirst = latched;",
        "\t\tsecond = KEY_NONE;",
        "\t\tcount = 1;",
        "\t\tlatched = watched = KEY_NONE;",
        "\t\twatch_count = 0;",
        "\t} else {",
        "\t\tcount = scan(&first, &second);",
        "\t\tif (count == 0)",
        "\t\t\treturn;",
        "\t}",
        "\tbacklight_on();",
        "\thold_keys(first, second);",
        "#ifdef UNIVERSAL_DATA_UNIT1_MIN",
        "\tif (count == 2 && temperature_keys(first, second)) {",
        "\t\tair_switch_unit();",
        "\t\tair_changed();",
        "\t\twait_release();",
        "\t\thold_keys(KEY_NONE, KEY_NONE);",
        "\t\treturn;",
        "\t}",
        "#endif",
        "#if FUNC_2KEYS_SIMO",
        "\tif (count == 2) {",
        "\t\trun_key(first, ACTION_TWO_KEYS);",
        "\t\twait_release();",
        "\t\thold_keys(KEY_NONE, KEY_NONE);",
        "\t\treturn;",
        "\t}",
        "#endif",
        "\tpressed = first;",
        "\theld = 0;",
        "\thold_keys(pressed, KEY_NONE);",
        "\trun_key(pressed, ACTION_CLICK);",
        "\twhile (latched == KEY_NONE && holds(pressed) && scan(&first, &second) && first == pressed) {",
        "\t\tCLEAR_WDT();",
        "\t\tbacklight_on();",
        "\t\twait_ms(SCAN_MS);",
        "#if FUNC_PRESSANDHOLD",
        "\t\tif (++held == HOLD_START) {",
        "\t\t\trun_key(pressed, ACTION_HOLD);",
        "\t\t\theld = HOLD_START - HOLD_REPEAT;",
        "\t\t}",
        "#endif",
        "\t}",
        "\tpressed = KEY_NONE;",
        "\thold_keys(KEY_NONE, KEY_NONE);",
        "}",
    ]
    return out


# --- AirFunc.c -----------------------------------------------------------------------------------

def range_prefixes():
    return sorted({f["ranges"] for f in make_key_config.FUNCTIONS if f["ranges"]})


# The state each data function of the air protocol sends (function name -> C expression): a function
# with a value list sends its place's code; a two-byte function sends its low byte and then the rest.
FRAME_VALUES = {
    "IDS_SWITCH": "value_code(POWER_VALUES, air.power ? PLACE(POWER_END_POS, 1) : PLACE(POWER_START_POS, 0))",
    "IDS_MODE": "value_code(MODE_VALUES, air.mode)",
    "IDS_TEMP_DATA": "air.temperature",
    "IDS_WIND_SPEED": "value_code(FAN_VALUES, air.fan)",
    "IDS_TIME_DATA": "timer_field()",
    "IDS_SWING": "value_code(SWING_VALUES, air.swing)",
    "IDS_SLEEP": "value_code(SLEEP_VALUES, air.sleep)",
    "IDS_TURBO": "value_code(TURBO_VALUES, air.turbo)",
    "IDS_LIGHT": "value_code(LIGHT_VALUES, air.light)",
    "IDS_TIMER_MINUTES": "air.timer_minutes",
}

# The key functions that step a function's place (function, state field, key header prefix).
STEP_FUNCTIONS = [("FUNC_MODE_NEXT", "mode", "MODE"), ("FUNC_FAN_NEXT", "fan", "FAN"),
                  ("FUNC_SWING_SWITCH", "swing", "SWING"), ("FUNC_SLEEP_SWITCH", "sleep", "SLEEP"),
                  ("FUNC_TURBO_SWITCH", "turbo", "TURBO"), ("FUNC_LIGHT_SWITCH", "light", "LIGHT")]
# The last place a key steps to: the function's end position, the mode's its last mode
# (MODE_SWITCH_MAX, the key page's: the mode function's values less one; its MODE_END_POS is the same).
LAST_PLACE = {"MODE": "MODE_SWITCH_MAX"}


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


def range_defaults():
    """What a function's range macros read as when the key header lacks them (the kind has no
    such key function): no places, no value list, every mode."""
    lines = ["/* A function's range macros when the key header lacks them: no place, no value list, every",
             " * mode. */"]
    for prefix in range_prefixes():
        for suffix, value in (("_START_POS", "-1"), ("_END_POS", "-1"), ("_VALUES", "\"\""), ("_MODE_MASK", "0")):
            lines += ["#ifndef %s%s" % (prefix, suffix), "#define %s%s %s" % (prefix, suffix, value), "#endif"]
    return lines + [""]


def step_function(name, field, prefix):
    return ["void %s(void)" % name,
            "{",
            "\tPROBE_RETURN();",
            "\tif (!in_mode((unsigned char)%s_MODE_MASK))" % prefix,
            "\t\treturn;",
            "\tair.%s = next_place(air.%s, %s_START_POS, %s);" % (field, field, prefix,
                                                             LAST_PLACE.get(prefix, prefix + "_END_POS")),
            "\tkey_result |= KEY_SENDS;",
            "}",
            ""]


def value_functions():
    return [
        "/* A place of a function's value list: the key header's (-1: the list has none), else otherwise. */",
        "#define PLACE(place, otherwise) ((place) >= 0 ? (unsigned char)(place) : (otherwise))",
        "",
        "/* 1 when text starts an item of a value list: digits and a colon. */",
        "static unsigned char starts_item(const char *text)",
        "{",
        "\tif (*text < '0' || *text > '9')",
        "\t\treturn 0;",
        "\twhile (*text >= '0' && *text <= '9')",
        "\t\t++text;",
        "\treturn *text == ':';",
        "}",
        "",
        "/* The code the data format page gives the value at a place of a function's value list",
        " * (the key header's \"<code>:<name>,...\", one item a place); the place itself when the",
        " * list has no such item. */",
        "unsigned char value_code(const char *values, unsigned char place)",
        "{",
        "\tunsigned char item = 0, code;",
        "",
        "\twhile (*values) {",
        "\t\tcode = 0;",
        "\t\twhile (*values >= '0' && *values <= '9')",
        "\t\t\tcode = (unsigned char)(code * 10 + (*values++ - '0'));",
        "\t\tif (*values == ':' && item == place)",
        "\t\t\treturn code;",
        "\t\twhile (*values && !(*values == ',' && starts_item(values + 1)))",
        "\t\t\t++values;",
        "\t\tif (*values)",
        "\t\t\t++values;",
        "\t\t++item;",
        "\t}",
        "\treturn place;",
        "}",
        "",
        "/* The next place of a key that steps first .. last, round to first after the last (a list",
        " * without places leaves it). */",
        "static unsigned char next_place(unsigned char place, int first, int last)",
        "{",
        "\tif (first < 0 || last < first)",
        "\t\treturn place;",
        "\treturn place >= last || place < first ? (unsigned char)first : (unsigned char)(place + 1);",
        "}",
        ""]


def air_func_c(chip, kind):
    files = generated_files(kind)
    standard = kind == af.STANDARD
    group_field = ["\tsigned char group;       /* 0 the first group, 1 the second, -1 not sent */"] if standard else []
    end = "{ -1, -1, 0, 0, 0 }" if standard else "{ -1, 0, 0, 0 }"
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
        " * (bit m: mode m) and whether it works (and shows) while the power is off; how its zero",
        " * shows is the display file's (DIS_MODE_S_FUNC_<i>). */",
        "struct user_function {"] + group_field + [
        "\tsigned char array_index;  /* its byte in the group's data, -1 none */",
        "\tunsigned char gear;",
        "\tunsigned char modes;",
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
        "/* Each user-defined function's value codes (FS<i>_VALUES of the key header, \"<code>:<name>,...\",",
        " * one item a place); without them it sends its place. */",
        "static const char *const USER_VALUES[] = {"]
    for i in range(USER_FUNCTIONS):
        out += ["#ifdef FS%d_VALUES" % i, "\tFS%d_VALUES," % i, "#else", "\t\"\",", "#endif"]
    out += [
        "\t\"\"",
        "};",
        "static unsigned char user_rising[%d];" % USER_FUNCTIONS,
        ""] + range_defaults() + value_functions() + [
        "/* The temperature's range in the unit shown: unit 0's, or unit 1's (UNIVERSAL_DATA_UNIT1_*, a",
        " * second unit the two temperature keys switch to). */",
        "#ifdef UNIVERSAL_DATA_UNIT1_MIN",
        "#define TEMPERATURE_MIN (air.unit ? UNIVERSAL_DATA_UNIT1_MIN : UNIT0_MIN)",
        "#define TEMPERATURE_MAX (air.unit ? UNIVERSAL_DATA_UNIT1_MAX : UNIT0_MAX)",
        "#else",
        "#define TEMPERATURE_MIN UNIT0_MIN",
        "#define TEMPERATURE_MAX UNIT0_MAX",
        "#endif",
        "",
        "void air_init(void)",
        "{",
        "\tair.power = 0;",
        "\tair.temperature = UNIT0_INIT;",
        "#ifdef UNIVERSAL_DATA_UNIT1_INIT",
        "\tair.other_temperature = UNIVERSAL_DATA_UNIT1_INIT;",
        "#endif"]
    out += ["\tair.%s = PLACE(%s_START_POS, 0);" % (field, prefix) for _name, field, prefix in STEP_FUNCTIONS]
    out += [
        "}",
        "",
        "/* Each unit keeps its own temperature: the other one's comes back. */",
        "void air_switch_unit(void)",
        "{",
        "#ifdef UNIVERSAL_DATA_UNIT1_MIN",
        "\tunsigned char shown = air.temperature;",
        "",
        "\tair.temperature = air.other_temperature;",
        "\tair.other_temperature = shown;",
        "\tair.unit = !air.unit;",
        "#endif",
        "}",
        "",
        "/* 1 when a function of these modes (bit m: mode m, none: every mode) works now; a mask the",
        " * key page could not read (no record) is every mode's. */",
        "static unsigned char in_mode(unsigned char modes)",
        "{",
        "\treturn modes == 0 || (modes >> air.mode) & 1;",
        "}",
        "",
        "void FUNC_POWER_ON(void)",
        "{",
        "\tPROBE_RETURN();",
        "\tair.power = 1;",
        "\tkey_result |= KEY_SENDS;",
        "}",
        "",
        "void FUNC_POWER_OFF(void)",
        "{",
        "\tPROBE_RETURN();",
        "\tair.power = 0;",
        "\tkey_result |= KEY_SENDS;",
        "}",
        "",
        "/* The keys that step a function's place, in the modes of its mask. */"]
    for name, field, prefix in STEP_FUNCTIONS:
        out += step_function(name, field, prefix)
    out += [
        "/* The temperature keys step within the unit's range; in the clock set-up they set the clock. */",
        "void FUNC_TEMP_UP(void)",
        "{",
        "\tif (key_probe) {",
        "\t\tkey_calls |= TEMP_KEY_UP;",
        "\t\treturn;",
        "\t}",
        "\tif (clock_setting) {",
        "\t\tclock_step(1);",
        "\t\treturn;",
        "\t}",
        "\tif (!in_mode((unsigned char)TEMP_MODE_MASK))",
        "\t\treturn;",
        "\tif (air.temperature < TEMPERATURE_MAX)",
        "\t\t++air.temperature;",
        "\tkey_result |= KEY_SENDS;",
        "}",
        "",
        "void FUNC_TEMP_DOWN(void)",
        "{",
        "\tif (key_probe) {",
        "\t\tkey_calls |= TEMP_KEY_DOWN;",
        "\t\treturn;",
        "\t}",
        "\tif (clock_setting) {",
        "\t\tclock_step(-1);",
        "\t\treturn;",
        "\t}",
        "\tif (!in_mode((unsigned char)TEMP_MODE_MASK))",
        "\t\treturn;",
        "\tif (air.temperature > TEMPERATURE_MIN)",
        "\t\t--air.temperature;",
        "\tkey_result |= KEY_SENDS;",
        "}",
        "",
        "/* The timer keys step the timer up to 24 hours and round to none; the timer switches the",
        " * power on or off when it runs out. The time data's display mode (TIMER_MODE: 1",
        " * \"24.5\", 2 \"24\", 3 \"88:88\") sets the steps: half hours below 10 hours with 1, whole",
        " * hours otherwise. */",
        "#if TIMER_MODE == 1",
        "#define TIMER_STEP(halves) ((halves) < 20 ? 1 : 2)",
        "#else",
        "#define TIMER_STEP(halves) 2",
        "#endif",
        "#define TIMER_MOST_HALVES 48",
        "",
        "static void timer_step(unsigned char switches_on)",
        "{",
        "\tif (air.timer_switches_on != switches_on)",
        "\t\tair.timer_halves = 0;",
        "\tair.timer_switches_on = switches_on;",
        "\tair.timer_halves = air.timer_halves >= TIMER_MOST_HALVES ? 0 : air.timer_halves + TIMER_STEP(air.timer_halves);",
        "\tair.timer_minutes = air.timer_halves * 30u;",
        "\tkey_result |= KEY_SENDS;",
        "}",
        "",
        "/* The time data the frame sends: the half hours with TIMER_MODE 1, else the hours. */",
        "unsigned char timer_field(void)",
        "{",
        "\treturn TIMER_MODE == 1 ? air.timer_halves : air.timer_halves / 2;",
        "}",
        "",
        "void FUNC_TIMER_ON_SET(void)",
        "{",
        "\tPROBE_RETURN();",
        "\ttimer_step(1);",
        "}",
        "",
        "void FUNC_TIMER_OFF_SET(void)",
        "{",
        "\tPROBE_RETURN();",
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
        "\tPROBE_RETURN();",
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
        "\tkey_result |= KEY_SENDS;",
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
                "\t\t\tDATA_Remote_GROUP2[USER_FUNCTIONS[i].array_index] = value_code(USER_VALUES[i], air.user[i]);",
                "\t\t\tcontinue;",
                "\t\t}",
                "#endif"]
    out += ["\t\tDATA_Remote[USER_FUNCTIONS[i].array_index] = value_code(USER_VALUES[i], air.user[i]);",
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
        "/* The carrier in system clocks, each rounded to the nearest: its period, and its active time,",
        " * one duty unit of the period. */",
        "#define CARRIER_PERIOD  ((SYS_CLOCK_KHZ + IR_CARRIER_KHZ / 2) / IR_CARRIER_KHZ)",
        "#define CARRIER_MARK    ((CARRIER_PERIOD + IR_CARRIER_DUTY / 2) / IR_CARRIER_DUTY)",
        "",
        "unsigned char ir_sending;",
        "",
        "/* The IR output on the pin the key page names (P_REM: the REM pin chosen, REM_PIN 0 and on, or",
        " * the IR driver's pin), which the carrier generator drives (the chip's REM pin), as the",
        " * circuit draws it: REM_HL 1, REM, a push-pull output (the LED from the pin to VSS), an output",
        " * at 0 between the bursts; REM_HL 0, REMDRV, the generator's sink (the LED from VDD to the",
        " * pin), an input between the bursts. */",
        "#if REM_HL",
        "#define IR_REMC_ON      0x01  /* REMEN */",
        "#define IR_OUTPUT_INIT() (P_REM = 0, P_REM_C = 0)",
        "#else",
        "#define IR_REMC_ON      0x03  /* REMEN, REMDRV */",
        "#define IR_OUTPUT_INIT() (P_REM_C = 1)",
        "#endif",
        "",
        "/* A frame's waits watch the keys (key_watch) every WATCH_TICKS of timer 0 or more, within a",
        " * step of WATCH_LEAST_TICKS or more: the watch ends before the step, so the marks and spaces",
        " * keep their times. */",
        "#define WATCH_TICKS       250",
        "#define WATCH_LEAST_TICKS 25",
        "static unsigned int watch_ticks;",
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
            "void wait_us(unsigned int us)",
            "{",
            "\tunsigned int ticks = us / 8;",
            "",
            "\twhile (ticks) {",
            "\t\tunsigned char step = ticks > 250 ? 250 : (unsigned char)ticks;",
            "\t\tCLEAR_WDT();",
            "\t\t_tmr0 = (unsigned char)(256 - step);",
            "\t\t_t0f = 0;",
            "\t\t_t0on = 1;",
            "\t\tif (ir_sending && step >= WATCH_LEAST_TICKS && (watch_ticks += step) >= WATCH_TICKS) {",
            "\t\t\twatch_ticks = 0;",
            "\t\t\tkey_watch();",
            "\t\t}",
            "\t\twhile (!_t0f)",
            "\t\t\t;",
            "\t\t_t0on = 0;",
            "\t\tticks -= step;",
            "\t}",
            "}",
            "",
            "void wait_ms(unsigned int ms)",
            "{",
            "\twhile (ms--) {",
            "\t\tCLEAR_WDT();",
            "\t\twait_us(1000);",
            "\t}",
            "}",
            "",
            "static void mark(unsigned int us)",
            "{",
            "\t_remc = IR_REMC_ON;",
            "\twait_us(us);",
            "\t_remc = 0;",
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
            "\twatch_ticks = 0;",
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
# the mode icons follow their mode's place.
SYMBOL_VALUES = {
    "DIS_TEMP_CELSIUS": "temperature_shown() && air.unit == 0",
    "DIS_FAN": "air.power",
    "DIS_FAN_AUTO": "air.power && air.fan == 0",
    "DIS_FAN_LOW": "air.power && air.fan == 1",
    "DIS_FAN_MID": "air.power && air.fan == 2",
    "DIS_FAN_HIGH": "air.power && air.fan == 3",
    "DIS_SWING": "air.power && air.swing",
    "DIS_SLEEP": "air.power && air.sleep",
    "DIS_TURBO": "air.power && air.turbo",
    "DIS_LIGHT": "air.power && air.light",
    "DIS_TIMER": "air.timer_halves != 0",
    "DIS_TIMER_HOUR": "timer.hour_mark",
    "DIS_CLOCK": "clock_shown()",
    "DIS_SIGNAL": "ir_sending",
    "DIS_BATTERY": "BAT_SHOW",
    "DIS_BATTERY_1": "BAT_SHOW && level >= 1",
    "DIS_BATTERY_2": "BAT_SHOW && level >= 2",
    "DIS_BATTERY_3": "BAT_SHOW && level >= 3",
}
# The digits: the pair each two digits show (tens, units; 0xFF blank).
DIGIT_VALUES = {"NUMBER_TEMP": "temperature", "NUMBER_TIMER": "timer"}


def com_lines():
    lines = ["/* The COM lines the display file defines (COM<k>): their LCDCOMEN bits. */"]
    for k in range(4):
        lines += ["#ifdef COM%d" % k, "#define COM_BIT%d 0x%02X" % (k, 1 << k), "#else", "#define COM_BIT%d 0" % k,
                  "#endif"]
    return lines + ["#define LCD_COM_LINES (COM_BIT0 | COM_BIT1 | COM_BIT2 | COM_BIT3)", ""]


def lcd_c(chip, kind):
    files = generated_files(kind)
    out = c_banner("Lcd.c", "the LCD: its set-up and what it shows of the state.") + [
        include(files["air_header"]),
        include(files["display_file"]),
        include(files["digit_table"]),
        include(files["display_header"]),
        include("Remote.h"),
        "",
        "/* The LCD RAM's bytes, one a SEG line. */",
        "#define LCD_RAM_BYTES %d" % chip.segments,
        "",
        "/* The LCD controller: a standard LCD remote's as the other settings set it (LCD_CFG's",
        " * LCDC0_CFG and LCDC1_CFG for the driver type LCD_TYPE); a simple one drives the R type (the",
        " * chip header's values), the only type its circuit has. */",
        "#ifndef LCDC0_CFG",
        "#define LCDC0_CFG LCDC0_R_TYPE",
        "#define LCDC1_CFG LCDC1_R_TYPE",
        "#endif",
        ""] + com_lines() + [
        "void lcd_init(void)",
        "{",
        "\tvolatile unsigned char *ram = LCD_RAM;  /* the display file's open array */",
        "\tunsigned char seg;",
        "",
        "\tfor (seg = 0; seg < LCD_RAM_BYTES; ++seg)",
        "\t\tram[seg] = 0;",
        "\t_lcdcomen = LCD_COM_LINES;"]
    for k in range(chip.segments):
        out += ifdef("LCD_SEG%d" % k, ["\t_segen%d = 1;" % k])
    out += [
        "\t_lcdc1 = LCDC1_CFG;",
        "\t_lcdc0 = LCDC0_CFG;",
        "}",
        "",
        "/* The temperature shows while on with DATA_SHOWINPWRON, while off with DATA_SHOWINPWROFF. */",
        "static unsigned char temperature_shown(void)",
        "{",
        "\treturn air.power ? DATA_SHOWINPWRON : DATA_SHOWINPWROFF;",
        "}",
        "",
        "/* The clock shows while it is set, and with TIME_SHOW while on (TIME_SHOWINPWRON) and while",
        " * off (TIME_SHOWINPWROFF); without the clock (the LIRC, a simple remote) while it is set. */",
        "static unsigned char clock_shown(void)",
        "{",
        "#ifdef TIME_SHOW",
        "\treturn clock_setting || (TIME_SHOW && (air.power ? TIME_SHOWINPWRON : TIME_SHOWINPWROFF));",
        "#else",
        "\treturn clock_setting != 0;",
        "#endif",
        "}",
        "",
        "/* The clock on two digits: its minutes while they are set, else its hours, 1..12 with",
        " * TIME_SHOW_AMPM, else 0..23. */",
        "static unsigned char clock_value(void)",
        "{",
        "\tif (clock_setting == 2)",
        "\t\treturn clock_minutes;",
        "#if defined(TIME_SHOW_AMPM) && TIME_SHOW_AMPM",
        "\treturn clock_hours % 12 == 0 ? 12 : clock_hours % 12;",
        "#else",
        "\treturn clock_hours;",
        "#endif",
        "}",
        "",
        "/* The clock shows on the temperature's digits when it shares their segments",
        " * (TIME_UNIVERSAL_DATA_SHARE_SEGMENT), else on the timer's. */",
        "#if defined(TIME_UNIVERSAL_DATA_SHARE_SEGMENT) && TIME_UNIVERSAL_DATA_SHARE_SEGMENT",
        "#define CLOCK_ON_TEMPERATURE 1",
        "#else",
        "#define CLOCK_ON_TEMPERATURE 0",
        "#endif",
        "",
        "/* Two digits: tens and units, 0xFF blank. */",
        "struct digit_pair {",
        "\tunsigned char tens, units, hour_mark;",
        "};",
        "static struct digit_pair temperature, timer;",
        "",
        "/* A number on two digits, the tens blank below 10, both blank for 0xFF. */",
        "static void show_number(struct digit_pair *pair, unsigned char value)",
        "{",
        "\tpair->tens = value == 0xFF || value < 10 ? 0xFF : value / 10 % 10;",
        "\tpair->units = value == 0xFF ? 0xFF : value % 10;",
        "\tpair->hour_mark = 0;",
        "}",
        "",
        "static void show_temperature(void)",
        "{",
        "\tif (CLOCK_ON_TEMPERATURE && (clock_setting || (clock_shown() && !temperature_shown())))",
        "\t\tshow_number(&temperature, clock_value());",
        "\telse",
        "\t\tshow_number(&temperature, temperature_shown() ? air.temperature : 0xFF);",
        "}",
        "",
        "/* The timer as its time data's display mode shows it (TIMER_MODE): with 1 a half hour",
        " * as its hour and a 5 without the hour mark, with 3 the time left (the minutes in the last",
        " * hour), else whole hours with the hour mark. Without a timer, the clock when it shows here. */",
        "static void show_timer(void)",
        "{",
        "\tunsigned char hours = air.timer_halves / 2;",
        "",
        "\tif (!air.timer_halves) {",
        "\t\tshow_number(&timer, !CLOCK_ON_TEMPERATURE && clock_shown() ? clock_value() : 0xFF);",
        "\t\treturn;",
        "\t}",
        "#if TIMER_MODE == 3",
        "\tif (air.timer_minutes < 60) {",
        "\t\tshow_number(&timer, (unsigned char)air.timer_minutes);",
        "\t\treturn;",
        "\t}",
        "\thours = (unsigned char)((air.timer_minutes + 59) / 60);",
        "#elif TIMER_MODE == 1",
        "\tif (air.timer_halves & 1) {",
        "\t\ttimer.tens = hours;",
        "\t\ttimer.units = 5;",
        "\t\ttimer.hour_mark = 0;",
        "\t\treturn;",
        "\t}",
        "#endif",
        "\tshow_number(&timer, hours);",
        "\ttimer.hour_mark = 1;",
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
        "void lcd_refresh(void)",
        "{",
        "\tunsigned char level = battery_level();",
        "",
        "\t(void)level;",
        "\tshow_temperature();",
        "\tshow_timer();"]
    functions = make_lcd_config.functions(kind)
    for f in functions:
        if f["type"] == 0 and f["mode"] is not None:
            out += ifdef(f["define"], ["\t%s = air.power && air.mode == %d;" % (f["define"], f["mode"])])
        elif f["type"] == 0:
            out += ifdef(f["define"], ["\t%s = %s;" % (f["define"], SYMBOL_VALUES[f["define"]])])
    for prefix, pair in DIGIT_VALUES.items():
        for digit, part in (("_TENS", "tens"), ("_UNITS", "units")):
            name = prefix + digit
            out += ifdef("%s_RAM0" % name, ["\tput_digit(&%s_RAM0, &%s_RAM1, %s.%s, %s_F);" %
                                            (name, name, pair, part, name)])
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

# The time base's TBS: a tick every 2^(12 + TBS) sub clocks, 1 s with the LXT (TBS 3).
TIME_BASE_TBS = 3
BACKLIGHT_SECONDS = 5
# The backlight's pin level that lights it: the circuit draws the backlight as the LED output, from VDD
# through its resistor and LED to the pin, lit while the pin is low.
BACKLIGHT_LIT = 0


def clock_c(chip, kind):
    files = generated_files(kind)
    return c_banner("Clock.c", "the clock and the timer on the time base, the clock set-up, the backlight, "
                               "the battery level.") + [
        include("%s.h" % chip.name),
        include(files["key_header"]),
        include(files["display_header"]),
        include("Remote.h"),
        "",
        "unsigned char clock_hours, clock_minutes, clock_setting;",
        "static unsigned int ticks;",
        "static unsigned char timer_switched, ticked;",
        "",
        "/* The time base runs from the sub clock, the LXT (LXT_RTC 1) or the LIRC, and ticks every",
        " * 2^(12 + TBS) of its clocks: 1 s. */",
        "#define TIME_BASE_TBS %d" % TIME_BASE_TBS,
        "#define SUB_CLOCK_HZ (LXT_RTC ? 32768ul : 32000ul)",
        "#define TICKS(seconds) (((seconds) * SUB_CLOCK_HZ + (2048ul << TIME_BASE_TBS)) / (4096ul << TIME_BASE_TBS))",
        "#define TICKS_PER_MINUTE TICKS(60ul)",
        "",
        "/* The LXT's crystal sits on %s (XT1) and %s (XT2): inputs without pull-up. */" % chip.crystal,
        "void clock_init(void)",
        "{",
        "#if LXT_RTC",
    ] + ["\t_%sc%s = 1;" % (pin[:2].lower(), pin[2:]) for pin in chip.crystal] + [
        "\t_%spu%s = 0;" % (pin[:2].lower(), pin[2:]) for pin in chip.crystal] + [
        "#endif",
        "\t_lxten = LXT_RTC;",
        "\t_fsubs = LXT_RTC;",
        "\t_tbc = 0x80 | TIME_BASE_TBS;  /* TBON */",
        "\t_tbe = 1;",
        "}",
        "",
        "/* The backlight (FUNC_BACKLIGHT): its pin P_BACKLIGHT an output, lit by a key and dark %d s" %
        BACKLIGHT_SECONDS,
        " * (to a tick more) after the last. The circuit draws it from VDD to the pin: BACKLIGHT_LIT, the",
        " * level that lights it, is low. */",
        "#define BACKLIGHT_SECONDS %d" % BACKLIGHT_SECONDS,
        "#define BACKLIGHT_LIT %d" % BACKLIGHT_LIT,
        "#if FUNC_BACKLIGHT",
        "static unsigned char backlight_ticks;",
        "",
        "void backlight_init(void)",
        "{",
        "\tP_BACKLIGHT = !BACKLIGHT_LIT;",
        "\tP_BACKLIGHT_C = 0;",
        "}",
        "",
        "void backlight_on(void)",
        "{",
        "\tP_BACKLIGHT = BACKLIGHT_LIT;",
        "\tbacklight_ticks = TICKS(BACKLIGHT_SECONDS) + 1;",
        "}",
        "",
        "static void backlight_tick(void)",
        "{",
        "\tif (backlight_ticks && --backlight_ticks == 0)",
        "\t\tP_BACKLIGHT = !BACKLIGHT_LIT;",
        "}",
        "#else",
        "void backlight_init(void)",
        "{",
        "}",
        "",
        "void backlight_on(void)",
        "{",
        "}",
        "",
        "static void backlight_tick(void)",
        "{",
        "}",
        "#endif",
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
        "\t\tair.timer_halves = 0;",
        "\t\ttimer_switched = 1;",
        "\t}",
        "}",
        "",
        "#pragma vector time_base_isr @ TIME_BASE_VECTOR",
        "void time_base_isr(void)",
        "{",
        "\t_tbf = 0;",
        "\tticked = 1;",
        "\tbacklight_tick();",
        "\tif (++ticks >= TICKS_PER_MINUTE) {",
        "\t\tticks = 0;",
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
        "unsigned char clock_ticked(void)",
        "{",
        "\tunsigned char tick = ticked;",
        "",
        "\tticked = 0;",
        "\treturn tick;",
        "}",
        "",
        "/* The clock set-up: a hold enters it at the hours, a click goes on to the minutes and then",
        " * leaves it; the temperature keys set the field. It changes the display only. */",
        "void FUNC_ENTER_TIME_SET(void)",
        "{",
        "\tPROBE_RETURN();",
        "\tclock_setting = 1;",
        "\tkey_result |= KEY_SHOWS;",
        "}",
        "",
        "void FUNC_TIME_SET_SWITCH(void)",
        "{",
        "\tPROBE_RETURN();",
        "\tclock_setting = clock_setting == 1 ? 2 : 0;",
        "\tkey_result |= KEY_SHOWS;",
        "}",
        "",
        "void FUNC_TIME_SET(void)",
        "{",
        "\tPROBE_RETURN();",
        "\tclock_setting = clock_setting ? 0 : 1;",
        "\tkey_result |= KEY_SHOWS;",
        "}",
        "",
        "void clock_step(signed char by)",
        "{",
        "\tif (clock_setting == 1)",
        "\t\tclock_hours = (unsigned char)((clock_hours + 24 + by) % 24);",
        "\telse",
        "\t\tclock_minutes = (unsigned char)((clock_minutes + 60 + by) % 60);",
        "\tkey_result |= KEY_SHOWS;",
        "}",
        "",
        "/* The supply, with ADC_BM_ON, against the thresholds in millivolts of the levels on (BAT_V<i>,",
        " * defined for those only), from the band gap's 1.2 V on the converter: 0 below level 0's,",
        " * else the highest level reached (at least 1). Without detection the battery reads full. */",
        "unsigned char battery_level(void)",
        "{",
        "#if ADC_BM_ON",
        "\tunsigned long millivolts;",
        "\tunsigned char level = 0;",
        "",
        "\t_adstart = 1;",
        "\twhile (_adbusy)",
        "\t\t;",
        "\tmillivolts = ((unsigned int)_adrh << 8 | _adrl);",
        "\tmillivolts = millivolts ? 4095ul * 1200ul / millivolts : 0;",
    ] + sum((["#ifdef BAT_V%d" % i, "\tif (millivolts >= BAT_V%d)" % i, "\t\tlevel = %d;" % i, "#endif"]
             for i in (1, 2, 3)), []) + [
        "#ifdef BAT_V0",
        "\tif (millivolts < BAT_V0)",
        "\t\treturn 0;",
        "#endif",
        "\treturn level ? level : 1;",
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
