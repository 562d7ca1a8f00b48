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


class Protocol:
    """One standard protocol. setting.ini's fields: address and command bits, ExtAddr (a second
    address byte), SubCode, SendOrder and SendMode, DataLen and the fields' bit ranges (from the frame's
    first data bit)."""

    def __init__(self, name, freq, address, command, send_order, send_mode, data_len, add_range, cmd_range,
                 coding, press, repeat, period_ms, duties=(DUTY_THIRD, DUTY_QUARTER), ext_addr=0, sub_code=0,
                 toggle=False, picture_frame=None, period_from_end=False):
        self.name, self.freq, self.address, self.command = name, freq, address, command
        self.send_order, self.send_mode, self.data_len = send_order, send_mode, data_len
        self.add_range, self.cmd_range = add_range, cmd_range
        self.coding, self.press, self.repeat, self.period_ms = coding, press, repeat, period_ms
        self.duties, self.ext_addr, self.sub_code, self.toggle = duties, ext_addr, sub_code, toggle
        self.picture_frame = picture_frame or press[0]  # the frame the wave picture shows
        self.period_from_end = period_from_end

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

# Index n is setting.ini's p<n>, the signal analyser's frame kind n + 1. The analyser names them in this order
# (src/receiver/StandardProtocols.h); test_analyser holds its list to setting.ini.
PROTOCOLS = [
    Protocol("NEC", 38, 8, 8, "ADD,~ADD,CMD,~CMD", "LSB", 32, (0, 7), (16, 23), PulseDistance(560, 560, 1690),
             [NEC_FRAME], NEC_REPEAT, 108),
    Protocol("NEC_EXT", 38, 16, 8, "ADDL,ADDH,CMD,~CMD", "LSB", 32, (0, 15), (16, 23),
             PulseDistance(560, 560, 1690), [NEC_EXT_FRAME], NEC_EXT_REPEAT, 108, ext_addr=1),
    Protocol("RC5", 36, 5, 6, "ADD,CMD", "MSB", 14, (3, 7), (8, 13), Biphase(889, False), [RC5_FRAME],
             [RC5_FRAME], 114, duties=(DUTY_QUARTER, DUTY_THIRD), toggle=True),
    Protocol("RC6", 36, 8, 8, "ADD,CMD", "MSB", 21, (5, 12), (13, 20), Biphase(444, True), [RC6_FRAME],
             [RC6_FRAME], 107, duties=(DUTY_QUARTER, DUTY_THIRD), toggle=True),
    Protocol("JVC", 38, 8, 8, "ADD,CMD", "LSB", 16, (0, 7), (8, 15), PulseDistance(526, 526, 1574), [JVC_FRAME],
             [[item for item in JVC_FRAME if item[0] != "lead"]], 55),
    Protocol("SHARP", 38, 5, 8, "ADD,CMD", "LSB", 15, (0, 4), (5, 12), PulseDistance(320, 680, 1680), SHARP_FRAMES,
             SHARP_FRAMES, 40, period_from_end=True),
    Protocol("SIRC12", 40, 5, 7, "CMD,ADD", "LSB", 12, (7, 11), (0, 6), PulseWidth(600, 1200, 600), [SIRC12_FRAME],
             [SIRC12_FRAME], 45, duties=(DUTY_THIRD, DUTY_QUARTER, DUTY_HALF)),
    Protocol("NRC17", 38, 4, 8, "CMD,ADD", "LSB", 17, (9, 12), (1, 8), Biphase(500, True), [NRC17_START, NRC17_FRAME],
             [NRC17_FRAME], 108, sub_code=1, picture_frame=NRC17_FRAME),
    Protocol("M50560", 38, 8, 8, "ADD,CMD", "LSB", 16, (0, 7), (8, 15), PulseDistance(500, 500, 1500),
             [M50560_FRAME], [M50560_FRAME], 60),
    Protocol("RECS80", 38, 3, 6, "ADD,CMD", "MSB", 11, (2, 4), (5, 10), PulseDistance(158, 4900, 7432),
             [RECS80_FRAME], [RECS80_FRAME], 122, toggle=True),
    Protocol("RCA", 56, 4, 8, "ADD,CMD,~ADD,~CMD", "MSB", 24, (0, 3), (4, 11), PulseDistance(500, 1000, 2000),
             [RCA_FRAME], [RCA_FRAME], 64),
]


def by_name(name):
    for protocol in PROTOCOLS:
        if protocol.name == name:
            return protocol
    raise KeyError(name)
