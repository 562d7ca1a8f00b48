#!/usr/bin/env python3
"""Writes the LCD page's data of the LCD frameworks:

  RemoteControlSetting/<kind>/Protocols/Custom/AirConfig.ini
      [Function]      "Count": the base display functions "Fun0".. (the last four the battery level:
                      its frame, then levels 1 to 3)
      Fun<n>          "Title" (the caption key), "Type" (1 a digit), "DataIndx" (a digit's number; a
                      symbol's group: the digits after it belong to it), "ModeIndx" (the mode icon of
                      air mode n), "IgnoreF" (the digit may give up its F segment), "TextColor" and
                      "BkColor" (two 0xRRGGBB each: normal, unusable), "Param<n>" ("condition, define
                      name, value format, parameter indexes"), "ParamValue<n>" ("SEG_1", "SEG_2",
                      "COM_1", "DigitMap": answered by the LCD page), "BtnState", "Index" (the
                      function record whose switch states it follows), "Enable" (the enable
                      expression) and "RAM" (the LCD RAM number a group of digits shares)
      [LCDFuncWidth]  "width" of the base function area
      [DataIndx]      "Max": the last digit number of the base functions; the user-defined digits
                      are numbered after it
      [PreviewImages] the LCD page's guide pictures (install/Images, made by make_images.py)
      [FileName]      "Name": the display file (Template/<Name> with ".h" as ".temp", written under
                      the part after the first "_"); "Name1": the digit table
      [Format]        "Fmt0": the digit table's line, sixteen "%02X"-style conversions for the glyphs
                      0-9, A, b, C, d, E, F
  Template/air_sim_<Name>, air_sta_<Name>: the air display header, Name from setting.ini [FileName]:
                  the page's "BAT_SHOW" and every macro of the other settings (other_settings.py), each
                  setting once
  Template/<AirConfig.ini Name as .temp>: the display file of each kind

The display file uses every macro the LCD page generates. The script refuses (in both modes)
data that breaks these rules: titles are language keys with a text in every section of Lang.ini,
each once; at most 64 functions; "Index" and the "P<n>" terms of "Enable" number functions of the
kind's air function list that have a record (a function or the time data); every "Param" has four
fields and its indexes name values that exist; the battery level is the last four functions;
digit numbers run 1.."Max" once each; a template holds every macro it must and no other token (the
header: "BAT_SHOW" and the other settings' macros of its kind), and
no template name is one of the air data header's ("sim_"/"sta_" + setting.ini's "Name1"). In the
written AirConfig.ini (`air_config_problems`) [Function] "Count" is the number of "Fun<n>" sections,
which run from Fun0 without a gap (the LCD page reads no more functions than there are sections;
a title given twice, which the LCD page notes as cut when it reads the file, is
olvanta_check_install's, tools/check_install).

  tools/make_lcd_config.py            write the files
  tools/make_lcd_config.py --check    exit 1 when a written file would differ
"""
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import air_data_format  # noqa: E402
import air_functions as af  # noqa: E402
import framework_templates  # noqa: E402
from generated import SETTING_ROOT, TEMPLATE_FOLDER, write_or_check  # noqa: E402
import make_air_protocol  # noqa: E402
import other_settings  # noqa: E402

KINDS = [af.SIMPLE, af.STANDARD]

MAX_FUNCTIONS = 64
DEFAULT_PATTERN = "ABCDEFGS"
GUIDE_PICTURES = ["LcdGuide1.png", "LcdGuide2.png"]
FUNC_WIDTH = 645
DISPLAY_NAMES = {af.SIMPLE: "LcdSim_LcdDisplay.h", af.STANDARD: "LcdSta_LcdDisplay.h"}
DIGIT_TABLE = "LcdDigit.h"
DIGIT_FORMAT = "const unsigned char LcdDigitTable[16] = {%s};" % ", ".join(["0x%02X"] * 16)
HEADER_NAME = dict(air_data_format.FILE_NAMES)["Name"]

# Every macro of the display file, and the LCD page's one of the header (written before the others
# exist); the header also reads every macro of the other settings, which come before this page.
DISPLAY_MACROS = ["MCU", "COM", "SEG", "Digit_Bitmap1", "Digit_Bitmap2", "LCDType_Attribute", "LCDType_Attribute1",
                  "LCDConfig", "LCDDigitConfig", "DIS_MODE_CONFIG"]
HEADER_MACROS = ["BAT_SHOW"]

