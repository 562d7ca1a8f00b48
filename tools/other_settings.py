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
FIELDS_HEADER = os.path.join(ROOT, "src", "lcd", "OtherSettingFields.h")
FIELD_IDS_HEADER = os.path.join(ROOT, "src", "lcd", "pages", "OtherPageFieldIds.h")

UNIT_MASK = [("Format", "DD"), ("Template", "__")]
VOLT_MASK = [("Format", "DCD"), ("Template", "_._")]
STANDARD_ONLY = (af.STANDARD,)


def setting(name, field, new_project, kinds=af.BOTH, keys=(), kind="check", control=None, partner=None):
    """control: (id name, id) of the field's control; partner: (field, id name, id) of a radio
    pair's first radio, which the setting's value clears."""
    return {"name": name, "field": field, "new_project": new_project, "kinds": kinds, "keys": list(keys),
            "kind": kind, "control": control, "partner": partner}


def number(name, field, new_project, control, kinds=af.BOTH, keys=()):
    return setting(name, field, new_project, kinds, keys, "number", control)


def check(name, field, new_project, control, kinds=af.BOTH):
    return setting(name, field, new_project, kinds, kind="check", control=control)


def radio(name, field, new_project, control, partner, kinds=af.BOTH):
    return setting(name, field, new_project, kinds, kind="radio", control=control, partner=partner)


