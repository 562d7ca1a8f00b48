"""The general remote's firmware frameworks, written by make_frameworks.py: an assembly project per
chip and protocol (docs/chip-reference.md is the chips' and the language's reference), from the
template files of tools/frameworks/general (framework_templates.py: the marked places) with the
values this module computes from the chip and protocol descriptions.

  Main.asm      start-up and the main loop: a key read and confirmed, its frame, the repeats while
                it is held, power-down when no key is down
  KeyScan.asm   the key scan (step keypad, key matrix, or the touch chip's touch keys) and the key
                lines' set-up for power-down
  Timer.asm     timer 0: a frame's edges chained on its overflows (a count a microsecond), the
                time since the frame began, and waits of 64 us ticks (debounce, a held key's period)
  IRSend.asm    the protocol's frames: standard/IRSend.asm filled from standard_protocols.py, or the
                user-defined one (user/IRSend.asm) from IR_UserDef.inc and the SEND_BITS table
  Sleep.asm     power-down until a key line is pulled low or, for a keypad that needs polling, the
                watchdog wakes the chip
  <MCU>.inc     the chip's registers (chip_model.py)
  Remote.prj    the build list

The sources include the files the pages generate into the output folder: Key_Mapping.inc and
Driving.inc (key page), Table.ASM (the key-command table), IR_Standard.inc (standard page) or
IR_UserDef.inc and IR_SendBits.asm (data format page). The output's preprocessor decides their
conditions: "IF NAME == n" on a define the generated files always carry, and "IFDEF" on a key line
("KEY<n>", "COL<n>", "ROW<n>"), which the key page defines only for the lines in use.
"""

import chip_model
import framework_templates
import standard_protocols as sp

USER_DEFINED = "USER_DEF"
# The sources of the standard frameworks; the user-defined one's IRSend.asm is its own.
COMMON = ["Main.asm", "KeyScan.asm", "Timer.asm", "Sleep.asm"]


def slow_ports(chip):
    """The ports without wake-up: a key line waiting on one in power-down is polled."""
    model = chip_model.chip(chip)
    return [{"port": port} for port in model.ports if port not in model.wake_up_ports()]


# Timer 0's prescalers (2^T0PSC instruction cycles a count): a count a microsecond while a frame goes
# out, one every 64 microseconds for the longer waits.
TIMER_US_PRESCALER = 1
TIMER_TICKS_PRESCALER = 7


def timer_control(chip, prescaler):
    """TMR0C with the prescaler set and the timer stopped."""
    return chip_model.field_value(chip_model.chip(chip), "timer0", "TMR0C", "T0PSC", prescaler)


def common_places(name, chip, touch):
    places = {"chip": chip}
    if name == "KeyScan.asm":
        places.update(touch=touch, slow_ports=slow_ports(chip))
    if name == "Timer.asm":
        places.update(touch=touch, timer_us=timer_control(chip, TIMER_US_PRESCALER),
                      timer_ticks=timer_control(chip, TIMER_TICKS_PRESCALER))
    return places


# --- IRSend.asm of a standard protocol ----------------------------------------------------------

# What a field of a frame loads, by its source (a number loads itself).
FIELD_VALUES = {"CMD": "COMMAND", "TOGGLE": "TOGGLE", "ADD": "LOW (ADDRESS)", "~ADD": "LOW (~ADDRESS)",
                "ADDL": "LOW (ADDRESS)", "ADDH": "LOW (ADDRESS_EXT)", "SUB": "LOW (SUB_CODE)"}


def field_value(source):
    """What a field loads: its source's value, or the number itself."""
    return FIELD_VALUES[source] if isinstance(source, str) else source


def half_bits(one_mark_first):
    """The half-bit routines of a one, in order."""
    first, second = ("MARK", "SPACE") if one_mark_first else ("SPACE", "MARK")
    return {"first": first, "second": second}


def coding_places(c):
    """One row in the table of the protocol's coding, none in the others'."""
    return {
        "pulse_distance": [{"bit_mark": c.mark, "zero_space": c.zero_space, "one_space": c.one_space}]
        if c.kind == "pd" else [],
        "pulse_width": [{"zero_mark": c.zero_mark, "one_mark": c.one_mark, "bit_space": c.space}]
        if c.kind == "pw" else [],
        "biphase": [dict(half_bits(c.one_mark_first), half_bit=c.half)] if c.kind == "bp" else [],
    }


