"""The standard IR protocols of the general remote, each described once: what the standard page
offers (setting.ini), the frame its firmware sends, and the numbers of its wave picture.

A frame is a list of items, sent in order:
  ("lead", mark, space)       the leader
  ("field", source, bits[, label])
                              a field in the protocol's bit order; source is "ADD", "~ADD", "ADDL",
                              "ADDH", "CMD", "~CMD", "SUB" (the sub code), "TOGGLE" or a number (the
                              label names it in the wave picture)
  ("trailer", source)         one bi-phase bit of double width (RC6's toggle)
  ("separator", mark, space)  a mark and a long space inside the frame
  ("stop", mark)              the mark that closes a pulse-distance frame's last space
Times are microseconds. A held key's frames follow each other a period apart (start to start; from
one frame's end to the next one's start where period_from_end is set): the repeat frames
("repeat") after the press frames ("press"), as long as the key is held.

A description is checked against what its targets take when it is built (`Protocol`,
`description_problems`): the general frameworks send a field from one byte, so a wider address
field is written as its halves (("field", "ADD", 16) as ADDL and ADDH, the page's ADDRESS and
ADDRESS_EXT), a wider number as its bytes, and any other field wider than a byte is refused; the
key's code is one byte, the address two; the frameworks make each mark and space with a wait of
100 to 65535 us and keep the period in three bytes; the document keeps the carrier in a byte of kHz.

The signal analyser reads a press's frames by the description (make_standard_protocols.py writes
it into src/receiver/StandardProtocolData.gen.h, which the firmware tests' frame oracle and the capture
synthesiser read too) within the protocol's windows (`Windows`, the wave buffer's 4 us units):
those given with the description, else the ones `default_windows` derives from its timings. Band
rows are tried in `BAND_ORDER`, then every other protocol in its setting.ini order.
"""


class PulseDistance:
    """A bit is a mark and a space; the space's length tells the bit."""

    kind = "pd"

    def __init__(self, mark, zero_space, one_space):
        self.mark, self.zero_space, self.one_space = mark, zero_space, one_space


class PulseWidth:
    """A bit is a mark and a space; the mark's length tells the bit."""

    kind = "pw"

    def __init__(self, zero_mark, one_mark, space):
        self.zero_mark, self.one_mark, self.space = zero_mark, one_mark, space


class Biphase:
    """A bit is two half-bits of opposite level; one_mark_first: a one is mark then space."""

    kind = "bp"

    def __init__(self, half, one_mark_first):
        self.half, self.one_mark_first = half, one_mark_first


DUTY_THIRD = ("1/3", 3)
DUTY_QUARTER = ("1/4", 4)
DUTY_HALF = ("1/2", 2)


class Windows:
    """What the analyser accepts of a frame, 4 us units (carrier in Hz); (low, high) inclusive, None
    for a window the protocol has not. leader: the first pulse's mark and space (space2 a second
    space range: a frame without a leader starts with a bit of either width); bits: the 0 and 1
    periods of a pulse-distance or pulse-width bit; last_mark: the marks of a pulse-width frame's last
    bit (it has no space); separator: the space after a separator's mark; frame_gap: the space
    between two frames of a press; half_bits: a bi-phase mark or space of one, two and three
    half-bits, and the space beyond which its frame has ended."""

    def __init__(self, carrier, leader_mark, leader_space, leader_space2=None, bits=None, last_mark=None,
                 separator=None, frame_gap=None, half_bits=None, end_space=0):
        self.carrier, self.leader_mark, self.leader_space = carrier, leader_mark, leader_space
        self.leader_space2, self.bits, self.last_mark = leader_space2, bits, last_mark
        self.separator, self.frame_gap, self.half_bits, self.end_space = separator, frame_gap, half_bits, end_space


BAND_36 = (35201, 36799)
BAND_38 = (37201, 38799)
BAND_40 = (39201, 40799)
BAND_56 = (55001, 56999)


def units(us):
    """Microseconds in the wave buffer's 4 us units."""
    return int(round(us / 4.0))


def around(us, tolerance):
    return (max(1, units(us - tolerance)), units(us + tolerance))


def period_windows(zero_us, one_us):
    """0.8 to 1.2 times each period, split halfway where they would meet."""
    zero, one = [units(0.8 * zero_us), units(1.2 * zero_us)], [units(0.8 * one_us), units(1.2 * one_us)]
    low, high = (zero, one) if zero_us < one_us else (one, zero)
    if low[1] >= high[0]:
        low[1] = units((zero_us + one_us) / 2.0)
        high[0] = low[1] + 1
    return tuple(zero), tuple(one)


