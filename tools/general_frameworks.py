"""The general remote's firmware frameworks, written by make_frameworks.py: an assembly project per
chip and protocol (docs/chip-reference.md is the chips' and the language's reference).

  Main.asm      start-up and the main loop: a key read and confirmed, its frame, the repeats while
                it is held, power-down when no key is down
  KeyScan.asm   the key scan (step keypad, key matrix, or the touch chip's touch keys) and the key
                lines' set-up for power-down
  Timer.asm     timer 0: a frame's edges chained on its overflows (a count a microsecond), the
                time since the frame began, and waits of 64 us ticks (debounce, a held key's period)
  IRSend.asm    the protocol's frames: standard protocols from standard_protocols.py, the
                user-defined one from IR_UserDef.inc and the SEND_BITS table
  Sleep.asm     power-down until a key line is pulled low or, for a keypad that needs polling, the
                watchdog wakes the chip
  <MCU>.inc     the chip's registers (chip_model.py)
  Remote.prj    the build list

The sources include the files the pages generate into the output folder: Key_Mapping.inc and
Driving.inc (key page), Table.ASM (the key-command table), IR_Standard.inc (standard page) or
IR_UserDef.inc and IR_SendBits.asm (data format page). The output's preprocessor decides their
conditions: "IF NAME == n" on a define the generated files always carry, and "IFDEF" on a key line
("KEY<n>", "COL<n>", "ROW<n>"), which the key page defines only for the lines in use.
"""
import chip_model
import standard_protocols as sp

STEP_LINES = 16     # the most step keypad lines the key page offers a general remote
MATRIX_LINES = 8    # the most matrix columns, and rows
TOUCH_KEYS = 8

# Register offsets of a port pin's bits from its data bit (docs/chip-reference.md, Ports).
PORT_BITS = ["LINE_CONTROL    EQU     1                   ; PxC: 1 input, 0 output",
             "LINE_PULL_UP    EQU     2                   ; PxPU"]

def header(name, what):
    return [";" + "=" * 78, "; %s: %s" % (name, what), ";" + "=" * 78]


def code(mnemonic, operands="", comment=""):
    line = "                %-8s%s" % (mnemonic, operands)
    if comment:
        line = "%-44s; %s" % (line, comment)
    return line.rstrip()


def label(name):
    return "%s:" % name


def load_word(low_target, high_target, value):
    """Two MOVs of a 16-bit constant expression into a pair of bytes."""
    return [code("MOV", "A, LOW (%s)" % value), code("MOV", "%s, A" % low_target),
            code("MOV", "A, HIGH (%s)" % value), code("MOV", "%s, A" % high_target)]


# --- Main.asm -----------------------------------------------------------------------------------

def main_asm(chip):
    return header("Main.asm", "start-up and the main loop: read a key, send its frame and repeats, sleep.") + [
        "#include \"%s.inc\"" % chip,
        "#include \"Driving.inc\"",
        "",
        "                PUBLIC  START",
        "                EXTERN  KEY_INIT : near",
        "                EXTERN  KEY_READ : near",
        "                EXTERN  TIMER_INIT : near",
        "                EXTERN  IR_INIT : near",
        "                EXTERN  IR_SEND_KEY : near",
        "                EXTERN  IR_SEND_REPEAT : near",
        "                EXTERN  IR_HOLD : near",
        "                EXTERN  ENTER_SLEEP : near",
        "                EXTERN  LED_INIT : near",
        "",
        "; The watchdog while the remote runs: on, a time-out after 2^13 sub clocks (256 ms).",
        "WDT_RUN         EQU     80H + 5",
        "",
        "MAIN_DATA       .section 'data'",
        "KEY_DOWN_NOW    DB      ?                   ; the key being sent",
        "",
        "RESET_VECTOR    .section at 0000H 'code'",
        code("JMP", "START"),
        "",
        "MAIN_CODE       .section 'code'",
        label("START"),
        code("MOV", "A, WDT_RUN"),
        code("MOV", "WDTC, A"),
        code("CLR", "WDT"),
        code("CALL", "TIMER_INIT"),
        code("CALL", "KEY_INIT"),
        code("CALL", "LED_INIT", "after the key lines: the LED's pin may be one"),
        code("CALL", "IR_INIT"),
        label("MAIN_LOOP"),
        code("CLR", "WDT"),
        code("CALL", "KEY_READ", "A = the key down and confirmed, 0FFH for none"),
        code("MOV", "KEY_DOWN_NOW, A"),
        code("XOR", "A, 0FFH"),
        code("SNZ", "Z", "no key: power down"),
        code("JMP", "KEY_PRESSED"),
        code("CALL", "ENTER_SLEEP"),
        code("JMP", "MAIN_LOOP"),
        label("KEY_PRESSED"),
        code("MOV", "A, KEY_DOWN_NOW"),
        code("CALL", "IR_SEND_KEY", "the frames of a new press"),
        label("KEY_HELD"),
        code("MOV", "A, KEY_DOWN_NOW"),
        code("CALL", "IR_HOLD", "A = 0: still held when the next frame is due"),
        code("XOR", "A, 0"),
        code("SNZ", "Z"),
        code("JMP", "MAIN_LOOP", "released: no more frames"),
        code("CALL", "IR_SEND_REPEAT"),
        code("JMP", "KEY_HELD"),
        "",
    ]


# --- Timer.asm ----------------------------------------------------------------------------------

