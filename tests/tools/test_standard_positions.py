#!/usr/bin/python3
"""setting.ini's field positions of a standard protocol follow from its frame, and --check names a
p<n> key that disagrees with the frame."""
import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
import make_standard_protocols as msp  # noqa: E402
import standard_protocols as sp  # noqa: E402


class PositionsFromFrames(unittest.TestCase):
    def test_each_coding_places_its_fields(self):
        # (protocol, address bits, command bits, ExtAddr, SubCode, SendOrder, DataLen, AddRange, CmdRange)
        cases = [
            ("NEC", 8, 8, 0, 0, "ADD,~ADD,CMD,~CMD", 32, (0, 7), (16, 23)),
            ("NEC_EXT", 16, 8, 1, 0, "ADDL,ADDH,CMD,~CMD", 32, (0, 15), (16, 23)),
            # Start bit, three mode bits and the double-width toggle come before the address.
            ("RC6", 8, 8, 0, 0, "ADD,CMD", 21, (5, 12), (13, 20)),
            # The command goes first; the key's frame follows the start message.
            ("SIRC12", 5, 7, 0, 0, "CMD,ADD", 12, (7, 11), (0, 6)),
            ("NRC17", 4, 8, 0, 1, "CMD,ADD", 17, (9, 12), (1, 8)),
            # Sharp's second frame sends the command inverted: the first one is placed.
            ("SHARP", 5, 8, 0, 0, "ADD,CMD", 15, (0, 4), (5, 12)),
        ]
        for name, address, command, ext, sub, order, length, add_range, cmd_range in cases:
            p = sp.by_name(name)
            with self.subTest(name):
                self.assertEqual((p.address, p.command, p.ext_addr, p.sub_code, p.send_order, p.data_len,
                                  p.add_range, p.cmd_range),
                                 (address, command, ext, sub, order, length, add_range, cmd_range))

    def test_a_changed_frame_moves_its_ranges(self):
        frame = [("lead", 9000, 4500), ("field", "ADD", 8), ("field", 0x5, 4, "Custom"), ("field", "CMD", 8),
                 ("stop", 560)]
        p = sp.Protocol("X", 38, "LSB", sp.PulseDistance(560, 560, 1690), [frame], [frame], 108)
        self.assertEqual((p.data_len, p.add_range, p.cmd_range, p.send_order), (20, (0, 7), (12, 19), "ADD,CMD"))


class SettingIniAgainstFrames(unittest.TestCase):
    def setUp(self):
        self.text = msp.setting_ini().decode("ascii")

    def test_the_written_file_agrees(self):
        self.assertEqual(msp.position_problems(self.text), [])

    def test_a_key_that_disagrees_is_named(self):
        wrong = self.text.replace("CmdRange=16,23", "CmdRange=16,24", 1)
        self.assertEqual(msp.position_problems(wrong), ["p0 (NEC): CmdRange=16,24, the frame gives 16,23"])
        missing = self.text.replace("AddRange=0,7\r\n", "", 1)
        self.assertEqual(msp.position_problems(missing), ["p0 (NEC): AddRange=None, the frame gives 0,7"])


if __name__ == "__main__":
    unittest.main()
