#!/usr/bin/env python3
"""Writes the key page's data of the LCD frameworks: "KeyConfig.ini" in
RemoteControlSetting/<kind>/Protocols/Custom with the function list ("Fun%d": the functions a key
of an LCD remote can be given, their masks, parameter records and values, range macros and enable
expressions), [REM] (the pins an LCD standard remote may drive its IR output from,
"<MCU>_<package>": the pins of the package the chip model's carrier generator can drive, which no
LCD line takes; the IR output carries the carrier there only), [FileName] "Name" (the LCD key
header) and [PreviewImages] (the key page's guide pictures, in order, names in the install folder's
Images).

"Index" and the "P%d" terms of "Enable" are numbers of the air-conditioner data format's function
list, which an LCD remote's frame is built from, taken from air_functions.py (KEY_FUNCTIONS names
the block each key function acts on: both timer keys act on the time-data function). The clock
function has no "Index": its state follows the other settings' clock options.

Every function whose data format block has a value list adds its range macros (StartPos, EndPos,
ModeMacro; the power only its off and on places, the temperature only its modes): the first and
last place its key steps through, the value list ("<prefix>_END_POS_~DESCRIPTION", "<code>:<name>"
a place, the codes the data format page gives) and the modes it works in.

Also writes the LCD key headers' templates, Template/<[FileName] Name, ".h" as ".temp">: the key
page expands them last, so they may use any page's macros; they use the key page's own
(KEY_MACROS) and the range macros of the functions ("<prefix>_START_POS", "_END_POS",
"_MODE_MASK", and the value list as the C string "<prefix>_VALUES"), and the script refuses, in
both modes, a template token that names another macro. What each define drives in the firmware:
tools/README.md, "The LCD firmware's defines".

  tools/make_key_config.py            write the files
  tools/make_key_config.py --check    exit 1 when a written file would differ
"""
import re
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import air_functions  # noqa: E402
import framework_templates  # noqa: E402
from generated import SETTING_ROOT, TEMPLATE_FOLDER, write_or_check  # noqa: E402
import make_chips  # noqa: E402

LCD_KINDS = ["LCD_Simple", "LCD_Standard"]
GUIDE_PICTURES = ["KeyGuide1.png", "KeyGuide2.png", "KeyGuide3.png"]


def rem_candidates(chip, package_pins):
    """The IR output's candidates in a package: the pins the carrier generator drives (the chip
    model's), less the LCD's lines."""
    return [pin for pin in chip.drivers if pin in package_pins and pin not in chip.lcd]


# The LCD key header each kind generates (an LCD standard remote writes the part after "_").
HEADER_NAMES = {"LCD_Simple": "LCD_Key.h", "LCD_Standard": "STD_LCD_Key.h"}

# Text and background colours: free, unusable, assigned.
TEXT_COLORS = "0x000000, 0x9090A8, 0xFFFFFF"
BK_COLORS = {"power": "0xFFD9D2, 0xE4E4E4, 0xD0503C", "plain": "0xDCEBFA, 0xE4E4E4, 0x3C78C8",
             "time": "0xE2F3DA, 0xE4E4E4, 0x4E9A3A"}

CLICK, HOLD, TWO_KEYS = 0x1, 0x10, 0x100
ON_OFF, FROM_RECORD = 0x11, 0x1000


# The range macros a function's button adds ("StartPos", "EndPos" with its value list, "ModeMacro")
START, END, MASK = "START", "END", "MASK"
STEPS = (START, END, MASK)


def function(title, mode, value, state=FROM_RECORD, enable=None, colors="plain", off_value=None, ranges=None,
             standard_mode=None, range_macros=STEPS):
    """One function. Functions that follow their record switch with their record's flags; the
    others always run. enable: the expression, by default "the function's block is sent";
    ranges: the macro prefix of the function's position and mode macros, range_macros which of
    them it adds (START, END, MASK)."""
    return {"title": title, "mode": mode, "standard_mode": standard_mode or mode, "state": state, "enable": enable,
            "colors": colors, "values": [value] + ([off_value] if off_value else []), "ranges": ranges,
            "range_macros": range_macros if ranges else ()}


