#!/usr/bin/python3
"""Writes the standard protocols of the general remote from their descriptions
(standard_protocols.py): their definitions, the include template the standard page expands, one wave
picture per protocol and the key page's guide pictures.

  RemoteControlSetting/General/Protocols/Standard/setting.ini   p0..p10, [FileName], [PreviewImages];
                                                                a protocol's field positions are its
                                                                frame's (--check names a p<n> key
                                                                that disagrees)
  Template/standard_IR_Standard.temp                            the include file's template
  Standard_Protocol_Images/<protocol>.png                       the protocol's wave
  Images/Guide_Standard_<n>.png                                 the guide of the key page
  src/receiver/StandardProtocolData.gen.h                           the descriptions as C++ data: the
                                                                analyser's matchers and band table,
                                                                the capture synthesiser and the
                                                                firmware tests' frame oracle read it

Protocol n of PROTOCOLS is section p<n> and the C++ StandardProtocol of the same place (kStd<Name>),
whose code mode n + 1 the analyser reports and the document stores (src/receiver/StandardProtocols.h
converts), so the decode page and the standard page name the same protocol for one code mode.

  tools/make_standard_protocols.py            write every file
  tools/make_standard_protocols.py --check    exit 1 when a written file would differ
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from drawing import Canvas  # noqa: E402
import framework_templates  # noqa: E402
import guide_words  # noqa: E402
import key_guide  # noqa: E402
from generated import MAKE_ALL, write_or_check  # noqa: E402
from standard_protocols import PROTOCOLS, band_order  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "install"))
SETTING = os.path.join(ROOT, "RemoteControlSetting", "General", "Protocols", "Standard", "setting.ini")
TEMPLATE_FOLDER = os.path.join(ROOT, "Template")
PICTURES = os.path.join(ROOT, "Standard_Protocol_Images")
IMAGES = os.path.join(ROOT, "Images")

DATA_HEADER = os.path.normpath(os.path.join(ROOT, "..", "src", "receiver", "StandardProtocolData.gen.h"))

INCLUDE_NAME = "IR_Standard.inc"
# The key page's guide pictures (key_guide.py).
GUIDE_PICTURES = ["Guide_Standard_0.png", "Guide_Standard_1.png"]

# ---------------------------------------------------------------------------------------------
# Wave pictures: a frame of the protocol's description with sample values (address 5AH, command
# 3CH, sub code 3, each cut to its field), and the space after it.

SAMPLE = {"ADD": 0x5A, "~ADD": ~0x5A, "ADDL": 0x5A, "ADDH": 0x12, "CMD": 0x3C, "~CMD": ~0x3C, "SUB": 0x3, "TOGGLE": 0}
LABELS = {"SUB": "Sub", "TOGGLE": "T"}
END_SPACE = 2000

# The pictures' words are language texts (Lang.ini): each picture is written once per language,
# the English one under the protocol's name, the others with their section added
# ("NEC(936).png"), which the standard page shows in that language.
WORD_KEYS = {"Leader": "IDS_WAVE_LEADER", "ADD": "IDS_WAVE_ADD", "~ADD": "IDS_WAVE_NOT_ADD",
             "ADDL": "IDS_WAVE_ADDL", "ADDH": "IDS_WAVE_ADDH", "CMD": "IDS_WAVE_CMD", "~CMD": "IDS_WAVE_NOT_CMD",
             "Start": "IDS_WAVE_START", "Mode": "IDS_WAVE_MODE", "Flags": "IDS_WAVE_FLAGS", "Sub": "IDS_WAVE_SUB",
             "T": "IDS_WAVE_TOGGLE"}
CARRIER_KEYS = {"LSB": "IDS_WAVE_CARRIER_LSB", "MSB": "IDS_WAVE_CARRIER_MSB"}
BITS_KEY = "IDS_WAVE_FIELD_BITS"
PICTURE_FONTS = {"1252": "DejaVu Sans", "936": guide_words.FONT, "950": guide_words.FONT}


def picture_words(lang, section):
    """{key: text} of the wave pictures' words in a language section; a key without a text is
    refused."""
    keys = list(WORD_KEYS.values()) + list(CARRIER_KEYS.values()) + [BITS_KEY]
    texts = lang.get(section, {})
    missing = [key for key in keys if not texts.get(key)]
    if missing:
        raise SystemExit("make_standard_protocols.py: Lang.ini section %s has no text for %s"
                         % (section, ", ".join(missing)))
    return {key: texts[key] for key in keys}


def bits_of(value, count, lsb_first):
    bits = [(value >> i) & 1 for i in range(count)]
    return bits if lsb_first else bits[::-1]


def coded(coding, bits):
    """The levels of bits in a coding: (level, microseconds)."""
    out = []
    for bit in bits:
        if coding.kind == "pd":
            out += [(1, coding.mark), (0, coding.one_space if bit else coding.zero_space)]
        elif coding.kind == "pw":
            out += [(1, coding.one_mark if bit else coding.zero_mark), (0, coding.space)]
        else:
            first = 1 if (bit == 1) == coding.one_mark_first else 0
            out += [(first, coding.half), (1 - first, coding.half)]
    return out


def wave(protocol):
    """[(label, [(level, microseconds), ...]), ...] of the protocol's picture frame."""
    out = []
    for item in protocol.picture_frame:
        kind = item[0]
        if kind == "lead":
            out.append(("Leader", [(1, item[1]), (0, item[2])]))
        elif kind == "separator":
            out[-1][1].extend([(1, item[1]), (0, item[2])])
        elif kind == "stop":
            out.append(("", [(1, item[1]), (0, END_SPACE)]))
        elif kind == "trailer":
            half = protocol.coding.half * 2
            out.append(("T", [(0, half), (1, half)] if protocol.coding.one_mark_first else [(1, half), (0, half)]))
        else:
            source, count = item[1], item[2]
            value = source if isinstance(source, int) else SAMPLE[source]
            label = item[3] if len(item) > 3 else LABELS.get(source, source)
            out.append((label, coded(protocol.coding, bits_of(value & ((1 << count) - 1), count,
                                                              protocol.lsb_first))))
    if out[-1][0]:
        out.append(("", [(0, END_SPACE)]))
    return out


