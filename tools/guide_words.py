"""The words of the key page's guide pictures: each picture is written once per language, its
drawing over a caption that is the language text (install/Lang.ini) of a key in that language's
section. The English picture keeps the name [PreviewImages] gives; the others add their section
before the extension ("KeyGuide1(936).png"), which the guide overlay takes in that language."""
import os

from drawing import Canvas

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "install"))
LANG = os.path.join(ROOT, "Lang.ini")
SECTIONS = ("1252", "936", "950")
FONT = "WenQuanYi Micro Hei"
CAPTION_SIZE = 13
LINE_HEIGHT = 17
BAND = 40  # two lines of caption: a picture of 480 x 320 still fits the guide (640 x 360)
TEXT = (24, 38, 64)


def read_lang(path=LANG):
    """Lang.ini as {section: {key: text}}."""
    sections, current = {}, None
    for line in open(path, "rb").read().decode("utf-16").splitlines():
        line = line.strip()
        if line.startswith("[") and line.endswith("]"):
            current = sections.setdefault(line[1:-1], {})
        elif current is not None and "=" in line:
            key, value = line.split("=", 1)
            current[key.strip()] = value.strip()
    return sections


def picture_name(name, section):
    """The file of picture name in the language section."""
    if section == SECTIONS[0]:
        return name
    stem, extension = os.path.splitext(name)
    return "%s(%s)%s" % (stem, section, extension)


def _lines(canvas, text, width):
    """text broken into lines no wider than width: at blanks, and between any two characters of a
    text without blanks (Chinese)."""
    ctx = canvas.ctx
    words = text.split(" ") if " " in text else list(text)
    joiner = " " if " " in text else ""
    lines, current = [], ""
    for word in words:
        tried = current + joiner + word if current else word
        if current and ctx.text_extents(tried).x_advance > width:
            lines.append(current)
            current = word
        else:
            current = tried
    return lines + ([current] if current else [])


def captioned(drawing, text, background):
    """The drawing (a Canvas) with a band under it holding text, centred on up to two lines."""
    canvas = Canvas(drawing.width, drawing.height + BAND, background)
    canvas.ctx.set_source_surface(drawing.surface, 0, 0)
    canvas.ctx.paint()
    canvas.ctx.select_font_face(FONT)
    canvas.ctx.set_font_size(CAPTION_SIZE)
    lines = _lines(canvas, text, drawing.width - 24)
    if len(lines) > 2:
        raise SystemExit("guide_words.py: the caption does not fit two lines: %s" % text)
    top = drawing.height + (BAND - LINE_HEIGHT * len(lines)) // 2
    for n, line in enumerate(lines):
        width = canvas.ctx.text_extents(line).x_advance
        canvas.text((drawing.width - width) / 2, top + n * LINE_HEIGHT + CAPTION_SIZE, line, CAPTION_SIZE, TEXT,
                    family=FONT)
    return canvas


def language_pictures(folder, name, draw, key, background, lang=None):
    """{path: Canvas} of picture name in every language: draw(section) is its drawing in the
    language, the caption key's text under it."""
    lang = lang or read_lang()
    out = {}
    for section in SECTIONS:
        text = lang.get(section, {}).get(key)
        if not text:
            raise SystemExit("guide_words.py: %s has no text in Lang.ini section %s (picture %s)"
                             % (key, section, name))
        out[os.path.join(folder, picture_name(name, section))] = captioned(draw(section), text, background)
    return out