def default_windows(protocol):
    """The windows of a protocol described without its own: the carrier 799 Hz either way; a leader's
    mark and space 150 us (a receiver's shift) and 15 % of the coding's unit either way; bit periods
    0.8 to 1.2 times their length; a bi-phase width of n half-bits n half-bits and half a half-bit
    either way; a separator's space and the gap between frames 0.75 to 1.5 times their length."""
    coding, frame = protocol.coding, protocol.press[0]
    carrier = (protocol.freq * 1000 - 799, protocol.freq * 1000 + 799)
    if coding.kind == "bp":
        h = coding.half
        widths = [(units(h * n - h / 2.0), units(h * n + h / 2.0) - 1) for n in (1, 2, 3)]
        widths = [(units(h / 2.0), widths[0][1])] + [(widths[n - 1][1] + 1, widths[n][1]) for n in (1, 2)]
        has_trailer = any(item[0] == "trailer" for f in protocol.press for item in f)
        half_bits = (widths[0], widths[1], widths[2] if has_trailer else None)
        end_space = half_bits[2][1] if has_trailer else half_bits[1][1]
        if frame[0][0] == "lead":
            tol = 150 + 0.15 * h
            return Windows(carrier, around(frame[0][1], tol), around(frame[0][2], tol), half_bits=half_bits,
                           end_space=end_space)
        return Windows(carrier, half_bits[0], (0, 0x7FFF), half_bits=half_bits, end_space=end_space)
    unit = coding.mark if coding.kind == "pd" else coding.zero_mark
    tol = 150 + 0.15 * unit
    if coding.kind == "pd":
        zero_us, one_us = coding.mark + coding.zero_space, coding.mark + coding.one_space
    else:
        zero_us, one_us = coding.zero_mark + coding.space, coding.one_mark + coding.space
    bits = period_windows(zero_us, one_us)
    last_mark = None
    if coding.kind == "pw":
        last_mark = (around(coding.zero_mark, tol), around(coding.one_mark, tol))
    separator = frame_gap = None
    for f in protocol.press:
        for item in f:
            if item[0] == "separator":
                separator = (units(0.75 * item[2]), units(1.5 * item[2]))
    if len(protocol.press) > 1:
        gap = protocol.period_ms * 1000.0
        frame_gap = (units(0.75 * gap), units(1.5 * gap))
    if frame[0][0] == "lead":
        return Windows(carrier, around(frame[0][1], tol), around(frame[0][2], tol), bits=bits, last_mark=last_mark,
                       separator=separator, frame_gap=frame_gap)
    # The first pulse is a bit: its mark, and its space of a 0 or a 1.
    mark = coding.mark if coding.kind == "pd" else coding.zero_mark
    spaces = (coding.zero_space, coding.one_space) if coding.kind == "pd" else (coding.space, coding.space)
    return Windows(carrier, around(mark, tol), around(spaces[0], tol), leader_space2=around(spaces[1], tol),
                   bits=bits, last_mark=last_mark, separator=separator, frame_gap=frame_gap)


ADDRESS_SOURCES = ("ADD", "ADDL", "ADDH")
# Fields of the frame that carry no code of the key: setting.ini's send order leaves them out.
UNORDERED_SOURCES = ("TOGGLE", "SUB")


# --- What the targets take -------------------------------------------------------------------------

# The general frameworks load a field's value into one byte (IRSend.asm: the address's low byte
# ADDRESS and high byte ADDRESS_EXT, the key's code, the sub code, the toggle).
BYTE_BITS = 8
# The address's bits: ADDRESS and ADDRESS_EXT, which the standard page writes.
ADDRESS_BITS = 16
# Every mark and space is a wait of timer 0 (Timer.asm, EDGE: a 16-bit count of microseconds, at
# least 100 for the code between two edges); the period is a 24-bit count.
SHORTEST_WAIT_US, LONGEST_WAIT_US = 100, 0xFFFF
LONGEST_PERIOD_US = 0xFFFFFF
# The document keeps the carrier in kHz in a byte.
LOWEST_CARRIER_KHZ, HIGHEST_CARRIER_KHZ = 1, 255
# The fields' sources the frameworks, the page and the analyser know.
SOURCES = ("ADD", "~ADD", "ADDL", "ADDH", "CMD", "~CMD", "SUB", "TOGGLE")
# A source whose value is sent from two bytes: a field of it wider than a byte is written as its
# low and high half.
HALVES = {"ADD": ("ADDL", "ADDH")}
# What the frameworks send a source from, where a field of it is refused as too wide.
FROM_BYTES = {"ADD": "the address from two bytes (ADDRESS, ADDRESS_EXT)",
              "CMD": "the key's code from its byte of the key-command table",
              "~CMD": "the key's code from its byte of the key-command table"}