TEXT_COLORS = "0x000000, 0x9090A8"
COLORS = {"mode": "0xDCEBFA, 0xE4E4E4", "temp": "0xFFE1C8, 0xE4E4E4", "fan": "0xDDF2E3, 0xE4E4E4",
          "option": "0xEDE3F7, 0xE4E4E4", "timer": "0xE2F3DA, 0xE4E4E4", "other": "0xF4F0C8, 0xE4E4E4",
          "battery": "0xFBE0E0, 0xE4E4E4"}
SYMBOL_FORMAT = "__lcd_%s.bits.__lcd_bit%s"


def symbol(title, define, colors, index=None, mode=None, group=None, ram=None, always=False, clock=False,
           kinds=af.BOTH):
    return {"title": title, "type": 0, "define": define, "colors": colors, "index": index, "mode": mode,
            "group": group, "ram": ram, "always": always, "clock": clock, "kinds": kinds}


def digit(title, define, number, colors, index, ram=None):
    return {"title": title, "type": 1, "define": define, "number": number, "colors": colors, "index": index,
            "ram": ram, "always": False, "clock": False, "kinds": af.BOTH, "mode": None, "group": None}


# The display of an air-conditioner remote: the mode icons (ModeIndx = the air mode), the
# temperature, the fan, the options, the timer (its tens need the hour mark and the units), the
# clock, the signal and the battery level. index: the air function whose record it follows.
FUNCTIONS = [
    symbol("IDS_AIR_MODE_AUTO", "DIS_MODE_AUTO", "mode", index="IDS_MODE", mode=0),
    symbol("IDS_AIR_MODE_COOL", "DIS_MODE_COOL", "mode", index="IDS_MODE", mode=1),
    symbol("IDS_AIR_MODE_DRY", "DIS_MODE_DRY", "mode", index="IDS_MODE", mode=2),
    symbol("IDS_AIR_MODE_FAN", "DIS_MODE_FAN", "mode", index="IDS_MODE", mode=3),
    symbol("IDS_AIR_MODE_HEAT", "DIS_MODE_HEAT", "mode", index="IDS_MODE", mode=4),
    digit("IDS_LCD_TEMP_TENS", "NUMBER_TEMP_TENS", 1, "temp", "IDS_TEMP_DATA"),
    digit("IDS_LCD_TEMP_UNITS", "NUMBER_TEMP_UNITS", 2, "temp", "IDS_TEMP_DATA"),
    symbol("IDS_LCD_CELSIUS", "DIS_TEMP_CELSIUS", "temp", index="IDS_TEMP_DATA"),
    symbol("IDS_WIND_SPEED", "DIS_FAN", "fan", index="IDS_WIND_SPEED"),
    symbol("IDS_AIR_FAN_AUTO", "DIS_FAN_AUTO", "fan", index="IDS_WIND_SPEED"),
    symbol("IDS_AIR_FAN_LOW", "DIS_FAN_LOW", "fan", index="IDS_WIND_SPEED"),
    symbol("IDS_AIR_FAN_MID", "DIS_FAN_MID", "fan", index="IDS_WIND_SPEED"),
    symbol("IDS_AIR_FAN_HIGH", "DIS_FAN_HIGH", "fan", index="IDS_WIND_SPEED"),
    symbol("IDS_SWING", "DIS_SWING", "option", index="IDS_SWING", kinds=(af.STANDARD,)),
    symbol("IDS_SLEEP", "DIS_SLEEP", "option", index="IDS_SLEEP", kinds=(af.STANDARD,)),
    symbol("IDS_TURBO", "DIS_TURBO", "option", index="IDS_TURBO", kinds=(af.STANDARD,)),
    symbol("IDS_LIGHT", "DIS_LIGHT", "option", index="IDS_LIGHT", kinds=(af.STANDARD,)),
    symbol("IDS_LCD_TIMER", "DIS_TIMER", "timer", index=af.TIME_DATA, group=1, ram=1),
    digit("IDS_LCD_TIMER_TENS", "NUMBER_TIMER_TENS", 3, "timer", af.TIME_DATA, ram=1),
    symbol("IDS_LCD_HOUR", "DIS_TIMER_HOUR", "timer", index=af.TIME_DATA, group=0, ram=1),
    digit("IDS_LCD_TIMER_UNITS", "NUMBER_TIMER_UNITS", 4, "timer", af.TIME_DATA, ram=1),
    symbol("IDS_LCD_CLOCK", "DIS_CLOCK", "other", clock=True),
    symbol("IDS_LCD_SIGNAL", "DIS_SIGNAL", "other", always=True),
    symbol("IDS_LCD_BATTERY", "DIS_BATTERY", "battery", always=True),
    symbol("IDS_LCD_BATTERY_LEVEL1", "DIS_BATTERY_1", "battery", always=True),
    symbol("IDS_LCD_BATTERY_LEVEL2", "DIS_BATTERY_2", "battery", always=True),
    symbol("IDS_LCD_BATTERY_LEVEL3", "DIS_BATTERY_3", "battery", always=True),
]
BATTERY = ["IDS_LCD_BATTERY", "IDS_LCD_BATTERY_LEVEL1", "IDS_LCD_BATTERY_LEVEL2", "IDS_LCD_BATTERY_LEVEL3"]


