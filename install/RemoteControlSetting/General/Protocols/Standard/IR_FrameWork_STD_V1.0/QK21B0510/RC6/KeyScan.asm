;==============================================================================
; KeyScan.asm: the key scan and its confirmation, the key lines in power-down, the key LED.
;==============================================================================
#include "QK21B0510.inc"
#include "Key_Mapping.inc"
#include "Driving.inc"

                PUBLIC  KEY_INIT
                PUBLIC  KEY_SCAN
                PUBLIC  KEY_READ
                PUBLIC  KEY_CONFIRM
                PUBLIC  KEY_LATEST
                PUBLIC  KEY_LOOK
                PUBLIC  KEY_LOOK_DONE
                PUBLIC  LOOK_TIMER
                PUBLIC  KEY_SLEEP
                PUBLIC  KEY_WAKE
                PUBLIC  LED_INIT
                PUBLIC  LED_ON
                PUBLIC  LED_OFF
                EXTERN  WAIT_TICKS : near
                EXTERN  TICKS_START : near
                EXTERN  TICKS_END : near

LINE_CONTROL    EQU     1                   ; PxC: 1 input, 0 output
LINE_PULL_UP    EQU     2                   ; PxPU
; A key counts once three readings CONFIRM_TICKS (5 ms of 64 us ticks) apart read it. While a
; key is held the keys are read at the start of every CONFIRM_TICKS of the wait between its frames.
CONFIRM_TICKS   EQU     78
CONFIRM_SCANS   EQU     2                   ; the readings after the first
; A key a look sees as a frame ends was pressed while it went out: the two readings that confirm
; it start LOOK_TICKS and LOOK_TICKS + CONFIRM_TICKS after that end, early by their scan's own
; time (SCAN_TICKS: a touch scan reads as it ends) and LOOK_LEAD more, so that a key held 10 ms
; past the end counts.
LOOK_LEAD       EQU     4
; The watchdog in power-down: off when every key wakes the chip by its pin; else on, waking it
; every 2^9 sub clocks (16 ms) to scan: a key is then seen within 16 ms and sends its first
; frame within about 27 ms.
WDT_OFF         EQU     0
WDT_POLL        EQU     80H + 1

KEY_DATA        .section 'data'
LINE_COUNT      DB      ?                   ; the step keypad's lines in use
COLUMN_COUNT    DB      ?                   ; the matrix's columns and rows in use
ROW_COUNT       DB      ?
LEVEL_L         DB      ?
LEVEL_H         DB      ?
DRIVE_L         DB      ?
DRIVE_H         DB      ?
ROW_LINE        DB      ?
ROW_BASE        DB      ?
COLUMN          DB      ?
ROW             DB      ?
COUNT           DB      ?
KEY_INDEX       DB      ?
KEY_FIRST       DB      ?
KEY_KEPT        DB      ?
CONFIRMS_LEFT   DB      ?
LED_SHARED      DB      ?                   ; 1: the LED's pin is a key line too

KEY_CODE_SEC    .section 'code'
; A scan reads the key lines at once.
SCAN_TICKS      EQU     0

; A pin key's latest reading is a scan.
KEY_LATEST      PROC
                JMP     KEY_SCAN
KEY_LATEST      ENDP

; KEY_READ's first reading, timer 0 started for the next: a scan now.
FIRST_READING:
                JMP     FIRST_SCAN

IF KEYPAD_TYPE == 1
; Key matrix: columns COL<k>, rows ROW<i>. The key-command table holds the keys row by row:
; with ROWVSS the first row's keys join each column to VSS, then ROW0's keys follow.
KEY_INIT        PROC
                CLR     COLUMN_COUNT
                CLR     ROW_COUNT
IFDEF COL0
                CLR     COL0                ; driven low only while scanned
                SET     COL0 + LINE_CONTROL
                SET     COL0 + LINE_PULL_UP
                MOV     A, 1
                MOV     COLUMN_COUNT, A