def in_bytes(frame, lsb_first):
    """The frame with each field wider than a byte that has halves written as them (a number as its
    bytes), in the bit order: the low half first when the least significant bit goes first."""
    out = []
    for item in frame:
        source = item[1] if item[0] == "field" else None
        halves = source in HALVES and item[2] <= 2 * BYTE_BITS
        if source is None or item[2] <= BYTE_BITS or not (isinstance(source, int) or halves):
            out.append(item)
            continue
        bits, label = item[2], tuple(item[3:])
        if isinstance(source, int):
            parts = number_bytes(source, bits)
        else:
            parts = list(zip(HALVES[source], (BYTE_BITS, bits - BYTE_BITS)))
        out += [("field", part, width) + label for part, width in (parts if lsb_first else parts[::-1])]
    return out


def number_bytes(value, bits):
    """[(value, bits)] of a number's bytes, the lowest first; the last takes the bits left (and what
    of the value is more than its bits, which `frame_problems` refuses)."""
    whole = range(0, bits - BYTE_BITS, BYTE_BITS)
    rest = len(whole) * BYTE_BITS
    return [(value >> at & 0xFF, BYTE_BITS) for at in whole] + [(value >> rest, bits - rest)]


def frame_problems(frame):
    """What of a frame its targets cannot take: unknown items and sources, a field wider than a byte,
    a number its bits cannot hold, a source twice, the address's halves apart or beside ADD."""
    found = []
    named = [item[1] for item in frame if item[0] in ("field", "trailer") and isinstance(item[1], str)]
    for item in frame:
        if item[0] not in ("lead", "separator", "stop", "field", "trailer"):
            found.append("no item %s" % (item[0],))
        elif item[0] == "trailer" and item[1] != "TOGGLE":
            found.append("the trailer sends %s: it is the toggle's bit" % (item[1],))
        elif item[0] == "field":
            source, bits = item[1], item[2]
            if isinstance(source, int):
                if not 0 <= source < 1 << bits:
                    found.append("the field %s of %d bits cannot hold its value" % (source, bits))
            elif source not in SOURCES:
                found.append("the field %s: no such source (%s)" % (source, ", ".join(SOURCES)))
            elif not 1 <= bits <= BYTE_BITS:
                found.append("the field %s of %d bits: the frameworks send %s" % (source, bits, FROM_BYTES.get(
                    source, "a field from one byte, and %s has no halves" % source)))
    for source in sorted(set(named)):
        if named.count(source) > 1:
            found.append("the field %s twice in a frame" % source)
    if ("ADDL" in named) != ("ADDH" in named):
        found.append("ADDL and ADDH: the address's halves go together")
    elif "ADDL" in named and any(s in named for s in ("ADD", "~ADD")):
        found.append("ADDL and ADDH beside ADD or ~ADD: the address is sent whole or in halves")
    elif any(item[0] == "field" and item[1] == "ADDL" and item[2] != BYTE_BITS for item in frame):
        found.append("the field ADDL of other than %d bits: the address's low byte" % BYTE_BITS)
    return found


def waits(protocol):
    """(what, microseconds) of every mark and space the frameworks make of the protocol."""
    c = protocol.coding
    if c.kind == "pd":
        found = [("the bit's mark", c.mark), ("a 0's space", c.zero_space), ("a 1's space", c.one_space)]
    elif c.kind == "pw":
        found = [("a 0's mark", c.zero_mark), ("a 1's mark", c.one_mark), ("the bit's space", c.space)]
    else:
        found = [("the half-bit", c.half)]
    for frame in protocol.press + protocol.repeat:
        for item in frame:
            if item[0] in ("lead", "separator"):
                found += [("the %s's mark" % item[0], item[1]), ("the %s's space" % item[0], item[2])]
            elif item[0] == "stop":
                found.append(("the stop mark", item[1]))
            elif item[0] == "trailer" and c.kind == "bp":
                found.append(("the trailer's half", 2 * c.half))
    return found


