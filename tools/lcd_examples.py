"""The LCD examples' air data format and key set-up, as the pages save them (make_examples.py writes
them into the project files):

  format_sections(name)   [Custom] "SendData", "SendDataEx" (a second group only), "OpenGroup2", the
                          PD values and "FormatType"; [UserDefine_Info] and [PureData_UserDefine_Info]
                          (the functions named, then the "+" block); a "Func<n>" section per block
                          sent and per user-defined and pure-data function, the scheme's defaults
                          written as the function record store writes them
  key_pairs(name, kind)   the key page's [KeyConfig] keys: the key lines, the REM pin, each key's
                          six actions ("ItemKey<g>") and its function ("IndexItemKey<g>")

Between them the examples send: a second group with both verify codes, constant codes, a user-
defined and a pure-data function, the two-byte timer minutes; the connect code is on in one, off in
the other. problems() gives what of the data format and the key set-up only this tool checks
(what the pages refuse on Next is olvanta_check_install's, tools/check_install).
"""
import os
import re

import air_data_format as adf
import air_functions as af
import make_air_protocol as air
import make_chips
import make_key_config

GUIDE, CONNECT = air.GUIDE_CODE, air.CONNECT_CODE
NEW_FUNCTION = adf.NEW_FUNCTION

# name: kind, sending scheme, frame of group 1 and of group 2 (None: one group), user-defined and
# pure-data functions (named by the user), each verify code's factors.
EXAMPLES = {
    "LCD_Simple_Remote": {
        "kind": af.SIMPLE, "scheme": 0,
        "group1": [GUIDE, "IDS_MODE", "IDS_SWITCH", "IDS_WIND_SPEED", "IDS_TEMP_DATA", "IDS_TIME_DATA",
                   "IDS_FIX_CODE1", CONNECT, "IDS_FIX_CODE2", "Eco", "IDS_VERIFY"],
        "group2": None,
        "user": ["Eco"], "pure": [],
        "verify": {"IDS_VERIFY": ["IDS_MODE", "IDS_SWITCH", "IDS_WIND_SPEED", "IDS_TEMP_DATA", "IDS_TIME_DATA",
                                  "Eco"]},
    },
    "LCD_Standard_Remote": {
        "kind": af.STANDARD, "scheme": 1,
        "group1": [GUIDE, "IDS_FIX_CODE1", "IDS_SWITCH", "IDS_WIND_SPEED", "IDS_MODE", "IDS_TEMP_DATA",
                   "IDS_TIMER_MINUTES", "IDS_VERIFY"],
        "group2": [GUIDE, "IDS_SWING", "IDS_SLEEP", "IDS_TURBO", "IDS_LIGHT", "IDS_TIME_DATA", "Hum", "Ion",
                   "IDS_VERIFY2"],
        "user": ["Hum"], "pure": ["Ion"],
        "verify": {"IDS_VERIFY": ["IDS_FIX_CODE1", "IDS_SWITCH", "IDS_WIND_SPEED", "IDS_MODE", "IDS_TEMP_DATA",
                                  "IDS_TIMER_MINUTES"],
                   "IDS_VERIFY2": ["IDS_SWING", "IDS_SLEEP", "IDS_TURBO", "IDS_LIGHT", "IDS_TIME_DATA", "Hum",
                                   "Ion"]},
    },
}

# The key set-up: a matrix's columns and rows, the keys' functions in key order (a key function of
# KeyConfig.ini, or a user-defined function by its name), press-and-hold, the REM pin, the
# backlight's pin.
KEYS = {
    "LCD_Simple_Remote": {
        "columns": ["PA0", "PA1", "PA2"], "rows": ["PB0", "PB1"], "hold": False, "rem": "", "backlight": "PA3",
        "functions": ["IDS_SWITCH", "IDS_MODE", "IDS_TEMP_UP", "IDS_TEMP_DOWN", "IDS_WIND_SPEED", "Eco"],
    },
    "LCD_Standard_Remote": {
        "columns": ["PA0", "PA1", "PA2"], "rows": ["PB0", "PB1", "PB2"], "hold": True, "rem": "PB3", "backlight": "",
        "functions": ["IDS_SWITCH", "IDS_MODE", "IDS_TEMP_UP", "IDS_TEMP_DOWN", "IDS_WIND_SPEED", "IDS_SWING",
                      "IDS_TIME_OPEN", "IDS_SWITCHTIMESET", "Hum"],
    },
}


def scheme_of(name):
    example = EXAMPLES[name]
    return air.SCHEMES[example["kind"]][example["scheme"]]