def ini_lines(section, pairs):
    return ["[%s]" % section] + ["%s=%s" % pair for pair in pairs] + [""]


def setting_ini():
    lines = ["; Standard IR protocols of the general remote.",
             "; p<n> is the protocol of the signal analyser's frame kind n + 1.", ""]
    for n, p in enumerate(PROTOCOLS):
        place = positions(p)
        pairs = [("Name", p.name), ("Freq", p.freq)] + [(key, place[key]) for key in POSITION_KEYS[:5]]
        pairs += [("SendMode", p.send_mode)]
        pairs += [("Duty%d" % k, "[%s],%d" % duty) for k, duty in enumerate(p.duties)]
        pairs += [(key, place[key]) for key in POSITION_KEYS[5:]]
        lines += ini_lines("p%d" % n, pairs)
    lines += ini_lines("FileName", [("Name", INCLUDE_NAME)])
    lines += ini_lines("PreviewImages", [("%d" % k, name) for k, name in enumerate(GUIDE_PICTURES)])
    return "\r\n".join(lines).encode("ascii")


# The keys of p<n> that place the code in the frame: each follows from the protocol's frame.
POSITION_KEYS = ["Address", "Command", "ExtAddr", "SubCode", "SendOrder", "DataLen", "AddRange", "CmdRange"]


def positions(p):
    return {"Address": str(p.address), "Command": str(p.command), "ExtAddr": str(p.ext_addr),
            "SubCode": str(p.sub_code), "SendOrder": p.send_order, "DataLen": str(p.data_len),
            "AddRange": "%d,%d" % p.add_range, "CmdRange": "%d,%d" % p.cmd_range}


