;==============================================================================
; IRSend.asm: the {{protocol}} frames of a key, and its repeats.
;==============================================================================
#include "{{chip}}.inc"
#include "Driving.inc"
#include "IR_Standard.inc"

; {{include general/IRSend/Externs.asm}}

; The carrier in system clocks: its period, and its active part (1/IR_DUTY of it).
CARRIER_PERIOD  EQU     (SYS_CLOCK_KHZ + IR_FQC / 2) / IR_FQC
CARRIER_ACTIVE  EQU     (CARRIER_PERIOD + IR_DUTY / 2) / IR_DUTY
; REMC: the generator off or on, on the REM pin (REM_HL = 1: high while the carrier is active,
; the IR LED's transistor on) or through the REMDRV sink (the IR LED from VDD to the pin).
REMC_OFF        EQU     (1 - REM_HL) * 2
REMC_ON         EQU     REMC_OFF + 1
; {{include general/KeyTiming.asm}}

LINE_CONTROL    EQU     1                   ; PxC: 1 input, 0 output
LINE_PULL_UP    EQU     2                   ; PxPU

; {{if period_from_end}}
; {{protocol}}: times in microseconds; the period from a frame's end to the next one's start.
; {{else}}
; {{protocol}}: times in microseconds; the period frame start to frame start.
; {{end}}
PERIOD_US       EQU     {{period_us}}
; A frame starts a period after the one before starts, and never sooner than GAP_US after the
; one before ends: a receiver tells the two apart.
GAP_US          EQU     {{gap_us}}
; {{for pulse_distance}}
BIT_MARK        EQU     {{bit_mark}}
ZERO_SPACE      EQU     {{zero_space}}
ONE_SPACE       EQU     {{one_space}}
; {{end}}
; {{for pulse_width}}
ZERO_MARK       EQU     {{zero_mark}}
ONE_MARK        EQU     {{one_mark}}
BIT_SPACE       EQU     {{bit_space}}
; {{end}}
; {{for biphase}}
HALF_BIT        EQU     {{half_bit}}
; {{end}}

IR_DATA         .section 'data'
COMMAND         DB      ?                   ; the key's code from the key-command table
FIELD_L         DB      ?                   ; the field being sent, 16 bits
FIELD_H         DB      ?
BIT_COUNT       DB      ?
KEY_HELD_NOW    DB      ?
TABLE_WORD      DB      ?
LEFT_0          DB      ?                   ; the rest of a period
LEFT_1          DB      ?
LEFT_2          DB      ?
SLICE           DB      ?
FULL_SLICES     DB      ?
HOLD_SCAN       DB      ?                   ; 1: the keys are read while the period runs out
TOGGLE          DB      ?                   ; bit 0 flips with each new press

IR_CODE         .section 'code'
IR_INIT         PROC
                MOV     A, LOW (CARRIER_PERIOD)
                MOV     REMPL, A
                MOV     A, HIGH (CARRIER_PERIOD)
                MOV     REMPH, A
                MOV     A, LOW (CARRIER_ACTIVE)
                MOV     REMDL, A
                MOV     A, HIGH (CARRIER_ACTIVE)
                MOV     REMDH, A
                MOV     A, REMC_OFF
                MOV     REMC, A
IF REM_HL == 1
                CLR     REM_PIN             ; between bursts an output at 0: the transistor off
                CLR     REM_PIN + LINE_CONTROL
ENDIF
                MOV     A, 1                ; the first press sends 0
                MOV     TOGGLE, A
                RET
IR_INIT         ENDP

; A = key number: A = its code, the key-command table's entry.
KEY_CODE_OF     PROC
                ADD     A, LOW OFFSET KEY_COMMAND_TABLE
                MOV     TBLP, A
                MOV     A, HIGH OFFSET KEY_COMMAND_TABLE
                ADC     A, 0
                MOV     TBHP, A
                TABRDC  TABLE_WORD
                MOV     A, TABLE_WORD
                RET
KEY_CODE_OF     ENDP

; A = key number: the frames of a new press.
IR_SEND_KEY     PROC
                MOV     KEY_HELD_NOW, A
                CALL    KEY_CODE_OF
                MOV     COMMAND, A
; {{if toggle}}
                MOV     A, 1
                XORM    A, TOGGLE
; {{end}}
                JMP     SEND_PRESS
IR_SEND_KEY     ENDP

; The frames of a key held a period on.
IR_SEND_REPEAT  PROC
                JMP     SEND_REPEAT
IR_SEND_REPEAT  ENDP

; {{include general/IRSend/Hold.asm}}

; {{for routines}}
{{routine}}:
; {{for calls}}
; {{if later}}
                CALL    WAIT_PERIOD         ; the next frame a period on
; {{end}}
                CALL    {{frame}}
; {{end}}
                RET

; {{for frames}}
{{frame}}:
IF LED_DRV == 1
                CALL    LED_ON
ENDIF
                CALL    FRAME_START
; {{for items}}
; {{for mark_space}}
                MOV     A, LOW ({{mark}})
                MOV     WAIT_L, A
                MOV     A, HIGH ({{mark}})
                MOV     WAIT_H, A
                CALL    MARK
                MOV     A, LOW ({{space}})
                MOV     WAIT_L, A
                MOV     A, HIGH ({{space}})
                MOV     WAIT_H, A
                CALL    SPACE
; {{end}}
; {{for stop}}
                MOV     A, LOW ({{mark}})
                MOV     WAIT_L, A
                MOV     A, HIGH ({{mark}})
                MOV     WAIT_H, A
                CALL    MARK
; {{end}}
; {{for field}}
; {{if complemented}}
                CPLA    COMMAND
; {{else}}
                MOV     A, {{value}}
; {{end}}
; {{if lsb_first}}
                MOV     FIELD_L, A
                MOV     A, {{bits}}
                MOV     BIT_COUNT, A
                CLR     FIELD_H
                CALL    SEND_LSB
; {{else}}
                MOV     FIELD_H, A
                MOV     A, {{bits}}
                MOV     BIT_COUNT, A
                CLR     FIELD_L
; {{for shifts}}
                RL      FIELD_H
; {{end}}
                CALL    SEND_MSB
; {{end}}
; {{end}}
; {{for trailer}}
                SZ      TOGGLE.0
                JMP     {{frame}}_TRAILER_ONE
                MOV     A, LOW (2 * HALF_BIT)
                MOV     WAIT_L, A
                MOV     A, HIGH (2 * HALF_BIT)
                MOV     WAIT_H, A
                CALL    {{second}}
                MOV     A, LOW (2 * HALF_BIT)
                MOV     WAIT_L, A
                MOV     A, HIGH (2 * HALF_BIT)
                MOV     WAIT_H, A
                CALL    {{first}}
                JMP     {{frame}}_TRAILER_DONE
{{frame}}_TRAILER_ONE:
                MOV     A, LOW (2 * HALF_BIT)
                MOV     WAIT_L, A
                MOV     A, HIGH (2 * HALF_BIT)
                MOV     WAIT_H, A
                CALL    {{first}}
                MOV     A, LOW (2 * HALF_BIT)
                MOV     WAIT_L, A
                MOV     A, HIGH (2 * HALF_BIT)
                MOV     WAIT_H, A
                CALL    {{second}}
{{frame}}_TRAILER_DONE:
; {{end}}
; {{end}}
                CALL    FRAME_DONE
IF LED_DRV == 1
                CALL    LED_OFF
ENDIF
; {{if period_from_end}}
                CALL    PERIOD_FROM_HERE    ; the period runs from the frame's end
; {{end}}
                RET

; {{end}}
; {{end}}
; {{for pulse_distance}}
SEND_ONE:
                MOV     A, LOW (BIT_MARK)
                MOV     WAIT_L, A
                MOV     A, HIGH (BIT_MARK)
                MOV     WAIT_H, A
                CALL    MARK
                MOV     A, LOW (ONE_SPACE)
                MOV     WAIT_L, A
                MOV     A, HIGH (ONE_SPACE)
                MOV     WAIT_H, A
                JMP     SPACE
SEND_ZERO:
                MOV     A, LOW (BIT_MARK)
                MOV     WAIT_L, A
                MOV     A, HIGH (BIT_MARK)
                MOV     WAIT_H, A
                CALL    MARK
                MOV     A, LOW (ZERO_SPACE)
                MOV     WAIT_L, A
                MOV     A, HIGH (ZERO_SPACE)
                MOV     WAIT_H, A
                JMP     SPACE
; {{end}}
; {{for pulse_width}}
SEND_ONE:
                MOV     A, LOW (ONE_MARK)
                MOV     WAIT_L, A
                MOV     A, HIGH (ONE_MARK)
                MOV     WAIT_H, A
                CALL    MARK
                MOV     A, LOW (BIT_SPACE)
                MOV     WAIT_L, A
                MOV     A, HIGH (BIT_SPACE)
                MOV     WAIT_H, A
                JMP     SPACE
SEND_ZERO:
                MOV     A, LOW (ZERO_MARK)
                MOV     WAIT_L, A
                MOV     A, HIGH (ZERO_MARK)
                MOV     WAIT_H, A
                CALL    MARK
                MOV     A, LOW (BIT_SPACE)
                MOV     WAIT_L, A
                MOV     A, HIGH (BIT_SPACE)
                MOV     WAIT_H, A
                JMP     SPACE
; {{end}}
; {{for biphase}}
SEND_ONE:
                MOV     A, LOW (HALF_BIT)
                MOV     WAIT_L, A
                MOV     A, HIGH (HALF_BIT)
                MOV     WAIT_H, A
                CALL    {{first}}
                MOV     A, LOW (HALF_BIT)
                MOV     WAIT_L, A
                MOV     A, HIGH (HALF_BIT)
                MOV     WAIT_H, A
                JMP     {{second}}
SEND_ZERO:
                MOV     A, LOW (HALF_BIT)
                MOV     WAIT_L, A
                MOV     A, HIGH (HALF_BIT)
                MOV     WAIT_H, A
                CALL    {{second}}
                MOV     A, LOW (HALF_BIT)
                MOV     WAIT_L, A
                MOV     A, HIGH (HALF_BIT)
                MOV     WAIT_H, A
                JMP     {{first}}
; {{end}}

; {{include general/IRSend/Senders.asm}}
