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
                            ParametersOf returns, and the entries of GENERATED (ENTRIES) for its
                            generators. Both it and other.ini are written from SETTINGS, where
                            each setting is declared once (its Name, field, kinds, a new project's
                            value, its section's keys), so that a position never has to be kept
                            in step by hand.
  mode_sections(kind, n)    scheme n's [Custom] values of those Names: what a new project of that
                            scheme starts from (SETTINGS' values and SCHEME_VALUES, literal values)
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
STANDARD_ONLY = (af.STANDARD,)


def setting(name, field, new_project, kinds=af.BOTH, keys=()):
    return {"name": name, "field": field, "new_project": new_project, "kinds": kinds, "keys": list(keys)}


# Each setting of the page, declared once, in the order of the page's parameter list (a kind's
# list holds the settings of its kinds): its Name (the macro the LCD frameworks read and the
# project's [Custom] key), its field of the page (src/lcd/OtherSettingsModel.h; a radio pair is its
# second radio: 12 hours, R-type), a new project's value, the kinds that offer it and the keys of
# its other.ini section besides Name (the input's mask, a voltage's initial text). Section "P<n>"
# of other.ini and position n of the program's list (OtherParameterList.h) are the kind's n-th.
# A new project's values: unit 0 in degrees Celsius, unit 1 in degrees Fahrenheit, the detection's
# first three levels at their inputs' defaults, the sub clock LXT with the clock shown at power on
# and off.
SETTINGS = [
    setting("UNIT0_MIN", "kUnit0Low", "16", keys=UNIT_MASK),
    setting("UNIT0_MAX", "kUnit0High", "30", keys=UNIT_MASK),
    setting("UNIT0_INIT", "kUnit0Init", "24", keys=UNIT_MASK),
    setting("UNIT1_MIN", "kUnit1Low", "61", STANDARD_ONLY, UNIT_MASK),
    setting("UNIT1_MAX", "kUnit1High", "86", STANDARD_ONLY, UNIT_MASK),
    setting("UNIT1_INIT", "kUnit1Init", "75", STANDARD_ONLY, UNIT_MASK),
] + [
    setting("BAT_LEVEL%d_VOLT" % i, "kVolts%d" % i, volts, keys=VOLT_MASK + [("Default", volts)])
    for i, volts in enumerate(["2.2", "2.4", "2.6", "2.8"])
] + [
    setting("FSUB_SELECT", "kSubOscillator", "1"),
    setting("BAT_DETECT_ON", "kVoltageDetect", "1"),
] + [
    setting("BAT_LEVEL%d_ON" % i, "kLevel%d" % i, on) for i, on in enumerate(["1", "1", "1", "0"])
] + [
    setting("CLOCK_SHARE_SEGMENT", "kShareSegment", "0", STANDARD_ONLY),
    setting("CLOCK_SHOW_PWRON", "kPowerOn", "1", STANDARD_ONLY),
    setting("CLOCK_SHOW_PWROFF", "kPowerOff", "1", STANDARD_ONLY),
    setting("CLOCK_SHOW_ON", "kClockShow", "1", STANDARD_ONLY),
    setting("CLOCK_12HOUR", "k12Hour", "0", STANDARD_ONLY),
    setting("LCD_R_TYPE", "kRType", "0"),
]
BY_NAME = {s["name"]: s for s in SETTINGS}
NAMES = {kind: [s["name"] for s in SETTINGS if kind in s["kinds"]] for kind in af.BOTH}
FIELDS = {s["name"]: s["field"] for s in SETTINGS}
NEW_PROJECT = {s["name"]: s["new_project"] for s in SETTINGS}


def name_of(field):
    return next(s["name"] for s in SETTINGS if s["field"] == field)


# The Names that the examples and the flow's projects set apart, by their fields.
FSUB, DETECT, SHARE, HOUR12, RTYPE = map(name_of, ("kSubOscillator", "kVoltageDetect", "kShareSegment", "k12Hour",
                                                  "kRType"))
VOLTS = [s["name"] for s in SETTINGS if s["field"].startswith("kVolts")]
LEVELS = [s["name"] for s in SETTINGS if s["field"].startswith("kLevel")]

# The program's list of each kind: its array's name and whose it is.
LIST_ARRAYS = [(af.STANDARD, "kLcdStandardParameters", "LCD_Standard"),
               (af.SIMPLE, "kLcdSimpleParameters", "LCD_Simple and General")]


# The entries the page's generation writes besides the Names, each once: (entry, the kinds it is
# written for, whether the other remote types get it as "\r\n", nothing to put in a header). On LCD_Standard the
# clock, unit-1 and LCD driver lines too. Where such an entry and a Name carry one setting, the LCD
# frameworks read the entry and the Name is held equal to it (tools/README.md, "The LCD firmware's
# defines"). The program's generators write these entries (src/lcd/OtherSettingsGeneration.cpp);
# OtherParameterList.h lists them for it, and its tests hold what it writes to this table.
ENTRIES = [
    ("BAT_V", af.BOTH, False), ("TIMER_MODE", af.BOTH, False), ("ADC_BM_ON", af.BOTH, False),
    ("LXT_RTC", af.BOTH, False),
    ("UNIVERSAL_DATA_UNIT1", [af.STANDARD], True), ("TIME_SHOW", [af.STANDARD], False),
    ("TIME_SHOWINPWROFF", [af.STANDARD], False), ("TIME_SHOWINPWRON", [af.STANDARD], False),
    ("TIME_UNIVERSAL_DATA_SHARE_SEGMENT", [af.STANDARD], False), ("LCD_TYPE", [af.STANDARD], True),
    ("LCD_CFG", [af.STANDARD], True),
]
GENERATED = {kind: [name for name, kinds, _ in ENTRIES if kind in kinds] for kind in af.BOTH}


def entry_names():
    """Every entry the page's generation writes besides the Names."""
    return [name for name, _, _ in ENTRIES]


def header_macros(kind):
    """What the page puts into the macro table, which the display header reads: its Names and
    GENERATED."""
    return NAMES[kind] + GENERATED[kind]


def definition(name):
    return [("Name", name)] + BY_NAME[name]["keys"]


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
    lines += ["// The entries the generation writes besides the Names: on LCD_Standard,",
              "// on the other kinds, and those the other kinds get as \"\\r\\n\"."]
    for array, names in (("kLcdStandardEntries", GENERATED[af.STANDARD]),
                         ("kLcdSimpleEntries", GENERATED[af.SIMPLE]),
                         ("kClearedEntries", [name for name, _, cleared in ENTRIES if cleared])):
        lines += ["constexpr const char* %s[] = {" % array] + ['    "%s",' % name for name in names] + ["};"]
    lines += ["", "}  // namespace othersettings", ""]
    return "\n".join(lines).encode("ascii")


def source_files():
    return {PARAMETER_LIST_HEADER: parameter_list_header()}
