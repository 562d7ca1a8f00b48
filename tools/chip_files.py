"""The chip files written from the chip model (chip_model.py):

- `asm_include`: the general frameworks' "<MCU>.inc" (CR LF, ASCII): every register "NAME EQU [xxH]",
  every named bit "NAME EQU REG.n", the memory and clock constants and REM_PIN. The output's
  preprocessor reads a line holding "IF" or "ELSE" as a condition and "#" lines as its own, so the
  file holds neither (nor a "$"), and no name twice; `asm_include` refuses one that would.
- `c_header`: the LCD frameworks' "<MCU>.h": a `__sfr_byte` union per register at its address,
  "_name" for its byte and "_bitname" for each bit (lower case), the instructions C reaches and the
  constants the frameworks' C reads.
- `description`: the simulator's tests/firmware/chips/<MCU>.ini (docs/chip-reference.md, section 11).
- `doc_tables`: the chip tables of docs/chip-reference.md, `register_table` its table of the family's
  special registers.
"""
import re

import chip_model as cm

# Comment of each register group, by the peripheral that brings it.
GROUP_TITLES = {
    cm.CORE: "Core: indirect access, accumulator, program counter, table reads, flags, interrupts, sub clock.",
    "watchdog": "Watchdog.",
    "lvd": "Voltage detector.",
    "ports": "Ports: data, control (1 input), pull-up and wake-up registers; a bit a pin.",
    "timer0": "Timer 0.",
    "carrier": "Carrier generator: control, period and active time in system clocks.",
    "timebase": "Time base.",
    "lcd": "LCD driver: control, COM and SEG pins on.",
    "touch": "Touch keys: control, keys scanned, counts of the last scan.",
    "adc": "A/D converter of the supply.",
}
PERIPHERAL_TITLES = {"timer0": "timer 0", "carrier": "carrier", "watchdog": "watchdog", "timebase": "time base",
                     "lcd": "LCD", "touch": "touch keys", "lvd": "LVD", "adc": "A/D"}


def crlf(lines):
    return ("\r\n".join(lines) + "\r\n").encode("ascii")


def register_groups(chip):
    """(peripheral, [registers]) in address order, a new group where the peripheral changes."""
    groups = []
    for reg in chip.registers:
        if not groups or groups[-1][0] != reg.peripheral:
            groups.append((reg.peripheral, []))
        groups[-1][1].append(reg)
    return groups


# --- The assembly include ----------------------------------------------------------------------

def asm_number(value):
    """A hexadecimal number of the assembly language: a leading 0 before a letter, e.g. 0F8H."""
    digits = "%02X" % value
    return ("0" + digits if digits[0] in "ABCDEF" else digits) + "H"


def equ(name, value):
    return "%-15s EQU     %s" % (name, value)