def carrier_values(name):
    """The air carrier page's [Custom] values: the scheme's defaults, as the page saves them (the
    connect time empty while the connect code is off)."""
    scheme = scheme_of(name)
    names = [dict(pairs)["Name"] for pairs in air.DEFINITIONS]
    values = list(zip(names, scheme["values"]))
    if not scheme["connect"]:
        values = [(key, "" if key == "AIR_CONNECT_TIME" else value) for key, value in values]
    return values + [("AirFormatType", str(EXAMPLES[name]["scheme"]))]


# --- Function numbers and records -------------------------------------------------------------

def numbers(name):
    """Block name -> function number: the function list, then the user-defined functions, then the
    pure-data ones (after the user-defined slots)."""
    example = EXAMPLES[name]
    out = dict(af.numbers(example["kind"]))
    size = len(af.function_list(example["kind"]))
    out.update({user: size + j for j, user in enumerate(example["user"])})
    out.update({pure: size + af.USER_FUNCTION_SLOTS + k for k, pure in enumerate(example["pure"])})
    return out


def mode_records(name):
    """The scheme's function records: {number: [(key, value)]}."""
    example = EXAMPLES[name]
    records = {}
    for section, pairs in adf.mode_sections(example["kind"], example["scheme"]):
        match = re.fullmatch(r"Func(\d+)", section)
        if match:
            records[int(match.group(1))] = pairs
    return records


def function_record(pairs, user_defined):
    """A function record as the store writes it (OpenEnable, CloseEnable, ModeSelect, StartPos,
    EndPos, Bits, Reserve, Group, Data<i>, and a user-defined one's display keys)."""
    values = dict(pairs)
    count = int(values.get("Group", "0"))
    start, end = ("0", str(count - 1)) if count else ("-1", "-1")
    out = [("OpenEnable", values.get("OpenEnable", "0")), ("CloseEnable", values.get("CloseEnable", "0")),
           ("ModeSelect", str(air.whole_number(values.get("ModeSelect", "0")))),
           ("StartPos", values.get("StartPos", start)), ("EndPos", values.get("EndPos", end)),
           ("Bits", values.get("Bits", "0")), ("Reserve", values.get("Reserve", "0")), ("Group", str(count))]
    out += [("Data%d" % i, values["Data%d" % i]) for i in range(count)]
    if user_defined:
        out += [(key, values[key]) for key in ("DataShow", "ProcessMethod", "ZeroShow")]
    return out


def block_kind(name, block):
    example = EXAMPLES[name]
    if block in example["user"] or block == NEW_FUNCTION:
        return air.USER_DEFINED
    if block in example["pure"]:
        return 6
    return next((f["kind"] for f in af.function_list(example["kind"]) if f["name"] == block), None)


def record_sections(name):
    """The "Func<n>" sections: each block sent, then every user-defined function and the "+" block,
    then every pure-data function and the "+" block (the scheme's pure-data defaults)."""
    example = EXAMPLES[name]
    defaults = mode_records(name)
    size = len(af.function_list(example["kind"]))
    number_of = numbers(name)
    out = []
    for block in example["group1"] + (example["group2"] or []):
        if block in (GUIDE, CONNECT):
            continue
        kind = block_kind(name, block)
        number = number_of.get(block)
        if kind == air.CONST_CODE:
            values = dict(defaults[number])
            out.append(("Func%d" % number, [("ConstCode", "0x%x" % air.whole_number(values["ConstCode"])),
                                            ("Bits", "0x%x" % int(values["Bits"]))]))
        elif kind == air.VERIFY:
            factors = example["verify"][block]
            out.append(("Func%d" % number, [("Bits", str(adf.VERIFY_BITS)), ("AddFunc", ",".join(factors)),
                                            ("Expr", "+".join(adf.FACTOR_LETTERS[:len(factors)]))]))
        elif kind in (air.PLAIN, air.SIMPLE_FUNC):
            out.append(("Func%d" % number, function_record(defaults[number], False)))
    for j, _user in enumerate(example["user"] + [NEW_FUNCTION]):
        out.append(("Func%d" % (size + j), function_record(defaults[size], True)))
    first_pure = size + af.USER_FUNCTION_SLOTS
    for k, _pure in enumerate(example["pure"] + [NEW_FUNCTION]):
        out.append(("Func%d" % (first_pure + k), function_record(defaults[first_pure], False)))
    return out


# --- The data format page's sections ----------------------------------------------------------