ENDIF
IFDEF COL1
                CLR     COL1                ; driven low only while scanned
                SET     COL1 + LINE_CONTROL
                SET     COL1 + LINE_PULL_UP
                MOV     A, 2
                MOV     COLUMN_COUNT, A
ENDIF
IFDEF COL2
                CLR     COL2                ; driven low only while scanned
                SET     COL2 + LINE_CONTROL
                SET     COL2 + LINE_PULL_UP
                MOV     A, 3
                MOV     COLUMN_COUNT, A
ENDIF
IFDEF COL3
                CLR     COL3                ; driven low only while scanned
                SET     COL3 + LINE_CONTROL
                SET     COL3 + LINE_PULL_UP
                MOV     A, 4
                MOV     COLUMN_COUNT, A
ENDIF
IFDEF COL4
                CLR     COL4                ; driven low only while scanned
                SET     COL4 + LINE_CONTROL
                SET     COL4 + LINE_PULL_UP
                MOV     A, 5
                MOV     COLUMN_COUNT, A
ENDIF
IFDEF COL5
                CLR     COL5                ; driven low only while scanned
                SET     COL5 + LINE_CONTROL
                SET     COL5 + LINE_PULL_UP
                MOV     A, 6
                MOV     COLUMN_COUNT, A
ENDIF
IFDEF COL6
                CLR     COL6                ; driven low only while scanned
                SET     COL6 + LINE_CONTROL
                SET     COL6 + LINE_PULL_UP
                MOV     A, 7
                MOV     COLUMN_COUNT, A
ENDIF
IFDEF COL7
                CLR     COL7                ; driven low only while scanned
                SET     COL7 + LINE_CONTROL
                SET     COL7 + LINE_PULL_UP
                MOV     A, 8
                MOV     COLUMN_COUNT, A
ENDIF
IFDEF ROW0
                CLR     ROW0                ; driven low only in power-down
                SET     ROW0C
                SET     ROW0 + LINE_PULL_UP
                MOV     A, 1
                MOV     ROW_COUNT, A
ENDIF
IFDEF ROW1
                CLR     ROW1                ; driven low only in power-down
                SET     ROW1C
                SET     ROW1 + LINE_PULL_UP
                MOV     A, 2
                MOV     ROW_COUNT, A
ENDIF
IFDEF ROW2
                CLR     ROW2                ; driven low only in power-down
                SET     ROW2C
                SET     ROW2 + LINE_PULL_UP
                MOV     A, 3
                MOV     ROW_COUNT, A
ENDIF
IFDEF ROW3
                CLR     ROW3                ; driven low only in power-down
                SET     ROW3C
                SET     ROW3 + LINE_PULL_UP
                MOV     A, 4
                MOV     ROW_COUNT, A
ENDIF
IFDEF ROW4
                CLR     ROW4                ; driven low only in power-down
                SET     ROW4C
                SET     ROW4 + LINE_PULL_UP
                MOV     A, 5
                MOV     ROW_COUNT, A
ENDIF
IFDEF ROW5
                CLR     ROW5                ; driven low only in power-down
                SET     ROW5C
                SET     ROW5 + LINE_PULL_UP
                MOV     A, 6
                MOV     ROW_COUNT, A
ENDIF
IFDEF ROW6
                CLR     ROW6                ; driven low only in power-down
                SET     ROW6C
                SET     ROW6 + LINE_PULL_UP
                MOV     A, 7
                MOV     ROW_COUNT, A
ENDIF
IFDEF ROW7
                CLR     ROW7                ; driven low only in power-down
                SET     ROW7C
                SET     ROW7 + LINE_PULL_UP
                MOV     A, 8
                MOV     ROW_COUNT, A
ENDIF
                RET
KEY_INIT        ENDP

; LEVEL_L: bit i the level of row i; LEVEL_H: bit k the level of column k.
READ_LINES:
                SET     LEVEL_L
                SET     LEVEL_H
IFDEF ROW0
                SNZ     ROW0
                CLR     LEVEL_L.0
ENDIF
IFDEF ROW1
                SNZ     ROW1
                CLR     LEVEL_L.1
