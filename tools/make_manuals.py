#!/usr/bin/python3
"""Writes the user manuals and the knowledge base of install/DOC as PDF files.

Each brand's program opens its own manuals (the build installs only those): the maker's
"Olvanta User's GuideV100(<language>).pdf" and "Infrared Remote Controller Knowledge baseV100(...)",
the partner's "Olvanta使用手册v100.pdf" and "红外线(IR)遥控器理论知识库v100.pdf". The partner's guide
is written for the partner program: its chip (the one the chips' rules, install/RemoteControlSetting/
ChipRules.ini, give the partner brand, with its packages from make_chips.py), ".lmirprj" projects,
general remotes only and Simplified Chinese only.

  tools/make_manuals.py           write the PDFs
  tools/make_manuals.py --check   fail when a checked-in PDF differs from what this
                                  script writes, or pdftotext cannot read its title back,
                                  finds the other brand's project type in a guide or misses
                                  a topic of the guide (TOPICS) in it

Laid out with ReportLab (python3-reportlab, see scripts/deps) in WenQuanYi Micro Hei
(fonts-wqy-microhei), which ReportLab embeds as subsets with Unicode maps, so that every
viewer shows the Chinese texts and text can be searched and extracted. ReportLab's
invariant mode keeps the files free of dates and random ids.
"""
import io
import os
import subprocess
import sys
from xml.sax.saxutils import escape

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from generated import missing_module, write_or_check  # noqa: E402
from guide_words import read_lang  # noqa: E402
from manual_texts import GUIDE, KNOWLEDGE, partner_guide  # noqa: E402
import make_chips  # noqa: E402

try:
    from reportlab.lib import textsplit
    from reportlab.lib.styles import ParagraphStyle
    from reportlab.pdfbase import pdfmetrics
    from reportlab.pdfbase.ttfonts import TTFont
    from reportlab.platypus import Paragraph, SimpleDocTemplate, paragraph
except ImportError as error:
    missing_module(error, "python3-reportlab")

DOC = os.path.normpath(os.path.join(HERE, "..", "install", "DOC"))
FONT_FILE = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"
FONT = "WenQuanYiMicroHei"

PAGE_SIZE, MARGIN = (595, 842), 56
# Font size, line height and the space above a block of each style, in points. A heading stays on
# the page of the paragraph it leads.
STYLES = {"title": (20, 30, 0), "h": (13, 24, 10), "p": (10.5, 16, 5)}


# ReportLab's list of characters that may not begin a line lacks the full-width Chinese
# punctuation; without them a comma can open a line. Both of its line breakers read the list.
textsplit.ALL_CANNOT_START += "\uff0c\uff1a\uff1b\uff01\uff1f\u3009\u300b"
paragraph.ALL_CANNOT_START = textsplit.ALL_CANNOT_START


def paragraph_styles(language):
    # Chinese text has no spaces to break at: it breaks between any two characters.
    wrap = None if language == "en" else "CJK"
    return {name: ParagraphStyle(name, fontName=FONT, fontSize=size, leading=leading, spaceBefore=before,
                                 wordWrap=wrap, keepWithNext=name == "h")
            for name, (size, leading, before) in STYLES.items()}


def build(blocks, language):
    """The PDF of blocks [(style, text)], titled by its first block."""
    styles = paragraph_styles(language)
    out = io.BytesIO()
    document = SimpleDocTemplate(out, pagesize=PAGE_SIZE, leftMargin=MARGIN, rightMargin=MARGIN,
                                 topMargin=MARGIN, bottomMargin=MARGIN, title=blocks[0][1], author="Olvanta",
                                 creator="Olvanta tools/make_manuals.py", initialFontName=FONT, invariant=1)
    document.build([Paragraph(escape(text), styles[style]) for style, text in blocks])
    return out.getvalue()


def partner_chip():
    """The chip the partner brand offers (the chips' rules make_chips.py writes) and its packages."""
    offered = [mcu for mcu, keys in make_chips.chip_rules().items() if keys.get("PARTNERCHIP") == "1"]
    if len(offered) != 1:
        raise SystemExit("make_manuals.py: the chips' rules give the partner brand %d chips, not one: %s"
                         % (len(offered), ", ".join(offered)))
    chip = next(c for c in make_chips.chips() if c.name.upper() == offered[0])
    return chip.name, [name for name, _top, _left, _pins in chip.packages]


# (file name, blocks, language, the guide's brand or None)
def outputs():
    return [
        ("Olvanta User's GuideV100(1252).pdf", GUIDE["en"], "en", "maker"),
        ("Olvanta User's GuideV100(936).pdf", GUIDE["zh_CN"], "zh_CN", "maker"),
        ("Olvanta User's GuideV100(950).pdf", GUIDE["zh_TW"], "zh_TW", "maker"),
        ("Infrared Remote Controller Knowledge baseV100(1252).pdf", KNOWLEDGE["en"], "en", None),
        ("Infrared Remote Controller Knowledge baseV100(936).pdf", KNOWLEDGE["zh_CN"], "zh_CN", None),
        ("Infrared Remote Controller Knowledge baseV100(950).pdf", KNOWLEDGE["zh_TW"], "zh_TW", None),
        ("Olvanta使用手册v100.pdf", partner_guide(*partner_chip()), "zh_CN", "partner"),
        ("红外线(IR)遥控器理论知识库v100.pdf", KNOWLEDGE["zh_CN"], "zh_CN", None),
    ]