def byte_count(name, group):
    """The group's data bytes, as the page counts them (two for a two-byte function)."""
    if group is None:
        return 0
    example = EXAMPLES[name]
    functions = {f["name"]: f for f in af.function_list(example["kind"])}
    count = 0
    for block in group:
        f = functions.get(block)
        if f is None:
            count += 1
        elif f["display"] == af.DATA:
            count += 2 if "," in f["macro"] else 1
    return count


def format_sections(name):
    example = EXAMPLES[name]
    scheme = dict(next(pairs for section, pairs in adf.mode_sections(example["kind"], example["scheme"])
                       if section == "Custom"))
    custom = [("SendData", ",".join(example["group1"]))]
    if example["group2"]:
        custom.append(("SendDataEx", ",".join(example["group2"])))
    custom += [("OpenGroup2", "1" if example["group2"] else "0"),
               (adf.MSB_FIRST, scheme[adf.MSB_FIRST]), (adf.INTERVAL, scheme[adf.INTERVAL]),
               (adf.GROUP1_BYTES, str(byte_count(name, example["group1"]))),
               (adf.GROUP2_BYTES, str(byte_count(name, example["group2"]))), ("FormatType", "0")]
    users = example["user"] + [NEW_FUNCTION]
    pures = example["pure"] + [NEW_FUNCTION]
    info = [("Count", str(len(users)))] + [("UDFunc%d" % j, user) for j, user in enumerate(users)]
    pure_info = [("Count", str(len(pures)))] + [("PureData_UDFunc%d" % k, pure) for k, pure in enumerate(pures)]
    return custom, [("UserDefine_Info", info), ("PureData_UserDefine_Info", pure_info)] + record_sections(name)


# --- The key page's keys ----------------------------------------------------------------------

ACTIONS = [make_key_config.CLICK, make_key_config.HOLD, make_key_config.TWO_KEYS]


def key_functions(kind):
    """The kind's KeyConfig.ini functions in list order."""
    standard = kind == af.STANDARD
    return [f for f in make_key_config.FUNCTIONS if standard or f["title"] in make_key_config.SIMPLE_TITLES]


def states_of(name, function):
    """The switch states (on, off) a function is usable in: its own, or its record's flags."""
    if not function["state"] & make_key_config.FROM_RECORD:
        return function["state"] & 0x1 != 0, function["state"] & 0x10 != 0
    block = af.KEY_FUNCTIONS[function["title"]]
    values = dict(mode_records(name)[numbers(name)[block]])
    return values.get("OpenEnable") == "1", values.get("CloseEnable") == "1"


# The time-set function is named by the action: click, press-and-hold, two keys.
TIME_SET_NAMES = ["IDS_SWITCHTIMESET", "IDS_ENTERTIMESET", "IDS_TIMESET"]


def key_actions(name, kind, function):
    """The six action slots "on0;off0;on1;off1;on2;off2" a function takes on its key."""
    standard = kind == af.STANDARD
    mode = function["standard_mode"] if standard else function["mode"]
    on, off = states_of(name, function)
    slots = []
    for column, action in enumerate(ACTIONS):
        title = TIME_SET_NAMES[column] if function["title"] in TIME_SET_NAMES else function["title"]
        slots += [title if mode & action and on else "", title if mode & action and off else ""]
    return ";".join(slots)


def key_reference(kind, function, actions):
    """A key function's "IndexItemKey" pair as the key page writes it: the function in the slot
    shown (click, power on) by its "Index" ("1,<Index>"); "0,-1" when that slot is empty or the
    function has no Index (a user-defined function's pair is "0,<its number>")."""
    if not actions.split(";")[0]:
        return "0,-1"
    index = make_key_config.function_index(kind, function["title"])
    return "0,-1" if index is None else "1,%d" % index