def functions(kind):
    return [f for f in FUNCTIONS if kind in f["kinds"]]


def ram_format(kind):
    """The LCD RAM names of a digit: the LCD simple kind's are RAM4_, the standard's RAM1_ (the
    LCD page writes RAM4_ on the QK37A0660 itself)."""
    return "RAM4_%s" if kind == af.SIMPLE else "RAM1_%s"


def function_section(kind, n, f):
    numbers = af.numbers(kind)
    index = numbers[f["index"]] if f["index"] else None
    lines = ["[Fun%d]" % n, "Title=%s" % f["title"], "Type=%d" % f["type"]]
    if f["type"] == 1:
        lines += ["DataIndx=%d" % f["number"], "IgnoreF=1"]
    elif f["group"] is not None:
        lines.append("DataIndx=%d" % f["group"])
    if f["mode"] is not None:
        lines.append("ModeIndx=%d" % f["mode"])
    lines += ["TextColor=%s" % TEXT_COLORS, "BkColor=%s" % COLORS[f["colors"]]]
    if f["type"] == 1:
        ram = ram_format(kind)
        lines += ["Param1=1, %s_RAM0, %s, p1" % (f["define"], ram), "Param2=1, %s_RAM1, %s, p2" % (f["define"], ram),
                  "Param3=1, %s_F, %%s, p3" % f["define"], "ParamValue1=SEG_2", "ParamValue2=SEG_1",
                  "ParamValue3=DigitMap"]
    else:
        lines += ["Param=1, %s, %s, p1p2" % (f["define"], SYMBOL_FORMAT), "ParamValue1=SEG_1", "ParamValue2=COM_1"]
    if f["ram"] is not None:
        lines.append("RAM=%d" % f["ram"])
    if index is not None:
        lines += ["BtnState=0x1000", "Index=%d" % index, "Enable=GetButtonEnable(P%d)" % index]
    elif f["clock"]:
        lines += ["BtnState=0x1100", "Enable=GetTimeEnable"]
    else:
        lines += ["BtnState=0x11", "Enable=1"]
    return lines + [""]


def air_config(kind):
    chosen = functions(kind)
    lines = ["[Function]", "Count=%d" % len(chosen), ""]
    for n, f in enumerate(chosen):
        lines += function_section(kind, n, f)
    last_digit = max(f["number"] for f in chosen if f["type"] == 1)
    lines += ["[LCDFuncWidth]", "width=%d" % FUNC_WIDTH, "", "[DataIndx]", "Max=%d" % last_digit, "",
              "[PreviewImages]"]
    lines += ["%d=%s" % (i, picture) for i, picture in enumerate(GUIDE_PICTURES)]
    lines += ["", "[FileName]", "Name=%s" % DISPLAY_NAMES[kind], "Name1=%s" % DIGIT_TABLE, "", "[Format]",
              "Fmt0=%s" % DIGIT_FORMAT, ""]
    return "\r\n".join(lines)


# ---------------------------------------------------------------------------------------------
# Templates


def header_template(kind):
    """The air display header's template (tools/templates/AirDisplay.temp): the LCD page's BAT_SHOW,
    the other settings' Names and the entries their generation writes (`problems` holds
    it to other_settings.header_macros)."""
    return framework_templates.render_page("AirDisplay.temp", {"file": HEADER_NAME,
                                                               "standard": kind == af.STANDARD}).decode("ascii")


def display_template(kind):
    return framework_templates.render_page("LcdDisplay.temp",
                                           {"file": DISPLAY_NAMES[kind].split("_", 1)[1]}).decode("ascii")


def template_name(file_name):
    return file_name.replace(".h", ".temp")