def item_row(protocol, item):
    kind = item[0]
    row = {"mark_space": [], "stop": [], "field": [], "trailer": []}
    if kind in ("lead", "separator"):
        row["mark_space"] = [{"mark": item[1], "space": item[2]}]
    elif kind == "stop":
        row["stop"] = [{"mark": item[1]}]
    elif kind == "field":
        source, bits = item[1], item[2]
        row["field"] = [{"complemented": source == "~CMD", "bits": bits,
                         "value": "" if source == "~CMD" else field_value(source),
                         "shifts": [{}] * (8 - bits)}]
    elif kind == "trailer":
        row["trailer"] = [half_bits(protocol.coding.one_mark_first)]
    return row


def routine_row(protocol, routine, prefix, frames):
    names = ["%s_%d" % (prefix, n) for n in range(len(frames))]
    return {"routine": routine,
            "calls": [{"frame": name, "later": n > 0} for n, name in enumerate(names)],
            "frames": [{"frame": name, "items": [item_row(protocol, item) for item in frame]}
                       for name, frame in zip(names, frames)]}


def standard_places(chip, name):
    p = sp.by_name(name)
    places = {"chip": chip, "protocol": name, "period_from_end": p.period_from_end, "period_us": p.period_ms * 1000,
              "gap_us": standard_gap(p), "toggle": p.toggle, "lsb_first": p.lsb_first,
              "routines": [routine_row(p, "SEND_PRESS", "PRESS_FRAME", p.press),
                           routine_row(p, "SEND_REPEAT", "REPEAT_FRAME", p.repeat)]}
    places.update(coding_places(p.coding))
    return places


# --- Gaps ---------------------------------------------------------------------------------------

def standard_gap(protocol):
    """A standard protocol's gap: the longest space its frames hold (a bi-phase space of two halves,
    three beside a double-width trailer bit); its period leaves more after its longest frame."""
    c = protocol.coding
    if c.kind == "pd":
        longest = max(c.one_space, c.zero_space)
    else:
        longest = c.space if c.kind == "pw" else 2 * c.half
    for frame in protocol.press + protocol.repeat:
        for item in frame:
            if item[0] in ("lead", "separator"):
                longest = max(longest, item[2])
            elif item[0] == "trailer":
                longest = max(longest, 3 * c.half)
    return longest


def longest_frame_us(protocol, frame):
    """The frame's length with its fields' bits at their longest: a field sent beside its complement
    holds as many ones as zeros between the two."""
    c = protocol.coding
    if c.kind == "pd":
        bit = (c.mark + min(c.one_space, c.zero_space), c.mark + max(c.one_space, c.zero_space))
    elif c.kind == "pw":
        bit = (min(c.one_mark, c.zero_mark) + c.space, max(c.one_mark, c.zero_mark) + c.space)
    else:
        bit = (2 * c.half, 2 * c.half)
    sources = [item[1] for item in frame if item[0] == "field"]
    total = 0
    for item in frame:
        if item[0] in ("lead", "separator"):
            total += item[1] + item[2]
        elif item[0] == "stop":
            total += item[1]
        elif item[0] == "trailer":
            total += 4 * c.half
        elif item[0] == "field":
            source = item[1]
            paired = isinstance(source, str) and (source[1:] if source.startswith("~") else "~" + source) in sources
            total += item[2] * (sum(bit) / 2 if paired else bit[1])
    return total


def standard_gap_problems():
    """The standard protocols whose period could leave less than their gap after a frame."""
    out = []
    for p in sp.PROTOCOLS:
        if p.period_from_end:
            continue
        for frame in p.press + p.repeat:
            left = p.period_ms * 1000 - longest_frame_us(p, frame)
            if left < standard_gap(p):
                out.append("%s: a frame can leave %d us of its %d ms period, less than its gap of %d us"
                           % (p.name, left, p.period_ms, standard_gap(p)))
    return out


# --- The folder ---------------------------------------------------------------------------------

def framework_files(chip, protocol, touch):
    """The framework folder's files: name -> bytes (the chip's include aside)."""
    render = framework_templates.render
    out = {name: render("general/" + name, common_places(name, chip, touch)) for name in COMMON}
    if protocol == USER_DEFINED:
        out["IRSend.asm"] = render("general/user/IRSend.asm", {"chip": chip})
    else:
        out["IRSend.asm"] = render("general/standard/IRSend.asm", standard_places(chip, protocol))
    out["Remote.prj"] = render("general/Remote.prj", {"chip": chip, "protocol": protocol,
                                                      "user_defined": protocol == USER_DEFINED})
    return out