# Each function whose data format block has a value list names its places: the first and last
# place its key steps through (the power: its off and on places), the modes it works in, and the
# value list, whose codes the frame sends. The temperature has no value list: only its modes.
FUNCTIONS = [
    function("IDS_SWITCH", CLICK, "FUNC_POWER_OFF();", state=ON_OFF, enable="1", colors="power",
             off_value="FUNC_POWER_ON();", ranges="POWER", range_macros=(START, END)),
    function("IDS_MODE", CLICK, "FUNC_MODE_NEXT();", ranges="MODE"),
    function("IDS_TEMP_UP", CLICK | HOLD, "FUNC_TEMP_UP();", ranges="TEMP", range_macros=(MASK,)),
    function("IDS_TEMP_DOWN", CLICK | HOLD, "FUNC_TEMP_DOWN();"),
    function("IDS_WIND_SPEED", CLICK, "FUNC_FAN_NEXT();", ranges="FAN"),
    function("IDS_SWING", CLICK, "FUNC_SWING_SWITCH();", standard_mode=CLICK | TWO_KEYS, ranges="SWING"),
    function("IDS_SLEEP", CLICK, "FUNC_SLEEP_SWITCH();", ranges="SLEEP"),
    function("IDS_TURBO", CLICK, "FUNC_TURBO_SWITCH();", standard_mode=CLICK | TWO_KEYS, ranges="TURBO"),
    function("IDS_LIGHT", CLICK | HOLD, "FUNC_LIGHT_SWITCH();", state=ON_OFF, ranges="LIGHT"),
    function("IDS_TIME_OPEN", CLICK, "FUNC_TIMER_ON_SET();", colors="time"),
    function("IDS_TIME_CLOSE", CLICK, "FUNC_TIMER_OFF_SET();", colors="time"),
    function("IDS_SWITCHTIMESET", CLICK | HOLD, "FUNC_TIME_SET();", state=ON_OFF, enable="GetTimeEnable",
             colors="time", standard_mode=CLICK | HOLD | TWO_KEYS),
]
# An LCD simple remote has no two-key actions and fewer functions.
SIMPLE_TITLES = ["IDS_SWITCH", "IDS_MODE", "IDS_TEMP_UP", "IDS_TEMP_DOWN", "IDS_WIND_SPEED", "IDS_TIME_OPEN",
                 "IDS_TIME_CLOSE", "IDS_SWITCHTIMESET"]


def function_index(kind, title):
    """A key function's "Index": the number of the block it acts on, None for the clock function."""
    block = air_functions.KEY_FUNCTIONS.get(title)
    return air_functions.numbers(kind)[block] if block else None


def function_sections(kind):
    standard = kind == "LCD_Standard"
    chosen = FUNCTIONS if standard else [f for f in FUNCTIONS if f["title"] in SIMPLE_TITLES]
    lines = []
    for k, f in enumerate(chosen):
        index = function_index(kind, f["title"])
        follows = f["state"] & FROM_RECORD
        on_flag = "GetOpenFlag(%d)" % index if follows else "1"
        off_flag = "GetCloseFlag(%d)" % index if follows else "1"
        off_number = 2 if len(f["values"]) > 1 else 1
        lines += ["[Fun%d]" % k, "Title=%s" % f["title"], "Type=0",
                  "TextColor=%s" % TEXT_COLORS, "BkColor=%s" % BK_COLORS[f["colors"]],
                  "Param1=%s, FUNC_ON_CLICK_ACTION_%%d, %%s, p1" % on_flag,
                  "Param2=%s, FUNC_OFF_CLICK_ACTION_%%d, %%s, p%d" % (off_flag, off_number)]
        lines += ["ParamValue%d=%s" % (n + 1, value) for n, value in enumerate(f["values"])]
        prefix = f["ranges"]
        if START in f["range_macros"]:
            lines.append("StartPos=%s_START_POS, GetStartPos(%d)" % (prefix, index))
        if END in f["range_macros"]:
            lines.append("EndPos=%s_END_POS, GetEndPos(%d)" % (prefix, index))
        if MASK in f["range_macros"]:
            lines.append("ModeMacro=%s_MODE_MASK, GetModeValue(%d)" % (prefix, index))
        mode = f["standard_mode"] if standard else f["mode"]
        lines += ["BtnMode=0x%X" % mode, "BtnState=0x%X" % f["state"]]
        if index is not None:
            lines.append("Index=%d" % index)
        lines += ["Enable=%s" % (f["enable"] or "GetButtonEnable(P%d)" % index), ""]
    return lines