def key_pairs(name, kind):
    keys = KEYS[name]
    example = EXAMPLES[name]
    listed = key_functions(kind)
    titles = [f["title"] for f in listed]
    actions, indexes = [], []
    for function in keys["functions"]:
        if function in example["user"]:
            user = example["user"].index(function)
            actions.append(";".join([function, "", "", "", "", ""]))
            indexes.append("0,%d" % user)
        else:
            listed_function = listed[titles.index(function)]
            actions.append(key_actions(name, kind, listed_function))
            indexes.append(key_reference(kind, listed_function, actions[-1]))
    out = [("IOColCount", str(len(keys["columns"]))), ("IORowCount", str(len(keys["rows"]))),
           ("IOConfigItem", ",".join(keys["columns"] + [" "] + keys["rows"])), ("LEDSetting", keys["backlight"]),
           ("REMDRV", "0"), ("REMPin", keys["rem"])]
    for first in range(0, len(actions), 8):
        out += [("ItemKey%d" % (first // 8), ",".join(actions[first:first + 8])),
                ("IndexItemKey%d" % (first // 8), ",".join(indexes[:first + 8]))]
    return out


# --- Checks ---------------------------------------------------------------------------------------

def format_problems(name):
    """The blocks, names, records and verify factors of the example's frames that only this tool
    checks; what the data format page refuses on loading and on Next (send orders against the lead
    and connect codes, the weight, the inputs, the records' modes) is olvanta_check_install's."""
    example = EXAMPLES[name]
    kind = example["kind"]
    where = "%s data format" % name
    folder = air.protocol_folder(air.SETTING_ROOT, kind)
    setting = air.parse_ini(air.read_file(os.path.join(folder, "setting.ini"))) or {}
    lang = air.parse_ini(air.read_file(air.LANG))
    problems = []
    items, template = air.data_items(setting, lang, kind, problems)
    named = {item["name"]: item for item in items if item}
    for block in example["user"] + example["pure"]:
        if re.search(r"[,;\r\n]", block) or block.upper() in (n.upper() for n in named):
            problems.append("%s: the name %r is taken or holds \",\", \";\" or a line break" % (where, block))
        named[block] = dict(template or {}, name=block, kind=block_kind(name, block), display=af.DATA, last=0)
    first, second = example["group1"], example["group2"] or []
    if second and kind != af.STANDARD:
        problems.append("%s: %s has no second group" % (where, kind))
    problems += air.scheme_frame_problems(where, first, second, named)
    records = {section.upper(): {key.upper(): value for key, value in pairs}
               for section, pairs in format_sections(name)[1]}
    number_of = numbers(name)
    for block in first + second:
        item = named.get(block)
        if not item or item["kind"] not in (air.PLAIN, air.CONST_CODE, air.VERIFY, air.SIMPLE_FUNC, air.USER_DEFINED):
            continue
        place = "%s Func%d (%s)" % (where, number_of[block], block)
        record = records.get("FUNC%d" % number_of[block], {})
        mode_count = int(records.get("FUNC%d" % number_of["IDS_MODE"], {}).get("GROUP", "0"))
        problems += air.record_problems(kind, place, number_of[block], item, record, mode_count, lang)
        if item["kind"] == air.VERIFY:
            problems += air.verify_problems(place, record, first if block == air.VERIFY1 else second, named)
    return problems


def key_problems(name, mcu, package):
    """Key lines and the backlight on pins of the package that carry no LCD line and no part of the
    circuit diagram's whatever the options (the IR driver's pin, the crystal, the LCD bias pins, the
    touch keys), each key line once, no more lines than the board has, a function for every key of a
    kind's list (or a user-defined one), the REM pin of an LCD standard remote among its chip's. A
    key line or the backlight on the REM pin and the backlight on a key line are
    olvanta_check_install's: the key page takes them off as it loads."""
    example = EXAMPLES[name]
    kind = example["kind"]
    keys = KEYS[name]
    chip = next(c for c in make_chips.chips() if c.name == mcu and kind in c.kinds)
    pins = next(layout for n, _t, _l, layout in chip.packages if n == package)
    where = "%s keys" % name
    problems = []
    lines = keys["columns"] + keys["rows"]
    for pin in lines + ([keys["backlight"]] if keys["backlight"] else []):
        if (pin not in pins or pin in chip.lcd or pin in make_chips.NO_PORT or pin in chip.roles
                or pin in chip.drivers):
            problems.append("%s: %s is no free pin of %s %s" % (where, pin, mcu, package))
    if len(set(lines)) != len(lines):
        problems.append("%s: a pin on two lines" % where)
    if len(lines) > make_chips.BOARD_CELLS[kind][0]:
        problems.append("%s: %d key lines, more than %d" % (where, len(lines), make_chips.BOARD_CELLS[kind][0]))
    if len(keys["functions"]) > len(keys["columns"]) * len(keys["rows"]):
        problems.append("%s: more functions than keys" % where)
    titles = [f["title"] for f in key_functions(kind)]
    for function in keys["functions"]:
        if function not in titles and function not in example["user"]:
            problems.append("%s: %s is no function of the %s key list" % (where, function, kind))
    candidates = make_key_config.rem_candidates(chip, pins)
    if kind == af.STANDARD and keys["rem"] not in candidates:
        problems.append("%s: the REM pin %r is none of %s" % (where, keys["rem"], candidates))
    return problems


def problems(chips):
    """chips: example name -> (MCU, package)."""
    found = []
    for name in EXAMPLES:
        found += format_problems(name) + key_problems(name, *chips[name])
    return found
