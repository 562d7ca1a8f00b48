"""The circuit diagram's block pictures (install/Images) and their label lists (install/Config.ini),
for tools/make_images.py.

The diagram writes each label of a picture next to an anchor mark: one opaque pixel of pure green,
a green level of its own per label, listed in Config.ini as "0xRRGGBB,anchor,text" (anchor 2: the
label ends left of the mark, centred on it; 5: the label sits centred above it). The program finds
the marks after multiplying each pixel by its alpha and clears them, which leaves a black dot, and
it turns every transparent pixel black. So the pictures are opaque on white, drawn in black and grey
only (no antialiased pixel can pass for a mark), and each mark sits on a black line of its own.
`problems` checks this of the files as written, in both modes of the script.
"""
import io
import os

from drawing import Canvas

try:
    from PIL import Image
except ImportError as error:
    raise SystemExit("%s: install python3-pil (scripts/deps)" % error)

WHITE = (255, 255, 255)
INK = (0, 0, 0)
GREY = (110, 110, 110)
LINE = 2  # every wire 2 pixels wide, centred on whole pixel rows and columns: (y - 1, y + 1)


def wire(canvas, ax, ay, bx, by):
    """A straight wire between whole-pixel points; its pixels cover rows (columns) a - 1 and a."""
    if ay == by:
        canvas.rect(min(ax, bx) - 1, ay - 1, max(ax, bx) + 1, ay + 1, INK)
    else:
        canvas.rect(ax - 1, min(ay, by) - 1, ax + 1, max(ay, by) + 1, INK)


def capacitor(canvas, x, y, half=12, gap=8, vertical=True):
    """Two plates across a wire: horizontal plates at y and y + gap (vertical=True), else vertical
    plates at x and x + gap."""
    if vertical:
        for plate in (y, y + gap):
            canvas.rect(x - half, plate - 1, x + half, plate + 1, INK)
    else:
        for plate in (x, x + gap):
            canvas.rect(plate - 1, y - half, plate + 1, y + half, INK)


def ground(canvas, x, y):
    """The ground sign hanging from (x, y)."""
    wire(canvas, x, y, x, y + 10)
    for dy, half in ((10, 10), (15, 6), (20, 2)):
        canvas.rect(x - half, y + dy - 1, x + half, y + dy + 1, INK)


def resistor(canvas, x, top, bottom, half=6):
    """A resistor box in a vertical wire from top to bottom."""
    canvas.frame(x - half, top, x + half, bottom, INK, width=2)


def diode(canvas, x, y, size=14, light=True):
    """A diode pointing down with its bar at y + size; light adds the two emission arrows."""
    canvas.polygon([(x - size, y), (x + size, y), (x, y + size)], INK)
    canvas.rect(x - size, y + size - 1, x + size, y + size + 1, INK)
    if not light:
        return
    for dy in (2, 10):
        ax, ay = x + size + 4, y + dy
        canvas.line(ax, ay, ax + 14, ay - 10, 1.5, GREY)
        canvas.polygon([(ax + 16, ay - 12), (ax + 8, ay - 10), (ax + 13, ay - 5)], GREY)


def npn(canvas, x, y):
    """An NPN transistor, its base entering from the left at (x - 20, y); collector up at (x + 14,
    y - 24), emitter down at (x + 14, y + 24)."""
    canvas.arc(x + 5, y, 27, 0, 360, 1.5, GREY)
    canvas.rect(x - 2, y - 14, x + 2, y + 14, INK)
    wire(canvas, x - 20, y, x - 2, y)
    canvas.line(x + 2, y - 6, x + 14, y - 18, 2, INK)
    canvas.line(x + 2, y + 6, x + 14, y + 18, 2, INK)
    canvas.polygon([(x + 15, y + 19), (x + 6, y + 16), (x + 11, y + 10)], INK)
    wire(canvas, x + 14, y - 18, x + 14, y - 24)
    wire(canvas, x + 14, y + 18, x + 14, y + 24)


def mark(canvas, x, y, colour):
    """An anchor mark: one pixel of the label's colour (0xRRGGBB, pure green)."""
    canvas.pixel(x, y, ((colour >> 16) & 0xFF, (colour >> 8) & 0xFF, colour & 0xFF))


def power():
    """The supply: a two-cell battery with its decoupling capacitor, the rails leaving to the right
    for the chip's VDD and VSS pins."""
    canvas = Canvas(160, 150, WHITE)
    wire(canvas, 40, 30, 158, 30)
    wire(canvas, 40, 120, 158, 120)
    wire(canvas, 40, 30, 40, 62)
    for plate, half in ((64, 13), (70, 7), (76, 13), (82, 7)):
        canvas.rect(40 - half, plate - 1, 40 + half, plate + 1, INK)
    wire(canvas, 40, 84, 40, 120)
    wire(canvas, 100, 30, 100, 70)
    capacitor(canvas, 100, 71)
    wire(canvas, 100, 80, 100, 120)
    ground(canvas, 70, 120)
    labels = [(0x00FF00, 5, "VDD", (145, 29)), (0x00FE00, 5, "VSS", (145, 119)),
              (0x00FD00, 2, "3V", (27, 64)), (0x00FC00, 2, "100nF", (88, 71))]
    return canvas, labels