def files():
    out = {}
    for kind in KINDS:
        folder = os.path.join(SETTING_ROOT, kind, "Protocols", "Custom")
        out[os.path.join(folder, "AirConfig.ini")] = air_config(kind).encode("ascii")
        prefix = "sim" if kind == af.SIMPLE else "sta"
        out[os.path.join(TEMPLATE_FOLDER, "air_%s_%s" % (prefix, template_name(HEADER_NAME)))] = \
            header_template(kind).encode("ascii")
        out[os.path.join(TEMPLATE_FOLDER, template_name(DISPLAY_NAMES[kind]))] = display_template(kind).encode("ascii")
    return out


# ---------------------------------------------------------------------------------------------
# Rules


def tokens(text):
    return set(re.findall(r"\$([^$]*)\$", text))


def air_config_problems(kind, data):
    """A [Function] Count that does not count the sections of AirConfig.ini (bytes as written)."""
    sections = make_air_protocol.parse_ini(data)
    found = []
    count = sections.get("FUNCTION", {}).get("COUNT", "")
    numbers = sorted(int(name[3:]) for name in sections if re.match(r"^FUN(0|[1-9]\d*)$", name))
    if not count.isdigit() or int(count) != len(numbers) or numbers != list(range(len(numbers))):
        found.append("%s: [Function] Count %s does not count the sections Fun0.. (%d of them)"
                     % (kind, count, len(numbers)))
    return found


def problems(out, lang):
    found = []
    for kind in KINDS:
        chosen = functions(kind)
        records = {f["name"] for f in af.function_list(kind) if f["kind"] in (af.PLAIN, af.SIMPLE_FUNC)}
        numbers = af.numbers(kind)
        titles = [f["title"] for f in chosen]
        if len(chosen) > MAX_FUNCTIONS:
            found.append("%s: %d functions, at most %d" % (kind, len(chosen), MAX_FUNCTIONS))
        if titles[-len(BATTERY):] != BATTERY:
            found.append("%s: the battery level is not the last four functions" % kind)
        for title in sorted({t for t in titles if titles.count(t) > 1}):
            found.append("%s: %s is there twice" % (kind, title))
        for title in titles:
            missing = make_air_protocol.lang_missing(lang, title)
            if missing:
                found.append("%s: %s has no text in Lang.ini section %s" % (kind, title, ", ".join(missing)))
        for f in chosen:
            if f["index"] and (f["index"] not in numbers or f["index"] not in records):
                found.append("%s: %s follows %s, which has no function record" % (kind, f["title"], f["index"]))
        digits = sorted(f["number"] for f in chosen if f["type"] == 1)
        if digits != list(range(1, len(digits) + 1)):
            found.append("%s: the digit numbers %s do not run 1..%d" % (kind, digits, len(digits)))
        found += air_config_problems(kind, out[os.path.join(SETTING_ROOT, kind, "Protocols", "Custom", "AirConfig.ini")])
        text = out[os.path.join(SETTING_ROOT, kind, "Protocols", "Custom", "AirConfig.ini")].decode("ascii")
        for record in re.findall(r"^Param\d*=(.*)$", text, re.M):
            fields = [part.strip() for part in record.split(",")]
            if len(fields) != 4:
                found.append("%s: the record %r has not four fields" % (kind, record))
        display = out[os.path.join(TEMPLATE_FOLDER, template_name(DISPLAY_NAMES[kind]))].decode("ascii")
        prefix = "sim" if kind == af.SIMPLE else "sta"
        header = out[os.path.join(TEMPLATE_FOLDER, "air_%s_%s" % (prefix, template_name(HEADER_NAME)))].decode("ascii")
        if tokens(display) != set(DISPLAY_MACROS):
            found.append("%s: the display template's tokens %s are not %s" % (kind, sorted(tokens(display)),
                                                                             sorted(DISPLAY_MACROS)))
        header_macros = HEADER_MACROS + other_settings.header_macros(kind)
        if tokens(header) != set(header_macros):
            found.append("%s: the header template's tokens %s are not %s" % (kind, sorted(tokens(header)),
                                                                            sorted(header_macros)))
    air_header = template_name(dict(air_data_format.FILE_NAMES)["Name1"])
    air_headers = {("%s_%s" % (p, air_header)).lower() for p in ("sim", "sta")}
    for path in out:
        if os.path.dirname(path) == TEMPLATE_FOLDER and os.path.basename(path).lower() in air_headers:
            found.append("%s: the air data header's template" % os.path.basename(path))
    return found


def main(argv):
    out = files()
    lang = make_air_protocol.parse_ini(make_air_protocol.read_file(make_air_protocol.LANG))
    found = problems(out, lang)
    if found:
        sys.stderr.write("make_lcd_config.py: the LCD data breaks the rules:\n  " + "\n  ".join(found) + "\n")
        return 1
    return write_or_check(out, argv)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
