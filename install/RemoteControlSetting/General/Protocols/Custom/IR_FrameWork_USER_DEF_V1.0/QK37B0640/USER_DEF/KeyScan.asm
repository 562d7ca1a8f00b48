;==============================================================================
; KeyScan.asm: the key scan and its confirmation, the key lines in power-down, the key LED.
;==============================================================================
#include "QK37B0640.inc"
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
; Touch keys: the keys in use (TOUCH_KEY<n>_ENABLE) are scanned; key n is touched while its
; count reaches KEY<n>_THRESHOLD (a count has 8 bits: a threshold above 255 is never reached).
; The key-command table holds one entry per touch key, in order.
TOUCH_KEYS_IN_USE EQU   1 * TOUCH_KEY1_ENABLE + 2 * TOUCH_KEY2_ENABLE + 4 * TOUCH_KEY3_ENABLE + 8 * TOUCH_KEY4_ENABLE + 16 * TOUCH_KEY5_ENABLE + 32 * TOUCH_KEY6_ENABLE + 64 * TOUCH_KEY7_ENABLE + 128 * TOUCH_KEY8_ENABLE
; The touch module on (TKON), TKHS with HIGH_SENSITIVE, the scan clock TKFS from TOUCHFREQ.
TOUCH_SET_UP    EQU     1 + 2 * HIGH_SENSITIVE + 4 * TOUCHFREQ
TOUCH_LIMIT_1   EQU     KEY1_THRESHOLD - (KEY1_THRESHOLD - 255) * (((KEY1_THRESHOLD >> 8) + 3) >> 2)
TOUCH_LIMIT_2   EQU     KEY2_THRESHOLD - (KEY2_THRESHOLD - 255) * (((KEY2_THRESHOLD >> 8) + 3) >> 2)
TOUCH_LIMIT_3   EQU     KEY3_THRESHOLD - (KEY3_THRESHOLD - 255) * (((KEY3_THRESHOLD >> 8) + 3) >> 2)
TOUCH_LIMIT_4   EQU     KEY4_THRESHOLD - (KEY4_THRESHOLD - 255) * (((KEY4_THRESHOLD >> 8) + 3) >> 2)
TOUCH_LIMIT_5   EQU     KEY5_THRESHOLD - (KEY5_THRESHOLD - 255) * (((KEY5_THRESHOLD >> 8) + 3) >> 2)
TOUCH_LIMIT_6   EQU     KEY6_THRESHOLD - (KEY6_THRESHOLD - 255) * (((KEY6_THRESHOLD >> 8) + 3) >> 2)
TOUCH_LIMIT_7   EQU     KEY7_THRESHOLD - (KEY7_THRESHOLD - 255) * (((KEY7_THRESHOLD >> 8) + 3) >> 2)
TOUCH_LIMIT_8   EQU     KEY8_THRESHOLD - (KEY8_THRESHOLD - 255) * (((KEY8_THRESHOLD >> 8) + 3) >> 2)

KEY_INIT        PROC
                MOV     A, TOUCH_SET_UP
                MOV     TKC, A
                MOV     A, TOUCH_KEYS_IN_USE
                MOV     TKEN, A
                RET
KEY_INIT        ENDP

; A scan's time in ticks: 2 ms, 1 ms with the 4 MHz scan clock (TKFS 2).
SCAN_TICKS      EQU     32 - 16 * (TOUCHFREQ >> 1)

; A = the number of the first key in use touched, 0FFH for none: KEY_SCAN scans the keys;
; KEY_LATEST reads the module's last scan, which goes on while a frame goes out (EDGE).
KEY_SCAN        PROC
                MOV     A, TOUCH_SET_UP
                MOV     TKC, A
                SET     TKST
TOUCH_SCANNING:
                CLR     WDT
                SNZ     TKRCOV
                JMP     TOUCH_SCANNING
KEY_LATEST:
                SNZ     TKEN.0              ; not in use
                JMP     TOUCH_NOT_1
                MOV     A, TKCNT1
                SUB     A, TOUCH_LIMIT_1
                SZ      C                   ; C = 1: the count reaches the threshold
                RET     A, 0
TOUCH_NOT_1:
                SNZ     TKEN.1              ; not in use
                JMP     TOUCH_NOT_2
                MOV     A, TKCNT2
                SUB     A, TOUCH_LIMIT_2
                SZ      C                   ; C = 1: the count reaches the threshold
                RET     A, 1
TOUCH_NOT_2:
                SNZ     TKEN.2              ; not in use
                JMP     TOUCH_NOT_3
                MOV     A, TKCNT3
                SUB     A, TOUCH_LIMIT_3
                SZ      C                   ; C = 1: the count reaches the threshold
                RET     A, 2
TOUCH_NOT_3:
                SNZ     TKEN.3              ; not in use
                JMP     TOUCH_NOT_4
                MOV     A, TKCNT4
                SUB     A, TOUCH_LIMIT_4
                SZ      C                   ; C = 1: the count reaches the threshold
                RET     A, 3
TOUCH_NOT_4:
                SNZ     TKEN.4              ; not in use
                JMP     TOUCH_NOT_5
                MOV     A, TKCNT5
                SUB     A, TOUCH_LIMIT_5
                SZ      C                   ; C = 1: the count reaches the threshold
                RET     A, 4
TOUCH_NOT_5:
                SNZ     TKEN.5              ; not in use
                JMP     TOUCH_NOT_6
                MOV     A, TKCNT6
                SUB     A, TOUCH_LIMIT_6
                SZ      C                   ; C = 1: the count reaches the threshold
                RET     A, 5
TOUCH_NOT_6:
                SNZ     TKEN.6              ; not in use
                JMP     TOUCH_NOT_7
                MOV     A, TKCNT7
                SUB     A, TOUCH_LIMIT_7
                SZ      C                   ; C = 1: the count reaches the threshold
                RET     A, 6
TOUCH_NOT_7:
                SNZ     TKEN.7              ; not in use
                JMP     TOUCH_NOT_8
                MOV     A, TKCNT8
                SUB     A, TOUCH_LIMIT_8
                SZ      C                   ; C = 1: the count reaches the threshold
                RET     A, 7
TOUCH_NOT_8:
                RET     A, 0FFH
KEY_SCAN        ENDP

; A touch wakes nothing: the watchdog wakes the chip to scan the keys. A scan started as the chip
; goes to sleep runs while it sleeps (FIRST_READING reads it as it wakes).
KEY_SLEEP       PROC
                MOV     A, TOUCH_SET_UP
                MOV     TKC, A
                SET     TKST
                RET     A, WDT_POLL
KEY_SLEEP       ENDP
KEY_WAKE        PROC
                RET
KEY_WAKE        ENDP

; KEY_READ's first reading, timer 0 started for the next: the scan that ran while the chip slept
; when it saw a key (the next reading at once: it is more than CONFIRM_TICKS old), else a scan now.
FIRST_READING:
                CALL    KEY_LATEST
                MOV     KEY_KEPT, A
                XOR     A, 0FFH
                SZ      Z
                JMP     FIRST_SCAN
                MOV     A, 1
                CALL    TICKS_START
                MOV     A, KEY_KEPT
                RET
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
