#!/usr/bin/python3
"""Prints every chip of the chip model (tools/chip_model.py) with the rules the pages read for it from
ChipRules.ini, one chip a line: "NAME key=value ...", a list's items joined by ",". The chip rules
test (test_chip_definition.cpp) reads the installed rules against these."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
import chip_model  # noqa: E402


def rules(chip):
    trait = chip.trait
    return {
        "partner": int(trait("partner")),
        "detection": int(trait("detection")),
        "fixed_crystal": int(trait("fixed_crystal")),
        "own_lcd_config": int(bool(chip.lcd_control and chip.lcd_control.own_block)),
        "crystal_rule": ",".join(trait("crystal_rule")),
        "crystal_marks": int(trait("crystal_marks")),
        "lcd_rule": ",".join(chip.lcd_rule()),
        "lcd_marks": int(trait("lcd_marks")),
        "rem_driver": int(chip.chip_driver() == chip_model.REMDRV),
        "key_table": trait("key_table"),
        "dev_board": trait("dev_board"),
        "touch": int(chip.has("touch")),
        "key_pin_tips": int(trait("key_pin_tips")),
        "one_guide_picture": int(trait("one_guide_picture")),
        "small_family": int(trait("small_family")),
        "lcd_ram_prefix": trait("lcd_ram_prefix"),
    }


for model_chip in chip_model.chips():
    print(model_chip.name + "".join(" %s=%s" % item for item in rules(model_chip).items()))
