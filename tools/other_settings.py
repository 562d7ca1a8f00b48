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
                            scheme starts from
  header_macros(kind)       the macros the page puts into the table: its Names and the entries
                            its generation writes besides them (GENERATED); the LCD page's
                            display header (make_lcd_config.py) reads them all
  saved_values(kind, choice, mcu)
                            the [Custom] pairs the page saves for a choice of settings on a chip
                            (make_examples.py writes them into the LCD examples)

Values are those the page shows after its rules: levels 0 and 1 follow the detection, "LIRC" has no
clock and no shared segments, a clock sharing its segments shows only at power off, a chip without
voltage detection has none, a chip with a fixed crystal has "LXT" (the chips' rules are read from
the install's RemoteControlSetting/ChipRules.ini, which make_chips.py writes). The module refuses (in both modes) values
not in their inputs' form: unit limits that are not one or two digits, a voltage in use that is not
one decimal. What the page refuses on Next (the ranges, low <= initial <= high) is checked through
the page's own model by olvanta_check_install (tools/check_install).
"""
import os
import re

import air_functions as af
import make_chips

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
# Choices and the values the page saves for them


def choice(unit0=(16, 30, 24), unit1=(61, 86, 75), volts=DEFAULT_VOLTS, lxt=True, detect=True,
           levels=(True, True, True, False), share=False, clock=True, hour12=False, rtype=False):
    """Unit 0 in degrees Celsius, unit 1 in degrees Fahrenheit."""
    return {"unit0": unit0, "unit1": unit1, "volts": list(volts), "lxt": lxt, "detect": detect, "levels": levels,
            "share": share, "clock": clock, "hour12": hour12, "rtype": rtype}


# What each sending scheme's template starts from: the scheme with the connect code shares the
# clock's segments; the 3500 us one shows 12 hours.
SCHEME_CHOICES = {
    "IDS_AIR_SCHEME_LEAD9000_CONNECT": choice(share=True),
    "IDS_AIR_SCHEME_LEAD4400": choice(),
    "IDS_AIR_SCHEME_LEAD4400_TWO_GROUPS": choice(),
    "IDS_AIR_SCHEME_LEAD3500_CONNECT": choice(hour12=True),
    "IDS_AIR_SCHEME_USER": choice(),
}

# The LCD examples: the clock at power on and off, no battery levels.
EXAMPLE = choice(detect=False)


def chip_rows():
    """MCU (upper case) -> (voltage detection, fixed crystal), from the installed chips' rules."""
    return {mcu: (keys.get("VOLTAGEDETECTION") == "1", keys.get("FIXEDCRYSTAL") == "1")
            for mcu, keys in make_chips.read_chip_rules().items()}


def flag(on):
    return "1" if on else "0"


def saved_values(kind, settings, mcu=None):
    """[(Name, text)] as the page saves a choice after its rules; mcu None leaves the chip rules out."""
    detection, fixed = chip_rows().get((mcu or "").upper(), (False, False)) if mcu else (True, False)
    detect = settings["detect"] and detection
    lxt = settings["lxt"] or fixed
    standard = kind == af.STANDARD
    clock = standard and lxt and settings["clock"]
    share = standard and lxt and settings["share"]
    levels = [detect and (i < 2 or settings["levels"][i]) for i in range(4)]
    values = dict(zip(UNIT0, map(str, settings["unit0"])))
    values.update(zip(UNIT1, map(str, settings["unit1"])))
    values.update({name: volts if detect else "" for name, volts in zip(VOLTS, settings["volts"])})
    values.update(zip(LEVELS, map(flag, levels)))
    values.update({FSUB: flag(lxt), DETECT: flag(detect), SHARE: flag(share), CLOCK: flag(clock),
                   POWER_ON: flag(clock and not share), POWER_OFF: flag(clock),
                   HOUR12: flag(clock and settings["hour12"]), RTYPE: flag(settings["rtype"])})
    return [(name, values[name]) for name in NAMES[kind]]


def value_form_problems(where, kind, values):
    """Saved values in their inputs' form: unit limits of one or two digits, a voltage in use of one
    decimal (whether the page takes them on Next is olvanta_check_install's)."""
    values = dict(values)
    problems = []
    for unit in (UNIT0, UNIT1) if kind == af.STANDARD else (UNIT0,):
        texts = [values.get(name, "") for name in unit]
        if not all(re.fullmatch(r"\d{1,2}", t) for t in texts):
            problems.append("%s: %s are not numbers of two digits: %s" % (where, "/".join(unit), texts))
    for volts, level in zip(VOLTS, LEVELS):
        text = values.get(volts, "")
        if values.get(level) == "1" and not re.fullmatch(r"\d\.\d", text):
            problems.append("%s: %s=%r is not a voltage of one decimal" % (where, volts, text))
    return problems


def refuse(problems):
    if problems:
        raise SystemExit("other settings not in their inputs' form:\n  " + "\n  ".join(problems))


# ---------------------------------------------------------------------------------------------
# The extension's entries


def mode_sections(kind, n):
    import make_air_protocol as air
    key = air.SCHEMES[kind][n]["key"]
    values = saved_values(kind, SCHEME_CHOICES[key])
    refuse(value_form_problems("%s scheme %d (%s)" % (kind, n, key), kind, values))
    return [("Custom", values)]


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
