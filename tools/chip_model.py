"""The chips of the install, one description each, as data (docs/chip-reference.md).

Every chip file is written from here (chip_files.py): the general frameworks' assembly include
"<MCU>.inc", the LCD frameworks' C header "<MCU>.h", the simulator's description
tests/firmware/chips/<MCU>.ini and the chip tables of the reference; make_chips.py takes the pins,
packages and LCD lines of the chip definitions (afg, ini) from here too.

A chip is a record of keyword fields (`Chip`): its memory (ROM words, stack depth, the general RAM
of each bank), its ports and their pins, its packages, the crystal's XT1/XT2 pins, its traits
(`TRAITS`) and its peripherals. The family's record (`_family_chip`) states every field; each chip
is the family's record, or a group's, `but` what differs, so a chip's lines name only how it
differs. Its peripherals are typed instances (`FAMILY`, `Carrier`, `Lcd`, `Touch`) that hold the
pins they use: the carrier generator's pins (the REM pin first), the LCD's COM and SEG lines, bias
pins, LCD RAM and controller layout, the touch keys. Its special registers follow from its
peripherals' instances (the same map for every chip unless an instance is `moved`): a chip has the
registers of the peripherals it has, the port registers of its ports, LCDSEGENk for its SEG lines
and TKCNTn for its touch keys, with the bits of the pins, lines and keys it has.

The carrier generator drives its pins and no other (`carrier_pins`): an IR output that carries the
carrier is on one of them; every chip of the install has one, the REM pin. An LCD chip's controller
is one of two layouts of LCDC0 and LCDC1 (`LCD_CONTROLS`), each with the register values that run
the display with the resistor bias (the R type) and with the charge pump (the C type); a chip drives
the C type only when it has the pump's C1, C2 and V1 pins (`lcd_types`).

`problems` names what breaks the model's rules; make_chips.py and make_frameworks.py refuse a model
that breaks them.
"""
import copy
import re

SYS_CLOCK_HZ = 8000000
LIRC_HZ = 32000
CRYSTAL_HZ = 32768
BANK_BYTES = 256
# Bank addresses 00H..3FH are the special registers, 40H..FFH general RAM.
SPECIAL_LAST = 0x3F
RAM_FIRST = 0x40
RAM_LAST = 0xFF
# Interrupt vectors (program word addresses).
VECTORS = {"reset": 0x000, "int0": 0x004, "timer0": 0x008, "timebase": 0x00C}
# The touch module's scan clock by TKFS.
TOUCH_SCAN_HZ = {0: 1000000, 1: 2000000, 2: 4000000}

# Peripherals in the order the description lists them; the core is every chip's.
CORE = "core"
PERIPHERALS = ("ports", "timer0", "carrier", "watchdog", "timebase", "lcd", "touch", "lvd", "adc")
GENERAL_ONLY = ("ports", "timer0", "carrier", "watchdog")


class Peripheral:
    """A peripheral of a chip: the registers it brings ((name, address, reset value or None when not
    defined, bits from bit 7 down to bit 0 with "-" for none, purpose)) and the pin functions it
    serves ((Func, pin, ((attribute, value), ...)), the chip definition's features). `FAMILY` holds
    the family's instance of each; a chip's record gives its own where it differs (`moved`, `but`).
    A typed peripheral (`Carrier`, `Lcd`, `Touch`) also holds the pins it uses, its `FIELDS`."""

    FIELDS = ()

    def __init__(self, name, registers=(), functions=()):
        self.name = name
        self.registers = tuple(registers)
        self.functions = tuple(functions)

    def but(self, **fields):
        """This peripheral with the named fields of its own changed."""
        unknown = set(fields) - set(self.FIELDS)
        if unknown:
            raise KeyError("%s has no field %s" % (self.name, ", ".join(sorted(unknown))))
        out = copy.copy(self)
        for key, value in fields.items():
            setattr(out, key, tuple(value) if isinstance(value, list) else value)
        return out

    def moved(self, **addresses):
        """This peripheral with the named registers at other addresses."""
        unknown = set(addresses) - {reg[0] for reg in self.registers}
        if unknown:
            raise KeyError("%s has no register %s" % (self.name, ", ".join(sorted(unknown))))
        out = copy.copy(self)
        out.registers = tuple((name, addresses.get(name, address)) + tuple(rest)
                              for name, address, *rest in self.registers)
        return out

    def register(self, name):
        return next((reg for reg in self.registers if reg[0] == name), None)

    def pin_functions(self):
        """(Func, pin, attributes) of the functions it serves."""
        return list(self.functions)

    def used_pins(self):
        """(what, pin) of the pins it takes for itself."""
        return []


class Carrier(Peripheral):
    """The carrier generator. pins: the pins it drives, the first the REM pin; each is the chip
    definition's pin of the IR driver ("Config")."""

    FIELDS = ("pins",)

    def __init__(self, registers, pins):
        super().__init__("carrier", registers)
        self.pins = tuple(pins)

    def pin_functions(self):
        return list(self.functions) + [("Config", pin, ()) for pin in self.pins]

    def used_pins(self):
        return [("REM pin", pin) for pin in self.pins]