def timer_asm(chip):
    return header("Timer.asm", "the frames' edges, a microsecond each count, and waits of 64 us ticks.") + [
        "#include \"%s.inc\"" % chip,
        "",
        "                PUBLIC  TIMER_INIT",
        "                PUBLIC  FRAME_START",
        "                PUBLIC  EDGE",
        "                PUBLIC  TICKS_START",
        "                PUBLIC  TICKS_END",
        "                PUBLIC  WAIT_TICKS",
        "                PUBLIC  PERIOD_FROM_HERE",
        "                PUBLIC  WAIT_L",
        "                PUBLIC  WAIT_H",
        "                PUBLIC  ELAPSED_0",
        "                PUBLIC  ELAPSED_1",
        "                PUBLIC  ELAPSED_2",
        "",
        "; Timer 0 counts the instruction clock (SYS_CLOCK_HZ / 4) through a prescaler of 2^T0PSC: a",
        "; count a microsecond while a frame goes out, one every 64 microseconds for the longer waits.",
        "TIMER_US        EQU     1",
        "TIMER_TICKS     EQU     7",
        "; From FRAME_START to the frame's first edge, microseconds.",
        "LEAD_IN         EQU     64",
        "",
        "TIMER_DATA      .section 'data'",
        "WAIT_L          DB      ?                   ; the time to the edge after the next, microseconds",
        "WAIT_H          DB      ?",
        "EDGE_REMC       DB      ?                   ; REMC from the next edge on",
        "FIRST_PRELOAD   DB      ?                   ; the next wait's overflows: its first (taken at the edge),",
        "SECOND_PRELOAD  DB      ?                   ; its second; the later ones count 256",
        "CHUNKS_NEXT     DB      ?                   ; the next wait's overflows after its first",
        "CHUNKS_LEFT     DB      ?                   ; the running wait's overflows still to come but its last",
        "RUNNING_L       DB      ?                   ; the running wait",
        "RUNNING_H       DB      ?",
        "TICKS           DB      ?",
        "ELAPSED_0       DB      ?                   ; from FRAME_START to the latest edge, 24 bits",
        "ELAPSED_1       DB      ?",
        "ELAPSED_2       DB      ?",
        "",
        "TIMER_CODE      .section 'code'",
        "TIMER_INIT      PROC",
        code("CLR", "TMR0C"),
        code("CLR", "T0F"),
        code("CLR", "ELAPSED_0"),
        code("CLR", "ELAPSED_1"),
        code("CLR", "ELAPSED_2"),
        code("RET"),
        "TIMER_INIT      ENDP",
        "",
        "; A held key's next frame a period from now: as from the start of a frame, whose first edge",
        "; is LEAD_IN microseconds after it.",
        "PERIOD_FROM_HERE PROC",
        code("MOV", "A, LEAD_IN"),
        code("MOV", "ELAPSED_0, A"),
        code("CLR", "ELAPSED_1"),
        code("CLR", "ELAPSED_2"),
        code("RET"),
        "PERIOD_FROM_HERE ENDP",
        "",
        "; A frame's edges follow one another on timer 0's overflows, each wait taken up where the one",
        "; before ended, so that no instruction between them lengthens a mark or a space. FRAME_START",
        "; starts the timer: the frame's first edge comes LEAD_IN microseconds on. ELAPSED counts the",
        "; time from FRAME_START to the latest edge: a frame a period after FRAME_START has its first",
        "; edge a period after this one's.",
        "FRAME_START     PROC",
        code("MOV", "A, TIMER_US"),
        code("MOV", "TMR0C, A", "stopped, a count a microsecond"),
        code("MOV", "A, 256 - LEAD_IN"),
        code("MOV", "TMR0, A"),
        code("CLR", "T0F"),
        code("CLR", "CHUNKS_LEFT"),
        code("MOV", "A, LEAD_IN", "the first edge's time"),
        code("MOV", "RUNNING_L, A"),
        code("CLR", "RUNNING_H"),
        code("CLR", "ELAPSED_0"),
        code("CLR", "ELAPSED_1"),
        code("CLR", "ELAPSED_2"),
        code("SET", "T0ON"),
        code("RET"),
        "FRAME_START     ENDP",
        "",
        "; A = REMC from the end of the running wait on; WAIT_H:WAIT_L (at least 100) the wait after that",
        "; edge. Returns once the edge is made, the new wait running. The caller has until the last 100",
        "; microseconds of the new wait have begun to call EDGE again. The wait is split into overflows:",
        "; L (256 when L is 0) and then H of 256; or, when L is under 64 and H is not 0, L + 128, 128 and",
        "; then H - 1 of 256: no overflow but the last comes sooner than 64 microseconds after another.",
        "EDGE            PROC",
        code("MOV", "EDGE_REMC, A"),
        code("CLR", "SECOND_PRELOAD"),
        code("MOV", "A, WAIT_H"),
        code("MOV", "CHUNKS_NEXT, A"),
        code("MOV", "A, WAIT_L"),
        code("SUB", "A, 64"),
        code("SZ", "C", "C = 0: L is under 64"),
        code("JMP", "EDGE_PLAIN"),
        code("SZ", "WAIT_H"),
        code("JMP", "EDGE_SPLIT"),
        label("EDGE_PLAIN"),
        code("MOV", "A, 0"),
        code("SUB", "A, WAIT_L"),
        code("MOV", "FIRST_PRELOAD, A", "256 - L"),
        code("JMP", "EDGE_RUNNING"),
        label("EDGE_SPLIT"),
        code("MOV", "A, 128"),
        code("SUB", "A, WAIT_L"),
        code("MOV", "FIRST_PRELOAD, A", "256 - (L + 128)"),
        code("MOV", "A, 128"),
        code("MOV", "SECOND_PRELOAD, A"),
        label("EDGE_RUNNING"),
        code("SZ", "CHUNKS_LEFT", "the running wait in its last overflow?"),
        code("JMP", "EDGE_CHUNK"),
        code("MOV", "A, FIRST_PRELOAD"),
        code("MOV", "TMR0, A", "taken at the running wait's end"),
        code("MOV", "A, EDGE_REMC"),
        label("EDGE_WAIT"),
        code("SNZ", "T0F"),
        code("JMP", "EDGE_WAIT"),
        code("MOV", "REMC, A", "the edge"),
        code("CLR", "T0F"),
        code("MOV", "A, SECOND_PRELOAD"),
        code("MOV", "TMR0, A"),
        code("MOV", "A, CHUNKS_NEXT"),
        code("MOV", "CHUNKS_LEFT, A"),
        code("MOV", "A, RUNNING_L", "the edge's time: the wait that ended"),
        code("ADDM", "A, ELAPSED_0"),
        code("MOV", "A, RUNNING_H"),
        code("ADCM", "A, ELAPSED_1"),
        code("MOV", "A, 0"),
        code("ADCM", "A, ELAPSED_2"),
        code("MOV", "A, WAIT_L"),
        code("MOV", "RUNNING_L, A"),
        code("MOV", "A, WAIT_H"),
        code("MOV", "RUNNING_H, A"),
        code("CLR", "WDT"),
        code("RET"),
        label("EDGE_CHUNK"),
        code("SNZ", "T0F"),
        code("JMP", "EDGE_CHUNK"),
        code("CLR", "T0F"),
        code("CLR", "TMR0", "the overflows after the second count 256"),
        code("DEC", "CHUNKS_LEFT"),
        code("CLR", "WDT"),
        code("JMP", "EDGE_RUNNING"),
        "EDGE            ENDP",
        "",
        "; A = ticks of 64 microseconds (1..255; 0 is 256): TICKS_START starts them, TICKS_END waits",
        "; for their end and stops the timer; WAIT_TICKS does both.",
        "TICKS_START     PROC",
        code("MOV", "TICKS, A"),
        code("MOV", "A, TIMER_TICKS"),
        code("MOV", "TMR0C, A", "stopped, a count every 64 microseconds"),
        code("MOV", "A, 0"),
        code("SUB", "A, TICKS"),
        code("MOV", "TMR0, A"),
        code("CLR", "T0F"),
        code("SET", "T0ON"),
        code("RET"),
        "TICKS_START     ENDP",
        "",
        "TICKS_END       PROC",
        code("CLR", "WDT"),
        code("SNZ", "T0F"),
        code("JMP", "TICKS_END"),
        code("CLR", "T0ON"),
        code("CLR", "T0F"),
        code("RET"),
        "TICKS_END       ENDP",
        "",
        "WAIT_TICKS      PROC",
        code("CALL", "TICKS_START"),
        code("JMP", "TICKS_END"),
        "WAIT_TICKS      ENDP",
        "",
    ]


# --- KeyScan.asm --------------------------------------------------------------------------------

def line_bits(prefix, count, mask_low, mask_high=None):
    """For each defined line n: its bit in a pair of mask bytes (lines 0..7 low, 8..15 high)."""
    for n in range(count):
        byte = mask_low if n < 8 or mask_high is None else mask_high
        yield "%s%d" % (prefix, n), "%s.%d" % (byte, n % 8)


def step_scan():
    lines = [
        "; Step keypad: line n is KEY<n>. Row 0's keys join a line to VSS; row r's keys (r >= 1) join",
        "; line k to line LINES - r, for k < LINES - r. The key-command table holds the keys in that order:",
        "; row 0's LINES keys first, then row 1's LINES - 1, and so on.",
        "KEY_INIT        PROC",
        code("CLR", "LINE_COUNT"),
    ]
    for n in range(STEP_LINES):
        lines += ["IFDEF KEY%d" % n,
                  code("CLR", "KEY%d" % n, "driven low only while scanned"),
                  code("SET", "KEY%d + LINE_CONTROL" % n),
                  code("SET", "KEY%d + LINE_PULL_UP" % n),
                  code("MOV", "A, %d" % (n + 1)),
                  code("MOV", "LINE_COUNT, A"),
                  "ENDIF"]
    lines += [code("RET"), "KEY_INIT        ENDP", "",
              "; LEVEL_H:LEVEL_L: bit n the level of line n (lines not in use read high).",
              "READ_LINES:",
              code("SET", "LEVEL_L"),
              code("SET", "LEVEL_H")]
    for line, bit in line_bits("KEY", STEP_LINES, "LEVEL_L", "LEVEL_H"):
        lines += ["IFDEF %s" % line, code("SNZ", line), code("CLR", bit), "ENDIF"]
    lines += [code("RET"), "",
              "; Drives low the lines whose bit is set in DRIVE_H:DRIVE_L; the others are inputs pulled up.",
              "DRIVE_LINES:"]
    for line, bit in line_bits("KEY", STEP_LINES, "DRIVE_L", "DRIVE_H"):
        lines += ["IFDEF %s" % line,
                  code("SET", "%s + LINE_CONTROL" % line),
                  code("SZ", bit),
                  code("CLR", "%s + LINE_CONTROL" % line),
                  "ENDIF"]
    lines += [code("RET"), "",
              "; A = the number of the first key down in the table's order, 0FFH for none.",
              "KEY_SCAN        PROC",
              code("CLR", "KEY_INDEX"),
              code("CLR", "DRIVE_L"),
              code("CLR", "DRIVE_H"),
              code("CALL", "DRIVE_LINES"),
              code("MOV", "A, LINE_COUNT"),
              code("MOV", "ROW_LINE, A", "row 0: every line released, a line low is its key to VSS"),
              code("SZ", "ROW_LINE"),
              code("JMP", "SCAN_ROW"),
              code("RET", "A, 0FFH"),
              label("NEXT_ROW"),
              code("DEC", "ROW_LINE", "row r: line LINES - r low"),
              code("SZ", "ROW_LINE"),
              code("JMP", "DRIVE_ROW_LINE"),
              code("JMP", "NO_KEY"),
              label("DRIVE_ROW_LINE"),
              code("CLR", "DRIVE_L"),
              code("CLR", "DRIVE_H"),
              code("SET", "DRIVE_L.0"),
              code("MOV", "A, ROW_LINE"),
              code("MOV", "COUNT, A"),
              label("NEXT_ROW_BIT"),
              code("CLR", "C"),
              code("RLC", "DRIVE_L"),
              code("RLC", "DRIVE_H"),
              code("SDZ", "COUNT"),
              code("JMP", "NEXT_ROW_BIT"),
              code("CALL", "DRIVE_LINES"),
              label("SCAN_ROW"),
              code("NOP", "", "the lines settle"),
              code("NOP"),
              code("CALL", "READ_LINES"),
              code("MOV", "A, ROW_LINE", "the keys of lines 0 .. ROW_LINE - 1"),
              code("MOV", "COUNT, A"),
              label("NEXT_KEY"),
              code("RRC", "LEVEL_H"),
              code("RRC", "LEVEL_L"),
              code("SNZ", "C"),
              code("JMP", "KEY_FOUND"),
              code("INC", "KEY_INDEX"),
              code("SDZ", "COUNT"),
              code("JMP", "NEXT_KEY"),
              code("JMP", "NEXT_ROW"),
              label("KEY_FOUND"),
              code("CALL", "RELEASE_LINES"),
              code("MOV", "A, KEY_INDEX"),
              code("RET"),
              label("NO_KEY"),
              code("CALL", "RELEASE_LINES"),
              code("RET", "A, 0FFH"),
              "KEY_SCAN        ENDP",
              "",
              "RELEASE_LINES:",
              code("CLR", "DRIVE_L"),
              code("CLR", "DRIVE_H"),
              code("JMP", "DRIVE_LINES"),
              "",
              "; Before power-down: every line an input pulled up; a line of port A or B wakes the chip while",
              "; a key to VSS pulls it low. A key between two lines pulls no line low while none is driven:",
              "; with two lines or more the watchdog wakes the chip to scan them, as it does for a line of a",
              "; port without wake-up. A = the watchdog in power-down.",
              "KEY_SLEEP       PROC",
              code("CALL", "RELEASE_LINES")] + wake_ports(True) + [
              code("MOV", "A, LINE_COUNT"),
              code("SUB", "A, 2"),
              code("SZ", "C", "C = 1: two lines or more"),
              code("RET", "A, WDT_POLL"),
              code("JMP", "POLL_CHECK"),
              "KEY_SLEEP       ENDP", "",
              "KEY_WAKE        PROC"] + wake_ports(False)
    lines += [code("RET"), "KEY_WAKE        ENDP"]
    return lines