ENDIF
IFDEF ROW2
                SNZ     ROW2
                CLR     LEVEL_L.2
ENDIF
IFDEF ROW3
                SNZ     ROW3
                CLR     LEVEL_L.3
ENDIF
IFDEF ROW4
                SNZ     ROW4
                CLR     LEVEL_L.4
ENDIF
IFDEF ROW5
                SNZ     ROW5
                CLR     LEVEL_L.5
ENDIF
IFDEF ROW6
                SNZ     ROW6
                CLR     LEVEL_L.6
ENDIF
IFDEF ROW7
                SNZ     ROW7
                CLR     LEVEL_L.7
ENDIF
IFDEF COL0
                SNZ     COL0
                CLR     LEVEL_H.0
ENDIF
IFDEF COL1
                SNZ     COL1
                CLR     LEVEL_H.1
ENDIF
IFDEF COL2
                SNZ     COL2
                CLR     LEVEL_H.2
ENDIF
IFDEF COL3
                SNZ     COL3
                CLR     LEVEL_H.3
ENDIF
IFDEF COL4
                SNZ     COL4
                CLR     LEVEL_H.4
ENDIF
IFDEF COL5
                SNZ     COL5
                CLR     LEVEL_H.5
ENDIF
IFDEF COL6
                SNZ     COL6
                CLR     LEVEL_H.6
ENDIF
IFDEF COL7
                SNZ     COL7
                CLR     LEVEL_H.7
ENDIF
                RET

; Drives low the columns whose bit is set in DRIVE_L; the others are inputs pulled up.
DRIVE_LINES:
IFDEF COL0
                SET     COL0 + LINE_CONTROL
                SZ      DRIVE_L.0
                CLR     COL0 + LINE_CONTROL
ENDIF
IFDEF COL1
                SET     COL1 + LINE_CONTROL
                SZ      DRIVE_L.1
                CLR     COL1 + LINE_CONTROL
ENDIF
IFDEF COL2
                SET     COL2 + LINE_CONTROL
                SZ      DRIVE_L.2
                CLR     COL2 + LINE_CONTROL
ENDIF
IFDEF COL3
                SET     COL3 + LINE_CONTROL
                SZ      DRIVE_L.3
                CLR     COL3 + LINE_CONTROL
ENDIF
IFDEF COL4
                SET     COL4 + LINE_CONTROL
                SZ      DRIVE_L.4
                CLR     COL4 + LINE_CONTROL
ENDIF
IFDEF COL5
                SET     COL5 + LINE_CONTROL
                SZ      DRIVE_L.5
                CLR     COL5 + LINE_CONTROL
ENDIF
IFDEF COL6
                SET     COL6 + LINE_CONTROL
                SZ      DRIVE_L.6
                CLR     COL6 + LINE_CONTROL
ENDIF
IFDEF COL7
                SET     COL7 + LINE_CONTROL
                SZ      DRIVE_L.7
                CLR     COL7 + LINE_CONTROL
ENDIF
                RET

; A = the number of the first key found, 0FFH for none: row r, column k is r * COLUMNS + k.
KEY_SCAN        PROC
                CLR     KEY_INDEX
                CLR     ROW_BASE
                CALL    RELEASE_LINES
IF ROWVSS == 1
                CALL    READ_LINES          ; the VSS row: every column released, one low is its key
                MOV     A, COLUMN_COUNT
                MOV     COUNT, A
                SZ      COUNT
                JMP     VSS_KEY
                JMP     VSS_ROW_DONE
VSS_KEY:
                RRC     LEVEL_H
                SNZ     C
                JMP     KEY_FOUND
                INC     KEY_INDEX
                SDZ     COUNT
                JMP     VSS_KEY
VSS_ROW_DONE:
                MOV     A, COLUMN_COUNT
                MOV     ROW_BASE, A
ENDIF
                CLR     COLUMN
                CLR     DRIVE_L
                SET     DRIVE_L.0