class Lcd(Peripheral):
    """The LCD driver. coms, segs: the COM and SEG lines' pins in line order; ram: (first, last)
    data-memory address of the LCD RAM; bias: {role: pin} of the bias pins (`BIAS_ROLES`); control:
    the layout of its LCDC0 and LCDC1 (`LCD_CONTROLS`)."""

    FIELDS = ("coms", "segs", "ram", "bias", "control")

    def __init__(self, registers, coms=(), segs=(), ram=None, bias=None, control=None):
        super().__init__("lcd", registers)
        self.coms, self.segs, self.ram = tuple(coms), tuple(segs), ram
        self.bias = dict(bias or {})
        self.control = control

    def used_pins(self):
        return ([("COM pin", pin) for pin in self.coms] + [("SEG pin", pin) for pin in self.segs]
                + [("LCD bias pin", pin) for pin in self.bias.values()])


class Touch(Peripheral):
    """The touch module. keys: touch key n + 1's pin at n."""

    FIELDS = ("keys",)

    def __init__(self, registers, keys=()):
        super().__init__("touch", registers)
        self.keys = tuple(keys)

    def used_pins(self):
        return [("touch key pin", pin) for pin in self.keys]


def _ad_inputs():
    return [("AD", "PA%d" % bit, (("SCLBit", "%d" % bit),)) for bit in range(4, 8)]


# The family's peripherals. The ports' registers, LCDSEGENk and TKCNTn follow from the chip's ports,
# SEG lines and touch keys (`port_registers`, `segment_enables`, `touch_counts`); the IO, KEY, COM
# and SEG functions from its pins and LCD lines, Config from its carrier pins.
FAMILY = {p.name: p for p in [
    Peripheral(CORE, [
        ("IAR0", 0x00, None, "", "indirect access through MP0"),
        ("MP0", 0x01, None, "", "pointer of IAR0"),
        ("IAR1", 0x02, None, "", "indirect access through MP1 and BP"),
        ("MP1", 0x03, None, "", "pointer of IAR1"),
        ("BP", 0x04, 0x00, "- - - - - - BP1 BP0", "bank of IAR1"),
        ("ACC", 0x05, None, "", "the accumulator"),
        ("PCL", 0x06, 0x00, "", "low byte of the program counter"),
        ("TBLP", 0x07, None, "", "table address, low byte"),
        ("TBLH", 0x08, None, "", "high byte of the last table read (read only)"),
        ("TBHP", 0x09, None, "", "table address, high byte"),
        ("STATUS", 0x0A, 0x00, "- - TO PDF OV Z AC C", "flags"),
        ("INTC0", 0x0B, 0x00, "- TBF T0F INT0F TBE T0E INT0E EMI", "interrupt control"),
        ("SMOD", 0x0C, 0x00, "- - - - - - LXTEN FSUBS", "sub clock"),
    ], [("INT", "PA0", (("INTIndex", "0"),)), ("INT", "PA1", (("INTIndex", "1"),)),
        ("ICP", "PA6", (("ICPName", "ICPCK"),)), ("ICP", "PA7", (("ICPName", "ICPDA"),))]),
    # The ports' pin multiplexer: the serial lines a pin can take.
    Peripheral("ports", [], [("TX0", "PA2", (("Tx0PlexBit", "0x2"),)), ("RX0", "PA3", (("Rx0PlexBit", "0x3"),)),
                             ("SDA", "PB4", (("SDABit", "0x4"),)), ("SCL", "PB5", (("SCLBit", "0x5"),))]),
    Peripheral("watchdog", [("WDTC", 0x0D, 0x83, "WDTEN - - - - WS2 WS1 WS0", "watchdog")]),
    Peripheral("lvd", [("LVDC", 0x0E, 0x00, "LVDO - - - - LVS1 LVS0 LVDEN", "voltage detector")]),
    Peripheral("timer0", [("TMR0", 0x24, 0x00, "", "timer 0 preload / count"),
                          ("TMR0C", 0x25, 0x00, "- - - T0ON - T0PSC2 T0PSC1 T0PSC0", "timer 0 control")]),
    # The family's carrier generator drives PB2.
    Carrier([("REMC", 0x26, 0x00, "- - - - - REMPOL REMDRV REMEN", "carrier generator control"),
             ("REMPL", 0x27, 0x00, "", "carrier period, system clocks, bits 7..0"),
             ("REMPH", 0x28, 0x00, "", "carrier period, bits 11..8"),
             ("REMDL", 0x29, 0x00, "", "carrier active time, system clocks, bits 7..0"),
             ("REMDH", 0x2A, 0x00, "", "carrier active time, bits 11..8")], pins=("PB2",)),
    Peripheral("timebase", [("TBC", 0x2B, 0x00, "TBON - - - - - TBS1 TBS0", "time base")]),
    # The LCD controller's bits are its layout's (LCD_CONTROLS).
    Lcd([("LCDC0", 0x2C, 0x00, "", "LCD driver (the chip's layout)"),
         ("LCDC1", 0x2D, 0x00, "", "LCD driver, frame rate (the chip's layout)"),
         ("LCDCOMEN", 0x2E, 0x00, "- - - - COMEN3 COMEN2 COMEN1 COMEN0", "COM pins on")]),
    Touch([("TKC", 0x33, 0x00, "TKRCOV TKST - - TKFS1 TKFS0 TKHS TKON", "touch keys"),
           ("TKEN", 0x34, 0x00, "TKEN8 TKEN7 TKEN6 TKEN5 TKEN4 TKEN3 TKEN2 TKEN1", "touch keys scanned")]),
    Peripheral("adc", [("ADCR", 0x3D, 0x00, "ADSTART ADBUSY - - - - - -", "battery A/D converter"),
                       ("ADRL", 0x3E, None, "", "A/D result, low byte"),
                       ("ADRH", 0x3F, None, "", "A/D result, high byte")], _ad_inputs()),
]}
# INTC0's bits of a peripheral the chip may lack.
INTERRUPT_BITS = {"TBF": "timebase", "TBE": "timebase"}
# Each port's data register; its control, pull-up and wake-up registers follow it.
PORT_ADDRESSES = {"A": 0x10, "B": 0x14, "C": 0x18, "D": 0x1B, "E": 0x1E, "F": 0x21}
PORT_SUFFIXES = ("", "C", "PU", "WU")
WAKE_UP_PORTS = ("A", "B")
SEGMENT_ENABLE_ADDRESS = 0x2F  # LCDSEGEN0; LCDSEGENk holds SEGEN8k .. SEGEN8k+7
TOUCH_COUNT_ADDRESS = 0x35  # TKCNT1
MOST_TOUCH_KEYS = 8
MOST_SEGMENT_ENABLES = 4