def key_config(kind):
    lines = function_sections(kind)
    lines += ["[REM]"]
    for chip in make_chips.chips():
        if kind not in chip.kinds:
            continue
        for name, _top, _left, pins in chip.packages:
            lines.append("%s_%s=%s" % (chip.name, name, ",".join(rem_candidates(chip, pins))))
    lines += ["", "[FileName]", "Name=%s" % HEADER_NAMES[kind], "", "[PreviewImages]"]
    lines += ["%d=%s" % (i, picture) for i, picture in enumerate(GUIDE_PICTURES)]
    lines.append("")
    return "\r\n".join(lines)


# The macros the key page writes for an LCD remote's key header.
KEY_MACROS = ["PressAndHold", "FUNC_2KEYS_SIMO", "KeyMatrix", "VSSLINE", "HIGH_SENSITIVE", "TouchFrequency",
              "TouchKeyEnable", "KeyThreshold", "OpenFunc", "CloseFunc", "HOLD_OpenFunc", "HOLD_CloseFunc",
              "Double_OpenFunc", "Double_CloseFunc", "IOReg", "IORegC", "REM_PIN", "P_REM", "P_REM_C", "REM_HL",
              "FUNC_BACKLIGHT", "P_BACKLIGHT", "P_BACKLIGHT_C", "Mode_Count", "FS_DATA"]


def chosen_functions(kind):
    return FUNCTIONS if kind == "LCD_Standard" else [f for f in FUNCTIONS if f["title"] in SIMPLE_TITLES]


def range_prefixes(kind):
    return [f["ranges"] for f in chosen_functions(kind) if f["ranges"]]


SUFFIXES = {START: ["_START_POS"], END: ["_END_POS", "_END_POS_~DESCRIPTION"], MASK: ["_MODE_MASK"]}


def range_macros(kind):
    """The range macros the kind's function buttons add to the table."""
    return [f["ranges"] + suffix for f in chosen_functions(kind) for macro in f["range_macros"]
            for suffix in SUFFIXES[macro]]


def range_row(f):
    """A function's range macros in the key header: its first and last place, its value list (a C
    string of "<code>:<name>" items, one a place), its modes."""
    prefix, steps = f["ranges"], f["range_macros"]
    return {"prefix": prefix, "has_start": START in steps, "has_end": END in steps, "has_mask": MASK in steps,
            "start": prefix + "_START_POS", "end_pos": prefix + "_END_POS", "values": prefix + "_VALUES",
            "mask": prefix + "_MODE_MASK"}


def header_template(kind):
    """The key header's template (tools/templates/LcdKey.temp) of the kind."""
    name = HEADER_NAMES[kind].split("_", 1)[1] if kind == "LCD_Standard" else HEADER_NAMES[kind]
    return framework_templates.render_page("LcdKey.temp", {
        "file": name, "guard": re.sub(r"\W", "_", name.upper()),
        "kind": "standard" if kind == "LCD_Standard" else "simple",
        "ranges": [range_row(f) for f in chosen_functions(kind) if f["ranges"]]})


def header_template_path(kind):
    return os.path.join(TEMPLATE_FOLDER, re.sub(r"\.h$", ".temp", HEADER_NAMES[kind]))


def template_problems(kind, data):
    """Tokens of a key header's template that name no key page or range macro."""
    allowed = set(KEY_MACROS + range_macros(kind))
    problems = []
    for number, line in enumerate(data.decode("utf-8-sig").splitlines(), 1):
        parts = line.split("$")
        if len(parts) % 2 == 0:
            problems.append("line %d: a \"$\" without its partner" % number)
            continue
        for token in parts[1::2]:
            call = re.fullmatch(r'\s*GetRegName\s*\(\s*"([^"]*)"\s*\)\s*', token)
            if (call.group(1) if call else token.strip()) not in allowed:
                problems.append("line %d: $%s$ is no macro of the key page or its functions" % (number, token))
    return ["Template/%s %s" % (os.path.basename(header_template_path(kind)), p) for p in problems]


def files():
    out = {os.path.join(SETTING_ROOT, kind, "Protocols", "Custom", "KeyConfig.ini"): key_config(kind).encode("ascii")
           for kind in LCD_KINDS}
    out.update({header_template_path(kind): header_template(kind) for kind in LCD_KINDS})
    return out


def main(argv):
    made = files()
    problems = [p for kind in LCD_KINDS for p in template_problems(kind, made[header_template_path(kind)])]
    if "--check" in argv:
        for kind in LCD_KINDS:
            path = header_template_path(kind)
            if os.path.exists(path):
                problems += template_problems(kind, open(path, "rb").read())
    if problems:
        raise SystemExit("LCD key header templates that name unknown macros:\n  " + "\n  ".join(problems))
    return write_or_check(made, argv)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