NEXT_COLUMN:
                MOV     A, COLUMN
                SUB     A, COLUMN_COUNT
                SZ      C                   ; C = 0: a column left
                JMP     NO_KEY
                CALL    DRIVE_LINES
                NOP                         ; the lines settle
                NOP
                CALL    READ_LINES
                MOV     A, ROW_COUNT
                MOV     COUNT, A
                CLR     ROW
                SZ      COUNT
                JMP     NEXT_ROW_OF_COLUMN
                JMP     COLUMN_DONE
NEXT_ROW_OF_COLUMN:
                RRC     LEVEL_L
                SNZ     C
                JMP     MATRIX_KEY
                INC     ROW
                SDZ     COUNT
                JMP     NEXT_ROW_OF_COLUMN
COLUMN_DONE:
                INC     COLUMN
                CLR     C
                RLC     DRIVE_L
                JMP     NEXT_COLUMN
MATRIX_KEY:
                MOV     A, COLUMN           ; ROW_BASE + ROW * COLUMNS + COLUMN
                ADD     A, ROW_BASE
                MOV     KEY_INDEX, A
ADD_ROWS:
                SZ      ROW
                JMP     ADD_ROW
                JMP     KEY_FOUND
ADD_ROW:
                MOV     A, COLUMN_COUNT
                ADDM    A, KEY_INDEX
                DEC     ROW
                JMP     ADD_ROWS
KEY_FOUND:
                CALL    RELEASE_LINES
                MOV     A, KEY_INDEX
                RET
NO_KEY:
                CALL    RELEASE_LINES
                RET     A, 0FFH
KEY_SCAN        ENDP

RELEASE_LINES:
                CLR     DRIVE_L
                JMP     DRIVE_LINES

; Before power-down: every row driven low and every column an input pulled up, so that a key
; pulls its column low, a row's key through its row as a VSS row's key to VSS; a column of port
; A or B wakes the chip then. A column of a port without wake-up is polled. A = the watchdog in
; power-down.
KEY_SLEEP       PROC
                CALL    RELEASE_LINES
IFDEF ROW0
                CLR     ROW0 + LINE_CONTROL
ENDIF
IFDEF ROW1
                CLR     ROW1 + LINE_CONTROL
ENDIF
IFDEF ROW2
                CLR     ROW2 + LINE_CONTROL
ENDIF
IFDEF ROW3
                CLR     ROW3 + LINE_CONTROL
ENDIF
IFDEF ROW4
                CLR     ROW4 + LINE_CONTROL
ENDIF
IFDEF ROW5
                CLR     ROW5 + LINE_CONTROL
ENDIF
IFDEF ROW6
                CLR     ROW6 + LINE_CONTROL
ENDIF
IFDEF ROW7
                CLR     ROW7 + LINE_CONTROL
ENDIF
                MOV     A, PAC
                AND     A, PAPU
                MOV     PAWU, A
                MOV     A, PBC
                AND     A, PBPU
                MOV     PBWU, A
                JMP     POLL_CHECK
KEY_SLEEP       ENDP

KEY_WAKE        PROC
                CLR     PAWU
                CLR     PBWU
IFDEF ROW0
                SET     ROW0 + LINE_CONTROL
ENDIF
IFDEF ROW1
                SET     ROW1 + LINE_CONTROL
ENDIF
IFDEF ROW2
                SET     ROW2 + LINE_CONTROL
ENDIF
IFDEF ROW3
                SET     ROW3 + LINE_CONTROL
ENDIF
IFDEF ROW4
                SET     ROW4 + LINE_CONTROL
ENDIF
IFDEF ROW5
                SET     ROW5 + LINE_CONTROL
ENDIF
IFDEF ROW6
                SET     ROW6 + LINE_CONTROL
ENDIF
IFDEF ROW7
                SET     ROW7 + LINE_CONTROL
ENDIF
                RET
KEY_WAKE        ENDP
ELSE
; Step keypad: line n is KEY<n>. Row 0's keys join a line to VSS; row r's keys (r >= 1) join
; line k to line LINES - r, for k < LINES - r. The key-command table holds the keys in that order:
; row 0's LINES keys first, then row 1's LINES - 1, and so on.
KEY_INIT        PROC
                CLR     LINE_COUNT