# The IR outputs: the REM pin driving the LED itself (REM) or through the driver transistor (REMDRV).
REM, REMDRV = "REM", "REMDRV"
# A package of at most this many pins drives the LED from the REM pin by default.
DIRECT_DRIVE_PINS = 8

# The traits of a chip besides its memory, pins and peripherals, fields of its record (`Chip`):
# partner: the partner brand offers this chip and no other; detection: battery-voltage detection;
# fixed_crystal: the sub-oscillator is fixed to "LXT"; crystal_rule: the pins the key page's crystal
# option 1 takes from the keys, crystal_marks: also when the key pins are marked afresh; lcd_marks: the
# same for the LCD-option rule (the charge pump's pins of a C-type chip); ir_outputs: the IR outputs the
# chip offers (REM, REMDRV); key_table: the word address of the key-command table; dev_board: the
# package of the development board ("" when no board mode); key_pin_tips: the key page shows the key
# pins' tips; one_guide_picture: the guide shows its first picture only; small_family: a kept reset in
# an 8SOP or 16NSOP package clears the board pins; lcd_ram_prefix: the LCD functions' RAM prefix.
TRAITS = ("partner", "detection", "fixed_crystal", "crystal_rule", "crystal_marks", "lcd_marks", "ir_outputs",
          "key_table", "dev_board", "key_pin_tips", "one_guide_picture", "small_family", "lcd_ram_prefix")

# Package pins that are no port pin.
VDD, VSS, NO_CONNECTION = "VDD", "VSS", "NC"
NO_PORT = (VDD, VSS, NO_CONNECTION)
GENERAL, LCD_SIMPLE, LCD_STANDARD = "General", "LCD_Simple", "LCD_Standard"
ALL_KINDS = (GENERAL, LCD_SIMPLE, LCD_STANDARD)
# The LCD bias pins: C1, C2 and V1 serve the charge-pump bias (LCDTYPE 1).
BIAS_ROLES = ("C1", "C2", "V1", "V2", "VLCD")
CHARGE_PUMP_ROLES = BIAS_ROLES[:3]
# The LCD drive types: the resistor bias (R) and the charge pump (C).
R_TYPE, C_TYPE = "R", "C"


class LcdControl:
    """A layout of the LCD controller: the bits of LCDC0 and LCDC1 (from bit 7 down to bit 0) and, for
    each drive type, the values of LCDC0 and LCDC1 that run the 4-COM display at 1/3 bias with it. The
    frame rate (LCDC1's LCDFR1, LCDFR0) is free in both. own_block: the other settings write this
    layout's "LCD_CFG" block of its own."""

    def __init__(self, lcdc0, lcdc1, settings, own_block):
        self.bits = {"LCDC0": lcdc0, "LCDC1": lcdc1}
        self.settings = dict(settings)
        self.own_block = own_block

    def fixed_mask(self, register):
        """The bits of a register a setting fixes: every bit it has but the frame rate's."""
        return sum(1 << bit for bit, name in bit_names(self.bits[register]).items() if not name.startswith("LCDFR"))


# LCDEN turns the driver on; LCDQD: 1/4 duty (four COM lines); LCDB3: 1/3 bias; LCDFS: the LCD clock from
# fSUB; LCDRT: the resistor bias (0: the charge pump); LCDRS: the resistor bias on; LCDCP and LCDCPC: the
# charge pump and its clock on.
LCD_CONTROLS = {
    "LCDC1_TYPE": LcdControl("LCDEN - LCDQD - LCDB3 - - LCDFS", "- - - - - LCDRT LCDFR1 LCDFR0",
                             {R_TYPE: (0xA9, 0x04), C_TYPE: (0xA9, 0x00)}, own_block=False),
    "LCDC0_TYPE": LcdControl("LCDEN LCDRS - - - LCDCP LCDCPC LCDB3", "- - - LCDQD - - LCDFR1 LCDFR0",
                             {R_TYPE: (0xC1, 0x10), C_TYPE: (0x87, 0x10)}, own_block=True),
}