def crystal():
    """The 32.768 kHz crystal between XT1 and XT2 with a load capacitor to ground on either side."""
    canvas = Canvas(280, 210, WHITE)
    for x in (100, 200):
        wire(canvas, x, 30, x, 150)
        capacitor(canvas, x, 151)
        wire(canvas, x, 160, x, 180)
    wire(canvas, 100, 70, 136, 70)
    canvas.rect(137, 56, 139, 84, INK)
    canvas.frame(143, 50, 157, 90, INK, width=2)
    canvas.rect(161, 56, 163, 84, INK)
    wire(canvas, 164, 70, 200, 70)
    wire(canvas, 100, 180, 200, 180)
    ground(canvas, 150, 180)
    labels = [(0x00FF00, 5, "XT1", (100, 29)), (0x00FE00, 5, "XT2", (200, 29)),
              (0x00FD00, 5, "32.768kHz", (150, 50)), (0x00FC00, 2, "C1 20pF", (88, 151)),
              (0x00FB00, 2, "C2 20pF", (188, 151))]
    return canvas, labels


def lcd_type():
    """The C-type LCD bias: the pump capacitor between C1 and C2, and V1, V2 and VLCD each with its
    capacitor to ground."""
    canvas = Canvas(240, 200, WHITE)
    xs = [30, 75, 120, 165, 210]
    wire(canvas, 30, 30, 30, 80)
    wire(canvas, 75, 30, 75, 80)
    wire(canvas, 30, 80, 47, 80)
    capacitor(canvas, 48, 80, vertical=False)
    wire(canvas, 57, 80, 75, 80)
    for x in xs[2:]:
        wire(canvas, x, 30, x, 110)
        capacitor(canvas, x, 111)
        wire(canvas, x, 120, x, 160)
    wire(canvas, 120, 160, 210, 160)
    ground(canvas, 165, 160)
    labels = [(0x00FF00 - 0x100 * i, 5, name, (x, 29)) for i, (name, x) in
              enumerate(zip(("C1", "C2", "V1", "V2", "VLCD"), xs))]
    return canvas, labels


def led_from_vdd(canvas, x, half_rail, resistor_top, resistor_bottom, led_top):
    """The VDD rail at y 20 (half_rail either side of x, named at its right end), a resistor from
    resistor_top to resistor_bottom and an LED from led_top, down the wire at x."""
    wire(canvas, x - half_rail, 20, x + half_rail, 20)
    canvas.text(x + half_rail + 4, 25, "VDD", 13, INK)
    wire(canvas, x, 20, x, resistor_top)
    resistor(canvas, x, resistor_top, resistor_bottom)
    wire(canvas, x, resistor_bottom, x, led_top)
    diode(canvas, x, led_top)


def ir_driver(caption_below, lit_when):
    """The IR LED from VDD through its resistor. Lit while the pin is high: the pin drives an NPN
    transistor's base through a resistor and the transistor sinks the LED; lit while the pin is low:
    the pin sinks the LED itself. The pin's wire leaves the picture clear of the caption: with the
    caption below it (5 points under the picture from 20 left of its middle) at the bottom, left of
    the caption; else at the lower left, under the caption the diagram writes on the picture's left
    edge 30 points above its bottom (60 pixels at the diagram's half scale: the wire runs 22 below
    that baseline, and rises right of the caption's text)."""
    canvas = Canvas(240, 300, WHITE)
    led_from_vdd(canvas, 130, 70, 40, 80, 110)
    if lit_when == "High":
        wire(canvas, 130, 125, 130, 166)
        npn(canvas, 116, 190)
        wire(canvas, 130, 214, 130, 250)
        ground(canvas, 130, 250)
        wire(canvas, 96, 190, 90, 190)
        canvas.frame(66, 184, 90, 196, INK, width=2)
        pin = (66, 190)
    else:
        wire(canvas, 130, 125, 130, 230)
        pin = (130, 230)
    x, y = pin
    if caption_below:
        wire(canvas, x, y, 30, y)
        wire(canvas, 30, y, 30, 298)
    else:
        wire(canvas, x, y, x, 262)
        wire(canvas, 0, 262, x, 262)
    return canvas, []


def led_output(lit_when):
    """The indicator LED on its output pin, whose wire comes up from 20 pixels above the bottom
    (clear of the caption the diagram writes 5 points below the picture): lit while the pin is low,
    from VDD through its resistor down to the pin; lit while it is high, from the pin through its
    resistor down to VSS."""
    canvas = Canvas(200, 260, WHITE)
    if lit_when == "Low":
        led_from_vdd(canvas, 100, 60, 50, 95, 130)
        wire(canvas, 100, 145, 100, 240)
        return canvas, []
    wire(canvas, 40, 240, 40, 30)
    wire(canvas, 40, 30, 100, 30)
    wire(canvas, 100, 30, 100, 50)
    resistor(canvas, 100, 50, 95)
    wire(canvas, 100, 95, 100, 130)
    diode(canvas, 100, 130)
    wire(canvas, 100, 145, 100, 190)
    ground(canvas, 100, 190)
    return canvas, []