IFDEF KEY0
                CLR     KEY0                ; driven low only while scanned
                SET     KEY0 + LINE_CONTROL
                SET     KEY0 + LINE_PULL_UP
                MOV     A, 1
                MOV     LINE_COUNT, A
ENDIF
IFDEF KEY1
                CLR     KEY1                ; driven low only while scanned
                SET     KEY1 + LINE_CONTROL
                SET     KEY1 + LINE_PULL_UP
                MOV     A, 2
                MOV     LINE_COUNT, A
ENDIF
IFDEF KEY2
                CLR     KEY2                ; driven low only while scanned
                SET     KEY2 + LINE_CONTROL
                SET     KEY2 + LINE_PULL_UP
                MOV     A, 3
                MOV     LINE_COUNT, A
ENDIF
IFDEF KEY3
                CLR     KEY3                ; driven low only while scanned
                SET     KEY3 + LINE_CONTROL
                SET     KEY3 + LINE_PULL_UP
                MOV     A, 4
                MOV     LINE_COUNT, A
ENDIF
IFDEF KEY4
                CLR     KEY4                ; driven low only while scanned
                SET     KEY4 + LINE_CONTROL
                SET     KEY4 + LINE_PULL_UP
                MOV     A, 5
                MOV     LINE_COUNT, A
ENDIF
IFDEF KEY5
                CLR     KEY5                ; driven low only while scanned
                SET     KEY5 + LINE_CONTROL
                SET     KEY5 + LINE_PULL_UP
                MOV     A, 6
                MOV     LINE_COUNT, A
ENDIF
IFDEF KEY6
                CLR     KEY6                ; driven low only while scanned
                SET     KEY6 + LINE_CONTROL
                SET     KEY6 + LINE_PULL_UP
                MOV     A, 7
                MOV     LINE_COUNT, A
ENDIF
IFDEF KEY7
                CLR     KEY7                ; driven low only while scanned
                SET     KEY7 + LINE_CONTROL
                SET     KEY7 + LINE_PULL_UP
                MOV     A, 8
                MOV     LINE_COUNT, A
ENDIF
IFDEF KEY8
                CLR     KEY8                ; driven low only while scanned
                SET     KEY8 + LINE_CONTROL
                SET     KEY8 + LINE_PULL_UP
                MOV     A, 9
                MOV     LINE_COUNT, A
ENDIF
IFDEF KEY9
                CLR     KEY9                ; driven low only while scanned
                SET     KEY9 + LINE_CONTROL
                SET     KEY9 + LINE_PULL_UP
                MOV     A, 10
                MOV     LINE_COUNT, A
ENDIF
IFDEF KEY10
                CLR     KEY10               ; driven low only while scanned
                SET     KEY10 + LINE_CONTROL
                SET     KEY10 + LINE_PULL_UP
                MOV     A, 11
                MOV     LINE_COUNT, A
ENDIF
IFDEF KEY11
                CLR     KEY11               ; driven low only while scanned
                SET     KEY11 + LINE_CONTROL
                SET     KEY11 + LINE_PULL_UP
                MOV     A, 12
                MOV     LINE_COUNT, A
ENDIF
IFDEF KEY12
                CLR     KEY12               ; driven low only while scanned
                SET     KEY12 + LINE_CONTROL
                SET     KEY12 + LINE_PULL_UP
                MOV     A, 13
                MOV     LINE_COUNT, A
ENDIF
IFDEF KEY13
                CLR     KEY13               ; driven low only while scanned
                SET     KEY13 + LINE_CONTROL
                SET     KEY13 + LINE_PULL_UP
                MOV     A, 14
                MOV     LINE_COUNT, A
ENDIF
IFDEF KEY14
                CLR     KEY14               ; driven low only while scanned
                SET     KEY14 + LINE_CONTROL
                SET     KEY14 + LINE_PULL_UP
                MOV     A, 15
                MOV     LINE_COUNT, A
