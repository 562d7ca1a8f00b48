#!/usr/bin/python3
"""A standard protocol's period leaves at least its gap after its longest frame, as the general
frameworks of tools/general_frameworks.py assume; a protocol whose period could not is refused."""
import os
import sys
import unittest
from unittest import mock

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
import general_frameworks as frameworks  # noqa: E402
import standard_protocols as sp  # noqa: E402


def with_period(name, period_ms):
    protocol = sp.by_name(name)
    return sp.Protocol(protocol.name, protocol.freq, protocol.send_mode, protocol.coding, protocol.press,
                       protocol.repeat, period_ms)


class StandardGaps(unittest.TestCase):
    def test_the_protocols_leave_their_gap(self):
        self.assertEqual(frameworks.standard_gap_problems(), [])

    def test_a_period_too_short_is_refused(self):
        # RCA's address and command go out with their complements: every frame takes 56.5 ms, which
        # leaves 7.5 ms of 64 and 3.5 ms of 60, less than its 4 ms lead space.
        self.assertEqual(frameworks.longest_frame_us(sp.by_name("RCA"), sp.by_name("RCA").press[0]), 56500)
        for period, refused in ((64, False), (60, True)):
            with self.subTest(period), mock.patch.object(sp, "PROTOCOLS", [with_period("RCA", period)]):
                problems = frameworks.standard_gap_problems()
                self.assertEqual(bool(problems), refused, problems)


if __name__ == "__main__":
    unittest.main()
