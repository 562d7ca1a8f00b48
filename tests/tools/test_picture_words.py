#!/usr/bin/python3
"""The pictures the pages show carry what their words say, in every language: each field of a
standard protocol's wave picture is named, and the general remotes' key page guide shows pins
dragged onto key lines over keys, and an Output button with the page's word on it. The written
pictures of install/ are read back."""
import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
import guide_words  # noqa: E402
import key_guide  # noqa: E402
import make_custom_protocol  # noqa: E402
import make_standard_protocols as msp  # noqa: E402
from drawing import Canvas  # noqa: E402
from PIL import Image  # noqa: E402

LANG = guide_words.read_lang()


def written(folder, name, section):
    return Image.open(os.path.join(folder, guide_words.picture_name(name, section))).convert("RGB")


def ink_box(picture, box, darker_than=120):
    """The bounding box of the dark (text) pixels within box, None when there are none."""
    crop = picture.crop(box)
    dark = [(x, y) for y in range(crop.height) for x in range(crop.width) if max(crop.getpixel((x, y))) < darker_than]
    if not dark:
        return None
    xs, ys = [x for x, _ in dark], [y for _, y in dark]
    return (box[0] + min(xs), box[1] + min(ys), box[0] + max(xs) + 1, box[1] + max(ys) + 1)


def overlaps(a, b):
    return a[0] < b[2] and b[0] < a[2] and a[1] < b[3] and b[1] < a[3]


class WavePictureWords(unittest.TestCase):
    def word_box(self, text, size, x, baseline, font):
        canvas = Canvas(1, 1)
        canvas.ctx.select_font_face(font)
        canvas.ctx.set_font_size(size)
        ascent, descent = canvas.ctx.font_extents()[:2]
        return (x, baseline - ascent, x + canvas.ctx.text_extents(text).x_advance, baseline + descent)

    def test_every_field_is_named_in_every_language(self):
        for section in guide_words.SECTIONS:
            words = msp.picture_words(LANG, section)
            font = msp.PICTURE_FONTS[section]
            carrier_line = self.word_box(words[msp.CARRIER_KEYS["MSB"]] % 38, 14, 20, 60, font)
            for p in msp.PROTOCOLS:
                with self.subTest(section=section, protocol=p.name):
                    labels = [label for label, _, _, _ in msp.wave_spans(p) if label]
                    places = msp.word_places(p, words, font)
                    self.assertEqual([text for text, *_ in places], [words[msp.WORD_KEYS[label]] for label in labels])
                    boxes = [self.word_box(text, size, x, baseline, font) for text, size, x, baseline, _ in places]
                    for box, (text, _, _, _, tab) in zip(boxes, places):
                        self.assertTrue(msp.WAVE_LEFT <= box[0] and box[2] <= msp.WAVE_RIGHT, text)
                        if tab:
                            self.assertFalse(overlaps(box, carrier_line), "%s touches the carrier line" % text)
                    for i, a in enumerate(boxes):
                        for b in boxes[i + 1:]:
                            self.assertFalse(overlaps(a, b), "%s and %s overlap" % (a, b))
                    # The written picture shows each word where it is placed.
                    picture = written(msp.PICTURES, p.name + ".png", section)
                    for box, (text, *_) in zip(boxes, places):
                        self.assertTrue(ink_box(picture, tuple(int(v) for v in box)), "%s is not drawn" % text)


class GeneralKeyGuidePictures(unittest.TestCase):
    FLOWS = [msp.GUIDE_PICTURES, make_custom_protocol.GUIDE_PICTURES]

    def test_the_first_shows_pins_dragged_onto_key_lines_over_the_keys(self):
        # The picker's free and taken pins (one dropped on its line), the key lines' and keys' boxes.
        parts = {"free pins": key_guide.PIN_FREE, "taken pins": key_guide.PIN_TAKEN,
                 "key line and code boxes": key_guide.FRAME}
        for names in self.FLOWS:
            for section in guide_words.SECTIONS:
                picture = written(msp.IMAGES, names[0], section)
                colours = dict((colour, count) for count, colour in picture.getcolors(1 << 20))
                for part, colour in parts.items():
                    self.assertGreater(colours.get(colour, 0), 500, "%s %s: no %s" % (names[0], section, part))

    def test_the_output_button_carries_the_pages_word(self):
        left, top, right, bottom = key_guide.OUTPUT_BUTTON
        inside = (left + 2, top + 2, right - 2, bottom - 2)
        for names in self.FLOWS:
            crops = []
            for section in guide_words.SECTIONS:
                with self.subTest(picture=names[1], section=section):
                    picture = written(msp.IMAGES, names[1], section)
                    word = ink_box(picture, inside)
                    self.assertTrue(word, "the Output button shows no word")
                    self.assertTrue(left + 6 <= word[0] and word[2] <= right - 6 and top + 4 <= word[1] and
                                    word[3] <= bottom - 4, "the word leaves the button: %s" % (word,))
                    crops.append(picture.crop(inside).tobytes())
            self.assertEqual(len(set(crops)), len(crops), "%s: each language's word differs" % names[1])


if __name__ == "__main__":
    unittest.main()
