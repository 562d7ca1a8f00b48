;==============================================================================
; KeyScan.asm: the key scan and its confirmation, and the key lines in power-down.
;==============================================================================
#include "QK37B0640.inc"
#include "Key_Mapping.inc"

                PUBLIC  KEY_INIT
                PUBLIC  KEY_SCAN
                PUBLIC  KEY_READ
                PUBLIC  KEY_SLEEP
                PUBLIC  KEY_WAKE
                EXTERN  WAIT_TICKS : near

LINE_CONTROL    EQU     1                   ; PxC: 1 input, 0 output
LINE_PULL_UP    EQU     2                   ; PxPU
LINE_WAKE_UP    EQU     3                   ; PxWU (ports A and B)
; A key counts once it reads the same at three scans 5 ms apart (78 ticks of 64 us).
CONFIRM_TICKS   EQU     78
CONFIRM_SCANS   EQU     2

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
CONFIRMS_LEFT   DB      ?

KEY_CODE_SEC    .section 'code'
; Touch keys: a scan of the eight keys; key n is touched while its count is at least the
; threshold. The key-command table holds one entry per touch key, in order.
TOUCH_THRESHOLD EQU     32
; The touch module on, the 1 MHz scan clock, every key scanned.
TOUCH_SET_UP    EQU     01H

KEY_INIT        PROC
                MOV     A, TOUCH_SET_UP
                MOV     TKC, A
                SET     TKEN
                RET
KEY_INIT        ENDP

; A = the number of the first key touched, 0FFH for none.
KEY_SCAN        PROC
                MOV     A, TOUCH_SET_UP
                MOV     TKC, A
                SET     TKST
TOUCH_SCANNING:
                CLR     WDT
                SNZ     TKRCOV
                JMP     TOUCH_SCANNING
                MOV     A, TKCNT1
                SUB     A, TOUCH_THRESHOLD
                SZ      C                   ; C = 1: the count reaches the threshold
                RET     A, 0
                MOV     A, TKCNT2
                SUB     A, TOUCH_THRESHOLD
                SZ      C                   ; C = 1: the count reaches the threshold
                RET     A, 1
                MOV     A, TKCNT3
                SUB     A, TOUCH_THRESHOLD
                SZ      C                   ; C = 1: the count reaches the threshold
                RET     A, 2
                MOV     A, TKCNT4
                SUB     A, TOUCH_THRESHOLD
                SZ      C                   ; C = 1: the count reaches the threshold
                RET     A, 3
                MOV     A, TKCNT5
                SUB     A, TOUCH_THRESHOLD
                SZ      C                   ; C = 1: the count reaches the threshold
                RET     A, 4
                MOV     A, TKCNT6
                SUB     A, TOUCH_THRESHOLD
                SZ      C                   ; C = 1: the count reaches the threshold
                RET     A, 5
                MOV     A, TKCNT7
                SUB     A, TOUCH_THRESHOLD
                SZ      C                   ; C = 1: the count reaches the threshold
                RET     A, 6
                MOV     A, TKCNT8
                SUB     A, TOUCH_THRESHOLD
                SZ      C                   ; C = 1: the count reaches the threshold
                RET     A, 7
                RET     A, 0FFH
KEY_SCAN        ENDP

; The touch keys wake no one: the watchdog wakes the chip to scan them.
KEY_SLEEP       PROC
                RET
KEY_SLEEP       ENDP
KEY_WAKE        PROC
                RET
KEY_WAKE        ENDP

; A = the key down once it has read the same for CONFIRM_SCANS more scans, 0FFH for none.
KEY_READ        PROC
                CALL    KEY_SCAN
                MOV     KEY_FIRST, A
                XOR     A, 0FFH
                SNZ     Z
                JMP     KEY_CONFIRM
                RET     A, 0FFH
KEY_CONFIRM:
                MOV     A, CONFIRM_SCANS
                MOV     CONFIRMS_LEFT, A
KEY_CONFIRM_NEXT:
                MOV     A, CONFIRM_TICKS
                CALL    WAIT_TICKS
                CALL    KEY_SCAN
                XOR     A, KEY_FIRST
                SZ      Z                   ; Z = 0: another key, or none
                JMP     KEY_SAME
                RET     A, 0FFH
KEY_SAME:
                SDZ     CONFIRMS_LEFT
                JMP     KEY_CONFIRM_NEXT
                MOV     A, KEY_FIRST
                RET
KEY_READ        ENDP

