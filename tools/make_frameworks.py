#!/usr/bin/env python3
"""Writes the firmware frameworks and the key page's templates.

The frameworks are kept as source files with marked places, tools/frameworks (general/ and lcd/;
framework_templates.py reads them and refuses a place without a value or a value without a
place); general_frameworks.py and lcd_frameworks.py compute the places' values from the chip and
protocol descriptions. The general templates give every general remote's framework folder:
  RemoteControlSetting/General/Protocols/Standard/IR_FrameWork_STD_V1.0/<MCU>/<protocol>/
      for every chip of General/IC and every standard protocol of standard_protocols.py;
  RemoteControlSetting/General/Protocols/Custom/IR_FrameWork_USER_DEF_V1.0/<MCU>/USER_DEF/.
Each holds an assembly project of a remote (start-up, key scan, IR send, sleep), its chip's
registers (<MCU>.inc, the chip model's: chip_files.asm_include) and, on the larger chips, a C main
loop. The sources include the files the pages
generate into the output folder: Key_Mapping.inc and Driving.inc (key page), Table.ASM (the
key-command table), IR_Standard.inc (standard protocol page) or IR_UserDef.inc and
IR_SendBits.asm (data format page).

Framework files are copied as they stand: they hold no "$" token. Their conditional lines (.inc
and .asm) test only the defines the generated files carry, as NAME == number, so that the
output's preprocessor decides every one of them; no other line of theirs holds "IF" or "ELSE".
The script refuses a framework that breaks this.

Also writes Template/Key_Mapping.temp and Template/Driving.temp (tools/frameworks/general), and
the LCD remotes' frameworks
(lcd_frameworks.py: C projects, no preprocessor lines, the LCD standard option files).

  tools/make_frameworks.py            write the frameworks and templates
  tools/make_frameworks.py --check    exit 1 when a file would differ or a stray file lies in a framework
                                      (naming the chip files that differ from the chip model's)

Both modes refuse a chip model that breaks its rules (chip_model.problems, as the model is read).
"""
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from generated import write_or_check  # noqa: E402
import chip_files  # noqa: E402
import chip_model  # noqa: E402
import framework_templates  # noqa: E402
import general_frameworks  # noqa: E402
import lcd_frameworks  # noqa: E402
import make_chips  # noqa: E402
import standard_protocols as standard_protocols_data  # noqa: E402

INSTALL = os.path.normpath(os.path.join(HERE, "..", "install"))
GENERAL = os.path.join(INSTALL, "RemoteControlSetting", "General", "Protocols")
STD_ROOT = os.path.join(GENERAL, "Standard", "IR_FrameWork_STD_V1.0")
USER_ROOT = os.path.join(GENERAL, "Custom", "IR_FrameWork_USER_DEF_V1.0")
TEMPLATE_FOLDER = os.path.join(INSTALL, "Template")

# The key page's templates of the general remote's Key_Mapping.inc and Driving.inc.
KEY_PAGE_TEMPLATES = ["Key_Mapping.temp", "Driving.temp"]

# Defines the generated files carry, by the file that carries them; framework
# conditions may test these only.
KEY_DEFINES = ["KEYPAD_TYPE", "LED_DRV", "REM_HL"]
MATRIX_DEFINES = ["ROWVSS", "ROW_SCAN_LINE"]  # written for a matrix keypad only
STANDARD_DEFINES = ["ADDRESS_EXT_FLAG", "SUB_CODE_FLAG"]
USER_DEFINES = ["MSB_FIRST", "START_BIT", "START_BIT_VALUE", "TOGGLE_BIT", "COMMAND_ON", "CONST1_ON", "CONST2_ON",
                "CONST3_ON", "CONST4_ON", "IR_Manchester", "IR_BootCode", "IR_BootManchester", "IR_Bit0MarkAfter",
                "IR_RepeatCode", "IR_RepeatAGC", "IR_RepeatData", "IR_RepeatWhole"]


def crlf(lines):
    return ("\r\n".join(lines) + "\r\n").encode("ascii")


# --- Chips --------------------------------------------------------------------------------------

class ChipInfo:
    def __init__(self, chip):
        self.name = chip.name
        self.model = chip_model.chip(chip.name)
        # The touch chip: its general remote reads touch keys, not key lines.
        self.touch = bool(self.model.touch_keys)


def general_chips():
    return [ChipInfo(c) for c in make_chips.chips() if "General" in c.kinds]


def chip_inc(chip):
    """The chip's registers, bits and memory: the chip model's include."""
    return chip_files.asm_include(chip.model)


# --- Standard protocols -------------------------------------------------------------------------

def standard_protocols():
    """The standard protocols' names, from their descriptions (standard_protocols.py), in the order
    make_standard_protocols.py writes them into Standard/setting.ini."""
    return [p.name for p in standard_protocols_data.PROTOCOLS]


def framework_files(folder, chip, protocol):
    """The framework folder's files, the chip's include with them."""
    out = general_frameworks.framework_files(chip.name, protocol, chip.touch)
    out["%s.inc" % chip.name] = crlf(chip_inc(chip))
    return {os.path.join(folder, name): data for name, data in out.items()}


# --- Rules the framework files keep -------------------------------------------------------------