def position_problems(text):
    """The p<n> keys of a setting.ini text that disagree with protocol n's frame (the standard page
    reads them, the analyser reads the frame)."""
    import configparser
    ini = configparser.ConfigParser(interpolation=None)
    ini.optionxform = str
    ini.read_string(text)
    found = []
    for n, p in enumerate(PROTOCOLS):
        section = "p%d" % n
        if not ini.has_section(section):
            found.append("%s (%s): missing" % (section, p.name))
            continue
        for key, value in positions(p).items():
            given = ini.get(section, key, fallback=None)
            if given != value:
                found.append("%s (%s): %s=%s, the frame gives %s" % (section, p.name, key, given, value))
    return found


def template():
    """The include file's template (tools/templates): the carrier, the duty, the address and the sub
    code the standard page puts into the table."""
    return framework_templates.render_page("standard_" + INCLUDE_NAME[:-4] + ".temp")


# ---------------------------------------------------------------------------------------------
# Pictures

PICTURE_W, PICTURE_H = 640, 240
WAVE_LEFT, WAVE_RIGHT = 20, PICTURE_W - 20
HIGH_Y, LOW_Y = 120, 180
WAVE_COLOUR = (0, 102, 204)
MARK_FILL = (204, 224, 245)
LABEL_COLOURS = [(255, 170, 165), (255, 211, 182), (220, 237, 193), (168, 230, 207), (191, 191, 255)]
TEXT = (40, 40, 40)


def text_width(canvas, text, size, font):
    canvas.ctx.select_font_face(font)
    canvas.ctx.set_font_size(size)
    return canvas.ctx.text_extents(text).x_advance


def wave_spans(protocol):
    """[(label, left, right, parts)] of the picture frame's parts (wave) along the picture's wave."""
    parts_of = wave(protocol)
    total = sum(us for _, parts in parts_of for _, us in parts)
    scale = (WAVE_RIGHT - WAVE_LEFT) / float(total)
    spans, x = [], float(WAVE_LEFT)
    for label, parts in parts_of:
        start = x
        for _, us in parts:
            x = x + us * scale
        spans.append((label, start, x, [(level, us * scale) for level, us in parts]))
    return spans


# The fields' band, and the tab above it that carries the word of a field too narrow for it.
BAND_TOP, BAND_BOTTOM, BAND_BASELINE = 84, 104, 99
TAB_TOP, TAB_BASELINE, TAB_SIZE = 68, 80, 10


def word_places(protocol, words, font):
    """[(text, size, x, baseline, tab)] of each labelled field's word: in the field's band, a size
    smaller when the field is too narrow for it, or else on a tab standing on the field above the
    band (tab: its (left, right), None for a word in the band). Tabs keep clear of one another."""
    canvas = Canvas(1, 1)
    places, free_from = [], float(WAVE_LEFT)
    for label, start, end, _ in wave_spans(protocol):
        if not label:
            continue
        text = words[WORD_KEYS[label]]
        size = next((size for size in (12, 10) if end - start > text_width(canvas, text, size, font) + 4), 0)
        if size:
            places.append((text, size, start + 2, BAND_BASELINE, None))
            continue
        width = text_width(canvas, text, TAB_SIZE, font) + 6
        left = min(max((start + end - width) / 2, free_from), WAVE_RIGHT - width)
        places.append((text, TAB_SIZE, left + 3, TAB_BASELINE, (left, left + width)))
        free_from = left + width + 4
    return places