def description_problems(protocol):
    """What of the protocol's description its targets cannot take (after `in_bytes`)."""
    found = []
    for frame in protocol.press + protocol.repeat + [protocol.picture_frame]:
        found += frame_problems(frame)
        if protocol.coding.kind != "bp" and any(item[0] == "trailer" for item in frame):
            found.append("a trailer: it is a bi-phase bit")
    carrying = [f for f in protocol.press if any(item[0] == "field" and item[1] == "CMD" for item in f)]
    if not carrying:
        found.append("no press frame sends the key's code (CMD)")
    elif not any(item[0] == "field" and item[1] in ADDRESS_SOURCES for item in carrying[0]):
        found.append("the frame with the key's code sends no address")
    else:
        address = sum(item[2] for item in carrying[0] if item[0] == "field" and item[1] in ADDRESS_SOURCES)
        if address > ADDRESS_BITS:
            found.append("an address of %d bits: the page writes %d (ADDRESS and ADDRESS_EXT)" % (address, ADDRESS_BITS))
    for what, us in waits(protocol):
        if not SHORTEST_WAIT_US <= us <= LONGEST_WAIT_US:
            found.append("%s of %s us: the frameworks make a mark or space of %d to %d us"
                         % (what, us, SHORTEST_WAIT_US, LONGEST_WAIT_US))
    if not 0 < protocol.period_ms * 1000 <= LONGEST_PERIOD_US:
        found.append("a period of %s ms: the frameworks count up to %d us" % (protocol.period_ms, LONGEST_PERIOD_US))
    if not LOWEST_CARRIER_KHZ <= protocol.freq <= HIGHEST_CARRIER_KHZ:
        found.append("a carrier of %s kHz: the document keeps %d to %d" % (protocol.freq, LOWEST_CARRIER_KHZ,
                                                                          HIGHEST_CARRIER_KHZ))
    return list(dict.fromkeys(found))  # each once, though several frames break it




def bit_width(item):
    """The data bits an item of a frame takes: a field's count, a trailer's one bit, else none."""
    if item[0] == "field":
        return item[2]
    return 1 if item[0] == "trailer" else 0


def field_places(frame):
    """[(source, first bit, last bit)] of the frame's fields and trailers, counted from its first data
    bit."""
    places, at = [], 0
    for item in frame:
        width = bit_width(item)
        if width:
            places.append((item[1], at, at + width - 1))
        at += width
    return places


def key_frame(press):
    """The press's frame that carries the key's command (NRC17 sends its start message first)."""
    return next(f for f in press if any(item[0] == "field" and item[1] == "CMD" for item in f))


def span(places, sources):
    found = [(first, last) for source, first, last in places if source in sources]
    return (min(f for f, _ in found), max(last for _, last in found))


class Protocol:
    """One standard protocol. setting.ini's fields follow from the frame that carries the key's
    command (`key_frame`): the address and command bits, ExtAddr (the address sent as two bytes),
    SubCode, SendOrder (the frame's code fields in order), DataLen and the fields' bit ranges (from
    the frame's first data bit). SendMode is the coding's bit order."""

    def __init__(self, name, freq, send_mode, coding, press, repeat, period_ms, duties=(DUTY_THIRD, DUTY_QUARTER),
                 toggle=False, picture_frame=None, period_from_end=False, windows=None):
        self.name, self.freq, self.send_mode = name, freq, send_mode
        lsb_first = send_mode == "LSB"
        self.coding, self.period_ms = coding, period_ms
        self.press = [in_bytes(frame, lsb_first) for frame in press]
        self.repeat = [in_bytes(frame, lsb_first) for frame in repeat]
        self.duties, self.toggle = duties, toggle
        # The frame the wave picture shows.
        self.picture_frame = in_bytes(picture_frame, lsb_first) if picture_frame else self.press[0]
        self.period_from_end = period_from_end
        problems = description_problems(self)
        if problems:
            raise SystemExit("standard_protocols.py: the description of %s cannot be sent as given:\n  %s"
                             % (name, "\n  ".join(problems)))
        self.windows = windows or default_windows(self)
        places = field_places(key_frame(self.press))
        sources = [source for source, _, _ in places if isinstance(source, str)]
        self.address = sum(last - first + 1 for source, first, last in places if source in ADDRESS_SOURCES)
        self.command = sum(last - first + 1 for source, first, last in places if source == "CMD")
        self.ext_addr = int("ADDH" in sources)
        self.sub_code = int("SUB" in sources)
        self.send_order = ",".join(s for s in sources if s not in UNORDERED_SOURCES)
        self.data_len = places[-1][2] + 1
        self.add_range = span(places, ADDRESS_SOURCES)
        self.cmd_range = span(places, ("CMD",))

    @property
    def lsb_first(self):
        return self.send_mode == "LSB"