# Each setting of the page, declared once, in the order of the page's parameter list (a kind's
# list holds the settings of its kinds): its Name (the macro the LCD frameworks read and the
# project's [Custom] key), its field of the page (src/lcd/OtherSettingsModel.h; a radio pair is its
# second radio: 12 hours, R-type), a new project's value, the kinds that offer it and the keys of
# its other.ini section besides Name (the input's mask, a voltage's initial text), its kind on the
# page (a number input, a check box, a radio pair or a choice) and its control's id (a radio pair's
# first radio too). Section "P<n>"
# of other.ini and position n of the program's list (OtherParameterList.h) are the kind's n-th.
# A new project's values: unit 0 in degrees Celsius, unit 1 in degrees Fahrenheit, the detection's
# first three levels at their inputs' defaults, the sub clock LXT with the clock shown at power on
# and off.
SETTINGS = [
    number("UNIT0_MIN", "kUnit0Low", "16", ("kLowEditId", 1222), keys=UNIT_MASK),
    number("UNIT0_MAX", "kUnit0High", "30", ("kHighEditId", 1223), keys=UNIT_MASK),
    number("UNIT0_INIT", "kUnit0Init", "24", ("kInitEditId", 1227), keys=UNIT_MASK),
    number("UNIT1_MIN", "kUnit1Low", "61", ("kLow2EditId", 1233), STANDARD_ONLY, UNIT_MASK),
    number("UNIT1_MAX", "kUnit1High", "86", ("kHigh2EditId", 1236), STANDARD_ONLY, UNIT_MASK),
    number("UNIT1_INIT", "kUnit1Init", "75", ("kInit2EditId", 1239), STANDARD_ONLY, UNIT_MASK),
] + [
    number("BAT_LEVEL%d_VOLT" % i, "kVolts%d" % i, volts, ("kVoltage%dEditId" % i, 1067 + i),
           keys=VOLT_MASK + [("Default", volts)])
    for i, volts in enumerate(["2.2", "2.4", "2.6", "2.8"])
] + [
    setting("FSUB_SELECT", "kSubOscillator", "1", kind="choice", control=("kFsubComboId", 1310)),
    check("BAT_DETECT_ON", "kVoltageDetect", "1", ("kVoltageDetectId", 1231)),
] + [
    check("BAT_LEVEL%d_ON" % i, "kLevel%d" % i, on, ("kLevel%dCheckId" % i, 1331 + i))
    for i, on in enumerate(["1", "1", "1", "0"])
] + [
    check("CLOCK_SHARE_SEGMENT", "kShareSegment", "0", ("kShareSegCheckId", 1342), STANDARD_ONLY),
    check("CLOCK_SHOW_PWRON", "kPowerOn", "1", ("kPowerOnCheckId", 1386), STANDARD_ONLY),
    check("CLOCK_SHOW_PWROFF", "kPowerOff", "1", ("kPowerOffCheckId", 1387), STANDARD_ONLY),
    check("CLOCK_SHOW_ON", "kClockShow", "1", ("kClockShowCheckId", 1335), STANDARD_ONLY),
    radio("CLOCK_12HOUR", "k12Hour", "0", ("k12HourRadioId", 1338), ("k24Hour", "k24HourRadioId", 1337),
          STANDARD_ONLY),
    radio("LCD_R_TYPE", "kRType", "0", ("kRTypeRadioId", 1341), ("kCType", "kCTypeRadioId", 1340)),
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


def page_fields():
    """[(field, kind, (id name, id))] of the page in the model's order: the number inputs, then the
    check boxes and radios (a pair's first radio before its second), then the choice."""
    fields = []
    for kind in ("number", "toggle", "choice"):
        for s in SETTINGS:
            own = "toggle" if s["kind"] in ("check", "radio") else s["kind"]
            if own != kind:
                continue
            if s["partner"]:
                fields.append((s["partner"][0], "radio", s["partner"][1:]))
            fields.append((s["field"], s["kind"], s["control"]))
    return fields


def field_problems():
    """What the declarations leave the page unable to show: a setting of no known kind or without
    a control, a radio without its pair's first radio, a field or control id declared twice."""
    problems = []
    for s in SETTINGS:
        if s["kind"] not in ("number", "check", "radio", "choice"):
            problems.append("%s: no kind %s on the page" % (s["name"], s["kind"]))
        if not s["control"]:
            problems.append("%s: no control" % s["name"])
        if (s["kind"] == "radio") != bool(s["partner"]):
            problems.append("%s: a radio pair, and only it, names its first radio" % s["name"])
    if problems:
        return problems
    fields = page_fields()
    for what, values in (("field", [f for f, _, _ in fields]), ("control", [c[0] for _, _, c in fields]),
                         ("control id", [c[1] for _, _, c in fields])):
        twice = sorted({str(v) for v in values if values.count(v) > 1})
        problems += ["the %s %s is declared twice" % (what, v) for v in twice]
    return problems


def commented_entries(fields):
    """A field a line, each with its setting's Name (a pair's first radio: its pair's) as its
    aligned comment, which keeps clang-format from packing the lines."""
    pair_names = {s["partner"][0]: s["name"] for s in SETTINGS if s["partner"]}
    entries = ["    Field::%s," % f for f in fields]
    width = max(len(entry) for entry in entries)
    return ["%s  // %s" % (entry.ljust(width), pair_names.get(f) or name_of(f)) for entry, f in zip(entries, fields)]


GENERATED_NOTE = ["// Written by tools/other_settings.py (run tools/make_air_protocol.py) from",
                  "// its table of settings: change the table there, not this file."]


def fields_header():
    """src/lcd/OtherSettingFields.h: the page's fields, its inputs and toggles (as clang-format
    keeps it)."""
    fields = page_fields()
    inputs = [f for f, kind, _ in fields if kind == "number"]
    toggles = [f for f, kind, _ in fields if kind in ("check", "radio")]
    lines = ["// The other-settings page's fields, its value inputs and its toggles."] + GENERATED_NOTE
    lines += ["#pragma once", "", "#include <array>", "", "namespace othersettings {", "",
              "// The page's fields: its value inputs, check boxes, radios and the",
              "// sub-oscillator list.",
              "enum class Field {"] + ["  %s," % f for f, _, _ in fields] + ["};", ""]
    lines += ["// The value inputs.", "constexpr std::array<Field, %d> kInputFields = {" % len(inputs)]
    lines += commented_entries(inputs) + ["};"]
    lines += ["// The check boxes and radios.", "constexpr std::array<Field, %d> kToggleFields = {" % len(toggles)]
    lines += commented_entries(toggles) + ["};", ""]
    lines += ["}  // namespace othersettings", ""]
    return "\n".join(lines).encode("ascii")


def field_ids_header():
    """src/lcd/pages/OtherPageFieldIds.h: each field's control id and the field-to-control table."""
    fields = page_fields()
    lines = ["// The other-settings page's controls of its fields."] + GENERATED_NOTE
    lines += ["#pragma once", "", '#include "lcd/OtherSettingFields.h"', '#include "ui/FieldControls.h"', "",
              "#include <array>", "", "namespace othersettings {", "",
              "// The controls of the fields."]
    lines += ["constexpr int %s = %d;" % control for _, _, control in fields] + [""]
    lines += ["// Each field of the model and its control.",
              "constexpr std::array<stFieldControl<Field>, %d> kFieldControls = {{" % len(fields)]
    lines += ["    {Field::%s, %s}," % (f, control[0]) for f, _, control in fields] + ["}};", ""]
    lines += ["}  // namespace othersettings", ""]
    return "\n".join(lines).encode("ascii")


def source_files():
    problems = field_problems()
    if problems:
        raise SystemExit("other settings that the page cannot show:\n  " + "\n  ".join(problems))
    return {PARAMETER_LIST_HEADER: parameter_list_header(), FIELDS_HEADER: fields_header(),
            FIELD_IDS_HEADER: field_ids_header()}