def wake_ports(on):
    """The wake-up of ports A and B on or off: on for their inputs pulled up, which in power-down are
    the key lines (a matrix's rows; its columns are driven low). A pin left floating never wakes
    the chip by chance."""
    if not on:
        return [code("CLR", "PAWU"), code("CLR", "PBWU")]
    lines = []
    for port in ("PA", "PB"):
        lines += [code("MOV", "A, %sC" % port), code("AND", "A, %sPU" % port), code("MOV", "%sWU, A" % port)]
    return lines


def matrix_scan():
    lines = [
        "; Key matrix: columns COL<k>, rows ROW<i>. The key-command table holds the keys row by row:",
        "; with ROWVSS the first row's keys join each column to VSS, then ROW0's keys follow.",
        "KEY_INIT        PROC",
        code("CLR", "COLUMN_COUNT"),
        code("CLR", "ROW_COUNT"),
    ]
    for n in range(MATRIX_LINES):
        lines += ["IFDEF COL%d" % n,
                  code("CLR", "COL%d" % n, "driven low only while scanned"),
                  code("SET", "COL%d + LINE_CONTROL" % n),
                  code("SET", "COL%d + LINE_PULL_UP" % n),
                  code("MOV", "A, %d" % (n + 1)),
                  code("MOV", "COLUMN_COUNT, A"),
                  "ENDIF"]
    for n in range(MATRIX_LINES):
        lines += ["IFDEF ROW%d" % n,
                  code("CLR", "ROW%d" % n, "driven low only in power-down"),
                  code("SET", "ROW%dC" % n),
                  code("SET", "ROW%d + LINE_PULL_UP" % n),
                  code("MOV", "A, %d" % (n + 1)),
                  code("MOV", "ROW_COUNT, A"),
                  "ENDIF"]
    lines += [code("RET"), "KEY_INIT        ENDP", "",
              "; LEVEL_L: bit i the level of row i; LEVEL_H: bit k the level of column k.",
              "READ_LINES:",
              code("SET", "LEVEL_L"),
              code("SET", "LEVEL_H")]
    for n in range(MATRIX_LINES):
        lines += ["IFDEF ROW%d" % n, code("SNZ", "ROW%d" % n), code("CLR", "LEVEL_L.%d" % n), "ENDIF"]
    for n in range(MATRIX_LINES):
        lines += ["IFDEF COL%d" % n, code("SNZ", "COL%d" % n), code("CLR", "LEVEL_H.%d" % n), "ENDIF"]
    lines += [code("RET"), "",
              "; Drives low the columns whose bit is set in DRIVE_L; the others are inputs pulled up.",
              "DRIVE_LINES:"]
    for n in range(MATRIX_LINES):
        lines += ["IFDEF COL%d" % n,
                  code("SET", "COL%d + LINE_CONTROL" % n),
                  code("SZ", "DRIVE_L.%d" % n),
                  code("CLR", "COL%d + LINE_CONTROL" % n),
                  "ENDIF"]
    lines += [code("RET"), "",
              "; A = the number of the first key found, 0FFH for none: row r, column k is r * COLUMNS + k.",
              "KEY_SCAN        PROC",
              code("CLR", "KEY_INDEX"),
              code("CLR", "ROW_BASE"),
              code("CALL", "RELEASE_LINES"),
              "IF ROWVSS == 1",
              code("CALL", "READ_LINES", "the VSS row: every column released, one low is its key"),
              code("MOV", "A, COLUMN_COUNT"),
              code("MOV", "COUNT, A"),
              code("SZ", "COUNT"),
              code("JMP", "VSS_KEY"),
              code("JMP", "VSS_ROW_DONE"),
              label("VSS_KEY"),
              code("RRC", "LEVEL_H"),
              code("SNZ", "C"),
              code("JMP", "KEY_FOUND"),
              code("INC", "KEY_INDEX"),
              code("SDZ", "COUNT"),
              code("JMP", "VSS_KEY"),
              label("VSS_ROW_DONE"),
              code("MOV", "A, COLUMN_COUNT"),
              code("MOV", "ROW_BASE, A"),
              "ENDIF",
              code("CLR", "COLUMN"),
              code("CLR", "DRIVE_L"),
              code("SET", "DRIVE_L.0"),
              label("NEXT_COLUMN"),
              code("MOV", "A, COLUMN"),
              code("SUB", "A, COLUMN_COUNT"),
              code("SZ", "C", "C = 0: a column left"),
              code("JMP", "NO_KEY"),
              code("CALL", "DRIVE_LINES"),
              code("NOP", "", "the lines settle"),
              code("NOP"),
              code("CALL", "READ_LINES"),
              code("MOV", "A, ROW_COUNT"),
              code("MOV", "COUNT, A"),
              code("CLR", "ROW"),
              code("SZ", "COUNT"),
              code("JMP", "NEXT_ROW_OF_COLUMN"),
              code("JMP", "COLUMN_DONE"),
              label("NEXT_ROW_OF_COLUMN"),
              code("RRC", "LEVEL_L"),
              code("SNZ", "C"),
              code("JMP", "MATRIX_KEY"),
              code("INC", "ROW"),
              code("SDZ", "COUNT"),
              code("JMP", "NEXT_ROW_OF_COLUMN"),
              label("COLUMN_DONE"),
              code("INC", "COLUMN"),
              code("CLR", "C"),
              code("RLC", "DRIVE_L"),
              code("JMP", "NEXT_COLUMN"),
              label("MATRIX_KEY"),
              code("MOV", "A, COLUMN", "ROW_BASE + ROW * COLUMNS + COLUMN"),
              code("ADD", "A, ROW_BASE"),
              code("MOV", "KEY_INDEX, A"),
              label("ADD_ROWS"),
              code("SZ", "ROW"),
              code("JMP", "ADD_ROW"),
              code("JMP", "KEY_FOUND"),
              label("ADD_ROW"),
              code("MOV", "A, COLUMN_COUNT"),
              code("ADDM", "A, KEY_INDEX"),
              code("DEC", "ROW"),
              code("JMP", "ADD_ROWS"),
              label("KEY_FOUND"),
              code("CALL", "RELEASE_LINES"),
              code("MOV", "A, KEY_INDEX"),
              code("RET"),
              label("NO_KEY"),
              code("CALL", "RELEASE_LINES"),
              code("RET", "A, 0FFH"),
              "KEY_SCAN        ENDP",
              "",
              "RELEASE_LINES:",
              code("CLR", "DRIVE_L"),
              code("JMP", "DRIVE_LINES"),
              "",
              "; Before power-down: every row driven low and every column an input pulled up, so that a key",
              "; pulls its column low, a row's key through its row as a VSS row's key to VSS; a column of port",
              "; A or B wakes the chip then. A column of a port without wake-up is polled. A = the watchdog in",
              "; power-down.",
              "KEY_SLEEP       PROC",
              code("CALL", "RELEASE_LINES")] + row_controls("CLR") + wake_ports(True) + [
              code("JMP", "POLL_CHECK"),
              "KEY_SLEEP       ENDP", "",
              "KEY_WAKE        PROC"] + wake_ports(False) + row_controls("SET")
    lines += [code("RET"), "KEY_WAKE        ENDP"]
    return lines