class Register:
    def __init__(self, name, address, reset, bits, peripheral=None):
        self.name = name
        self.address = address
        self.reset = reset  # None: not defined after reset
        self.bits = dict(bits)  # bit number -> name
        self.peripheral = peripheral  # the peripheral that brings it, None for the core

    def __repr__(self):
        return "Register(%s, %02XH)" % (self.name, self.address)


class Package:
    """A package: its name, the pins of its top and left sides (0 top pins: two rows), every pin in
    pin order (port pins, VDD, VSS, NC) and the framework kinds that offer the chip in it."""

    def __init__(self, name, top, left, pins, kinds):
        self.name, self.top, self.left, self.pins, self.kinds = name, top, left, list(pins), tuple(kinds)


def port_pins(ports):
    """Port pin names, e.g. {"A": 8, "B": 4} -> PA0..PA7, PB0..PB3."""
    return ["P%s%d" % (port, bit) for port, count in ports.items() for bit in range(count)]


def dual(name, count, pins, kinds):
    """A dual in-line package: VDD at pin 1, VSS at the last pin, ports between (pins beyond the ports
    not connected)."""
    body = pins[: count - 2]
    return Package(name, 0, count // 2, [VDD] + body + [NO_CONNECTION] * (count - 2 - len(body)) + [VSS], kinds)


def quad(name, count, pins, kinds):
    """A four-sided package: VDD and VSS in the middle of the first side, the last pins beyond the
    ports not connected."""
    side = count // 4
    body = list(pins[: count - 2])
    layout = body[: side // 2] + [VDD, VSS] + body[side // 2:]
    layout += [NO_CONNECTION] * (count - len(layout))
    return Package(name, side, side, layout, kinds)


# A chip record's fields besides its peripherals (`Chip`).
RECORD_FIELDS = ("name", "rom_words", "stack_depth", "banks", "ports", "packages", "crystal") + TRAITS


class Chip:
    """One chip of the family: a record of keyword fields, every one stated (the family's record,
    `_family_chip`, states them all; a chip is a record `but` what differs). name; rom_words; stack_depth;
    banks: the general RAM of each bank, (first, last) within the bank or None; ports: {port: pins};
    packages; crystal: the (XT1, XT2) pins of the 32 768 Hz crystal or None; the traits (`TRAITS`);
    and its peripherals, instances of `FAMILY`'s or of the chip's own, in `PERIPHERALS` order."""

    def __init__(self, peripherals, **fields):
        missing = [key for key in RECORD_FIELDS if key not in fields]
        unknown = sorted(set(fields) - set(RECORD_FIELDS))
        if missing or unknown:
            raise SystemExit("chip_model.py: the record of %s %s" % (fields.get("name") or "a chip", "; ".join(
                ["states no field %s" % ", ".join(missing)] * bool(missing)
                + ["states the unknown field %s" % ", ".join(unknown)] * bool(unknown))))
        self.fields = dict(fields)
        self.name = fields["name"]
        self.rom_words = fields["rom_words"]
        self.stack_depth = fields["stack_depth"]
        self.banks = list(fields["banks"])
        self.ports = dict(fields["ports"])
        self.packages = list(fields["packages"])
        self.crystal = tuple(fields["crystal"]) if fields["crystal"] else None
        self.traits = {name: tuple(fields[name]) if isinstance(fields[name], list) else fields[name]
                       for name in TRAITS}
        by_name = {p.name: p for p in peripherals}
        unknown = sorted(set(by_name) - {CORE} - set(PERIPHERALS))
        if unknown:
            raise SystemExit("chip_model.py: %s has the unknown peripheral %s" % (self.name, ", ".join(unknown)))
        self.instances = [by_name[p] for p in (CORE,) + PERIPHERALS if p in by_name]
        self.peripherals = tuple(p.name for p in self.instances if p.name != CORE)
        self.registers = build_registers(self)

    def but(self, *peripherals, **fields):
        """This record with the given peripherals' instances (added or in place of the same
        peripheral's) and the named fields changed."""
        replaced = {p.name: p for p in peripherals}
        kept = [replaced.pop(p.name, p) for p in self.instances]
        return Chip(kept + list(replaced.values()), **dict(self.fields, **fields))

    def _typed(self, name, field, empty):
        instance = self.instance(name)
        return getattr(instance, field) if instance else empty

    @property
    def coms(self):
        return list(self._typed("lcd", "coms", ()))

    @property
    def segs(self):
        return list(self._typed("lcd", "segs", ()))

    @property
    def lcd_ram(self):
        return self._typed("lcd", "ram", None)

    @property
    def bias(self):
        return dict(self._typed("lcd", "bias", {}))

    @property
    def lcd_control(self):
        return self._typed("lcd", "control", None)

    @property
    def touch_keys(self):
        return list(self._typed("touch", "keys", ()))

    def has(self, peripheral):
        return peripheral in self.peripherals

    def instance(self, peripheral):
        return next((p for p in self.instances if p.name == peripheral), None)

    def trait(self, name):
        """A trait of the chip's record; a name that is no trait is refused."""
        if name not in self.traits:
            raise SystemExit("chip_model.py: %s has no trait %s" % (self.name, name))
        return self.traits[name]

    def pins(self):
        return port_pins(self.ports)

    def wake_up_ports(self):
        return [port for port in self.ports if port in WAKE_UP_PORTS]

    def sub_clock_hz(self):
        return LIRC_HZ

    def crystal_hz(self):
        return CRYSTAL_HZ if self.crystal else 0

    def carrier_pins(self):
        """The pins the carrier generator drives, the REM pin first."""
        return list(self._typed("carrier", "pins", ()))

    def used_pins(self):
        """(what, pin) of the pins its peripherals and its crystal take."""
        out = [used for peripheral in self.instances for used in peripheral.used_pins()]
        return out + [("crystal pin", pin) for pin in self.crystal or ()]

    def ir_driver(self, package_pins):
        """The IR output a package of that many pins takes by default: the LED straight on the REM pin
        in the smallest packages, through the driver transistor (REMDRV) in the others and on a chip
        that offers no REM output."""
        outputs = self.trait("ir_outputs")
        return REM if REM in outputs and package_pins <= DIRECT_DRIVE_PINS else REMDRV

    def chip_driver(self):
        """The IR output's name on the pages: REMDRV on a chip that offers no REM output."""
        return REM if REM in self.trait("ir_outputs") else REMDRV

    def lcd_rule(self):
        """The pins an LCD standard remote's C-type driver takes from the keys: the charge pump's."""
        return tuple(self.bias[role] for role in CHARGE_PUMP_ROLES) if C_TYPE in self.lcd_types() else ()

    def pin_functions(self):
        """pin -> [(Func, ((attribute, value), ...))] of the functions its peripherals serve, in the
        chip definition's order (`FUNCTION_ORDER`). The LCD's COM and SEG lines are the chip
        definition's own (shown where an LCD kind offers the chip)."""
        found = []
        if self.has("ports"):
            for pin in self.pins():
                port = pin[1]
                found.append(("IO", pin, (("Reg", "P" + port), ("CReg", "P%sC" % port), ("PUReg", "P%sPU" % port),
                                          ("Name", pin))))
                if port in WAKE_UP_PORTS:
                    found.append(("KEY", pin, (("WUReg", "P%sWU" % port),)))
        for peripheral in self.instances:
            found += peripheral.pin_functions()
        out = {}
        pins = set(self.pins())
        for func, pin, attributes in sorted(found, key=lambda f: FUNCTION_ORDER.index(f[0])):
            if pin in pins:
                out.setdefault(pin, []).append((func, attributes))
        return out

    def lcd_types(self):
        """The LCD drive types the chip has: the R type, and the C type with the pump's C1, C2 and V1."""
        if not self.has("lcd"):
            return ()
        pump = all(role in self.bias for role in CHARGE_PUMP_ROLES)
        return (R_TYPE, C_TYPE) if pump else (R_TYPE,)

    def lcd_settings(self):
        """{drive type: (LCDC0, LCDC1)} of the types the chip has."""
        if not self.lcd_control:
            return {}
        return {kind: self.lcd_control.settings[kind] for kind in self.lcd_types()}

    def roles(self):
        """pin -> the circuit diagram's role of a pin that is no COM or SEG pin: the crystal's XT1/XT2,
        the LCD bias pins, the touch keys KEY<n>."""
        out = {pin: "KEY%d" % (n + 1) for n, pin in enumerate(self.touch_keys)}
        if self.crystal:
            out.update(zip(self.crystal, ("XT1", "XT2")))
        out.update({pin: role for role, pin in self.bias.items()})
        return out


# The order of a pin's functions in the chip definition.
FUNCTION_ORDER = ("IO", "KEY", "Config", "INT", "TX0", "RX0", "SDA", "SCL", "AD", "ICP")


def bit_names(text):
    """{bit: name} of a "bits from 7 down to 0" text."""
    names = text.split()
    return {7 - n: name for n, name in enumerate(names) if name != "-"}


def port_registers(chip):
    """Each port's data, control and pull-up registers, and its wake-up register on a key port, with a
    bit for each of its pins: PA (PA0..), PAC (PAC0..), PAPU (PAPU0..), PAWU (PAWU0..)."""
    out = []
    for port, count in chip.ports.items():
        suffixes = PORT_SUFFIXES if port in WAKE_UP_PORTS else PORT_SUFFIXES[:3]
        for offset, suffix in enumerate(suffixes):
            name = "P%s%s" % (port, suffix)
            reset = None if suffix == "" else (0xFF if suffix == "C" else 0x00)
            out.append(Register(name, PORT_ADDRESSES[port] + offset, reset,
                                {bit: "%s%d" % (name, bit) for bit in range(count)}, "ports"))
    return out


def segment_enables(chip):
    """LCDSEGENk for the chip's SEG lines, SEGENn at bit n % 8 of LCDSEGEN(n / 8)."""
    out = []
    for k in range((len(chip.segs) + 7) // 8):
        bits = {n % 8: "SEGEN%d" % n for n in range(8 * k, min(8 * k + 8, len(chip.segs)))}
        out.append(Register("LCDSEGEN%d" % k, SEGMENT_ENABLE_ADDRESS + k, 0x00, bits, "lcd"))
    return out


def touch_counts(chip):
    return [Register("TKCNT%d" % n, TOUCH_COUNT_ADDRESS + n - 1, 0x00, {}, "touch")
            for n in range(1, len(chip.touch_keys) + 1)]


def field_value(chip, peripheral, register, field, value):
    """The register's value with its bit field at `value` (bit k of the value on the bit named
    <field>k) and every other bit clear: what firmware writes to set the field alone."""
    bits = bit_names(chip.instance(peripheral).register(register)[3])
    at = {name: bit for bit, name in bits.items()}
    out = 0
    for k in range(value.bit_length()):
        if value >> k & 1:
            if "%s%d" % (field, k) not in at:
                raise SystemExit("chip_model.py: %s's %s has no bit %s%d for %d"
                                 % (chip.name, register, field, k, value))
            out |= 1 << at["%s%d" % (field, k)]
    return out


def build_registers(chip):
    """The chip's special registers in address order: those of its peripherals' instances."""
    out = []
    for peripheral in chip.instances:
        for name, address, reset, bits, _purpose in peripheral.registers:
            named = bit_names(bits)
            if name == "INTC0":
                named = {n: bit for n, bit in named.items()
                         if bit not in INTERRUPT_BITS or chip.has(INTERRUPT_BITS[bit])}
            if name == "TKEN":
                named = {n: bit for n, bit in named.items() if n < len(chip.touch_keys)}
            if name in ("LCDC0", "LCDC1") and chip.lcd_control:
                named = bit_names(chip.lcd_control.bits[name])
            out.append(Register(name, address, reset, named, peripheral.name))
    if chip.has("ports"):
        out += port_registers(chip)
    if chip.has("lcd"):
        out += segment_enables(chip)
    if chip.has("touch"):
        out += touch_counts(chip)
    return sorted(out, key=lambda r: r.address)


def family_address(chip, name):
    """A register's address in the chip's peripherals (the ports', LCDSEGENk and TKCNTn by the family's
    rule), None for a name none of them has."""
    for peripheral in chip.instances:
        found = peripheral.register(name)
        if found:
            return found[1]
    match = re.fullmatch(r"P([A-F])(C|PU|WU)?", name)
    if match and (match.group(2) != "WU" or match.group(1) in WAKE_UP_PORTS):
        return PORT_ADDRESSES[match.group(1)] + PORT_SUFFIXES.index(match.group(2) or "")
    match = re.fullmatch(r"LCDSEGEN(\d)", name)
    if match and int(match.group(1)) < MOST_SEGMENT_ENABLES:
        return SEGMENT_ENABLE_ADDRESS + int(match.group(1))
    match = re.fullmatch(r"TKCNT(\d)", name)
    if match and 1 <= int(match.group(1)) <= MOST_TOUCH_KEYS:
        return TOUCH_COUNT_ADDRESS + int(match.group(1)) - 1
    return None


# --- The chips ------------------------------------------------------------------------------------

BOTH_OUTPUTS = (REM, REMDRV)
STANDARD_KEY_TABLE, LOW_KEY_TABLE = 0x370, 0x360
DEV_BOARD_PACKAGE = "20SSOP"


def _family_chip():
    """The family's record: every field a chip states, at the value most chips share; the general
    chip with the family's peripherals of every chip (the core, ports, timer 0, carrier, watchdog)."""
    return Chip([FAMILY[p] for p in (CORE,) + GENERAL_ONLY],
                name="", rom_words=2048, stack_depth=8, banks=[(0x40, 0xFF)], ports={}, packages=[], crystal=None,
                partner=False, detection=False, fixed_crystal=False, crystal_rule=(), crystal_marks=False,
                lcd_marks=False, ir_outputs=BOTH_OUTPUTS, key_table=STANDARD_KEY_TABLE, dev_board=DEV_BOARD_PACKAGE,
                key_pin_tips=False, one_guide_picture=False, small_family=False, lcd_ram_prefix=1)


def _lcd(coms, segs, ram, control, bias=None):
    return FAMILY["lcd"].but(coms=coms, segs=segs, ram=ram, bias=bias or {}, control=LCD_CONTROLS[control])


def _chips():
    """Each chip: the family's record, or a group's, but what differs."""
    family = _family_chip()
    general = (GENERAL,)
    small_ports = {"A": 8, "B": 6}
    # The 8-pin package keeps the programming pins and the IR driver pin.
    tiny = ["PA0", "PA1", "PA6", "PA7", "PB2", "PB0"]
    mid_ports = {"A": 8, "B": 8, "C": 6}
    mid = port_pins(mid_ports)
    lcd_ports = {"A": 8, "B": 8, "C": 8, "D": 8, "E": 8}
    big_ports = {"A": 8, "B": 8, "C": 8, "D": 8, "E": 8, "F": 8}
    pc_coms = ["PC0", "PC1", "PC2", "PC3"]
    # PC0-PC2 are the LCD option's bias pins on the larger chips: their COM lines start at PC3.
    big_coms = ["PC3", "PC4", "PC5", "PC6"]
    big_segs = ["PC7"] + port_pins({"D": 8, "E": 8, "F": 8})
    big_bias = dict(zip(BIAS_ROLES, ("PC0", "PC1", "PC2", "PB6", "PB7")))
    # The LCD chips: time base, LCD, voltage detector and A/D converter, the carrier on PB3.
    lcd_chip = family.but(FAMILY["timebase"], FAMILY["lvd"], FAMILY["adc"], FAMILY["carrier"].but(pins=["PB3"]),
                          detection=True)
    small = family.but(rom_words=1024, stack_depth=6, banks=[(0x40, 0x7F)], ports=small_ports, small_family=True,
                       packages=[dual("8SOP", 8, tiny, general), dual("16NSOP", 16, port_pins(small_ports), general)])
    qk21b = small.but(name="QK21B0510", key_table=LOW_KEY_TABLE, dev_board="", key_pin_tips=True)
    big = lcd_chip.but(ports=big_ports, fixed_crystal=True, crystal=("PB4", "PB5"))
    big_packages = [quad(name, count, port_pins(big_ports), ALL_KINDS) for name, count in
                    (("44 LQFP", 44), ("48 LQFP", 48), ("52 LQFP", 52))]
    qk52 = big.but(_lcd(big_coms, big_segs, (0x3E7, 0x3FF), "LCDC1_TYPE", big_bias), rom_words=4096,
                   stack_depth=12, banks=[(0x40, 0xFF)] * 3 + [(0x40, 0xE6)], packages=big_packages[1:],
                   detection=False)
    return [
        small.but(name="QK21A0510"),
        qk21b,
        qk21b.but(name="QK21C0510", partner=True, small_family=False),
        family.but(FAMILY["lvd"], name="QK37A0640", ports=mid_ports, detection=True, crystal_rule=("PA0", "PA2"),
                   crystal_marks=True, one_guide_picture=True,
                   packages=[dual("16NSOP", 16, mid, general), dual("20SSOP", 20, mid, general),
                             dual("24SSOP", 24, mid, general)]),
        # The crystal on PB0/PB1, the LCD bias on PB4-PB6 (the pins the LCD option takes), PB7 and PB2;
        # the IR output through the driver transistor only.
        lcd_chip.but(_lcd(pc_coms, ["PC4", "PC5", "PC6", "PC7"] + port_pins({"D": 8, "E": 8}), (0x1EC, 0x1FF),
                          "LCDC0_TYPE", dict(zip(BIAS_ROLES, ("PB4", "PB5", "PB6", "PB7", "PB2")))),
                     name="QK37A0660", banks=[(0x40, 0xFF), (0x40, 0xEB)], ports=lcd_ports, crystal=("PB0", "PB1"),
                     crystal_rule=("PB0", "PB1"), crystal_marks=True, lcd_marks=True, ir_outputs=(REMDRV,),
                     lcd_ram_prefix=4,
                     packages=[quad(name, count, port_pins(lcd_ports), ALL_KINDS)
                               for name, count in (("32 QFN", 32), ("44 LQFP", 44))]),
        # The touch chip: eight touch keys on port A; its LCD (simple LCD remotes only, in the 32-pin
        # package) on ports C and B, PB0/PB1 left for the crystal; the carrier on PB2.
        lcd_chip.but(FAMILY["carrier"], FAMILY["touch"].but(keys=["PA%d" % n for n in range(8)]),
                     _lcd(pc_coms, ["PC4", "PC5", "PB3", "PB4", "PB5", "PB6", "PB7"], (0x0F9, 0x0FF), "LCDC1_TYPE"),
                     name="QK37B0640", banks=[(0x40, 0xF8)], ports=mid_ports, crystal=("PB0", "PB1"),
                     packages=[dual("20SSOP", 20, mid, general), dual("24SSOP", 24, mid, general),
                               quad("32 QFN", 32, mid, (LCD_SIMPLE,))]),
        big.but(_lcd(big_coms, big_segs, (0x2E7, 0x2FF), "LCDC1_TYPE", big_bias), name="QK37A170",
                banks=[(0x40, 0xFF), (0x40, 0xFF), (0x40, 0xE6)], packages=big_packages[:2]),
        qk52.but(name="QK52A140"),
        qk52.but(name="QK52A150"),
        qk52.but(name="QK52A160"),
    ]


_CHIPS = None


def chips():
    """Every chip of the install, in a fixed order; a model that breaks its rules (`problems`) is
    refused as it is read, so that no reader takes a chip its targets cannot."""
    global _CHIPS
    if _CHIPS is None:
        made = _chips()
        found = problems(made)
        if found:
            raise SystemExit("chip_model.py: the chip model breaks its rules:\n  " + "\n  ".join(found))
        _CHIPS = made
    return list(_CHIPS)


def chip(name):
    found = [c for c in chips() if c.name.upper() == name.upper()]
    if not found:
        raise KeyError("no chip %s in the chip model" % name)
    return found[0]


def charge_pump_pins(name):
    """The pins the charge-pump LCD bias takes (C1, C2, V1) of a chip."""
    bias = chip(name).bias
    return tuple(bias[role] for role in CHARGE_PUMP_ROLES)


# --- Rules -------------------------------------------------------------------------------------------

def register_problems(chip):
    out = []
    names, addresses = {}, {}
    for reg in chip.registers:
        where = "%s: register %s" % (chip.name, reg.name)
        if not 0 <= reg.address <= SPECIAL_LAST:
            out.append("%s at %02XH lies outside 00H..3FH" % (where, reg.address))
        expected = family_address(chip, reg.name)
        if expected is None:
            out.append("%s is no register of its peripherals" % where)
        elif expected != reg.address:
            out.append("%s at %02XH, not at its address %02XH" % (where, reg.address, expected))
        if reg.address in addresses:
            out.append("%s: %s and %s both at %02XH" % (chip.name, addresses[reg.address], reg.name, reg.address))
        addresses.setdefault(reg.address, reg.name)
        for bit, name in sorted(reg.bits.items()):
            if not 0 <= bit <= 7:
                out.append("%s: bit %s %d lies outside 0..7" % (where, name, bit))
        for name in [reg.name] + [name for _, name in sorted(reg.bits.items())]:
            if name in names:
                out.append("%s: the name %s is given twice (%s, %s)" % (chip.name, name, names[name], reg.name))
            names.setdefault(name, reg.name)
    return out


def pin_problems(chip):
    pins = set(chip.pins())
    out = ["%s: the %s %s is no pin of its ports" % (chip.name, what, pin)
           for what, pin in chip.used_pins() if pin not in pins]
    for package in chip.packages:
        out += ["%s %s: the package pin %s is no pin of its ports" % (chip.name, package.name, pin)
                for pin in package.pins if pin not in pins and pin not in NO_PORT]
    lcd = chip.coms + chip.segs
    out += ["%s: %s is two LCD lines" % (chip.name, pin) for pin in sorted(set(lcd)) if lcd.count(pin) > 1]
    return out


def ram_problems(chip):
    out = []
    if not chip.banks:
        return ["%s: no RAM bank" % chip.name]
    if chip.banks[0] is None:
        out.append("%s: bank 0 holds no general RAM" % chip.name)
    for bank, ram in enumerate(chip.banks):
        if ram is None:
            continue
        first, last = ram
        if not RAM_FIRST <= first <= last <= RAM_LAST:
            out.append("%s: the general RAM %02XH..%02XH of bank %d lies outside its bank's %02XH..%02XH"
                       % (chip.name, first, last, bank, RAM_FIRST, RAM_LAST))
        if chip.lcd_ram:
            start = bank * BANK_BYTES
            if start + first <= chip.lcd_ram[1] and chip.lcd_ram[0] <= start + last:
                out.append("%s: the general RAM of bank %d overlaps the LCD RAM %03XH..%03XH"
                           % (chip.name, bank, chip.lcd_ram[0], chip.lcd_ram[1]))
    if chip.has("lcd"):
        last_bank = (len(chip.banks) - 1) * BANK_BYTES
        if not chip.lcd_ram:
            out.append("%s: an LCD chip needs its LCD RAM" % chip.name)
        elif not last_bank + RAM_FIRST <= chip.lcd_ram[0] <= chip.lcd_ram[1] <= last_bank + RAM_LAST:
            out.append("%s: the LCD RAM %03XH..%03XH lies outside the last bank's RAM"
                       % (chip.name, chip.lcd_ram[0], chip.lcd_ram[1]))
    return out


def lcd_control_problems(chip):
    """An LCD chip has a controller layout; each setting sets only bits its registers have, LCDEN
    among them; the C type is the chips' with the pump's pins only."""
    if not chip.has("lcd"):
        return []
    if not chip.lcd_control:
        return ["%s: an LCD chip needs its controller's layout" % chip.name]
    out = []
    control = chip.lcd_control
    for kind, values in sorted(control.settings.items()):
        for register, value in zip(("LCDC0", "LCDC1"), values):
            if value & ~control.fixed_mask(register):
                out.append("%s: the %s type's %s %02XH sets bits the register lacks" % (chip.name, kind, register, value))
        enable = [bit for bit, name in bit_names(control.bits["LCDC0"]).items() if name == "LCDEN"]
        if not enable or not values[0] & (1 << enable[0]):
            out.append("%s: the %s type's LCDC0 leaves the driver off (no LCDEN)" % (chip.name, kind))
    for kind in chip.lcd_types():
        if kind not in control.settings:
            out.append("%s: the controller has no setting of the %s type" % (chip.name, kind))
    return out


def peripheral_problems(chip):
    out = []
    if chip.has("carrier") and not chip.carrier_pins():
        out.append("%s: the carrier generator drives no pin" % chip.name)
    if len(chip.touch_keys) > MOST_TOUCH_KEYS:
        out.append("%s: %d touch keys, more than %d" % (chip.name, len(chip.touch_keys), MOST_TOUCH_KEYS))
    if len(chip.segs) > 8 * MOST_SEGMENT_ENABLES:
        out.append("%s: %d SEG lines, more than %d" % (chip.name, len(chip.segs), 8 * MOST_SEGMENT_ENABLES))
    return out


def trait_problems(chip):
    """An IR output of the family's, at least one; a chip without the REM output sets no package's
    default to it (`Chip.ir_driver`)."""
    outputs = chip.trait("ir_outputs")
    out = ["%s: no IR output %s in the family" % (chip.name, name) for name in outputs if name not in (REM, REMDRV)]
    if not outputs:
        out.append("%s: the chip offers no IR output" % chip.name)
    return out


def problems(chip_list=None):
    """What breaks the model's rules: every register at its address of the register map within
    00H..3FH, one register an address, each name (register or bit) once, bits 0..7; the REM pin,
    touch key, crystal, bias, COM and SEG pins and the packages' pins on the chip's ports; general
    RAM within 40H..FFH of its bank and off the LCD RAM, the LCD RAM in the last bank."""
    out = []
    for c in chips() if chip_list is None else chip_list:
        out += register_problems(c) + pin_problems(c) + ram_problems(c) + peripheral_problems(c)
        out += lcd_control_problems(c) + trait_problems(c)
    return out
