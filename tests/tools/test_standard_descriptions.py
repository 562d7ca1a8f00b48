#!/usr/bin/python3
"""A standard protocol's description is held to what its targets take when it is built: an address
or number field wider than the frameworks' byte is written as its halves (the address's as ADDL and
ADDH, which the frameworks load from ADDRESS and ADDRESS_EXT), and a field, a time or a carrier that
a target cannot take is refused, naming it."""
import os
import sys
import unittest
from unittest import mock

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
import general_frameworks  # noqa: E402
import standard_protocols as sp  # noqa: E402

LEAD = ("lead", 4500, 4500)
CODING = sp.PulseDistance(560, 560, 1690)


def protocol(frame, send_mode="LSB", coding=CODING, period_ms=108, freq=38, name="X"):
    return sp.Protocol(name, freq, send_mode, coding, [frame], [frame], period_ms)


class WiderFieldsInHalves(unittest.TestCase):
    def test_the_halves_in_the_bit_order(self):
        # (bit order, described fields, fields sent, address bits, ExtAddr, SendOrder, AddRange)
        cases = [
            ("LSB", [("field", "ADD", 16), ("field", "CMD", 8)],
             [("field", "ADDL", 8), ("field", "ADDH", 8), ("field", "CMD", 8)], 16, 1, "ADDL,ADDH,CMD", (0, 15)),
            ("MSB", [("field", "ADD", 12), ("field", "CMD", 8)],
             [("field", "ADDH", 4), ("field", "ADDL", 8), ("field", "CMD", 8)], 12, 1, "ADDH,ADDL,CMD", (0, 11)),
            ("LSB", [("field", "ADD", 8), ("field", 0xABC, 12, "Custom"), ("field", "CMD", 8)],
             [("field", "ADD", 8), ("field", 0xBC, 8, "Custom"), ("field", 0xA, 4, "Custom"), ("field", "CMD", 8)],
             8, 0, "ADD,CMD", (0, 7)),
            ("MSB", [("field", 0xABC, 12, "Custom"), ("field", "ADD", 8), ("field", "CMD", 8)],
             [("field", 0xA, 4, "Custom"), ("field", 0xBC, 8, "Custom"), ("field", "ADD", 8), ("field", "CMD", 8)],
             8, 0, "ADD,CMD", (12, 19)),
        ]
        for order, fields, sent, address, ext, send_order, add_range in cases:
            with self.subTest(order=order, fields=fields):
                p = protocol([LEAD] + fields + [("stop", 560)], order)
                self.assertEqual(p.press[0], [LEAD] + sent + [("stop", 560)])
                self.assertEqual(p.picture_frame, p.press[0])
                self.assertEqual((p.address, p.ext_addr, p.send_order, p.add_range),
                                 (address, ext, send_order, add_range))

    def test_the_frameworks_send_the_high_byte_from_address_ext(self):
        wide = protocol([LEAD, ("field", "ADD", 16), ("field", "CMD", 8), ("field", "~CMD", 8), ("stop", 560)])
        with mock.patch.object(sp, "PROTOCOLS", sp.PROTOCOLS + [wide]):
            send = general_frameworks.framework_files("QK21A0510", "X", False)["IRSend.asm"].decode("ascii")
        loads = [line.split("MOV     A, ", 1)[1] for line in send.split("\r\n")
                 if "MOV     A, LOW (ADDRESS" in line]
        self.assertEqual(loads, ["LOW (ADDRESS)", "LOW (ADDRESS_EXT)"] * 2)  # the press's frame and the repeat's


class Refused(unittest.TestCase):
    def assertRefused(self, words, frame, **changes):
        with self.assertRaises(SystemExit) as refused:
            protocol(frame, **changes)
        self.assertIn("the description of X cannot be sent as given", str(refused.exception))
        self.assertIn(words, str(refused.exception))

    def test_fields_the_targets_cannot_take(self):
        command = [("field", "CMD", 8)]
        cases = [
            ("a key's code wider than a byte", [("field", "ADD", 8), ("field", "CMD", 16)],
             "the field CMD of 16 bits: the frameworks send the key's code from its byte of the key-command table"),
            ("a complement without halves", [("field", "ADD", 16), ("field", "~ADD", 16)] + command,
             "the field ~ADD of 16 bits: the frameworks send a field from one byte, and ~ADD has no halves"),
            ("an address wider than two bytes", [("field", "ADD", 20)] + command,
             "the field ADD of 20 bits: the frameworks send the address from two bytes (ADDRESS, ADDRESS_EXT)"),
            ("a sub code wider than a byte", [("field", "ADD", 8), ("field", "SUB", 12)] + command,
             "the field SUB of 12 bits"),
            ("a number its bits cannot hold", [("field", 0x1FF, 8), ("field", "ADD", 8)] + command,
             "the field 511 of 8 bits cannot hold its value"),
            ("an unknown source", [("field", "ADD", 8), ("field", "CRC", 8)] + command,
             "the field CRC: no such source"),
            ("a source twice", [("field", "ADD", 8), ("field", "ADD", 8)] + command, "the field ADD twice in a frame"),
            ("a half alone", [("field", "ADDH", 8)] + command, "ADDL and ADDH: the address's halves go together"),
            ("halves beside the whole", [("field", "ADDL", 8), ("field", "ADDH", 8), ("field", "~ADD", 8)] + command,
             "the address is sent whole or in halves"),
            ("a short low half", [("field", "ADDL", 4), ("field", "ADDH", 8)] + command,
             "the field ADDL of other than 8 bits"),
            ("no key's code", [("field", "ADD", 8)], "no press frame sends the key's code (CMD)"),
            ("no address", command, "the frame with the key's code sends no address"),
            ("a trailer of another source", [("trailer", "ADD"), ("field", "ADD", 8)] + command,
             "the trailer sends ADD: it is the toggle's bit"),
            ("a trailer of a pulse coding", [("trailer", "TOGGLE"), ("field", "ADD", 8)] + command,
             "a trailer: it is a bi-phase bit"),
        ]
        for what, fields, words in cases:
            with self.subTest(what):
                self.assertRefused(words, [LEAD] + fields + [("stop", 560)])

    def test_times_and_carriers_the_targets_cannot_take(self):
        frame = [LEAD, ("field", "ADD", 8), ("field", "CMD", 8), ("stop", 560)]
        cases = [
            ("a bit's mark below the frameworks' shortest wait", dict(coding=sp.PulseDistance(80, 560, 1690)),
             "the bit's mark of 80 us: the frameworks make a mark or space of 100 to 65535 us"),
            ("a leader's space past the longest", dict(frame=[("lead", 9000, 70000)] + frame[1:]),
             "the lead's space of 70000 us"),
            ("a half-bit too short", dict(coding=sp.Biphase(90, True)), "the half-bit of 90 us"),
            ("a period past the frameworks' count", dict(period_ms=20000), "a period of 20000 ms"),
            ("a carrier the document cannot keep", dict(freq=300), "a carrier of 300 kHz"),
        ]
        for what, changes, words in cases:
            with self.subTest(what):
                self.assertRefused(words, changes.pop("frame", frame), **changes)

    def test_the_install_descriptions_pass(self):
        for p in sp.PROTOCOLS:
            with self.subTest(p.name):
                self.assertEqual(sp.description_problems(p), [])


if __name__ == "__main__":
    unittest.main()