def row_controls(instruction):
    """Every row in use driven low (CLR: an output at its latch's 0) or released (SET: an input)."""
    lines = []
    for n in range(MATRIX_LINES):
        lines += ["IFDEF ROW%d" % n, code(instruction, "ROW%d + LINE_CONTROL" % n), "ENDIF"]
    return lines


def touch_scan():
    """The touch chip's key scan, from the key mapping's touch rows."""
    in_use = " + ".join("%d * TOUCH_KEY%d_ENABLE" % (1 << k, k + 1) for k in range(TOUCH_KEYS))
    lines = [
        "; Touch keys: the keys in use (TOUCH_KEY<n>_ENABLE) are scanned; key n is touched while its",
        "; count reaches KEY<n>_THRESHOLD (a count has 8 bits: a threshold above 255 is never reached).",
        "; The key-command table holds one entry per touch key, in order.",
        "TOUCH_KEYS_IN_USE EQU   " + in_use,
        "; The touch module on (TKON), TKHS with HIGH_SENSITIVE, the scan clock TKFS from TOUCHFREQ.",
        "TOUCH_SET_UP    EQU     1 + 2 * HIGH_SENSITIVE + 4 * TOUCHFREQ",
    ]
    for k in range(1, TOUCH_KEYS + 1):
        lines.append("TOUCH_LIMIT_%d   EQU     KEY%d_THRESHOLD - (KEY%d_THRESHOLD - 255) * (((KEY%d_THRESHOLD >> 8) + 3) >> 2)"
                     % (k, k, k, k))
    lines += [
        "",
        "KEY_INIT        PROC",
        code("MOV", "A, TOUCH_SET_UP"),
        code("MOV", "TKC, A"),
        code("MOV", "A, TOUCH_KEYS_IN_USE"),
        code("MOV", "TKEN, A"),
        code("RET"),
        "KEY_INIT        ENDP",
        "",
        "; A = the number of the first key in use touched, 0FFH for none.",
        "KEY_SCAN        PROC",
        code("MOV", "A, TOUCH_SET_UP"),
        code("MOV", "TKC, A"),
        code("SET", "TKST"),
        label("TOUCH_SCANNING"),
        code("CLR", "WDT"),
        code("SNZ", "TKRCOV"),
        code("JMP", "TOUCH_SCANNING"),
    ]
    for k in range(1, TOUCH_KEYS + 1):
        lines += [code("SNZ", "TKEN.%d" % (k - 1), "not in use"),
                  code("JMP", "TOUCH_NOT_%d" % k),
                  code("MOV", "A, TKCNT%d" % k),
                  code("SUB", "A, TOUCH_LIMIT_%d" % k),
                  code("SZ", "C", "C = 1: the count reaches the threshold"),
                  code("RET", "A, %d" % (k - 1)),
                  label("TOUCH_NOT_%d" % k)]
    lines += [
        code("RET", "A, 0FFH"),
        "KEY_SCAN        ENDP",
        "",
        "; A touch wakes nothing: the watchdog wakes the chip to scan the keys.",
        "KEY_SLEEP       PROC",
        code("RET", "A, WDT_POLL"),
        "KEY_SLEEP       ENDP",
        "KEY_WAKE        PROC",
        code("RET"),
        "KEY_WAKE        ENDP",
    ]
    return lines


def poll_check(chip):
    """POLL_CHECK: A = the watchdog in power-down for the key lines as they are set for it (inputs
    pulled up): WDT_POLL when one lies on a port without wake-up, else WDT_OFF."""
    model = chip_model.chip(chip)
    lines = ["; A = WDT_POLL when a key line waits in power-down (an input pulled up) on a port without",
             "; wake-up, else WDT_OFF: every key then wakes the chip by its pin.",
             "POLL_CHECK:"]
    for port in model.ports:
        if port in model.wake_up_ports():
            continue
        lines += [code("MOV", "A, P%sC" % port), code("AND", "A, P%sPU" % port), code("SNZ", "Z"),
                  code("RET", "A, WDT_POLL")]
    return lines + [code("RET", "A, WDT_OFF"), ""]


def led_routines():
    """LED_INIT, LED_ON and LED_OFF: the key LED, from VDD through its resistor to its pin."""
    return [
        "; The key LED hangs from VDD through its resistor on its pin: lit while the pin is low. LED_ON",
        "; drives it low; LED_OFF drives it high, or, when the pin is also a key line (a step keypad's",
        "; first line: KEY_INIT pulled it up), leaves it an input pulled up for the key scan, its latch",
        "; at 0 for the scan to drive. LED_INIT (after KEY_INIT) tells the two apart.",
        "LED_INIT        PROC",
        "IF LED_DRV == 1",
        code("CLR", "LED_SHARED"),
        code("SZ", "LED_IO + LINE_PULL_UP"),
        code("INC", "LED_SHARED"),
        "ENDIF",
        code("JMP", "LED_OFF"),
        "LED_INIT        ENDP",
        "",
        "LED_ON          PROC",
        "IF LED_DRV == 1",
        code("CLR", "LED_IO"),
        code("CLR", "LED_IO_C"),
        "ENDIF",
        code("RET"),
        "LED_ON          ENDP",
        "",
        "LED_OFF         PROC",
        "IF LED_DRV == 1",
        code("SZ", "LED_SHARED"),
        code("JMP", "LED_KEY_LINE"),
        code("SET", "LED_IO"),
        code("CLR", "LED_IO_C"),
        code("RET"),
        label("LED_KEY_LINE"),
        code("SET", "LED_IO_C"),
        "ENDIF",
        code("RET"),
        "LED_OFF         ENDP",
        "",
    ]


def key_scan_asm(chip, touch):
    lines = header("KeyScan.asm", "the key scan and its confirmation, the key lines in power-down, the key LED.") + [
        "#include \"%s.inc\"" % chip,
        "#include \"Key_Mapping.inc\"",
        "#include \"Driving.inc\"",
        "",
        "                PUBLIC  KEY_INIT",
        "                PUBLIC  KEY_SCAN",
        "                PUBLIC  KEY_READ",
        "                PUBLIC  KEY_SLEEP",
        "                PUBLIC  KEY_WAKE",
        "                PUBLIC  LED_INIT",
        "                PUBLIC  LED_ON",
        "                PUBLIC  LED_OFF",
        "                EXTERN  WAIT_TICKS : near",
        "",
    ] + PORT_BITS + [
        "; A key counts once it reads the same at three scans 5 ms apart (78 ticks of 64 us).",
        "CONFIRM_TICKS   EQU     78",
        "CONFIRM_SCANS   EQU     2",
        "; The watchdog in power-down: off when every key wakes the chip by its pin; else on, waking it",
        "; every 2^9 sub clocks (16 ms) to scan: a key is then seen within 16 ms and sends its first",
        "; frame within about 27 ms.",
        "WDT_OFF         EQU     0",
        "WDT_POLL        EQU     80H + 1",
        "",
        "KEY_DATA        .section 'data'",
        "LINE_COUNT      DB      ?                   ; the step keypad's lines in use",
        "COLUMN_COUNT    DB      ?                   ; the matrix's columns and rows in use",
        "ROW_COUNT       DB      ?",
        "LEVEL_L         DB      ?",
        "LEVEL_H         DB      ?",
        "DRIVE_L         DB      ?",
        "DRIVE_H         DB      ?",
        "ROW_LINE        DB      ?",
        "ROW_BASE        DB      ?",
        "COLUMN          DB      ?",
        "ROW             DB      ?",
        "COUNT           DB      ?",
        "KEY_INDEX       DB      ?",
        "KEY_FIRST       DB      ?",
        "CONFIRMS_LEFT   DB      ?",
        "LED_SHARED      DB      ?                   ; 1: the LED's pin is a key line too",
        "",
        "KEY_CODE_SEC    .section 'code'",
    ]
    if touch:
        lines += touch_scan()
    else:
        lines += ["IF KEYPAD_TYPE == 1"] + matrix_scan() + ["ELSE"] + step_scan() + ["ENDIF", ""] + poll_check(chip)
    lines += led_routines() + [
        "; A = the key down once it has read the same for CONFIRM_SCANS more scans, 0FFH for none.",
        "KEY_READ        PROC",
        code("CALL", "KEY_SCAN"),
        code("MOV", "KEY_FIRST, A"),
        code("XOR", "A, 0FFH"),
        code("SNZ", "Z"),
        code("JMP", "KEY_CONFIRM"),
        code("RET", "A, 0FFH"),
        label("KEY_CONFIRM"),
        code("MOV", "A, CONFIRM_SCANS"),
        code("MOV", "CONFIRMS_LEFT, A"),
        label("KEY_CONFIRM_NEXT"),
        code("MOV", "A, CONFIRM_TICKS"),
        code("CALL", "WAIT_TICKS"),
        code("CALL", "KEY_SCAN"),
        code("XOR", "A, KEY_FIRST"),
        code("SZ", "Z", "Z = 0: another key, or none"),
        code("JMP", "KEY_SAME"),
        code("RET", "A, 0FFH"),
        label("KEY_SAME"),
        code("SDZ", "CONFIRMS_LEFT"),
        code("JMP", "KEY_CONFIRM_NEXT"),
        code("MOV", "A, KEY_FIRST"),
        code("RET"),
        "KEY_READ        ENDP",
        "",
    ]
    return lines