ENDIF
IFDEF KEY15
                CLR     KEY15               ; driven low only while scanned
                SET     KEY15 + LINE_CONTROL
                SET     KEY15 + LINE_PULL_UP
                MOV     A, 16
                MOV     LINE_COUNT, A
ENDIF
                RET
KEY_INIT        ENDP

; LEVEL_H:LEVEL_L: bit n the level of line n (lines not in use read high).
READ_LINES:
                SET     LEVEL_L
                SET     LEVEL_H
IFDEF KEY0
                SNZ     KEY0
                CLR     LEVEL_L.0
ENDIF
IFDEF KEY1
                SNZ     KEY1
                CLR     LEVEL_L.1
ENDIF
IFDEF KEY2
                SNZ     KEY2
                CLR     LEVEL_L.2
ENDIF
IFDEF KEY3
                SNZ     KEY3
                CLR     LEVEL_L.3
ENDIF
IFDEF KEY4
                SNZ     KEY4
                CLR     LEVEL_L.4
ENDIF
IFDEF KEY5
                SNZ     KEY5
                CLR     LEVEL_L.5
ENDIF
IFDEF KEY6
                SNZ     KEY6
                CLR     LEVEL_L.6
ENDIF
IFDEF KEY7
                SNZ     KEY7
                CLR     LEVEL_L.7
ENDIF
IFDEF KEY8
                SNZ     KEY8
                CLR     LEVEL_H.0
ENDIF
IFDEF KEY9
                SNZ     KEY9
                CLR     LEVEL_H.1
ENDIF
IFDEF KEY10
                SNZ     KEY10
                CLR     LEVEL_H.2
ENDIF
IFDEF KEY11
                SNZ     KEY11
                CLR     LEVEL_H.3
ENDIF
IFDEF KEY12
                SNZ     KEY12
                CLR     LEVEL_H.4
ENDIF
IFDEF KEY13
                SNZ     KEY13
                CLR     LEVEL_H.5
ENDIF
IFDEF KEY14
                SNZ     KEY14
                CLR     LEVEL_H.6
ENDIF
IFDEF KEY15
                SNZ     KEY15
                CLR     LEVEL_H.7
ENDIF
                RET

; Drives low the lines whose bit is set in DRIVE_H:DRIVE_L; the others are inputs pulled up.
DRIVE_LINES:
IFDEF KEY0
                SET     KEY0 + LINE_CONTROL
                SZ      DRIVE_L.0
                CLR     KEY0 + LINE_CONTROL
ENDIF
IFDEF KEY1
                SET     KEY1 + LINE_CONTROL
                SZ      DRIVE_L.1
                CLR     KEY1 + LINE_CONTROL
ENDIF
IFDEF KEY2
                SET     KEY2 + LINE_CONTROL
                SZ      DRIVE_L.2
                CLR     KEY2 + LINE_CONTROL
ENDIF
IFDEF KEY3
                SET     KEY3 + LINE_CONTROL
                SZ      DRIVE_L.3
                CLR     KEY3 + LINE_CONTROL
ENDIF
IFDEF KEY4
                SET     KEY4 + LINE_CONTROL
                SZ      DRIVE_L.4
                CLR     KEY4 + LINE_CONTROL
ENDIF
IFDEF KEY5
                SET     KEY5 + LINE_CONTROL
                SZ      DRIVE_L.5
                CLR     KEY5 + LINE_CONTROL
ENDIF
IFDEF KEY6
                SET     KEY6 + LINE_CONTROL
                SZ      DRIVE_L.6
                CLR     KEY6 + LINE_CONTROL
ENDIF
IFDEF KEY7
                SET     KEY7 + LINE_CONTROL
                SZ      DRIVE_L.7
                CLR     KEY7 + LINE_CONTROL
ENDIF
IFDEF KEY8
                SET     KEY8 + LINE_CONTROL
                SZ      DRIVE_H.0
                CLR     KEY8 + LINE_CONTROL