PROJECT_TYPES = {"maker": ".ovirprj", "partner": ".lmirprj"}
LANG_SECTIONS = {"en": "1252", "zh_CN": "936", "zh_TW": "950"}

# What a user's guide covers, each topic named by the words the program shows for it (Lang.ini keys,
# read in the guide's language, a trailing colon left out) or by the output folder's own names.
# The key page: keypad types, ROW VSS, dragging pins, the key codes, the LED, the code types,
# press-and-hold and two keys, the IR driver, Output; the circuit diagram; the output folder and
# its build; Learn Code Mode and Import with its question.
TOPICS = {
    "both": ["IDS_KEYPAD_TYPE", "IDS_STEP", "IDS_MATRIX", "ROW VSS", "IDS_DRAG_REMINDER", "IDS_SAVED_KEY_VALUE",
             "LED", "VDD", "IDS_GENERATIVE_CODE", "IDS_CONDITIONAL_CODE", "IDS_CHK_PRESSANDHOLD",
             "IDS_CHK_DOUBLEBUTTON", "IDS_DRIVER_MODE", "REM", "REMDRV", "IDS_OUTPUT", "IDS_DIAGRAM_PREVIEW",
             "Main.asm", "Table.ASM", "Remote.prj", "[Sources]", "Entry=START", "#include", "IFDEF", "0FFH",
             "Code Mode", "IDS_DECODE_START", "IDS_DECODE_IMPORT", "IDS_SAVE_CURCONFIG"],
    # The LCD remotes' function keys, their actions and power states, the backlight and C sources.
    "maker": ["IDS_FUN_KEY_CONFIG", "IDS_RADIO_CLICK", "IDS_RADIO_PRESSANDHOLD", "IDS_RADIO_DOUBLECLICK",
              "IDS_SWITCH_CLOSE", "IDS_SWITCH_OPEN", "IDS_BACK_LIGHT", "main.c", ".OPT"],
    "partner": [],
}
# What no label of the program names: the IR driver's transistor, and that Learn Code Mode needs an
# open project.
PHRASES = {
    "en": ["transistor", "needs an open project"],
    "zh_CN": ["三极管", "需要先打开项目"],
    "zh_TW": ["電晶體", "需要先開啟專案"],
}


def topic_words(brand, language, lang):
    """The words each topic of the brand's guide in the language is named by."""
    texts = lang.get(LANG_SECTIONS[language], {})
    words = []
    for topic in TOPICS["both"] + TOPICS[brand]:
        if topic in texts:
            topic = texts[topic].replace("#n", "").rstrip(":\uff1a")
        words.append(topic)
    return words + PHRASES[language]


def unspaced(text):
    return "".join(text.split())


def read_back_problems(expected, lang):
    """What pdftotext reads wrong in the files (path -> (title, language, the guide's brand or None)): a
    title it does not find, a guide without its brand's project type or with the other brand's, a
    topic the guide does not name (line breaks and spaces aside)."""
    problems = []
    for path, (title, language, brand) in sorted(expected.items()):
        text = subprocess.run(["pdftotext", "-enc", "UTF-8", path, "-"], capture_output=True).stdout.decode()
        if title not in text:
            problems.append("%s: the title is not read back" % path)
        if not brand:
            continue
        if PROJECT_TYPES[brand] not in text:
            problems.append("%s: no %s in the guide" % (path, PROJECT_TYPES[brand]))
        for other, project_type in PROJECT_TYPES.items():
            if other != brand and project_type in text:
                problems.append("%s: the other brand's %s in the guide" % (path, project_type))
        flat = unspaced(text)
        for word in topic_words(brand, language, lang):
            if unspaced(word) not in flat:
                problems.append("%s: the guide does not name \"%s\"" % (path, word))
    return problems


def main(argv):
    pdfmetrics.registerFont(TTFont(FONT, FONT_FILE, subfontIndex=0))
    files, expected = {}, {}
    for name, blocks, language, brand in outputs():
        path = os.path.join(DOC, name)
        files[path] = build(blocks, language)
        expected[path] = (blocks[0][1], language, brand)
    result = write_or_check(files, argv)
    if result == 0 and "--check" in argv:
        problems = read_back_problems(expected, read_lang())
        if problems:
            sys.stderr.write("make_manuals.py: the manuals read back wrong:\n  " + "\n  ".join(problems) + "\n")
            result = 1
    return result


if __name__ == "__main__":
    sys.exit(main(sys.argv))