# --- Sleep.asm ----------------------------------------------------------------------------------

def sleep_asm(chip):
    return header("Sleep.asm", "power-down until a key wakes the chip, or the watchdog to poll the keys.") + [
        "#include \"%s.inc\"" % chip,
        "",
        "                PUBLIC  ENTER_SLEEP",
        "                EXTERN  KEY_SLEEP : near",
        "                EXTERN  KEY_WAKE : near",
        "",
        "; The watchdog while running: on, a time-out after 2^13 sub clocks (256 ms). In power-down",
        "; KEY_SLEEP chooses: off, or on to poll the keys.",
        "WDT_RUN         EQU     80H + 5",
        "",
        "SLEEP_CODE      .section 'code'",
        "; A key line already pulled low when HALT runs ends the HALT at once: a key pressed after the",
        "; last scan is not missed.",
        "ENTER_SLEEP     PROC",
        code("CALL", "KEY_SLEEP", "A = the watchdog in power-down"),
        code("MOV", "WDTC, A"),
        code("CLR", "WDT"),
        code("HALT"),
        code("MOV", "A, WDT_RUN"),
        code("MOV", "WDTC, A"),
        code("CLR", "WDT"),
        code("JMP", "KEY_WAKE"),
        "ENTER_SLEEP     ENDP",
        "",
    ]


# --- IRSend.asm: what every protocol shares -----------------------------------------------------

def ir_externs():
    return [
        "                PUBLIC  IR_INIT",
        "                PUBLIC  IR_SEND_KEY",
        "                PUBLIC  IR_SEND_REPEAT",
        "                PUBLIC  IR_HOLD",
        "                PUBLIC  KEY_CODE_OF",
        "                EXTERN  KEY_COMMAND_TABLE : near",
        "                EXTERN  KEY_SCAN : near",
        "                EXTERN  LED_ON : near",
        "                EXTERN  LED_OFF : near",
        "                EXTERN  FRAME_START : near",
        "                EXTERN  EDGE : near",
        "                EXTERN  TICKS_START : near",
        "                EXTERN  TICKS_END : near",
        "                EXTERN  PERIOD_FROM_HERE : near",
        "                EXTERN  WAIT_L : byte",
        "                EXTERN  WAIT_H : byte",
        "                EXTERN  ELAPSED_0 : byte",
        "                EXTERN  ELAPSED_1 : byte",
        "                EXTERN  ELAPSED_2 : byte",
        "",
    ]


def carrier_constants(frequency, duty):
    return [
        "; The carrier in system clocks: its period, and its active part (1/%s of it)." % duty,
        "CARRIER_PERIOD  EQU     (SYS_CLOCK_KHZ + %s / 2) / %s" % (frequency, frequency),
        "CARRIER_ACTIVE  EQU     (CARRIER_PERIOD + %s / 2) / %s" % (duty, duty),
        "; REMC: the generator off or on, on the REM pin (REM_HL = 1: high while the carrier is active,",
        "; the IR LED's transistor on) or through the REMDRV sink (the IR LED from VDD to the pin).",
        "REMC_OFF        EQU     (1 - REM_HL) * 2",
        "REMC_ON         EQU     REMC_OFF + 1",
        "; A held key is looked at every HOLD_SLICE ticks of 64 microseconds (10 ms).",
        "HOLD_SLICE      EQU     156",
        "",
    ] + PORT_BITS + [""]


def max_expression(a, b):
    """The larger of two expressions, in the language's arithmetic (a sign bit picks)."""
    return "(%s) + ((%s) - (%s)) * ((((%s) - (%s)) >> 31) & 1)" % (a, b, a, a, b)


def gap_lines(gap):
    return [
        "; A frame starts a period after the one before starts, and never sooner than GAP_US after the",
        "; one before ends: a receiver tells the two apart.",
        "GAP_US          EQU     %s" % gap,
    ]


def standard_gap(protocol):
    """A standard protocol's gap: the longest space its frames hold (a bi-phase space of two halves,
    three beside a double-width trailer bit); its period leaves more after its longest frame."""
    c = protocol.coding
    if c.kind == "pd":
        longest = max(c.one_space, c.zero_space)
    else:
        longest = c.space if c.kind == "pw" else 2 * c.half
    for frame in protocol.press + protocol.repeat:
        for item in frame:
            if item[0] in ("lead", "separator"):
                longest = max(longest, item[2])
            elif item[0] == "trailer":
                longest = max(longest, 3 * c.half)
    return longest


def longest_frame_us(protocol, frame):
    """The frame's length with its fields' bits at their longest: a field sent beside its complement
    holds as many ones as zeros between the two."""
    c = protocol.coding
    if c.kind == "pd":
        bit = (c.mark + min(c.one_space, c.zero_space), c.mark + max(c.one_space, c.zero_space))
    elif c.kind == "pw":
        bit = (min(c.one_mark, c.zero_mark) + c.space, max(c.one_mark, c.zero_mark) + c.space)
    else:
        bit = (2 * c.half, 2 * c.half)
    sources = [item[1] for item in frame if item[0] == "field"]
    total = 0
    for item in frame:
        if item[0] in ("lead", "separator"):
            total += item[1] + item[2]
        elif item[0] == "stop":
            total += item[1]
        elif item[0] == "trailer":
            total += 4 * c.half
        elif item[0] == "field":
            source = item[1]
            paired = isinstance(source, str) and (source[1:] if source.startswith("~") else "~" + source) in sources
            total += item[2] * (sum(bit) / 2 if paired else bit[1])
    return total


def standard_gap_problems():
    """The standard protocols whose period could leave less than their gap after a frame."""
    out = []
    for p in sp.PROTOCOLS:
        if p.period_from_end:
            continue
        for frame in p.press + p.repeat:
            left = p.period_ms * 1000 - longest_frame_us(p, frame)
            if left < standard_gap(p):
                out.append("%s: a frame can leave %d us of its %d ms period, less than its gap of %d us"
                           % (p.name, left, p.period_ms, standard_gap(p)))
    return out


def ir_data(extra=()):
    return [
        "IR_DATA         .section 'data'",
        "COMMAND         DB      ?                   ; the key's code from the key-command table",
        "FIELD_L         DB      ?                   ; the field being sent, 16 bits",
        "FIELD_H         DB      ?",
        "BIT_COUNT       DB      ?",
        "KEY_HELD_NOW    DB      ?",
        "TABLE_WORD      DB      ?",
        "LEFT_0          DB      ?                   ; the rest of a period",
        "LEFT_1          DB      ?",
        "LEFT_2          DB      ?",
        "SLICE           DB      ?",
        "FULL_SLICES     DB      ?",
        "HOLD_SCAN       DB      ?                   ; 1: the keys are read while the period runs out",
        "TOGGLE          DB      ?                   ; bit 0 flips with each new press",
    ] + list(extra) + [""]


def ir_init(toggle_lines):
    """toggle_lines: TOGGLE before the first press (the press flips it)."""
    return [
        "IR_INIT         PROC",
    ] + load_word("REMPL", "REMPH", "CARRIER_PERIOD") + load_word("REMDL", "REMDH", "CARRIER_ACTIVE") + [
        code("MOV", "A, REMC_OFF"),
        code("MOV", "REMC, A"),
        "IF REM_HL == 1",
        code("CLR", "REM_PIN", "between bursts an output at 0: the transistor off"),
        code("CLR", "REM_PIN + LINE_CONTROL"),
        "ENDIF",
    ] + toggle_lines + [
        code("RET"),
        "IR_INIT         ENDP",
        "",
    ]


def read_command():
    """A = key number: KEY_HELD_NOW = it, COMMAND = its code."""
    return [code("MOV", "KEY_HELD_NOW, A"), code("CALL", "KEY_CODE_OF"), code("MOV", "COMMAND, A")]


def table_reader(name, table, what):
    """name: A = an entry's number, A = that entry of the table (a table read at its own page)."""
    return [
        "; A = %s" % what,
        "%-15s PROC" % name,
        code("ADD", "A, LOW OFFSET %s" % table),
        code("MOV", "TBLP, A"),
        code("MOV", "A, HIGH OFFSET %s" % table),
        code("ADC", "A, 0"),
        code("MOV", "TBHP, A"),
        code("TABRDC", "TABLE_WORD"),
        code("MOV", "A, TABLE_WORD"),
        code("RET"),
        "%-15s ENDP" % name,
        "",
    ]


def led(on):
    return ["IF LED_DRV == 1", code("CALL", "LED_ON" if on else "LED_OFF"), "ENDIF"]