ENDIF
IFDEF KEY9
                SET     KEY9 + LINE_CONTROL
                SZ      DRIVE_H.1
                CLR     KEY9 + LINE_CONTROL
ENDIF
IFDEF KEY10
                SET     KEY10 + LINE_CONTROL
                SZ      DRIVE_H.2
                CLR     KEY10 + LINE_CONTROL
ENDIF
IFDEF KEY11
                SET     KEY11 + LINE_CONTROL
                SZ      DRIVE_H.3
                CLR     KEY11 + LINE_CONTROL
ENDIF
IFDEF KEY12
                SET     KEY12 + LINE_CONTROL
                SZ      DRIVE_H.4
                CLR     KEY12 + LINE_CONTROL
ENDIF
IFDEF KEY13
                SET     KEY13 + LINE_CONTROL
                SZ      DRIVE_H.5
                CLR     KEY13 + LINE_CONTROL
ENDIF
IFDEF KEY14
                SET     KEY14 + LINE_CONTROL
                SZ      DRIVE_H.6
                CLR     KEY14 + LINE_CONTROL
ENDIF
IFDEF KEY15
                SET     KEY15 + LINE_CONTROL
                SZ      DRIVE_H.7
                CLR     KEY15 + LINE_CONTROL
ENDIF
                RET

; A = the number of the first key down in the table's order, 0FFH for none.
KEY_SCAN        PROC
                CLR     KEY_INDEX
                CLR     DRIVE_L
                CLR     DRIVE_H
                CALL    DRIVE_LINES
                MOV     A, LINE_COUNT
                MOV     ROW_LINE, A         ; row 0: every line released, a line low is its key to VSS
                SZ      ROW_LINE
                JMP     SCAN_ROW
                RET     A, 0FFH
NEXT_ROW:
                DEC     ROW_LINE            ; row r: line LINES - r low
                SZ      ROW_LINE
                JMP     DRIVE_ROW_LINE
                JMP     NO_KEY
DRIVE_ROW_LINE:
                CLR     DRIVE_L
                CLR     DRIVE_H
                SET     DRIVE_L.0
                MOV     A, ROW_LINE
                MOV     COUNT, A
NEXT_ROW_BIT:
                CLR     C
                RLC     DRIVE_L
                RLC     DRIVE_H
                SDZ     COUNT
                JMP     NEXT_ROW_BIT
                CALL    DRIVE_LINES
SCAN_ROW:
                NOP                         ; the lines settle
                NOP
                CALL    READ_LINES
                MOV     A, ROW_LINE         ; the keys of lines 0 .. ROW_LINE - 1
                MOV     COUNT, A
NEXT_KEY:
                RRC     LEVEL_H
                RRC     LEVEL_L
                SNZ     C
                JMP     KEY_FOUND
                INC     KEY_INDEX
                SDZ     COUNT
                JMP     NEXT_KEY
                JMP     NEXT_ROW
KEY_FOUND:
                CALL    RELEASE_LINES
                MOV     A, KEY_INDEX
                RET
NO_KEY:
                CALL    RELEASE_LINES
                RET     A, 0FFH
KEY_SCAN        ENDP

RELEASE_LINES:
                CLR     DRIVE_L
                CLR     DRIVE_H
                JMP     DRIVE_LINES

; Before power-down: every line an input pulled up; a line of port A or B wakes the chip while
; a key to VSS pulls it low. A key between two lines pulls no line low while none is driven:
; with two lines or more the watchdog wakes the chip to scan them, as it does for a line of a
; port without wake-up. A = the watchdog in power-down.
KEY_SLEEP       PROC
                CALL    RELEASE_LINES
                MOV     A, PAC
                AND     A, PAPU
                MOV     PAWU, A
                MOV     A, PBC
                AND     A, PBPU
                MOV     PBWU, A
                MOV     A, LINE_COUNT
                SUB     A, 2
                SZ      C                   ; C = 1: two lines or more
                RET     A, WDT_POLL
                JMP     POLL_CHECK
KEY_SLEEP       ENDP

