"""The other-settings page's share of the LCD remotes' air-conditioner protocol, added by
make_air_protocol.py (this module is one of its EXTENSIONS):

  install_files()           RemoteControlSetting/<kind>/Protocols/Custom/other.ini (ASCII): one
                            section "P<n>" per position of the page's parameter list (14 on
                            LCD_Simple, 22 on LCD_Standard): "Name" (the macro the LCD frameworks
                            read and the project's [Custom] key), "Format"/"Template" (the input's
                            mask), "Default" (a voltage's initial text). The unit limits and the
                            voltages carry no Min/Max: their ranges follow one another on the page,
                            and their tips say so.
  source_files()            src/lcd/OtherParameterList.h: the page's parameter list of each kind,
                            the field and Name of each position, which the program's
                            ParametersOf returns. Both it and other.ini are written from NAMES,
                            where each Name is bound to its field (FIELDS), so that a position
                            never has to be kept in step by hand.
  mode_sections(kind, n)    scheme n's [Custom] values of those Names: what a new project of that
                            scheme starts from (NEW_PROJECT and SCHEME_VALUES, literal values)
  header_macros(kind)       the macros the page puts into the table: its Names and the entries
                            its generation writes besides them (GENERATED); the LCD page's
                            display header (make_lcd_config.py) reads them all
  values(kind, changes)     the [Custom] pairs of a new project's values with changes by Name
                            (make_examples.py writes the LCD examples' with them)

The values are written as they stand: the page's rules between its boxes and the chip's rules are
the program's. olvanta_check_install (tools/check_install) loads each mode file and each example
into the page's own model and names a value the page would save otherwise (on a chip with voltage
detection and a free sub-oscillator for a mode file, on the example's chip for an example), as well
as what the page refuses on Next (the ranges, low <= initial <= high).
"""
import os

import air_functions as af

TOOLS = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(TOOLS, ".."))
SETTING_ROOT = os.path.join(ROOT, "install", "RemoteControlSetting")
PARAMETER_LIST_HEADER = os.path.join(ROOT, "src", "lcd", "OtherParameterList.h")

UNIT_MASK = [("Format", "DD"), ("Template", "__")]
VOLT_MASK = [("Format", "DCD"), ("Template", "_._")]
DEFAULT_VOLTS = ["2.2", "2.4", "2.6", "2.8"]

UNIT0 = ["UNIT0_MIN", "UNIT0_MAX", "UNIT0_INIT"]
UNIT1 = ["UNIT1_MIN", "UNIT1_MAX", "UNIT1_INIT"]
VOLTS = ["BAT_LEVEL%d_VOLT" % i for i in range(4)]
LEVELS = ["BAT_LEVEL%d_ON" % i for i in range(4)]
FSUB, DETECT, SHARE, POWER_ON, POWER_OFF, CLOCK, HOUR12, RTYPE = (
    "FSUB_SELECT", "BAT_DETECT_ON", "CLOCK_SHARE_SEGMENT", "CLOCK_SHOW_PWRON", "CLOCK_SHOW_PWROFF", "CLOCK_SHOW_ON",
    "CLOCK_12HOUR", "LCD_R_TYPE")

# The Names in the order of the page's parameter list: section "P<n>" of other.ini and position n
# of the program's list (OtherParameterList.h) are the n-th Name's.
NAMES = {
    af.STANDARD: UNIT0 + UNIT1 + VOLTS + [FSUB, DETECT] + LEVELS + [SHARE, POWER_ON, POWER_OFF, CLOCK, HOUR12, RTYPE],
    af.SIMPLE: UNIT0 + VOLTS + [FSUB, DETECT] + LEVELS + [RTYPE],
}

# Each Name's field of the page (src/lcd/OtherSettingsModel.h); a radio pair is its second radio
# (12 hours, R-type).
FIELDS = dict(
    list(zip(UNIT0, ["kUnit0Low", "kUnit0High", "kUnit0Init"])) +
    list(zip(UNIT1, ["kUnit1Low", "kUnit1High", "kUnit1Init"])) +
    [(name, "kVolts%d" % i) for i, name in enumerate(VOLTS)] +
    [(name, "kLevel%d" % i) for i, name in enumerate(LEVELS)] +
    [(FSUB, "kSubOscillator"), (DETECT, "kVoltageDetect"), (SHARE, "kShareSegment"),
     (POWER_ON, "kPowerOn"), (POWER_OFF, "kPowerOff"), (CLOCK, "kClockShow"),
     (HOUR12, "k12Hour"), (RTYPE, "kRType")])

# The program's list of each kind: its array's name and whose it is.
LIST_ARRAYS = [(af.STANDARD, "kLcdStandardParameters", "LCD_Standard"),
               (af.SIMPLE, "kLcdSimpleParameters", "LCD_Simple and General")]


# The entries the page's generation writes besides the Names: on LCD_Standard the clock, unit-1
# and LCD driver lines too (the other kinds get "\r\n" for LCD_TYPE, LCD_CFG and
# UNIVERSAL_DATA_UNIT1: nothing to put in a header). Where such an entry and a Name carry one
# setting, the LCD frameworks read the entry and the Name is held equal to it (tools/README.md,
# "The LCD firmware's defines").
GENERATED = {
    af.STANDARD: ["BAT_V", "TIMER_MODE", "ADC_BM_ON", "LXT_RTC", "UNIVERSAL_DATA_UNIT1", "TIME_SHOW",
                  "TIME_SHOWINPWROFF", "TIME_SHOWINPWRON", "TIME_UNIVERSAL_DATA_SHARE_SEGMENT", "LCD_TYPE", "LCD_CFG"],
    af.SIMPLE: ["BAT_V", "TIMER_MODE", "ADC_BM_ON", "LXT_RTC"],
}