def hold_routine():
    """IR_HOLD and WAIT_PERIOD: the wait from the last frame's end to the next frame."""
    return [
        "; A = the key held: waits until PERIOD_US after the last frame's start (ELAPSED: the time of",
        "; its last edge) and at least GAP_US, reading the keys at the start of each whole slice of the",
        "; wait, or once in it when it is shorter than a slice: the keys are read between any two",
        "; frames. A = 0 when the key is still the one down at the last reading, 1 as soon as it is not.",
        "; WAIT_PERIOD waits the same without reading the keys (the frames of one press).",
        "IR_HOLD         PROC",
        code("MOV", "KEY_HELD_NOW, A"),
        code("MOV", "A, 1"),
        code("MOV", "HOLD_SCAN, A"),
        code("JMP", "HOLD_START"),
        "WAIT_PERIOD:",
        code("CLR", "HOLD_SCAN"),
        label("HOLD_START"),
        code("MOV", "A, LOW PERIOD_US", "left = PERIOD_US - elapsed"),
        code("SUB", "A, ELAPSED_0"),
        code("MOV", "LEFT_0, A"),
        code("MOV", "A, HIGH PERIOD_US"),
        code("SBC", "A, ELAPSED_1"),
        code("MOV", "LEFT_1, A"),
        code("MOV", "A, PERIOD_US >> 16"),
        code("SBC", "A, ELAPSED_2"),
        code("MOV", "LEFT_2, A"),
        code("SNZ", "C", "a borrow: the period is over"),
        code("JMP", "HOLD_GAP"),
        code("MOV", "A, LEFT_0", "left - GAP_US: a borrow, less than the gap"),
        code("SUB", "A, LOW GAP_US"),
        code("MOV", "A, LEFT_1"),
        code("SBC", "A, HIGH GAP_US"),
        code("MOV", "A, LEFT_2"),
        code("SBC", "A, GAP_US >> 16"),
        code("SZ", "C"),
        code("JMP", "HOLD_TICKS"),
        label("HOLD_GAP"),
        code("MOV", "A, LOW GAP_US"),
        code("MOV", "LEFT_0, A"),
        code("MOV", "A, HIGH GAP_US"),
        code("MOV", "LEFT_1, A"),
        code("MOV", "A, GAP_US >> 16"),
        code("MOV", "LEFT_2, A"),
        label("HOLD_TICKS"),
        code("RLC", "LEFT_0", "LEFT_2:LEFT_1 = left / 64: ticks"),
        code("RLC", "LEFT_1"),
        code("RLC", "LEFT_2"),
        code("RLC", "LEFT_0"),
        code("RLC", "LEFT_1"),
        code("RLC", "LEFT_2"),
        code("CLR", "FULL_SLICES", "the ticks in whole slices, and what they leave"),
        label("HOLD_DIVIDE"),
        code("MOV", "A, LEFT_1"),
        code("SUB", "A, HOLD_SLICE"),
        code("MOV", "SLICE, A"),
        code("MOV", "A, LEFT_2"),
        code("SBC", "A, 0"),
        code("SNZ", "C"),
        code("JMP", "HOLD_FIRST"),
        code("MOV", "LEFT_2, A"),
        code("MOV", "A, SLICE"),
        code("MOV", "LEFT_1, A"),
        code("INC", "FULL_SLICES"),
        code("JMP", "HOLD_DIVIDE"),
        label("HOLD_FIRST"),
        code("SZ", "LEFT_1", "what whole slices leave goes first; the keys are read at the start of"),
        code("JMP", "HOLD_REST", "every whole slice (in this one when there is none)"),
        code("JMP", "HOLD_NEXT"),
        label("HOLD_REST"),
        code("MOV", "A, LEFT_1"),
        code("CALL", "TICKS_START"),
        code("SZ", "FULL_SLICES"),
        code("JMP", "HOLD_SLICE_END"),
        code("JMP", "HOLD_READ_OR_WAIT"),
        label("HOLD_NEXT"),
        code("SZ", "FULL_SLICES"),
        code("JMP", "HOLD_WHOLE"),
        code("RET", "A, 0"),
        label("HOLD_WHOLE"),
        code("DEC", "FULL_SLICES"),
        code("MOV", "A, HOLD_SLICE"),
        code("CALL", "TICKS_START", "the slice runs while the keys are read"),
        label("HOLD_READ_OR_WAIT"),
        code("SZ", "HOLD_SCAN"),
        code("JMP", "HOLD_READ_KEYS"),
        label("HOLD_SLICE_END"),
        code("CALL", "TICKS_END"),
        code("JMP", "HOLD_NEXT"),
        label("HOLD_READ_KEYS"),
        code("CALL", "KEY_SCAN"),
        code("XOR", "A, KEY_HELD_NOW"),
        code("SZ", "Z", "Z = 0: another key, or none"),
        code("JMP", "HOLD_SLICE_END"),
        code("CLR", "T0ON"),
        code("RET", "A, 1"),
        "IR_HOLD         ENDP",
        "",
    ]


def mark_space_routines():
    return [
        "; WAIT_H:WAIT_L microseconds of carrier (MARK) or of none (SPACE) from the end of the running",
        "; wait on; FRAME_DONE: the carrier off at the end of the running wait, the frame's last edge.",
        "MARK:",
        code("MOV", "A, REMC_ON"),
        code("JMP", "EDGE"),
        "SPACE:",
        code("MOV", "A, REMC_OFF"),
        code("JMP", "EDGE"),
        "FRAME_DONE:",
    ] + load_word("WAIT_L", "WAIT_H", "256") + [
        code("MOV", "A, REMC_OFF"),
        code("JMP", "EDGE"),
        "",
    ]


def timed(routine, microseconds):
    return load_word("WAIT_L", "WAIT_H", microseconds) + [code("CALL", routine)]


def tail_timed(routine, microseconds):
    return load_word("WAIT_L", "WAIT_H", microseconds) + [code("JMP", routine)]


def bit_symbols(coding):
    """SEND_ONE and SEND_ZERO: one bit of a coding."""
    if coding.kind == "pd":
        one = timed("MARK", "BIT_MARK") + tail_timed("SPACE", "ONE_SPACE")
        zero = timed("MARK", "BIT_MARK") + tail_timed("SPACE", "ZERO_SPACE")
    elif coding.kind == "pw":
        one = timed("MARK", "ONE_MARK") + tail_timed("SPACE", "BIT_SPACE")
        zero = timed("MARK", "ZERO_MARK") + tail_timed("SPACE", "BIT_SPACE")
    else:
        first, second = half_bits(coding.one_mark_first)
        one = timed(first, "HALF_BIT") + tail_timed(second, "HALF_BIT")
        zero = timed(second, "HALF_BIT") + tail_timed(first, "HALF_BIT")
    return ["SEND_ONE:"] + one + ["SEND_ZERO:"] + zero + [""]


def half_bits(one_mark_first):
    """The half-bit routines of a one, in order."""
    return ("MARK", "SPACE") if one_mark_first else ("SPACE", "MARK")


def field_senders():
    """SEND_LSB sends BIT_COUNT bits of FIELD_H:FIELD_L from bit 0 up; SEND_MSB from bit 15 down
    (the field aligned to bit 15 first)."""
    lines = []
    for name, shifts in (("SEND_LSB", ["RRC FIELD_H", "RRC FIELD_L"]), ("SEND_MSB", ["RLC FIELD_L", "RLC FIELD_H"])):
        lines += ["%s:" % name] + [code(*shift.split(" ")) for shift in shifts] + [
            code("SNZ", "C"),
            code("JMP", "%s_ZERO" % name),
            code("CALL", "SEND_ONE"),
            code("JMP", "%s_NEXT" % name),
            label("%s_ZERO" % name),
            code("CALL", "SEND_ZERO"),
            label("%s_NEXT" % name),
            code("SDZ", "BIT_COUNT"),
            code("JMP", name),
            code("RET"),
            "",
        ]
    return lines


def coding_constants(coding):
    if coding.kind == "pd":
        return ["BIT_MARK        EQU     %d" % coding.mark, "ZERO_SPACE      EQU     %d" % coding.zero_space,
                "ONE_SPACE       EQU     %d" % coding.one_space]
    if coding.kind == "pw":
        return ["ZERO_MARK       EQU     %d" % coding.zero_mark, "ONE_MARK        EQU     %d" % coding.one_mark,
                "BIT_SPACE       EQU     %d" % coding.space]
    return ["HALF_BIT        EQU     %d" % coding.half]


# --- IRSend.asm of a standard protocol ----------------------------------------------------------

SOURCES = {
    "ADD": "ADDRESS", "~ADD": "~ADDRESS", "ADDL": "ADDRESS", "ADDH": "ADDRESS_EXT", "CMD": None, "~CMD": None,
    "SUB": "SUB_CODE",
}


def load_field(source):
    """A = the value of a frame field's source (its low byte)."""
    if source == "CMD":
        return [code("MOV", "A, COMMAND")]
    if source == "~CMD":
        return [code("CPLA", "COMMAND")]
    if source == "TOGGLE":
        return [code("MOV", "A, TOGGLE")]
    if isinstance(source, int):
        return [code("MOV", "A, %d" % source)]
    return [code("MOV", "A, LOW (%s)" % SOURCES[source])]


