"""The other-settings page's share of the LCD remotes' air-conditioner protocol, added by
make_air_protocol.py (this module is one of its EXTENSIONS):

  install_files()           RemoteControlSetting/<kind>/Protocols/Custom/other.ini (ASCII): one
                            section "P<n>" per position of the page's parameter list (14 on
                            LCD_Simple, 22 on LCD_Standard): "Name" (the macro the LCD frameworks
                            read and the project's [Custom] key), "Format"/"Template" (the input's
                            mask), "Default" (a voltage's initial text). The unit limits and the
                            voltages carry no Min/Max: their ranges follow one another on the page,
                            and their tips say so.
  source_files()            src/lcd/OtherParameterList.gen.h: the page's parameter list of each kind,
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
from generated import MAKE_ALL

TOOLS = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(TOOLS, ".."))
SETTING_ROOT = os.path.join(ROOT, "install", "RemoteControlSetting")
PARAMETER_LIST_HEADER = os.path.join(ROOT, "src", "lcd", "OtherParameterList.gen.h")
FIELDS_HEADER = os.path.join(ROOT, "src", "lcd", "OtherSettingFields.gen.h")
FIELD_IDS_HEADER = os.path.join(ROOT, "src", "lcd", "pages", "OtherPageFieldIds.gen.h")

UNIT_MASK = [("Format", "DD"), ("Template", "__")]
VOLT_MASK = [("Format", "DCD"), ("Template", "_._")]
STANDARD_ONLY = (af.STANDARD,)
UINT = "std::uint32_t"
FLAG = "std::int32_t"


def setting(name, field, new_project, kinds=af.BOTH, keys=(), kind="check", control=None, partner=None,
            storage=None, element=None, label=None, below=None, standard_page=None):
    """control: (id name, id) of the field's control; partner: (field, id name, id, layout element,
    label key) of a radio pair's first radio, which the setting's value clears; storage: (member,
    type, the document's reset value) of its value in the document's stOtherSettings ("Name[i]":
    element i of an array); element: its layout element in OtherPage.ini; label: its caption's
    language key; below: in place of an element, for a plain check box that OtherPage.ini does not
    list, the listed element the page places it under; standard_page: only an LCD_Standard remote
    shows it (by default: only LCD_Standard offers it)."""
    if standard_page is None:
        standard_page = tuple(kinds) == STANDARD_ONLY
    return {"name": name, "field": field, "new_project": new_project, "kinds": kinds, "keys": list(keys),
            "kind": kind, "control": control, "partner": partner, "storage": storage, "element": element,
            "label": label, "below": below, "standard_page": standard_page}


def number(name, field, new_project, control, storage, element, kinds=af.BOTH, keys=()):
    return setting(name, field, new_project, kinds, keys, "number", control, storage=storage, element=element)


def check(name, field, new_project, control, storage, element, label, kinds=af.BOTH):
    """A check box whose rules with the other boxes the page's model keeps by hand."""
    return setting(name, field, new_project, kinds, kind="check", control=control, storage=storage,
                   element=element, label=label)


def plain_check(name, field, new_project, control, storage, element, label, kinds=af.BOTH, below=None):
    """A check box without rules: the model loads, stores and shows its flag as it stands, the page
    creates it and stores its clicks. It stands at its element of OtherPage.ini, or, with no element
    (None), one row below the listed element `below`."""
    return setting(name, field, new_project, kinds, kind="plain", control=control, storage=storage,
                   element=element, label=label, below=below)


def radio(name, field, new_project, control, partner, storage, element, label, kinds=af.BOTH, standard_page=None):
    return setting(name, field, new_project, kinds, kind="radio", control=control, partner=partner,
                   storage=storage, element=element, label=label, standard_page=standard_page)


# Each setting of the page, declared once, in the order of the page's parameter list (a kind's
# list holds the settings of its kinds): its Name (the macro the LCD frameworks read and the
# project's [Custom] key), its field of the page (src/lcd/OtherSettingsModel.h; a radio pair is its
# second radio: 12 hours, R-type), a new project's value, the kinds that offer it and the keys of
# its other.ini section besides Name (the input's mask, a voltage's initial text), its kind on the
# page (a number input, a check box, a plain check box, a radio pair or a choice), its control's id
# (a radio pair's first radio too), its storage in the document, its layout element and its
# caption's language key. Section "P<n>" of other.ini and position n of the program's list
# (OtherParameterList.gen.h) are the kind's n-th.
# A new project's values: unit 0 in degrees Celsius, unit 1 in degrees Fahrenheit, the detection's
# first three levels at their inputs' defaults, the sub clock LXT with the clock shown at power on
# and off. The document's reset values are its own (a unit 30/16/16, no voltage, shared segments
# and the clock on).
SETTINGS = [
    number("UNIT0_MIN", "kUnit0Low", "16", ("kLowEditId", 1222), ("Unit0Low", UINT, "16"), "Edit_Low",
           keys=UNIT_MASK),
    number("UNIT0_MAX", "kUnit0High", "30", ("kHighEditId", 1223), ("Unit0High", UINT, "30"), "Edit_High",
           keys=UNIT_MASK),
    number("UNIT0_INIT", "kUnit0Init", "24", ("kInitEditId", 1227), ("Unit0Init", UINT, "16"), "Edit_Init",
           keys=UNIT_MASK),
    number("UNIT1_MIN", "kUnit1Low", "61", ("kLow2EditId", 1233), ("Unit1Low", UINT, "16"), "Edit_Low2",
           STANDARD_ONLY, UNIT_MASK),
    number("UNIT1_MAX", "kUnit1High", "86", ("kHigh2EditId", 1236), ("Unit1High", UINT, "30"), "Edit_High2",
           STANDARD_ONLY, UNIT_MASK),
    number("UNIT1_INIT", "kUnit1Init", "75", ("kInit2EditId", 1239), ("Unit1Init", UINT, "16"), "Edit_Init2",
           STANDARD_ONLY, UNIT_MASK),
] + [
    number("BAT_LEVEL%d_VOLT" % i, "kVolts%d" % i, volts, ("kVoltage%dEditId" % i, 1067 + i),
           ("LevelVolts[%d]" % i, "double", "-1.0"), "Edit_Voltage%d" % i,
           keys=VOLT_MASK + [("Default", volts)])
    for i, volts in enumerate(["2.2", "2.4", "2.6", "2.8"])
] + [
    setting("FSUB_SELECT", "kSubOscillator", "1", kind="choice", control=("kFsubComboId", 1310),
            storage=("SubOscillator", FLAG, "0"), element="Combo_Fsub"),
    check("BAT_DETECT_ON", "kVoltageDetect", "1", ("kVoltageDetectId", 1231), ("VoltageDetect", FLAG, "0"),
          "Check_Voltage_Detect", "IDC_VOLTAGE_DETECT"),
] + [
    check("BAT_LEVEL%d_ON" % i, "kLevel%d" % i, on, ("kLevel%dCheckId" % i, 1331 + i), ("LevelOn[%d]" % i, FLAG, "0"),
          "Check_Level%d" % i, "IDS_CHK_LEVEL%d" % i)
    for i, on in enumerate(["1", "1", "1", "0"])
] + [
    check("CLOCK_SHARE_SEGMENT", "kShareSegment", "0", ("kShareSegCheckId", 1342), ("ShareSegment", FLAG, "1"),
          "Check_ShareSeg", "IDS_SHARE_SEG", STANDARD_ONLY),
    check("CLOCK_SHOW_PWRON", "kPowerOn", "1", ("kPowerOnCheckId", 1386), ("ShowAtPowerOn", FLAG, "0"),
          "Check_Open", "IDS_CHK_OPEN", STANDARD_ONLY),
    check("CLOCK_SHOW_PWROFF", "kPowerOff", "1", ("kPowerOffCheckId", 1387), ("ShowAtPowerOff", FLAG, "0"),
          "Check_Close", "IDS_CHK_CLOSE", STANDARD_ONLY),
    check("CLOCK_SHOW_ON", "kClockShow", "1", ("kClockShowCheckId", 1335), ("ClockShow", FLAG, "1"),
          "Check_ClockShow", "IDS_CLOCK_SHOW", STANDARD_ONLY),
    radio("CLOCK_12HOUR", "k12Hour", "0", ("k12HourRadioId", 1338),
          ("k24Hour", "k24HourRadioId", 1337, "Radio_24Hour", "IDS_24_HOUR"), ("Clock12Hour", "std::uint16_t", "0"),
          "Radio_12Hour", "IDS_12_HOUR", STANDARD_ONLY),
    # The LCD driver's pair is every kind's parameter, yet only LCD_Standard shows it; its captions
    # are the same in every language.
    radio("LCD_R_TYPE", "kRType", "0", ("kRTypeRadioId", 1341), ("kCType", "kCTypeRadioId", 1340, "Radio_C_Type", None),
          ("LcdRType", "std::uint8_t", "0"), "Radio_R_Type", None, standard_page=True),
]
# The page's controls besides its fields' (template 149), each with its id: one id space with the
# fields' controls, which the tool holds free of repeats. The labels and units of the inputs, the
# sub-oscillator's label, the hidden long-key box, the clock's and the LCD driver's labels and the
# page's buttons; Next is the flow's own button (the shell's kFlowNextId, which OtherPageIds.h holds
# equal).
PAGE_CONTROLS = [
    ("kPreviousId", 1006), ("kNextId", 1007), ("kCancelId", 1008),
    ("kHighLabelId", 1224), ("kFsubLabelId", 1225), ("kLowLabelId", 1226), ("kLowUnitId", 1229),
    ("kHighUnitId", 1230), ("kLongKeyId", 1232), ("kLow2UnitId", 1234), ("kHigh2LabelId", 1235),
    ("kHigh2UnitId", 1237), ("kLow2LabelId", 1238), ("kInit2UnitId", 1240), ("kInit2LabelId", 1241),
    ("kInitUnitId", 1242), ("kInitLabelId", 1243),
    ("kVolUnit0Id", 1327), ("kVolUnit1Id", 1328), ("kVolUnit2Id", 1329), ("kVolUnit3Id", 1330),
    ("kClockFormatLabelId", 1336), ("kLcdDriverLabelId", 1339), ("kClockShowLabelId", 1388),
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
# OtherParameterList.gen.h lists them for it, and its tests hold what it writes to this table.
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
    """src/lcd/OtherParameterList.gen.h: each kind's list, a parameter a line (its field and its Name)
    with its section (as clang-format keeps it: one entry a line, the comments aligned)."""
    lines = ["// The other-settings page's parameter lists: position n holds the field and",
             "// the Name of section \"P<n>\" of the kind's other.ini. Written with other.ini",
             "// by %s from the table of Names and their fields in" % MAKE_ALL,
             "// tools/other_settings.py: change the table there, not this file.",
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


KINDS = ("number", "check", "plain", "radio", "choice")
TOGGLES = ("check", "plain", "radio")
LAYOUT_FILE = os.path.join(ROOT, "install", "UIConfig", "OtherPage.ini")
STORAGE_HEADER = os.path.join(ROOT, "src", "core", "OtherSettingsStorage.gen.h")


def field_records():
    """Each field of the page in the model's order: the number inputs, then the check boxes and
    radios (a pair's first radio before its second), then the choice; each with its setting's
    Name, kind, control, layout element, label key, place and whether only LCD_Standard shows it."""
    records = []
    for group in ("number", "toggle", "choice"):
        for s in SETTINGS:
            if ("toggle" if s["kind"] in TOGGLES else s["kind"]) != group:
                continue
            common = {"name": s["name"], "standard_page": s["standard_page"]}
            if s["partner"]:
                first = tuple(s["partner"]) + (None, None)
                records.append(dict(common, field=first[0], kind="radio", control=tuple(first[1:3]),
                                    element=first[3], label=first[4], below=None))
            records.append(dict(common, field=s["field"], kind=s["kind"], control=s["control"],
                                element=s["element"], label=s["label"], below=s["below"]))
    return records


def page_fields():
    """[(field, kind, (id name, id))] of the page in the model's order (field_records)."""
    return [(r["field"], r["kind"], r["control"]) for r in field_records()]


def layout_elements():
    """The element names OtherPage.ini lists (UTF-16LE, hand-kept)."""
    with open(LAYOUT_FILE, "rb") as layout:
        text = layout.read().decode("utf-16")
    return {line.split("=", 1)[1].strip() for line in text.splitlines() if line.strip().startswith("key=")}


def place_problems(s, listed):
    """What of a setting's place on the page is missing or named for nothing: an element OtherPage.ini
    lists, or, for a plain check box, no element and the listed element it stands below."""
    name, element, below = s["name"], s["element"], s["below"]
    if below and s["kind"] != "plain":
        return ["%s: only a plain check box is placed below another element" % name]
    if element and below:
        if element in listed:
            return ["%s: OtherPage.ini lists %s: the place below %s is not used" % (name, element, below)]
        return ["%s: a box placed below %s has no element of its own: OtherPage.ini has no %s"
                % (name, below, element)]
    if below:
        return [] if below in listed else ["%s: OtherPage.ini has no %s to place it below" % (name, below)]
    if not element:
        return ["%s: no layout element" % name]
    if element not in listed:
        return ["%s: OtherPage.ini has no %s and the setting names none to place it below" % (name, element)]
    return []


def control_ids():
    """[(id name, id)] of every control of the page: the fields' (a pair's first radio too) and
    PAGE_CONTROLS."""
    return [tuple(r["control"]) for r in field_records()] + list(PAGE_CONTROLS)


def id_problems(controls):
    """An id or an id name that two controls of the page share, naming both."""
    problems = []
    for at, (name, number) in enumerate(controls):
        for other, other_number in controls[:at]:
            if other == name:
                problems.append("the control %s is declared twice" % name)
            elif other_number == number:
                problems.append("the control id %d of %s is %s's" % (number, name, other))
    return problems


def field_problems():
    """What the declarations leave the page unable to show: a setting of no known kind, without a
    control, storage or place on the page, a radio without its pair's first radio, a plain check
    box without its caption, a place named for nothing, a field, element or storage declared twice,
    a control id or name two controls of the page share."""
    problems = []
    listed = layout_elements()
    for s in SETTINGS:
        if s["kind"] not in KINDS:
            problems.append("%s: no kind %s on the page" % (s["name"], s["kind"]))
        if not s["control"]:
            problems.append("%s: no control" % s["name"])
        if not s["storage"]:
            problems.append("%s: no storage in the document" % s["name"])
        if (s["kind"] == "radio") != bool(s["partner"]):
            problems.append("%s: a radio pair, and only it, names its first radio" % s["name"])
        if s["kind"] == "plain" and not s["label"]:
            problems.append("%s: a check box without a caption" % s["name"])
        if s["kind"] == "plain" and s["storage"] and s["storage"][1] != FLAG:
            problems.append("%s: a check box's storage is %s" % (s["name"], FLAG))
        problems += place_problems(s, listed)
    if problems:
        return problems
    records = field_records()
    for what, values in (("field", [r["field"] for r in records]),
                         ("layout element", [r["element"] for r in records if r["element"]]),
                         ("storage", [s["storage"][0] for s in SETTINGS])):
        twice = sorted({str(v) for v in values if values.count(v) > 1})
        problems += ["the %s %s is declared twice" % (what, v) for v in twice]
    return problems + id_problems(control_ids())


def commented_entries(fields):
    """A field a line, each with its setting's Name (a pair's first radio: its pair's) as its
    aligned comment, which keeps clang-format from packing the lines."""
    names = {r["field"]: r["name"] for r in field_records()}
    entries = ["    Field::%s," % f for f in fields]
    if not entries:
        return []
    width = max(len(entry) for entry in entries)
    return ["%s  // %s" % (entry.ljust(width), names[f]) for entry, f in zip(entries, fields)]


def field_array(name, fields, comment):
    lines = ["// %s" % comment, "constexpr std::array<Field, %d> %s = {" % (len(fields), name)]
    if not fields:
        return lines[:1] + ["constexpr std::array<Field, 0> %s = {};" % name]
    return lines + commented_entries(fields) + ["};"]


GENERATED_NOTE = ["// Written by %s from the table of settings in" % MAKE_ALL,
                  "// tools/other_settings.py: change the table there, not this file."]


def storage_members():
    """[(type, member, [reset values], is an array)] of stOtherSettings in declaration order:
    "Name[i]" storages make one array."""
    members = []
    for s in SETTINGS:
        member, ctype, reset = s["storage"]
        base = member.split("[")[0]
        found = next((m for m in members if m[1] == base), None)
        if found and "[" in member:
            found[2].append(reset)
        else:
            members.append((ctype, base, [reset], "[" in member))
    return members


def storage_header():
    """src/core/OtherSettingsStorage.gen.h: the document's values of the other-settings page."""
    lines = ["// The document's values of the other-settings page, one for each setting",
             "// (a level's in an array)."] + GENERATED_NOTE
    lines += ["#pragma once", "", "#include <cstdint>", "", "struct stOtherSettings {"]
    for ctype, member, resets, array in storage_members():
        if array:
            lines.append("  %s %s[%d] = {%s};" % (ctype, member, len(resets), ", ".join(resets)))
        else:
            lines.append("  %s %s = %s;" % (ctype, member, resets[0]))
    lines += ["};", ""]
    return "\n".join(lines).encode("ascii")


def fields_header():
    """src/lcd/OtherSettingFields.gen.h: the page's fields, its inputs and toggles, the plain check
    boxes, the fields only LCD_Standard shows and each check box's flag in the document (as
    clang-format keeps it)."""
    records = field_records()
    fields = [r["field"] for r in records]
    inputs = [r["field"] for r in records if r["kind"] == "number"]
    toggles = [r["field"] for r in records if r["kind"] in TOGGLES]
    plain = [r["field"] for r in records if r["kind"] == "plain"]
    standard = [r["field"] for r in records if r["standard_page"]]
    flags = [(s["field"], s["storage"][0]) for s in SETTINGS if s["kind"] in ("check", "plain")]
    lines = ["// The other-settings page's fields, its value inputs and its toggles."] + GENERATED_NOTE
    lines += ["#pragma once", "", '#include "core/OtherSettingsStorage.gen.h"', "", "#include <array>",
              "#include <cstdint>", "", "namespace othersettings {", "",
              "// The page's fields: its value inputs, check boxes, radios and the",
              "// sub-oscillator list.",
              "enum class Field {"] + ["  %s," % f for f in fields] + ["};", ""]
    lines += field_array("kInputFields", inputs, "The value inputs.")
    lines += field_array("kToggleFields", toggles, "The check boxes and radios.")
    lines += field_array("kPlainChecks", plain, "The check boxes without rules: their flags are kept as they stand.")
    lines += field_array("kLcdStandardFields", standard, "The fields only an LCD_Standard remote shows.")
    lines += ["", "// A check box's flag in the document; null for any other field.",
              "inline std::int32_t* FlagOf(stOtherSettings& settings, Field field) {", "  switch (field) {"]
    lines += ["    case Field::%s: return &settings.%s;" % flag for flag in flags]
    lines += ["    default: return nullptr;", "  }", "}", "", "}  // namespace othersettings", ""]
    return "\n".join(lines).encode("ascii")


def field_ids_header():
    """src/lcd/pages/OtherPageFieldIds.gen.h: the page's control ids (each field's and PAGE_CONTROLS),
    the field-to-control table, the fields' layout elements and captions, and the places of the
    check boxes OtherPage.ini does not list."""
    records = field_records()
    listed = layout_elements()
    elements = [(r["element"], r["control"][0]) for r in records if r["element"] in listed]
    labels = [(r["control"][0], r["label"]) for r in records if r["label"]]
    places = [(r["control"][0], r["below"]) for r in records if r["below"]]
    lines = ["// The other-settings page's control ids, one id space: its fields' controls and",
             "// the others."] + GENERATED_NOTE
    lines += ["#pragma once", "", '#include "lcd/OtherSettingFields.gen.h"', '#include "ui/FieldControls.h"', "",
              "#include <array>", "#include <utility>", "", "namespace othersettings {", "",
              "// The controls of the fields."]
    lines += ["constexpr int %s = %d;" % tuple(r["control"]) for r in records] + [""]
    lines += ["// The page's other controls: labels, units and buttons."]
    lines += ["constexpr int %s = %d;" % control for control in PAGE_CONTROLS] + [""]
    lines += ["// Each field of the model and its control.",
              "constexpr std::array<stFieldControl<Field>, %d> kFieldControls = {{" % len(records)]
    lines += ["    {Field::%s, %s}," % (r["field"], r["control"][0]) for r in records] + ["}};", ""]

    def pairs(name, ctype, rows, comment):
        out = ["// %s" % comment]
        if not rows:
            return out + ["constexpr std::array<std::pair<%s>, 0> %s = {};" % (ctype, name)]
        return out + ["constexpr std::array<std::pair<%s>, %d> %s = {{" % (ctype, len(rows), name)] + \
            ["    {%s, %s}," % row for row in rows] + ["}};"]

    lines += pairs("kFieldElements", "const char*, int", [('"%s"' % e, c) for e, c in elements],
                   "The layout element of each field's control in OtherPage.ini.")
    lines += pairs("kFieldLabels", "int, const char*", [(c, '"%s"' % k) for c, k in labels],
                   "The language key of each field's caption.")
    lines += pairs("kUnlistedPlaces", "int, const char*", [(c, '"%s"' % b) for c, b in places],
                   "The check boxes OtherPage.ini does not list, each placed below an element it lists.")
    lines += ["", "}  // namespace othersettings", ""]
    return "\n".join(lines).encode("ascii")


def source_files():
    problems = field_problems()
    if problems:
        raise SystemExit("other settings that the page cannot show:\n  " + "\n  ".join(problems))
    return {PARAMETER_LIST_HEADER: parameter_list_header(), FIELDS_HEADER: fields_header(),
            FIELD_IDS_HEADER: field_ids_header(), STORAGE_HEADER: storage_header()}
