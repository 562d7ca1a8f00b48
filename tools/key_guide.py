"""The key page's guide pictures of the general remotes, alike for the standard and the user-defined
protocol (make_standard_protocols.py and make_custom_protocol.py write them under the names their
[PreviewImages] list), each in every language with its caption (guide_words.py):

  0  "IDS_KEY_GUIDE_CODES": a pin dragged from the pin picker onto a key line, then a key's code
     box clicked and its code typed;
  1  "IDS_KEY_GUIDE_OUTPUT": the keys set up, the Output button clicked and the firmware project
     written into a new folder. The button carries the page's own word for it ("IDS_OUTPUT").

The parts look as the key page shows them: pins in the picker (free PIN_FREE, taken PIN_TAKEN),
the key lines' boxes (LINE_BOX) over push switches with their code boxes (CODE_BOX), and the
Output button (BUTTON)."""
import guide_words
from drawing import Canvas

CAPTIONS = ["IDS_KEY_GUIDE_CODES", "IDS_KEY_GUIDE_OUTPUT"]
OUTPUT_KEY = "IDS_OUTPUT"
BACKGROUND = (250, 252, 255)
SIZE = (480, 320)

PANEL = (228, 236, 249)
WHITE = (255, 255, 255)
INK = (40, 40, 40)
FRAME = (96, 96, 96)
WIRE = (150, 160, 175)
PIN_FREE = (74, 144, 217)
PIN_TAKEN = (192, 192, 192)
PIN_TAKEN_TEXT = (112, 112, 112)
LINE_BOX = WHITE
CODE_BOX = WHITE
TYPING = (0, 102, 204)
POINTER = (232, 17, 35)
HALO = (255, 214, 0)
BUTTON = (240, 240, 240)
BUTTON_FRAME = (140, 140, 140)
FOLDER = (255, 228, 160)
FOLDER_TAB = (255, 206, 110)

# The pin picker: three rows of pins.
PICKER = (36, 40, 186, 146)
PINS = [["PA0", "PA1", "PA2"], ["PA3", "PB0", "PB1"], ["PB2", "PB3", "PB4"]]
PIN_W, PIN_H = 40, 20
# The keypad from its left edge: three key lines (columns) in boxes, under them two rows of keys,
# each a push switch over its code box.
LINES_TOP, LINE_PITCH, LINE_W, LINE_H = 62, 66, 44, 22
KEYS_TOP, KEY_ROW_PITCH = 112, 62
# Picture 0: the keypad right of the picker, the third line taking PA2, key S5's code typed.
CODES_KEYPAD = 240
TYPED = (1, 2)  # row, column
# Picture 1: the keypad set up, the new folder and the Output button.
OUTPUT_KEYPAD = 60
CODES = [["45", "46", "47"], ["44", "40", "43"]]
NEW_FOLDER = (316, 50, 436, 146)
OUTPUT_BUTTON = (316, 236, 436, 272)


def pin(canvas, left, top, name, taken):
    canvas.rect(left, top, left + PIN_W, top + PIN_H, PIN_TAKEN if taken else PIN_FREE)
    canvas.frame(left, top, left + PIN_W, top + PIN_H, FRAME)
    canvas.text(left + 6, top + 14, name, 10, PIN_TAKEN_TEXT if taken else WHITE)


def pin_place(row, column):
    return PICKER[0] + 8 + column * (PIN_W + 7), PICKER[1] + 12 + row * (PIN_H + 10)


def pin_picker(canvas, taken):
    canvas.rounded_rect(*PICKER, 4, WHITE)
    canvas.frame(*PICKER, WIRE)
    for row, names in enumerate(PINS):
        for column, name in enumerate(names):
            pin(canvas, *pin_place(row, column), name, name in taken)


def line_place(keypad, column):
    return keypad + column * LINE_PITCH, LINES_TOP