KEY_WAKE        PROC
                CLR     PAWU
                CLR     PBWU
                RET
KEY_WAKE        ENDP
ENDIF

; A = WDT_POLL when a key line waits in power-down (an input pulled up) on a port without
; wake-up, else WDT_OFF: every key then wakes the chip by its pin.
POLL_CHECK:
                RET     A, WDT_OFF

; The key LED hangs from VDD through its resistor on its pin: lit while the pin is low. LED_ON
; drives it low; LED_OFF drives it high, or, when the pin is also a key line (a step keypad's
; first line: KEY_INIT pulled it up), leaves it an input pulled up for the key scan, its latch
; at 0 for the scan to drive. LED_INIT (after KEY_INIT) tells the two apart.
LED_INIT        PROC
IF LED_DRV == 1
                CLR     LED_SHARED
                SZ      LED_IO + LINE_PULL_UP
                INC     LED_SHARED
ENDIF
                JMP     LED_OFF
LED_INIT        ENDP

LED_ON          PROC
IF LED_DRV == 1
                CLR     LED_IO
                CLR     LED_IO_C
ENDIF
                RET
LED_ON          ENDP

LED_OFF         PROC
IF LED_DRV == 1
                SZ      LED_SHARED
                JMP     LED_KEY_LINE
                SET     LED_IO
                CLR     LED_IO_C
                RET
LED_KEY_LINE:
                SET     LED_IO_C
ENDIF
                RET
LED_OFF         ENDP

; A = the key down once three readings CONFIRM_TICKS apart read it, 0FFH for none.
KEY_READ        PROC
                CALL    FIRST_READING
                JMP     KEY_CONFIRM
KEY_READ        ENDP

; A scan, the next reading CONFIRM_TICKS after it starts.
FIRST_SCAN:
                MOV     A, CONFIRM_TICKS
                CALL    TICKS_START
                JMP     KEY_SCAN

; A = the key a reading has just seen (0FFH: none), timer 0 running to the next reading's start:
; A = that key once CONFIRM_SCANS more readings CONFIRM_TICKS apart read it too, 0FFH for none.
KEY_CONFIRM     PROC
                MOV     KEY_FIRST, A
                XOR     A, 0FFH
                SZ      Z
                JMP     KEY_NONE
                MOV     A, CONFIRM_SCANS
                MOV     CONFIRMS_LEFT, A
KEY_CONFIRM_NEXT:
                CALL    TICKS_END
                MOV     A, CONFIRM_TICKS
                CALL    TICKS_START
                CALL    KEY_SCAN
                XOR     A, KEY_FIRST
                SZ      Z                   ; Z = 0: another key, or none
                JMP     KEY_SAME
KEY_NONE:
                CLR     T0ON
                RET     A, 0FFH
KEY_SAME:
                SDZ     CONFIRMS_LEFT
                JMP     KEY_CONFIRM_NEXT
                CLR     T0ON
                MOV     A, KEY_FIRST
                RET
KEY_CONFIRM     ENDP

; LOOK_TICKS: from a look to the confirming reading's start.
LOOK_TICKS      EQU     CONFIRM_TICKS - SCAN_TICKS - LOOK_LEAD

; The keys as a frame ends: A = their latest reading, timer 0 started for the reading that is to
; confirm a key seen (KEY_CONFIRM).
KEY_LOOK        PROC
                CALL    LOOK_TIMER
                JMP     KEY_LATEST
KEY_LOOK        ENDP

; Timer 0 started for the reading after a look; A kept.
LOOK_TIMER      PROC
                MOV     KEY_KEPT, A
                MOV     A, LOOK_TICKS
                CALL    TICKS_START
                MOV     A, KEY_KEPT
                RET
LOOK_TIMER      ENDP

; After a look that saw the held key: the rest of CONFIRM_TICKS from the look.
KEY_LOOK_DONE   PROC
                CALL    TICKS_END
                MOV     A, CONFIRM_TICKS - LOOK_TICKS
                JMP     WAIT_TICKS
KEY_LOOK_DONE   ENDP