def send_field(protocol, source, bits):
    """A field of at most 8 bits: LSB first from FIELD_L, MSB first from FIELD_H aligned to bit 7."""
    lines = load_field(source) + [code("MOV", "%s, A" % ("FIELD_L" if protocol.lsb_first else "FIELD_H")),
                                  code("MOV", "A, %d" % bits), code("MOV", "BIT_COUNT, A")]
    if protocol.lsb_first:
        return lines + [code("CLR", "FIELD_H"), code("CALL", "SEND_LSB")]
    return lines + [code("CLR", "FIELD_L")] + [code("RL", "FIELD_H") for _ in range(8 - bits)] + [
        code("CALL", "SEND_MSB")]


def frame_lines(protocol, frame, name):
    lines = ["%s:" % name] + led(True) + [code("CALL", "FRAME_START")]
    for item in frame:
        kind = item[0]
        if kind in ("lead", "separator"):
            lines += timed("MARK", item[1]) + timed("SPACE", item[2])
        elif kind == "stop":
            lines += timed("MARK", item[1])
        elif kind == "field":
            lines += send_field(protocol, item[1], item[2])
        elif kind == "trailer":
            # A double-width bi-phase bit: each half twice as long.
            first, second = half_bits(protocol.coding.one_mark_first)
            lines += [code("SZ", "TOGGLE.0"), code("JMP", "%s_TRAILER_ONE" % name)]
            lines += timed(second, "2 * HALF_BIT") + timed(first, "2 * HALF_BIT")
            lines += [code("JMP", "%s_TRAILER_DONE" % name), label("%s_TRAILER_ONE" % name)]
            lines += timed(first, "2 * HALF_BIT") + timed(second, "2 * HALF_BIT")
            lines += [label("%s_TRAILER_DONE" % name)]
    lines += [code("CALL", "FRAME_DONE")] + led(False)
    if protocol.period_from_end:
        lines += [code("CALL", "PERIOD_FROM_HERE", "the period runs from the frame's end")]
    return lines + [code("RET"), ""]


def frames_routine(protocol, frames, name, prefix):
    """name: sends the frames, a period apart, each frame a routine of its own."""
    lines = ["%s:" % name]
    for n in range(len(frames)):
        if n:
            lines += [code("CALL", "WAIT_PERIOD", "the next frame a period on")]
        lines += [code("CALL", "%s_%d" % (prefix, n))]
    lines += [code("RET"), ""]
    for n, frame in enumerate(frames):
        lines += frame_lines(protocol, frame, "%s_%d" % (prefix, n))
    return lines


def ir_send_standard(chip, name):
    p = sp.by_name(name)
    period = "from a frame's end to the next one's start" if p.period_from_end else "frame start to frame start"
    lines = header("IRSend.asm", "the %s frames of a key, and its repeats." % name) + [
        "#include \"%s.inc\"" % chip,
        "#include \"Driving.inc\"",
        "#include \"IR_Standard.inc\"",
        "",
    ] + ir_externs() + carrier_constants("IR_FQC", "IR_DUTY") + [
        "; %s: times in microseconds; the period %s." % (name, period),
        "PERIOD_US       EQU     %d" % (p.period_ms * 1000),
    ] + gap_lines(standard_gap(p)) + coding_constants(p.coding) + [""] + ir_data() + [
        "IR_CODE         .section 'code'",
    ] + ir_init([code("MOV", "A, 1", "the first press sends 0"), code("MOV", "TOGGLE, A")]) + table_reader(
        "KEY_CODE_OF", "KEY_COMMAND_TABLE", "key number: A = its code, the key-command table's entry.") + [
        "; A = key number: the frames of a new press.",
        "IR_SEND_KEY     PROC",
    ] + read_command() + ([code("MOV", "A, 1"), code("XORM", "A, TOGGLE")] if p.toggle else []) + [
        code("JMP", "SEND_PRESS"),
        "IR_SEND_KEY     ENDP",
        "",
        "; The frames of a key held a period on.",
        "IR_SEND_REPEAT  PROC",
        code("JMP", "SEND_REPEAT"),
        "IR_SEND_REPEAT  ENDP",
        "",
    ] + hold_routine() + frames_routine(p, p.press, "SEND_PRESS", "PRESS_FRAME") + frames_routine(
        p, p.repeat, "SEND_REPEAT", "REPEAT_FRAME") + bit_symbols(p.coding) + field_senders() + mark_space_routines()
    return lines


# --- IRSend.asm of the user-defined protocol ----------------------------------------------------

def user_load_field():
    """LOAD_FIELD: FIELD_H:FIELD_L = data field FIELD_INDEX + 1 of IR_UserDef.inc: the command
    (type 0) or constant code k (type k), complemented when its DATA<n>_Complement is 1."""
    lines = ["LOAD_FIELD:"]
    for n in range(1, 6):
        lines += [code("MOV", "A, FIELD_INDEX"), code("XOR", "A, %d" % (n - 1)), code("SZ", "Z"),
                  code("JMP", "LOAD_FIELD_%d" % n)]
    lines += [code("RET")]
    for n in range(1, 6):
        lines += [label("LOAD_FIELD_%d" % n),
                  code("MOV", "A, DATA%d_TYPE" % n), code("MOV", "FIELD_TYPE, A"),
                  code("MOV", "A, DATA%d_Complement" % n), code("JMP", "LOAD_TYPED")]
    lines += [label("LOAD_TYPED"),
              code("MOV", "COMPLEMENT, A"),
              code("MOV", "A, COMMAND"),
              code("MOV", "FIELD_L, A"),
              code("CLR", "FIELD_H")]
    for k in range(1, 5):
        lines += [code("MOV", "A, FIELD_TYPE"), code("XOR", "A, %d" % k), code("SNZ", "Z"),
                  code("JMP", "LOAD_NOT_CONST_%d" % k)] + load_word("FIELD_L", "FIELD_H", "CONST%d_VALUE" % k) + [
            label("LOAD_NOT_CONST_%d" % k)]
    lines += [code("SZ", "COMPLEMENT"),
              code("JMP", "LOAD_COMPLEMENT"),
              code("RET"),
              label("LOAD_COMPLEMENT"),
              code("CPL", "FIELD_L"),
              code("CPL", "FIELD_H"),
              code("RET"),
              ""]
    return lines


def user_send_field():
    """SEND_FIELD: BIT_COUNT bits of FIELD_H:FIELD_L in the page's bit order."""
    return [
        "SEND_FIELD:",
        "IF MSB_FIRST == 1",
        code("MOV", "A, 16", "the field's top bit to bit 15: a byte at once, then bit by bit"),
        code("SUB", "A, BIT_COUNT"),
        code("MOV", "ALIGN_LEFT, A"),
        code("SUB", "A, 8"),
        code("SNZ", "C"),
        code("JMP", "ALIGN_FIELD"),
        code("MOV", "ALIGN_LEFT, A"),
        code("MOV", "A, FIELD_L"),
        code("MOV", "FIELD_H, A"),
        label("ALIGN_FIELD"),
        code("SZ", "ALIGN_LEFT"),
        code("JMP", "ALIGN_ONE"),
        code("JMP", "SEND_MSB"),
        label("ALIGN_ONE"),
        code("RLC", "FIELD_L"),
        code("RLC", "FIELD_H"),
        code("DEC", "ALIGN_LEFT"),
        code("JMP", "ALIGN_FIELD"),
        "ELSE",
        code("JMP", "SEND_LSB"),
        "ENDIF",
        "",
    ]


def send_one_bit(value_operand):
    """A bit of its own (start bit, toggle bit): bit 0 of the operand."""
    return [code("MOV", "A, %s" % value_operand), code("MOV", "FIELD_L, A"), code("CLR", "FIELD_H"),
            code("MOV", "A, 1"), code("MOV", "BIT_COUNT, A"), code("CALL", "SEND_LSB")]


def closing_mark():
    """The mark that closes a user-defined frame's last space: a pulse-distance frame's (equal bit
    marks) bit mark; none for a pulse-width frame, whose last bit ends it."""
    return [
        "IF IR_Manchester == 0",
    ] + load_word("WAIT_L", "WAIT_H", "CLOSING_MARK") + [
        code("MOV", "A, WAIT_L"),
        code("OR", "A, WAIT_H"),
        code("SNZ", "Z", "Z = 1: no closing mark"),
        code("CALL", "MARK"),
        "ENDIF",
    ]