def code_box(keypad, row, column):
    left, _ = line_place(keypad, column)
    top = KEYS_TOP + row * KEY_ROW_PITCH + 16
    return left, top, left + LINE_W - 4, top + 22


def switch(canvas, x, y):
    """A push switch from x to x + 36 on the line at y."""
    canvas.line(x, y, x + 8, y, 1.5, INK)
    canvas.ellipse(x + 10, y, 2, 2, INK)
    canvas.ellipse(x + 26, y, 2, 2, INK)
    canvas.line(x + 28, y, x + 36, y, 1.5, INK)
    canvas.line(x + 8, y - 6, x + 28, y - 6, 1.5, INK)
    canvas.line(x + 18, y - 6, x + 18, y - 11, 1.5, INK)


def keypad(canvas, left, pins, codes, target=None, typing=None):
    """The key lines' boxes with their pins and the keys under them with their codes ("H" after each
    code box); target: the line a pin is dropped on, typing: the key (row, column) being typed."""
    for column in range(3):
        x, top = line_place(left, column)
        canvas.line(x + LINE_W / 2, top + LINE_H, x + LINE_W / 2, KEYS_TOP - 6, 1, WIRE)
        canvas.text(x + 8, top - 6, "COL%d" % column, 10, INK)
        if column == target:
            canvas.rect(x - 3, top - 3, x + LINE_W + 3, top + LINE_H + 3, HALO, 0.5)
        canvas.rect(x, top, x + LINE_W, top + LINE_H, LINE_BOX)
        canvas.frame(x, top, x + LINE_W, top + LINE_H, FRAME)
        if column < len(pins):
            canvas.text(x + 9, top + 15, pins[column], 10, INK)
    for row, row_codes in enumerate(codes):
        y = KEYS_TOP + row * KEY_ROW_PITCH
        for column, code in enumerate(row_codes):
            x, _ = line_place(left, column)
            switch(canvas, x + 2, y + 6)
            canvas.text(x + 40, y + 4, "S%d" % (row * 3 + column), 9, INK)
            box = code_box(left, row, column)
            typed = (row, column) == typing
            canvas.rect(*box, CODE_BOX)
            canvas.frame(*box, TYPING if typed else FRAME, width=2 if typed else 1)
            canvas.text(box[2] + 3, box[1] + 15, "H", 10, INK)
            if code:
                end = box[0] + 5 + canvas.text(box[0] + 5, box[1] + 16, code, 12, INK)
                if typed:
                    canvas.line(end + 1, box[1] + 4, end + 1, box[3] - 4, 1.5, TYPING)


def pointer(canvas, start, end, bend=None):
    """A red arrow from start to its head at end, drawn towards bend when given."""
    if bend:
        canvas.curve(start, bend, end, 3, POINTER, 0.9, round_ends=True)
    else:
        canvas.line(*start, *end, 3, POINTER, 0.9, round_ends=True)
    (fx, fy), (bx, by) = bend or start, end
    length = ((bx - fx) ** 2 + (by - fy) ** 2) ** 0.5
    ux, uy = (bx - fx) / length, (by - fy) / length
    canvas.polygon([(bx + ux * 4, by + uy * 4), (bx - ux * 10 - uy * 7, by - uy * 10 + ux * 7),
                    (bx - ux * 10 + uy * 7, by - uy * 10 - ux * 7)], POINTER)


def step_number(canvas, x, y, n):
    canvas.ellipse(x, y, 10, 10, POINTER)
    canvas.text(x - 4, y + 5, "%d" % n, 13, WHITE, bold=True)