def nec(address_fields):
    frame = [("lead", 9000, 4500)] + address_fields + [("field", "CMD", 8), ("field", "~CMD", 8), ("stop", 560)]
    # A held key sends the repeat code: a leader with a short space and a closing mark.
    return frame, [[("lead", 9000, 2250), ("stop", 560)]]


NEC_FRAME, NEC_REPEAT = nec([("field", "ADD", 8), ("field", "~ADD", 8)])
NEC_EXT_FRAME, NEC_EXT_REPEAT = nec([("field", "ADDL", 8), ("field", "ADDH", 8)])

RC5_FRAME = [("field", 1, 1, "Start"), ("field", 1, 1, "Start"), ("field", "TOGGLE", 1), ("field", "ADD", 5), ("field", "CMD", 6)]
# RC6 mode 0: the start bit, three mode bits, the toggle as a double-width trailer bit.
RC6_FRAME = [("lead", 2666, 889), ("field", 1, 1, "Start"), ("field", 0, 3, "Mode"), ("trailer", "TOGGLE"), ("field", "ADD", 8),
             ("field", "CMD", 8)]
JVC_FRAME = [("lead", 8400, 4200), ("field", "ADD", 8), ("field", "CMD", 8), ("stop", 526)]
# Sharp: the frame with the flags 1 0, then the same address with the command inverted and the flags 0 1,
# each 40 ms after the end of the frame before (the signal analyser takes a space of 30 to 60 ms).
SHARP_FRAMES = [[("field", "ADD", 5), ("field", "CMD", 8), ("field", 1, 2, "Flags"), ("stop", 320)],
                [("field", "ADD", 5), ("field", "~CMD", 8), ("field", 2, 2, "Flags"), ("stop", 320)]]
SIRC12_FRAME = [("lead", 2400, 600), ("field", "CMD", 7), ("field", "ADD", 5)]
# NRC17: after a press the start message (command FEH, address and sub code FH), then the key's message.
NRC17_START = [("lead", 500, 2500), ("field", 1, 1, "Start"), ("field", 0xFE, 8, "CMD"), ("field", 0xF, 4, "ADD"),
               ("field", 0xF, 4, "Sub")]
NRC17_FRAME = [("lead", 500, 2500), ("field", 1, 1, "Start"), ("field", "CMD", 8), ("field", "ADD", 4), ("field", "SUB", 4)]
M50560_FRAME = [("lead", 8000, 4000), ("field", "ADD", 8), ("separator", 500, 4000), ("field", "CMD", 8),
                ("stop", 500)]
RECS80_FRAME = [("field", 1, 1, "Start"), ("field", "TOGGLE", 1), ("field", "ADD", 3), ("field", "CMD", 6), ("stop", 158)]
RCA_FRAME = [("lead", 4000, 4000), ("field", "ADD", 4), ("field", "CMD", 8), ("field", "~ADD", 4),
             ("field", "~CMD", 8), ("stop", 500)]

# The analyser's windows of the eleven protocols, fitted to real receivers: marks up to 150 us longer or
# shorter than sent (the spaces the other way) and edge jitter of about 15 % of the unit. The 38 kHz
# leaders of M50560, JVC and NEC (8.0, 8.4 and 9.0 ms) meet in the gaps between them and the
# protocols' own checks (frame length, separators, complements) decide; NEC's leader window also
# takes the 9.8 to 10 ms marks with 3.86 ms spaces of some remotes.
NEC_WINDOWS = Windows(BAND_38, (2163, 2521), (944, 1250), bits=((211, 351), (422, 703)))
# Both RC5 start bits are 1, so the first mark is one half-bit: a frame whose second start bit (the
# field bit) is 0 begins with a mark of two half-bits and is no RC5 frame (the generic reader takes it).
RC5_WINDOWS = Windows(BAND_36, (150, 333), (0, 0x7FFF), half_bits=((150, 333), (334, 540), None), end_space=540)
RC6_WINDOWS = Windows(BAND_36, (567, 766), (0, 0x7FFF), half_bits=((56, 166), (167, 277), (278, 388)),
                      end_space=388)
JVC_WINDOWS = Windows(BAND_38, (2030, 2170), (950, 1150), bits=((210, 315), (420, 630)))
# Sharp's first pulse is already a bit: its space tells a 0 from a 1.
SHARP_WINDOWS = Windows(BAND_38, (21, 159), (100, 250), leader_space2=(350, 499), bits=((188, 312), (400, 600)),
                        frame_gap=(7500, 15000))