# The pin level that lights the LED of each driver picture: the picture draws the circuit that
# does so, and Config.ini gives it in the picture's section ("LitWhen"), from which the firmware
# tests wire their board; the firmware and docs/chip-reference.md drive the pins so.
LIT_WHEN = {
    "REMDRV_Diagram.png": "Low",   # the REMDRV driver sinks the IR LED
    "REM_Diagram.png": "High",     # the REM pin drives the IR LED's transistor
    "LED output.png": "Low",       # the key LED (the backlight of an LCD remote) hangs from VDD
}

# Picture file -> (drawing, its Config.ini section or None).
PICTURES = {
    "Power.png": (power, "Power"),
    "Crystal_oscillator_circuit.png": (crystal, "Crystal_oscillator_circuit"),
    "LCD_Type.png": (lcd_type, "LCD_Type"),
    "REMDRV_Diagram.png": (lambda: ir_driver(True, LIT_WHEN["REMDRV_Diagram.png"]), None),
    "REM_Diagram.png": (lambda: ir_driver(False, LIT_WHEN["REM_Diagram.png"]), None),
    "LED output.png": (lambda: led_output(LIT_WHEN["LED output.png"]), None),
}


def drawn():
    """Picture name -> (canvas, labels [(colour, anchor, text, (x, y))], section)."""
    out = {}
    for name, (draw, section) in PICTURES.items():
        canvas, labels = draw()
        for colour, _anchor, _text, (x, y) in labels:
            mark(canvas, x, y, colour)
        out[name] = (canvas, labels, section)
    return out


def config_ini(pictures):
    """The label lists, one section per labelled picture; then the driver pictures' lit levels, a
    section each named after its file."""
    lines = []
    for name, (_canvas, labels, section) in sorted(pictures.items()):
        if not section:
            continue
        lines += ["[%s]" % section, "Count=%d" % len(labels)]
        lines += ["%d=0x%06X,%d,%s" % (i, colour, anchor, text) for i, (colour, anchor, text, _xy) in enumerate(labels)]
        lines.append("")
    for name, level in sorted(LIT_WHEN.items()):
        lines += ["[%s]" % os.path.splitext(name)[0], "LitWhen=%s" % level, ""]
    return ("\r\n".join(lines)).encode("ascii")


def is_mark(r, g, b, a):
    """A mark as the program sees it: after premultiplying, no red, no blue and some green."""
    return a > 0 and r * a // 255 == 0 and b * a // 255 == 0 and g * a // 255 > 0


def problems(name, png, labels):
    """What keeps the program from reading the picture's labels right."""
    picture = Image.open(io.BytesIO(png)).convert("RGBA")
    width, height = picture.size
    pixels = picture.load()
    out = []
    if any(pixels[x, y][3] != 255 for y in range(height) for x in range(width)):
        out.append("%s is not opaque" % name)
    found = {}
    for y in range(height):
        for x in range(width):
            if is_mark(*pixels[x, y]):
                found.setdefault(pixels[x, y][1] << 8, []).append((x, y))
    listed = {colour for colour, _anchor, _text, _xy in labels}
    for colour, _anchor, text, _xy in labels:
        spots = found.get(colour, [])
        if len(spots) != 1:
            out.append("%s: %d marks of 0x%06X (%s)" % (name, len(spots), colour, text))
            continue
        x, y = spots[0]
        dark = [(x + dx, y + dy) for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1))
                if 0 <= x + dx < width and 0 <= y + dy < height and max(pixels[x + dx, y + dy][:3]) < 64]
        if len(dark) < 2:
            out.append("%s: the mark of %s at (%d, %d) is not on a black line" % (name, text, x, y))
    for colour, spots in sorted(found.items()):
        if colour not in listed:
            out.append("%s: pixels at %s pass for a mark 0x%06X that no label lists" % (name, spots[:3], colour))
    if len({text for _c, _a, text, _xy in labels}) != len(labels):
        out.append("%s: two labels of the same text share one place" % name)
    return out


def files(images, config_file):
    """Path -> bytes of the pictures and Config.ini; SystemExit when a picture breaks the rules."""
    pictures = drawn()
    out = {}
    found = []
    for name, (canvas, labels, _section) in pictures.items():
        png = canvas.png()
        found += problems(name, png, labels)
        out[os.path.join(images, name)] = png
    if found:
        raise SystemExit("make_images.py: the diagram pictures break the rules:\n  " + "\n  ".join(found))
    out[config_file] = config_ini(pictures)
    return out