def user_gap():
    """GAP_US of the user-defined protocol: twice the longest space a frame holds (the bits', two
    Manchester halves, the boot code's and the repeat burst's), and at least 10 ms."""
    def either(condition, name, larger, other):
        return ["IF %s" % condition, "%-15s EQU     %s" % (name, larger), "ELSE", "%-15s EQU     %s" % (name, other),
                "ENDIF"]
    return [
        "; The longest space a frame holds.",
    ] + either("IR_Manchester == 1", "BIT_SPACE_MOST", "2 * HALF_BIT",
               max_expression("IR_Bit0Space", "IR_Bit1Space")) + [
        "IF IR_BootCode == 1",
    ] + either("IR_BootManchester == 0", "BOOT_SPACE_MOST", max_expression("BIT_SPACE_MOST", "IR_BootSpace"),
               "BIT_SPACE_MOST") + [
        "ELSE",
        "BOOT_SPACE_MOST EQU     BIT_SPACE_MOST",
        "ENDIF",
        "IF IR_RepeatCode == 1",
    ] + either("IR_RepeatAGC == 1", "SPACE_MOST", max_expression("BOOT_SPACE_MOST", "IR_RepeatSpace"),
               "BOOT_SPACE_MOST") + [
        "ELSE",
        "SPACE_MOST      EQU     BOOT_SPACE_MOST",
        "ENDIF",
    ] + gap_lines(max_expression("10000", "2 * SPACE_MOST"))


def ir_send_user(chip):
    return header("IRSend.asm", "the user-defined frame of a key, and its repeats.") + [
        "#include \"%s.inc\"" % chip,
        "#include \"Driving.inc\"",
        "#include \"IR_UserDef.inc\"",
        "",
    ] + ir_externs()[:-1] + [
        "                PUBLIC  FIELD_BITS_OF",
        "                EXTERN  SEND_BITS_Bitcount : near",
        "",
    ] + carrier_constants("IR_CarrierFreq", "IR_CarrierDuty") + [
        "IF IR_RepeatCode == 1",
        "PERIOD_US       EQU     IR_RepeatPeriod * 1000",
        "ELSE",
        "; No repeat code: a held key sends nothing more; the keys are read every 100 ms.",
        "PERIOD_US       EQU     100000",
        "ENDIF",
        "IF IR_Manchester == 1",
        "HALF_BIT        EQU     IR_ManchesterTime & 0FFFFH",
        "ELSE",
        "; A frame of equal bit marks (pulse distance) is closed by a bit mark, one of equal spaces",
        "; (pulse width) by its last bit: the bit-0 mark when the marks are equal, else none.",
        "CLOSING_MARK    EQU     IR_Bit0Mark * (1 - ((((IR_Bit0Mark - IR_Bit1Mark) | (IR_Bit1Mark - IR_Bit0Mark)) >> 31) & 1))",
        "ENDIF",
    ] + user_gap() + [
        "IF IR_BootCode == 1",
        "IF IR_BootManchester == 1",
        "; The boot data as typed on the carrier page: HEADER_CODE's three binary digits (written as a",
        "; number), the first one first; IR_BootDataBits of them are sent.",
        "BOOT_DATA       EQU     ((HEADER_CODE / 100) % 10) * 4 + ((HEADER_CODE / 10) % 10) * 2 + HEADER_CODE % 10",
        "ENDIF",
        "ENDIF",
        "",
    ] + ir_data(["FIELD_INDEX     DB      ?",
                 "FIELD_TYPE      DB      ?",
                 "COMPLEMENT      DB      ?",
                 "ALIGN_LEFT      DB      ?"]) + [
        "IR_CODE         .section 'code'",
    ] + ir_init([code("MOV", "A, TOGGLE_START", "the first press sends TOGGLE_START"), code("XOR", "A, 1"),
                 code("MOV", "TOGGLE, A")]) + table_reader(
        "KEY_CODE_OF", "KEY_COMMAND_TABLE", "key number: A = its code, the key-command table's entry.") + table_reader(
        "FIELD_BITS_OF", "SEND_BITS_Bitcount", "data field's number: A = its bit count, the SEND_BITS table's entry.") + [
        "; A = key number: the frame of a new press.",
        "IR_SEND_KEY     PROC",
    ] + read_command() + [
        "IF TOGGLE_BIT == 1",
        code("MOV", "A, 1"),
        code("XORM", "A, TOGGLE"),
        "ENDIF",
        code("JMP", "SEND_FRAME"),
        "IR_SEND_KEY     ENDP",
        "",
        "; A key held a period on: the repeat code (a burst and a closing mark, the frame without its",
        "; boot code, or the whole frame); nothing without one.",
        "IR_SEND_REPEAT  PROC",
        "IF IR_RepeatCode == 1",
        "IF IR_RepeatAGC == 1",
    ] + led(True) + [code("CALL", "FRAME_START")] + timed("MARK", "IR_RepeatMark") + timed(
        "SPACE", "IR_RepeatSpace") + [
        "IF IR_Manchester == 1",
    ] + timed("MARK", "HALF_BIT") + [
        "ELSE",
    ] + timed("MARK", "IR_Bit0Mark") + [
        "ENDIF",
        code("JMP", "FRAME_END"),
        "ENDIF",
        "IF IR_RepeatData == 1",
    ] + led(True) + [
        code("CALL", "FRAME_START"),
        code("JMP", "SEND_BODY"),
        "ENDIF",
        "IF IR_RepeatWhole == 1",
        code("JMP", "SEND_FRAME"),
        "ENDIF",
        "ENDIF",
        code("RET"),
        "IR_SEND_REPEAT  ENDP",
        "",
    ] + hold_routine() + [
        "SEND_FRAME:",
    ] + led(True) + [
        code("CALL", "FRAME_START"),
        "IF IR_BootCode == 1",
        "IF IR_BootManchester == 1",
    ] + load_word("FIELD_L", "FIELD_H", "BOOT_DATA << 13") + [
        code("MOV", "A, IR_BootDataBits"),
        code("MOV", "BIT_COUNT, A"),
        code("CALL", "SEND_MSB"),
        "ELSE",
    ] + timed("MARK", "IR_BootMark") + timed("SPACE", "IR_BootSpace") + [
        "ENDIF",
        "ENDIF",
        "SEND_BODY:",
        "IF START_BIT == 1",
    ] + send_one_bit("START_BIT_VALUE") + [
        "ENDIF",
        "IF TOGGLE_BIT == 1",
    ] + send_one_bit("TOGGLE") + [
        "ENDIF",
        code("CALL", "SEND_DATA_FIELDS"),
    ] + closing_mark() + [
        label("FRAME_END"),
        code("CALL", "FRAME_DONE"),
    ] + led(False) + [
        code("RET"),
        "",
        "; The data fields in send order, each its SEND_BITS count of bits.",
        "SEND_DATA_FIELDS:",
        code("CLR", "FIELD_INDEX"),
        label("NEXT_FIELD"),
        code("MOV", "A, FIELD_INDEX"),
        code("SUB", "A, TOTAL_BYTES"),
        code("SZ", "C", "C = 0: a field left"),
        code("RET"),
        code("MOV", "A, FIELD_INDEX"),
        code("CALL", "FIELD_BITS_OF"),
        code("MOV", "BIT_COUNT, A"),
        code("CALL", "LOAD_FIELD"),
        code("CALL", "SEND_FIELD"),
        code("INC", "FIELD_INDEX"),
        code("JMP", "NEXT_FIELD"),
        "",
    ] + user_load_field() + user_send_field() + [
        "IF IR_Manchester == 1",
        "; Bit 0 polarity: IR_Bit0MarkAfter 1, bit 0 is a space then a mark; 0, a mark then a space.",
        "IF IR_Bit0MarkAfter == 1",
    ] + bit_symbols(sp.Biphase("HALF_BIT", True)) + [
        "ELSE",
    ] + bit_symbols(sp.Biphase("HALF_BIT", False)) + [
        "ENDIF",
        "ELSE",
        "SEND_ONE:",
    ] + timed("MARK", "IR_Bit1Mark") + tail_timed("SPACE", "IR_Bit1Space") + [
        "SEND_ZERO:",
    ] + timed("MARK", "IR_Bit0Mark") + tail_timed("SPACE", "IR_Bit0Space") + [
        "ENDIF",
        "",
    ] + field_senders() + mark_space_routines()


def project_file(chip, protocol, sources):
    lines = ["; Build list of the %s remote, %s protocol." % (chip, protocol), "[Project]",
             "Chip=%s" % chip, "Entry=START", "[Sources]"]
    lines += ["%d=%s" % (i, name) for i, name in enumerate(sources)]
    return lines


def framework_files(chip, protocol, touch):
    """The framework folder's files: name -> text lines (the chip's include aside)."""
    standard = protocol != "USER_DEF"
    out = {
        "Main.asm": main_asm(chip),
        "KeyScan.asm": key_scan_asm(chip, touch),
        "Timer.asm": timer_asm(chip),
        "Sleep.asm": sleep_asm(chip),
        "IRSend.asm": ir_send_standard(chip, protocol) if standard else ir_send_user(chip),
    }
    sources = ["Main.asm", "KeyScan.asm", "Timer.asm", "IRSend.asm", "Sleep.asm", "Table.ASM"]
    if not standard:
        sources.append("IR_SendBits.asm")
    out["Remote.prj"] = project_file(chip, protocol, sources)
    return out