def codes_picture():
    """0: PA2 dragged onto the third key line, then key S5's code box clicked and 45 typed."""
    canvas = Canvas(*SIZE, BACKGROUND)
    canvas.rounded_rect(20, 20, 460, 300, 12, PANEL)
    pin_picker(canvas, taken={"PA0", "PA1", "PA2"})
    keypad(canvas, CODES_KEYPAD, ["PA0", "PA1"], [["", "", ""], ["", "", "45"]], target=2, typing=TYPED)
    x, y = pin_place(0, 2)
    left, top = line_place(CODES_KEYPAD, 2)
    with canvas.faded(0.85):
        pin(canvas, left + 2, top + 1, "PA2", False)
    pointer(canvas, (x + PIN_W / 2, y), (left - 8, top + 4), bend=(left - 40, 8))
    step_number(canvas, x + 2, y - 20, 1)
    box = code_box(CODES_KEYPAD, *TYPED)
    canvas.ellipse((box[0] + box[2]) / 2, (box[1] + box[3]) / 2, 30, 22, HALO, 0.3)
    pointer(canvas, (150, 260), (box[0] - 4, box[3] - 6))
    step_number(canvas, 136, 262, 2)
    return canvas


def output_button(canvas, word):
    """The Output button with the page's word for it, centred."""
    left, top, right, bottom = OUTPUT_BUTTON
    canvas.rounded_rect(left, top, right, bottom, 4, BUTTON_FRAME)
    canvas.rounded_rect(left + 1, top + 1, right - 1, bottom - 1, 3, BUTTON)
    canvas.ctx.select_font_face(guide_words.FONT)
    canvas.ctx.set_font_size(14)
    width = canvas.ctx.text_extents(word).x_advance
    if width > right - left - 12:
        raise SystemExit("key_guide.py: %s does not fit the Output button" % word)
    canvas.text((left + right - width) / 2, (top + bottom) / 2 + 5, word, 14, INK, family=guide_words.FONT)


def new_folder(canvas):
    """A folder with the firmware project's page in it."""
    left, top, right, bottom = NEW_FOLDER
    canvas.rounded_rect(left, top, left + 48, top + 18, 3, FOLDER_TAB)
    canvas.rounded_rect(left, top + 10, right, bottom, 4, FOLDER)
    page_left = (left + right) / 2 - 19
    canvas.rect(page_left, top + 26, page_left + 38, bottom - 10, WHITE)
    canvas.frame(page_left, top + 26, page_left + 38, bottom - 10, (170, 150, 100))
    for k in range(4):
        canvas.line(page_left + 6, top + 36 + k * 9, page_left + 32, top + 36 + k * 9, 1.5, (170, 170, 170))


def output_picture(word):
    """1: the keys set up; Output clicked writes the firmware project into a new folder."""
    canvas = Canvas(*SIZE, BACKGROUND)
    canvas.rounded_rect(20, 20, 460, 300, 12, PANEL)
    keypad(canvas, OUTPUT_KEYPAD, ["PA0", "PA1", "PA2"], CODES)
    new_folder(canvas)
    centre = (OUTPUT_BUTTON[0] + OUTPUT_BUTTON[2]) / 2
    canvas.ellipse(centre, (OUTPUT_BUTTON[1] + OUTPUT_BUTTON[3]) / 2, 74, 30, HALO, 0.3)
    output_button(canvas, word)
    pointer(canvas, (centre, OUTPUT_BUTTON[1] - 10), (centre, NEW_FOLDER[3] + 14))
    return canvas


def output_word(lang, section):
    word = lang.get(section, {}).get(OUTPUT_KEY)
    if not word:
        raise SystemExit("key_guide.py: %s has no text in Lang.ini section %s" % (OUTPUT_KEY, section))
    return word


def pictures(folder, names, lang=None):
    """{path: PNG bytes} of the guide's pictures (names: picture 0's and 1's) in every language."""
    lang = lang or guide_words.read_lang()
    out = {}
    for step, name in enumerate(names):
        def draw(section, step=step):
            return codes_picture() if step == 0 else output_picture(output_word(lang, section))
        made = guide_words.language_pictures(folder, name, draw, CAPTIONS[step], BACKGROUND, lang)
        out.update({path: canvas.png() for path, canvas in made.items()})
    return out