def asm_include_lines(chip):
    first, last = chip.banks[0]
    lines = [";" + "=" * 78,
             "; %s.inc: the registers, bits and memory of the %s." % (chip.name, chip.name),
             "; Written from the chip model (tools/chip_model.py); changes are overwritten.",
             ";" + "=" * 78, "",
             "; Memory and clocks.",
             equ("ROM_WORDS", chip.rom_words),
             equ("RAM_START", asm_number(first)),
             equ("RAM_END", asm_number(last)),
             equ("STACK_DEPTH", chip.stack_depth),
             equ("SYS_CLOCK_HZ", cm.SYS_CLOCK_HZ),
             equ("SYS_CLOCK_KHZ", cm.SYS_CLOCK_HZ // 1000)]
    for peripheral, registers in register_groups(chip):
        lines += ["", "; " + GROUP_TITLES[peripheral]]
        for reg in registers:
            lines.append(equ(reg.name, "[%s]" % asm_number(reg.address)))
            lines += [equ(name, "%s.%d" % (reg.name, bit)) for bit, name in sorted(reg.bits.items())]
    lines += ["", "; The REM pin, which the carrier generator drives.", equ("REM_PIN", chip.carrier_pins()[0]), ""]
    return lines


FORBIDDEN = re.compile(r"IF|ELSE|[#$]", re.IGNORECASE)


def asm_include(chip):
    """The include's lines; refuses text the output's preprocessor would take for its own, and a
    name given twice."""
    lines = asm_include_lines(chip)
    names = [line.split()[0] for line in lines if " EQU " in line]
    twice = sorted({name for name in names if names.count(name) > 1})
    bad = [line for line in lines if FORBIDDEN.search(line)]
    if twice or bad:
        raise SystemExit("chip_files.py: %s.inc would hold %s" % (
            chip.name, "; ".join(["the names %s twice" % ", ".join(twice)] * bool(twice)
                                 + ["the line \"%s\"" % line for line in bad])))
    return lines


# --- The C header ----------------------------------------------------------------------------------

def sfr(reg):
    name = reg.name.lower()
    lines = ["static volatile __sfr_byte __%s __attribute__ ((at(0x%02x)));" % (name, reg.address),
             "#define _%-14s __%s.byte" % (name, name)]
    lines += ["#define _%-14s __%s.bits.__b%d" % (bit.lower(), name, n) for n, bit in sorted(reg.bits.items())]
    return lines


def c_header(chip):
    guard = "%s_H" % chip.name.upper()
    lines = ["/*", " * %s.h: the registers of the %s for C." % (chip.name, chip.name),
             " * Written from the chip model (tools/chip_model.py).", " */",
             "#ifndef %s" % guard, "#define %s" % guard, "",
             "/* A register byte and its bits. */",
             "typedef union {",
             "\tunsigned char byte;",
             "\tstruct {"] + ["\t\tunsigned char __b%d : 1;" % bit for bit in range(8)] + [
             "\t} bits;",
             "} __sfr_byte;"]
    for peripheral, registers in register_groups(chip):
        lines += ["", "/* %s */" % GROUP_TITLES[peripheral]]
        for reg in registers:
            lines += sfr(reg)
    lines += ["",
              "/* The instructions C reaches through the compiler. */",
              "#define CLEAR_WDT()     __asm__(\"CLR WDT\")",
              "#define HALT()          __asm__(\"HALT\")",
              "#define NOP()           __asm__(\"NOP\")",
              "",
              "/* The system clock, the time base's interrupt vector, the LCD's SEG lines. */",
              "#define SYS_CLOCK_KHZ       %d" % (cm.SYS_CLOCK_HZ // 1000)]
    if chip.has("timebase"):
        lines.append("#define TIME_BASE_VECTOR    0x%02X" % cm.VECTORS["timebase"])
    if chip.has("lcd"):
        lines.append("#define LCD_SEG_LINES       %d" % len(chip.segs))
        lines += ["", "/* The LCD controller's LCDC0 and LCDC1 that run the display with the resistor bias (the R",
                  " * type)%s. */" % (" and with the charge pump (the C type)" if cm.C_TYPE in chip.lcd_types()
                                     else "; the chip has no charge pump")]
        for kind, (lcdc0, lcdc1) in chip.lcd_settings().items():
            lines += ["#define LCDC0_%s_TYPE      0x%02X" % (kind, lcdc0), "#define LCDC1_%s_TYPE      0x%02X" % (kind, lcdc1)]
    lines += ["", "#endif"]
    return lines


# --- The simulator's description ------------------------------------------------------------------

def ini_number(value, digits=2):
    return "%0*XH" % (digits, value)


def description(chip):
    """tests/firmware/chips/<MCU>.ini (ASCII)."""
    lines = ["; %s: written by tools/make_chips.py from the chip model (tools/chip_model.py)." % chip.name,
             "[Chip]",
             "Name=%s" % chip.name,
             "RomWords=%d" % chip.rom_words,
             "StackDepth=%d" % chip.stack_depth,
             "SystemClockHz=%d" % cm.SYS_CLOCK_HZ,
             "SubClockHz=%d" % chip.sub_clock_hz()]
    if chip.crystal:
        lines.append("CrystalHz=%d" % chip.crystal_hz())
    lines.append("RamBanks=%d" % len(chip.banks))
    lines += ["Bank%d=%s,%s" % (bank, ini_number(ram[0]), ini_number(ram[1]))
              for bank, ram in enumerate(chip.banks) if ram]
    lines += ["RemPin=%s" % ",".join(chip.carrier_pins()), "Peripherals=%s" % ",".join(chip.peripherals), "",
              "[Registers]"]
    lines += ["%s=%s,%s" % (reg.name, ini_number(reg.address), "-" if reg.reset is None else ini_number(reg.reset))
              for reg in chip.registers]
    lines += ["", "[Bits]"] + ["%s=%s.%d" % (name, reg.name, bit) for reg in chip.registers
                               for bit, name in sorted(reg.bits.items(), reverse=True)]
    lines += ["", "[Ports]"] + ["%s=%d" % item for item in chip.ports.items()]
    lines.append("WakeUp=%s" % ",".join(chip.wake_up_ports()))
    if chip.touch_keys:
        lines += ["", "[Touch]"] + ["Key%d=%s" % (n + 1, pin) for n, pin in enumerate(chip.touch_keys)]
    if chip.has("lcd"):
        lines += ["", "[LCD]"] + ["Com%d=%s" % item for item in enumerate(chip.coms)]
        lines += ["Seg%d=%s" % item for item in enumerate(chip.segs)]
        lines.append("Ram=%s,%s" % (ini_number(chip.lcd_ram[0], 3), ini_number(chip.lcd_ram[1], 3)))
        control = chip.lcd_control
        lines.append("Control=%s,%s" % tuple(ini_number(sum(1 << bit for bit in cm.bit_names(control.bits[r])))
                                             for r in ("LCDC0", "LCDC1")))
        lines += ["%sType=%s,%s" % (kind, ini_number(lcdc0), ini_number(lcdc1))
                  for kind, (lcdc0, lcdc1) in chip.lcd_settings().items()]
    for package in chip.packages:
        lines += ["", "[Package.%s]" % package.name, "Pins=%s" % ",".join(package.pins)]
    return ("\n".join(lines) + "\n").encode("ascii")


# --- The reference's tables ----------------------------------------------------------------------

def pin_runs(pins):
    """Pins in runs: PC4..PC7, PD0..PD7."""
    runs = []
    for pin in pins:
        port, bit = pin[:2], int(pin[2:])
        if runs and runs[-1][0] == port and runs[-1][2] == bit - 1:
            runs[-1][2] = bit
        else:
            runs.append([port, bit, bit])
    return ", ".join("%s%d" % (port, a) if a == b else "%s%d..%s%d" % (port, a, port, b) for port, a, b in runs)


def ram_text(chip):
    """Banks of the same general RAM together: "0-2: 40H..FFH; 3: 40H..E6H"."""
    runs = []
    for bank, ram in enumerate(chip.banks):
        if runs and runs[-1][2] == ram:
            runs[-1][1] = bank
        else:
            runs.append([bank, bank, ram])
    return "; ".join("%s: %s" % ("%d" % a if a == b else "%d-%d" % (a, b),
                                 "%s..%s" % (ini_number(ram[0]), ini_number(ram[1])) if ram else "none")
                     for a, b, ram in runs)


def packages_text(chip):
    """Packages of the same kinds together: "20SSOP, 24SSOP (General); 32 QFN (LCD_Simple)"."""
    runs = []
    for package in chip.packages:
        if runs and runs[-1][0] == package.kinds:
            runs[-1][1].append(package.name)
        else:
            runs.append((package.kinds, [package.name]))
    return "; ".join("%s (%s)" % (", ".join(names), "all kinds" if kinds == cm.ALL_KINDS else ", ".join(kinds))
                     for kinds, names in runs)


def moved_registers(chip):
    """The chip's registers whose peripheral's instance has them elsewhere than the family's."""
    out = []
    for peripheral in chip.instances:
        family = cm.FAMILY[peripheral.name]
        out += [reg for reg in chip.registers if reg.peripheral == peripheral.name and family.register(reg.name)
                and family.register(reg.name)[1] != reg.address]
    return out


def doc_tables(chip_list):
    """The chip tables (Markdown lines) of docs/chip-reference.md."""
    lines = ["| Chip | ROM words | Stack | General RAM (banks: first..last) | Ports (pins) | REM pin | Crystal "
             "(XT1, XT2) | Peripherals besides ports, timer 0, carrier, watchdog |",
             "|---|---|---|---|---|---|---|---|"]
    for chip in chip_list:
        extras = [PERIPHERAL_TITLES[p] for p in chip.peripherals if p not in cm.GENERAL_ONLY]
        lines.append("| %s | %d | %d | %s | %s | %s | %s | %s |" % (
            chip.name, chip.rom_words, chip.stack_depth, ram_text(chip),
            ", ".join("%s %d" % item for item in chip.ports.items()), ", ".join(chip.carrier_pins()),
            "%s, %s" % chip.crystal if chip.crystal else "-", ", ".join(extras) or "-"))
    lines += ["", "LCD chips: 4 COM lines; SEG line n is LCD RAM byte n from the first. The controller's bits",
              "(LCDC0, LCDC1, bits 7..0) and the values that run the display with each drive type the chip has",
              "(section 8, LCD driver):", "",
              "| Chip | COM lines | SEG lines | LCD RAM | LCDC0 | LCDC1 | R type | C type |",
              "|---|---|---|---|---|---|---|---|"]
    for chip in chip_list:
        if chip.has("lcd"):
            settings = chip.lcd_settings()
            lines.append("| %s | %s | %d: %s | %s..%s | %s | %s | %s | %s |" % (
                chip.name, pin_runs(chip.coms), len(chip.segs), pin_runs(chip.segs),
                ini_number(chip.lcd_ram[0], 3), ini_number(chip.lcd_ram[1], 3),
                chip.lcd_control.bits["LCDC0"], chip.lcd_control.bits["LCDC1"],
                *["%s, %s" % tuple(ini_number(v) for v in settings[kind]) if kind in settings else "- (no C1, C2, V1)"
                  for kind in (cm.R_TYPE, cm.C_TYPE)]))
    moved = [(chip, moved_registers(chip)) for chip in chip_list]
    lines += [""] * any(regs for _, regs in moved) + ["Registers of the %s at other addresses than the family's: %s." % (
        chip.name, ", ".join("%s %s" % (reg.name, ini_number(reg.address)) for reg in regs))
        for chip, regs in moved if regs]
    touch = [chip for chip in chip_list if chip.touch_keys]
    lines += [""] + ["Touch keys of the %s: KEY1..KEY%d on %s." % (chip.name, len(chip.touch_keys),
                                                                  pin_runs(chip.touch_keys)) for chip in touch]
    lines += ["", "| Chip | Packages (framework kinds) |", "|---|---|"]
    lines += ["| %s | %s |" % (chip.name, packages_text(chip)) for chip in chip_list]
    return lines


def span(first, count):
    return "%s..%s" % (ini_number(first), ini_number(first + count - 1))


def register_table():
    """The reference's table of the family's special registers (each peripheral's family instance)."""
    lines = ["| Address | Name | Reset | Bits (7..0) | Purpose |", "|---|---|---|---|---|"]
    rows = [(address, name, "-" if reset is None else ini_number(reset), bits, purpose)
            for peripheral in cm.FAMILY.values() for name, address, reset, bits, purpose in peripheral.registers]
    for port, address in cm.PORT_ADDRESSES.items():
        suffixes = cm.PORT_SUFFIXES if port in cm.WAKE_UP_PORTS else cm.PORT_SUFFIXES[:3]
        names = ["P%s%s" % (port, suffix) for suffix in suffixes]
        resets = ["-"] + ["FFH" if suffix == "C" else "00H" for suffix in suffixes[1:]]
        rows.append((span(address, len(names)), ", ".join(names), ", ".join(resets), ", ".join(name + "n" for name in names),
                     "port %s" % port))
    rows.append((span(cm.SEGMENT_ENABLE_ADDRESS, cm.MOST_SEGMENT_ENABLES),
                 "LCDSEGEN0..LCDSEGEN%d" % (cm.MOST_SEGMENT_ENABLES - 1), "00H", "SEGENn (n = 8k .. 8k + 7)",
                 "SEG pins on"))
    rows.append((span(cm.TOUCH_COUNT_ADDRESS, cm.MOST_TOUCH_KEYS), "TKCNT1..TKCNT%d" % cm.MOST_TOUCH_KEYS, "00H", "",
                 "touch counts"))
    for address, name, reset, bits, purpose in sorted(rows, key=lambda row: ini_number(row[0]) if isinstance(row[0], int) else row[0]):
        cells = [address if isinstance(address, str) else ini_number(address), name, reset, bits, purpose]
        lines.append(("| " + " | ".join(cells) + " |").replace("|  |", "| |"))
    return lines


REGISTERS_START = "<!-- register table: written by tools/make_chips.py -->"
REGISTERS_END = "<!-- end of register table -->"
DOC_START = "<!-- chip tables: written by tools/make_chips.py -->"
DOC_END = "<!-- end of chip tables -->"


def between(text, start_marker, end_marker, lines):
    """The text with the lines between two marker comments replaced."""
    start, end = text.find(start_marker), text.find(end_marker)
    if start < 0 or end < start:
        raise SystemExit("chip_files.py: the reference lacks the marker comments %s and %s" % (start_marker, end_marker))
    return text[:start + len(start_marker)] + "\n" + "\n".join(lines) + "\n" + text[end:]


def with_doc_tables(text, chip_list):
    """The reference's text with its register table and its chip tables written afresh."""
    text = between(text, DOC_START, DOC_END, doc_tables(chip_list))
    return between(text, REGISTERS_START, REGISTERS_END, register_table())