def header_macros(kind):
    """What the page puts into the macro table, which the display header reads: its Names and
    GENERATED."""
    return NAMES[kind] + GENERATED[kind]


def definition(name):
    if name in UNIT0 + UNIT1:
        return [("Name", name)] + UNIT_MASK
    if name in VOLTS:
        return [("Name", name)] + VOLT_MASK + [("Default", DEFAULT_VOLTS[VOLTS.index(name)])]
    return [("Name", name)]


TITLES = {af.SIMPLE: "simple LCD remote", af.STANDARD: "standard LCD remote"}


def other_ini(kind):
    lines = ["; Other settings of the %s: the page's parameters in list order." % TITLES[kind], ""]
    for n, name in enumerate(NAMES[kind]):
        lines += ["[P%d]" % n] + ["%s=%s" % pair for pair in definition(name)] + [""]
    return "\r\n".join(lines).encode("ascii")


# ---------------------------------------------------------------------------------------------
# The values the page saves: literal data. The page's rules (the chip's detection and crystal, the
# clock's boxes) are the program's own; olvanta_check_install (tools/check_install) loads each mode
# file and example into the page's model and names any value it would save otherwise.

# A new project's values, by Name: unit 0 in degrees Celsius, unit 1 in degrees Fahrenheit, the
# detection's first three levels at their inputs' defaults, the sub clock LXT with the clock shown at power on and off.
NEW_PROJECT = {
    "UNIT0_MIN": "16", "UNIT0_MAX": "30", "UNIT0_INIT": "24",
    "UNIT1_MIN": "61", "UNIT1_MAX": "86", "UNIT1_INIT": "75",
    **dict(zip(VOLTS, DEFAULT_VOLTS)),
    "FSUB_SELECT": "1", "BAT_DETECT_ON": "1",
    "BAT_LEVEL0_ON": "1", "BAT_LEVEL1_ON": "1", "BAT_LEVEL2_ON": "1", "BAT_LEVEL3_ON": "0",
    "CLOCK_SHARE_SEGMENT": "0", "CLOCK_SHOW_PWRON": "1", "CLOCK_SHOW_PWROFF": "1", "CLOCK_SHOW_ON": "1",
    "CLOCK_12HOUR": "0", "LCD_R_TYPE": "0",
}

# What each sending scheme's template holds besides NEW_PROJECT: the scheme with the connect code
# shares the clock's segments (the clock then shows at power off only); the 3500 us one shows
# 12 hours.
SCHEME_VALUES = {
    "IDS_AIR_SCHEME_LEAD9000_CONNECT": {"CLOCK_SHARE_SEGMENT": "1", "CLOCK_SHOW_PWRON": "0"},
    "IDS_AIR_SCHEME_LEAD4400": {},
    "IDS_AIR_SCHEME_LEAD4400_TWO_GROUPS": {},
    "IDS_AIR_SCHEME_LEAD3500_CONNECT": {"CLOCK_12HOUR": "1"},
    "IDS_AIR_SCHEME_USER": {},
}


def values(kind, changes=None):
    """[(Name, text)] of the kind's parameters in list order: NEW_PROJECT with changes (by Name)."""
    merged = dict(NEW_PROJECT, **(changes or {}))
    unknown = sorted(set(merged) - set(NAMES[af.STANDARD]))
    if unknown:
        raise SystemExit("other settings: no parameter is named %s" % ", ".join(unknown))
    return [(name, merged[name]) for name in NAMES[kind]]


# ---------------------------------------------------------------------------------------------
# The extension's entries


def mode_sections(kind, n):
    import make_air_protocol as air
    return [("Custom", values(kind, SCHEME_VALUES[air.SCHEMES[kind][n]["key"]]))]


def install_files():
    return {os.path.join(SETTING_ROOT, kind, "Protocols", "Custom", "other.ini"): other_ini(kind) for kind in af.BOTH}


def parameter_list_header():
    """src/lcd/OtherParameterList.h: each kind's list, a parameter a line (its field and its Name)
    with its section (as clang-format keeps it: one entry a line, the comments aligned)."""
    lines = ["// The other-settings page's parameter lists: position n holds the field and",
             "// the Name of section \"P<n>\" of the kind's other.ini. Written with other.ini",
             "// by tools/other_settings.py (run tools/make_air_protocol.py) from its table of",
             "// Names and their fields: change the table there, not this file.",
             "#pragma once", "", '#include "lcd/OtherSettingsModel.h"', "", "namespace othersettings {", ""]
    for kind, array, whose in LIST_ARRAYS:
        lines += ["// %s." % whose, "constexpr stParameter %s[] = {" % array]
        entries = ['    {Field::%s, "%s"},' % (FIELDS[name], name) for name in NAMES[kind]]
        width = max(len(entry) for entry in entries)
        lines += ["%s  // P%d" % (entry.ljust(width), n) for n, entry in enumerate(entries)]
        lines += ["};", ""]
    lines += ["}  // namespace othersettings", ""]
    return "\n".join(lines).encode("ascii")


def source_files():
    return {PARAMETER_LIST_HEADER: parameter_list_header()}