DIRECTIVE = re.compile(r"^(IFDEF|IF|ELSE|ENDIF)\b(.*)$")
CONDITION = re.compile(r"^IF ([A-Za-z_][A-Za-z0-9_]*) == (\d+)$")
# A key line the key page defines only when it is in use.
KEY_LINE = re.compile(r"^IFDEF ((KEY|COL|ROW)\d+)$")


def check_framework_file(path, data):
    """Every condition of an assembly file is one the output's preprocessor decides: "IF NAME == n"
    on a define the generated files always carry (ROWVSS and ROW_SCAN_LINE only within a
    KEYPAD_TYPE block), or "IFDEF" on a key line, without ELSE (the preprocessor drops both branches
    of an IFDEF whose name is not defined)."""
    text = data.decode("ascii")
    if "$" in text:
        raise SystemExit("%s: a framework file holds a \"$\"" % path)
    if not path.lower().endswith((".inc", ".asm")):
        return
    known = set(KEY_DEFINES + MATRIX_DEFINES + STANDARD_DEFINES + USER_DEFINES)
    levels = []  # "IF" or "IFDEF", innermost last
    matrix_depth = None
    for number, line in enumerate(text.split("\r\n"), 1):
        if "IF" not in line and "ELSE" not in line:
            continue
        match = DIRECTIVE.match(line)
        if not match:
            raise SystemExit("%s:%d: a line that is no condition holds IF or ELSE" % (path, number))
        keyword = match.group(1)
        if keyword == "IFDEF":
            if not KEY_LINE.match(line):
                raise SystemExit("%s:%d: IFDEF of no key line: %s" % (path, number, line))
            levels.append(keyword)
        elif keyword == "IF":
            cond = CONDITION.match(line)
            if not cond or cond.group(1) not in known:
                raise SystemExit("%s:%d: condition the preprocessor cannot decide: %s" % (path, number, line))
            if cond.group(1) == "KEYPAD_TYPE":
                matrix_depth = len(levels)
            elif cond.group(1) in MATRIX_DEFINES and matrix_depth is None:
                raise SystemExit("%s:%d: %s is defined only for a matrix keypad" % (path, number, cond.group(1)))
            levels.append(keyword)
        elif keyword == "ELSE":
            if not levels or levels[-1] == "IFDEF":
                raise SystemExit("%s:%d: ELSE of an IFDEF or of no condition" % (path, number))
        elif keyword == "ENDIF":
            if not levels:
                raise SystemExit("%s:%d: ENDIF of no condition" % (path, number))
            levels.pop()
            if matrix_depth is not None and len(levels) <= matrix_depth:
                matrix_depth = None
    if levels:
        raise SystemExit("%s: unbalanced conditions" % path)


def files():
    found = general_frameworks.standard_gap_problems()
    if found:
        raise SystemExit("make_frameworks.py: a standard protocol's period is too short:\n  " + "\n  ".join(found))
    out = {
        os.path.join(TEMPLATE_FOLDER, name): framework_templates.render("general/" + name, {})
        for name in KEY_PAGE_TEMPLATES
    }
    for chip in general_chips():
        for protocol in standard_protocols():
            out.update(framework_files(os.path.join(STD_ROOT, chip.name, protocol), chip, protocol))
        out.update(framework_files(os.path.join(USER_ROOT, chip.name, "USER_DEF"), chip, "USER_DEF"))
    for path, data in out.items():
        if path.startswith(STD_ROOT) or path.startswith(USER_ROOT):
            check_framework_file(path, data)
    lcd = lcd_frameworks.files()
    problems = lcd_frameworks.framework_problems(lcd)
    if problems:
        raise SystemExit("the LCD frameworks break the rules:\n  " + "\n  ".join(problems))
    out.update(lcd)
    return out


def framework_roots():
    return [STD_ROOT, USER_ROOT] + [lcd_frameworks.framework_root(kind) for kind in lcd_frameworks.FRAMEWORKS]


def stray_files(made):
    stray = []
    for root in framework_roots():
        for folder, _, names in os.walk(root):
            stray += [os.path.join(folder, n) for n in names if os.path.join(folder, n) not in made]
    return stray


def chip_file(path):
    """Whether a framework file is its chip's file of the chip model: <MCU>.inc or <MCU>.h."""
    name, ext = os.path.splitext(os.path.basename(path))
    return ext in (".inc", ".h") and os.path.basename(os.path.dirname(os.path.dirname(path))) == name


def written(path):
    """The file's bytes, None when there is none."""
    if not os.path.exists(path):
        return None
    with open(path, "rb") as f:
        return f.read()


def stale_chip_files(made):
    """The frameworks' chip files that differ from the chip model's."""
    return sorted(path for path, data in made.items() if chip_file(path) and written(path) != data)


def main(argv):
    made = files()
    if "--check" in argv:
        stale = stale_chip_files(made)
        if stale:
            sys.stderr.write("the chip files of these frameworks differ from the chip model's (tools/chip_model.py); "
                             "run tools/make_frameworks.py:\n  " + "\n  ".join(stale) + "\n")
    code = write_or_check(made, argv)
    stray = stray_files(made)
    if stray and "--check" in argv:
        sys.stderr.write("not made by this script:\n  " + "\n  ".join(sorted(stray)) + "\n")
        return 1
    for path in stray:
        os.remove(path)
    return code


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