# Bits 1 to 11 are read from their periods, bit 12 from its mark.
SIRC12_WINDOWS = Windows(BAND_40, (450, 750), (80, 230), bits=((225, 374), (375, 562)),
                         last_mark=((80, 224), (225, 390)))
NRC17_WINDOWS = Windows(BAND_38, (21, 200), (500, 750), half_bits=((63, 187), (188, 312), None), end_space=312)
M50560_WINDOWS = Windows(BAND_38, (1876, 2060), (900, 1100), bits=((188, 312), (375, 625)), separator=(875, 1200))
# The first pulse is the start bit.
RECS80_WINDOWS = Windows(BAND_38, (21, 159), (1700, 2030), bits=((1163, 1367), (1746, 2050)))
RCA_WINDOWS = Windows(BAND_56, (850, 1150), (850, 1150), bits=((300, 450), (500, 750)))

# Index n is the protocol's place: setting.ini's p<n> and the C++ StandardProtocol kStd<Name> of code mode
# n + 1 (src/receiver/StandardProtocolData.gen.h, StandardProtocols.h); test_standard_protocols holds the list to
# setting.ini.
PROTOCOLS = [
    Protocol("NEC", 38, "LSB", PulseDistance(560, 560, 1690), [NEC_FRAME], NEC_REPEAT, 108, windows=NEC_WINDOWS),
    Protocol("NEC_EXT", 38, "LSB", PulseDistance(560, 560, 1690), [NEC_EXT_FRAME], NEC_EXT_REPEAT, 108,
             windows=NEC_WINDOWS),
    Protocol("RC5", 36, "MSB", Biphase(889, False), [RC5_FRAME],
             [RC5_FRAME], 114, duties=(DUTY_QUARTER, DUTY_THIRD), toggle=True, windows=RC5_WINDOWS),
    Protocol("RC6", 36, "MSB", Biphase(444, True), [RC6_FRAME],
             [RC6_FRAME], 107, duties=(DUTY_QUARTER, DUTY_THIRD), toggle=True, windows=RC6_WINDOWS),
    Protocol("JVC", 38, "LSB", PulseDistance(526, 526, 1574), [JVC_FRAME],
             [[item for item in JVC_FRAME if item[0] != "lead"]], 55, windows=JVC_WINDOWS),
    Protocol("SHARP", 38, "LSB", PulseDistance(320, 680, 1680), SHARP_FRAMES,
             SHARP_FRAMES, 40, period_from_end=True, windows=SHARP_WINDOWS),
    Protocol("SIRC12", 40, "LSB", PulseWidth(600, 1200, 600), [SIRC12_FRAME],
             [SIRC12_FRAME], 45, duties=(DUTY_THIRD, DUTY_QUARTER, DUTY_HALF), windows=SIRC12_WINDOWS),
    Protocol("NRC17", 38, "LSB", Biphase(500, True), [NRC17_START, NRC17_FRAME],
             [NRC17_FRAME], 108, picture_frame=NRC17_FRAME, windows=NRC17_WINDOWS),
    Protocol("M50560", 38, "LSB", PulseDistance(500, 500, 1500),
             [M50560_FRAME], [M50560_FRAME], 60, windows=M50560_WINDOWS),
    Protocol("RECS80", 38, "MSB", PulseDistance(158, 4900, 7432),
             [RECS80_FRAME], [RECS80_FRAME], 122, toggle=True, windows=RECS80_WINDOWS),
    Protocol("RCA", 56, "MSB", PulseDistance(500, 1000, 2000),
             [RCA_FRAME], [RCA_FRAME], 64, windows=RCA_WINDOWS),
]

# The order in which the analyser tries the protocols whose carrier and leader fit a capture: where
# leaders meet (M50560, JVC, NEC), the first whose checks pass wins; NEC before NEC_EXT, whose frame
# is NEC's without the address complement.
BAND_ORDER = ["RC5", "RC6", "SHARP", "NRC17", "RECS80", "M50560", "JVC", "NEC", "NEC_EXT", "SIRC12", "RCA"]


def band_order():
    """The protocols in the order the analyser tries them."""
    listed = [by_name(name) for name in BAND_ORDER]
    return listed + [p for p in PROTOCOLS if p not in listed]


def by_name(name):
    for protocol in PROTOCOLS:
        if protocol.name == name:
            return protocol
    raise KeyError(name)