def wave_picture(protocol, words, font):
    """The protocol's wave picture with its words in one language (picture_words)."""
    canvas = Canvas(PICTURE_W, PICTURE_H, (255, 255, 255))
    canvas.text(20, 34, protocol.name, 22, TEXT, bold=True)
    canvas.text(20, 60, words[CARRIER_KEYS[protocol.send_mode]] % protocol.freq, 14, TEXT, family=font)
    level_y = LOW_Y
    colour = 0
    places = iter(word_places(protocol, words, font))
    for label, start, end, parts in wave_spans(protocol):
        x = start
        for level, width in parts:
            right = x + width
            y = HIGH_Y if level else LOW_Y
            if level:
                canvas.rect(x, HIGH_Y, right, LOW_Y, MARK_FILL)
            canvas.line(x, level_y, x, y, 1.5, WAVE_COLOUR)
            canvas.line(x, y, right, y, 1.5, WAVE_COLOUR)
            level_y = y
            x = right
        if label:
            fill = LABEL_COLOURS[colour % len(LABEL_COLOURS)]
            canvas.rect(start, BAND_TOP, end - 1, BAND_BOTTOM, fill)
            text, size, text_x, baseline, tab = next(places)
            if tab:
                canvas.rect(tab[0], TAB_TOP, tab[1], BAND_TOP, fill)
            canvas.text(text_x, baseline, text, size, TEXT, family=font)
            colour += 1
    canvas.line(end, level_y, end, LOW_Y, 1.5, WAVE_COLOUR)
    canvas.text(20, 215, words[BITS_KEY] % (protocol.address, protocol.command), 13, TEXT, family=font)
    return canvas.png()


# ---------------------------------------------------------------------------------------------
# The descriptions as C++ data (src/receiver/StandardProtocolData.gen.h, types in ProtocolDescription.h)

SOURCES = {"ADD": "kAdd", "~ADD": "kNotAdd", "ADDL": "kAddLow", "ADDH": "kAddHigh", "CMD": "kCmd",
           "~CMD": "kNotCmd", "SUB": "kSub", "TOGGLE": "kToggle"}
ITEM_KINDS = {"lead": "kLead", "field": "kField", "trailer": "kTrailer", "separator": "kSeparator",
              "stop": "kStop"}


def enum_name(protocol):
    """NEC_EXT -> kStdNecExt."""
    return "kStd" + "".join(part[:1].upper() + part[1:].lower() for part in protocol.name.split("_"))


def cpp_range(window):
    return "kNoRange" if window is None else "{%d, %d}" % window


def cpp_item(item):
    kind = item[0]
    source, bits, value, mark, space, label = "kValue", 0, 0, 0, 0, kind
    if kind in ("lead", "separator"):
        mark, space = item[1], item[2]
    elif kind == "stop":
        mark = item[1]
    elif kind == "trailer":
        source, bits, label = SOURCES[item[1]], 1, "trailer"
    else:
        bits = item[2]
        if isinstance(item[1], int):
            value = item[1]
        else:
            source = SOURCES[item[1]]
        label = item[3] if len(item) > 3 else item[1]
    return "{ItemKind::%s, Source::%s, %d, 0x%Xu, %d, %d, \"%s\"}" % (ITEM_KINDS[kind], source, bits, value, mark,
                                                                      space, label)


def cpp_coding(coding):
    if coding.kind == "pd":
        return "{Coding::kPulseDistance, %d, %d, %d, 0, 0, 0, 0, false}" % (coding.mark, coding.zero_space,
                                                                            coding.one_space)
    if coding.kind == "pw":
        return "{Coding::kPulseWidth, 0, 0, 0, %d, %d, %d, 0, false}" % (coding.zero_mark, coding.one_mark,
                                                                         coding.space)
    return "{Coding::kBiphase, 0, 0, 0, 0, 0, 0, %d, %s}" % (coding.half, "true" if coding.one_mark_first else "false")


def cpp_windows(w):
    pair = (lambda p: "{kNoRange, kNoRange}" if p is None else "{%s, %s}" % (cpp_range(p[0]), cpp_range(p[1])))
    halves = "{kNoRange, kNoRange, kNoRange, 0}" if w.half_bits is None else "{%s, %s, %s, %d}" % (
        cpp_range(w.half_bits[0]), cpp_range(w.half_bits[1]), cpp_range(w.half_bits[2]), w.end_space)
    return "{{%s, %s, %s, %s},\n      %s, %s, %s, %s,\n      %s}" % (
        cpp_range(w.carrier), cpp_range(w.leader_mark), cpp_range(w.leader_space), cpp_range(w.leader_space2),
        pair(w.bits), pair(w.last_mark), cpp_range(w.separator), cpp_range(w.frame_gap), halves)


def data_header():
    lines = [
        "// The standard protocols and their descriptions as data, in the order of the",
        "// standard protocols' setting.ini sections p0, p1, ... (receiver/StandardProtocols.h",
        "// converts a StandardProtocol to its section and its code mode). Written by",
        "// %s from tools/standard_protocols.py: change the descriptions" % MAKE_ALL,
        "// there, not this file.",
        "// clang-format off",
        "#pragma once",
        "",
        "#include <cstdint>",
        "",
        "#include \"receiver/ProtocolDescription.h\"",
        "",
        "// A standard protocol: the one name of which protocol a section, a capture or a project is.",
        "enum StandardProtocol : int {",
    ]
    lines += ["  %s," % enum_name(p) for p in PROTOCOLS]
    lines += ["  kStandardProtocolCount", "};", "",
              "// The protocols' names, their setting.ini \"Name\".",
              "inline constexpr const char* kStandardProtocolNames[kStandardProtocolCount] = {"]
    lines += ["    \"%s\"," % p.name for p in PROTOCOLS]
    lines += ["};", "", "namespace analyser {", "namespace standarddata {", ""]
    frames = {}  # id of a frame list -> its C++ name

    def frame_name(frame):
        key = repr(frame)
        if key not in frames:
            name = "kFrame%d" % len(frames)
            frames[key] = name
            lines.append("inline constexpr stItem %s[] = {" % name)
            lines.extend("    %s," % cpp_item(item) for item in frame)
            lines.append("};")
        return frames[key]

    lists = []
    for n, p in enumerate(PROTOCOLS):
        for which, frame_list in (("Press", p.press), ("Repeat", p.repeat)):
            names = [frame_name(frame) for frame in frame_list]
            list_name = "k%s%d" % (which, n)
            lists.append("inline constexpr stFrame %s[] = {%s};" % (
                list_name, ", ".join("{%s, %d}" % (name, len(f)) for name, f in zip(names, frame_list))))
    lines += [""] + lists + ["", "}  // namespace standarddata", "",
                             "inline constexpr stProtocolDescription kStandardDescriptions[kStandardProtocolCount] = {"]
    for n, p in enumerate(PROTOCOLS):
        lines.append("    {\"%s\", %d, %s, %s," % (p.name, p.freq, cpp_coding(p.coding),
                                                "true" if p.lsb_first else "false"))
        lines.append("     standarddata::kPress%d, %d, standarddata::kRepeat%d, %d, %d, %s," % (
            n, len(p.press), n, len(p.repeat), p.period_ms, "true" if p.period_from_end else "false"))
        lines.append("     %s}," % cpp_windows(p.windows))
    lines += ["};", "",
              "// The order in which the band table tries the protocols whose carrier and leader fit.",
              "inline constexpr StandardProtocol kBandOrder[kStandardProtocolCount] = {"]
    lines += ["    %s," % enum_name(p) for p in band_order()]
    lines += ["};", "", "}  // namespace analyser", "// clang-format on", ""]
    return "\n".join(lines).encode("ascii")


def files():
    out = {SETTING: setting_ini(), DATA_HEADER: data_header(), os.path.join(TEMPLATE_FOLDER, "standard_" + INCLUDE_NAME[:-4] + ".temp"): template()}
    lang = guide_words.read_lang()
    for section in guide_words.SECTIONS:
        words = picture_words(lang, section)
        for p in PROTOCOLS:
            out[os.path.join(PICTURES, guide_words.picture_name(p.name + ".png", section))] = \
                wave_picture(p, words, PICTURE_FONTS[section])
    out.update(key_guide.pictures(IMAGES, GUIDE_PICTURES))
    return out


def tree_problems():
    """What the setting.ini in the tree places otherwise than the frames."""
    if not os.path.exists(SETTING):
        return []
    return position_problems(open(SETTING, "rb").read().decode("ascii"))


if __name__ == "__main__":
    problems = tree_problems() if "--check" in sys.argv else []
    if problems:
        sys.stderr.write("setting.ini places fields otherwise than the frames:\n  " + "\n  ".join(problems) + "\n")
    sys.exit(write_or_check(files(), sys.argv) or int(bool(problems)))
