;==============================================================================
; IRSend.asm: the M50560 frames of a key, and its repeats.
;==============================================================================
#include "QK21B0510.inc"
#include "Driving.inc"
#include "IR_Standard.inc"

                PUBLIC  IR_INIT
                PUBLIC  IR_SEND_KEY
                PUBLIC  IR_SEND_REPEAT
                PUBLIC  IR_HOLD
                PUBLIC  KEY_CODE_OF
                EXTERN  KEY_COMMAND_TABLE : near
                EXTERN  KEY_SCAN : near
                EXTERN  KEY_LATEST : near
                EXTERN  KEY_LOOK : near
                EXTERN  KEY_LOOK_DONE : near
                EXTERN  LOOK_TIMER : near
                EXTERN  LED_ON : near
                EXTERN  LED_OFF : near
                EXTERN  FRAME_START : near
                EXTERN  EDGE : near
                EXTERN  TICKS_START : near
                EXTERN  TICKS_END : near
                EXTERN  WAIT_TICKS : near
                EXTERN  PERIOD_FROM_HERE : near
                EXTERN  WAIT_L : byte
                EXTERN  WAIT_H : byte
                EXTERN  ELAPSED_0 : byte
                EXTERN  ELAPSED_1 : byte
                EXTERN  ELAPSED_2 : byte

; The carrier in system clocks: its period, and its active part (1/IR_DUTY of it).
CARRIER_PERIOD  EQU     (SYS_CLOCK_KHZ + IR_FQC / 2) / IR_FQC
CARRIER_ACTIVE  EQU     (CARRIER_PERIOD + IR_DUTY / 2) / IR_DUTY
; REMC: the generator off or on, on the REM pin (REM_HL = 1: high while the carrier is active,
; the IR LED's transistor on) or through the REMDRV sink (the IR LED from VDD to the pin).
REMC_OFF        EQU     (1 - REM_HL) * 2
REMC_ON         EQU     REMC_OFF + 1
; A key counts once three readings CONFIRM_TICKS (5 ms of 64 us ticks) apart read it. While a
; key is held the keys are read at the start of every CONFIRM_TICKS of the wait between its frames.
CONFIRM_TICKS   EQU     78

LINE_CONTROL    EQU     1                   ; PxC: 1 input, 0 output
LINE_PULL_UP    EQU     2                   ; PxPU

; M50560: times in microseconds; the period frame start to frame start.
PERIOD_US       EQU     60000
; A frame starts a period after the one before starts, and never sooner than GAP_US after the
; one before ends: a receiver tells the two apart.
GAP_US          EQU     4000
BIT_MARK        EQU     500
ZERO_SPACE      EQU     500
ONE_SPACE       EQU     1500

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
                JMP     SEND_PRESS
IR_SEND_KEY     ENDP

; The frames of a key held a period on.
IR_SEND_REPEAT  PROC
                JMP     SEND_REPEAT
IR_SEND_REPEAT  ENDP

; A = the key held: waits until PERIOD_US after the last frame's start (ELAPSED: the time of
; its last edge) and at least GAP_US. The keys are read as the wait starts, the frame having just
; ended (KEY_LOOK), and at the start of each later whole CONFIRM_TICKS of it, what the whole ones
; leave going unread before them: at each frame's end, and at most CONFIRM_TICKS before the next
; frame. A = the key the last reading saw: the held key when its next frame is due; another key
; (0FFH: none) as soon as a reading sees it, timer 0 running to the reading that is to confirm it
; (KEY_CONFIRM). WAIT_PERIOD waits the same without reading the keys (the frames of one press).
IR_HOLD         PROC
                MOV     KEY_HELD_NOW, A
                MOV     A, 1
                MOV     HOLD_SCAN, A
                JMP     HOLD_START
WAIT_PERIOD:
                CLR     HOLD_SCAN
HOLD_START:
                MOV     A, LOW PERIOD_US    ; left = PERIOD_US - elapsed
                SUB     A, ELAPSED_0
                MOV     LEFT_0, A
                MOV     A, HIGH PERIOD_US
                SBC     A, ELAPSED_1
                MOV     LEFT_1, A
                MOV     A, PERIOD_US >> 16
                SBC     A, ELAPSED_2
                MOV     LEFT_2, A
                SNZ     C                   ; a borrow: the period is over
                JMP     HOLD_GAP
                MOV     A, LEFT_0           ; left - GAP_US: a borrow, less than the gap
                SUB     A, LOW GAP_US
                MOV     A, LEFT_1
                SBC     A, HIGH GAP_US
                MOV     A, LEFT_2
                SBC     A, GAP_US >> 16
                SZ      C
                JMP     HOLD_TICKS
HOLD_GAP:
                MOV     A, LOW GAP_US
                MOV     LEFT_0, A
                MOV     A, HIGH GAP_US
                MOV     LEFT_1, A
                MOV     A, GAP_US >> 16
                MOV     LEFT_2, A
HOLD_TICKS:
                RLC     LEFT_0              ; LEFT_2:LEFT_1 = left / 64: ticks
                RLC     LEFT_1
                RLC     LEFT_2
                RLC     LEFT_0
                RLC     LEFT_1
                RLC     LEFT_2
                SZ      HOLD_SCAN
                JMP     HOLD_LOOK
                CALL    HOLD_SPLIT
HOLD_REST:
                SZ      LEFT_1              ; what the whole slices leave
                JMP     HOLD_REST_WAIT
                JMP     HOLD_NEXT
HOLD_REST_WAIT:
                MOV     A, LEFT_1
                CALL    WAIT_TICKS
HOLD_NEXT:
                SZ      FULL_SLICES
                JMP     HOLD_WHOLE
                MOV     A, KEY_HELD_NOW
                RET
HOLD_WHOLE:
                DEC     FULL_SLICES
                MOV     A, CONFIRM_TICKS
                CALL    TICKS_START         ; the slice runs while the keys are read
                SZ      HOLD_SCAN
                JMP     HOLD_READ_KEYS
HOLD_SLICE_END:
                CALL    TICKS_END
                JMP     HOLD_NEXT
HOLD_READ_KEYS:
                CALL    KEY_SCAN
                XOR     A, KEY_HELD_NOW
                SZ      Z                   ; Z = 0: another key, or none
                JMP     HOLD_SLICE_END
HOLD_SEEN:
                XOR     A, KEY_HELD_NOW     ; the key read, its slice's timer running on
                RET
HOLD_LOOK:
                MOV     A, LEFT_1           ; the first slice read at once, the frame having ended
                SUB     A, CONFIRM_TICKS
                MOV     SLICE, A
                MOV     A, LEFT_2
                SBC     A, 0
                SNZ     C
                JMP     HOLD_LOOK_SHORT
                MOV     LEFT_2, A
                MOV     A, SLICE
                MOV     LEFT_1, A
                CALL    KEY_LOOK
                XOR     A, KEY_HELD_NOW
                SZ      Z                   ; Z = 0: another key, or none
                JMP     HOLD_LOOKED
                JMP     HOLD_SEEN
HOLD_LOOKED:
                CALL    HOLD_SPLIT          ; while the slice runs
                CALL    KEY_LOOK_DONE
                JMP     HOLD_REST
HOLD_LOOK_SHORT:
                SZ      LEFT_1              ; a wait shorter than a slice: one reading at its start
                JMP     HOLD_SHORT
                MOV     A, KEY_HELD_NOW
                RET
HOLD_SHORT:
                CLR     FULL_SLICES
                MOV     A, LEFT_1
                CALL    TICKS_START
                CALL    KEY_LATEST
                XOR     A, KEY_HELD_NOW
                SZ      Z                   ; Z = 0: another key, or none
                JMP     HOLD_SLICE_END
                CLR     T0ON
                XOR     A, KEY_HELD_NOW
                JMP     LOOK_TIMER          ; the confirming reading timed from here
IR_HOLD         ENDP

; LEFT_2:LEFT_1 ticks as FULL_SLICES whole slices and what they leave, in LEFT_1.
HOLD_SPLIT:
                CLR     FULL_SLICES
HOLD_DIVIDE:
                MOV     A, LEFT_1
                SUB     A, CONFIRM_TICKS
                MOV     SLICE, A
                MOV     A, LEFT_2
                SBC     A, 0
                SNZ     C
                RET
                MOV     LEFT_2, A
                MOV     A, SLICE
                MOV     LEFT_1, A
                INC     FULL_SLICES
                JMP     HOLD_DIVIDE

SEND_PRESS:
                CALL    PRESS_FRAME_0
                RET

PRESS_FRAME_0:
IF LED_DRV == 1
                CALL    LED_ON
ENDIF
                CALL    FRAME_START
                MOV     A, LOW (8000)
                MOV     WAIT_L, A
                MOV     A, HIGH (8000)
                MOV     WAIT_H, A
                CALL    MARK
                MOV     A, LOW (4000)
                MOV     WAIT_L, A
                MOV     A, HIGH (4000)
                MOV     WAIT_H, A
                CALL    SPACE
                MOV     A, LOW (ADDRESS)
                MOV     FIELD_L, A
                MOV     A, 8
                MOV     BIT_COUNT, A
                CLR     FIELD_H
                CALL    SEND_LSB
                MOV     A, LOW (500)
                MOV     WAIT_L, A
                MOV     A, HIGH (500)
                MOV     WAIT_H, A
                CALL    MARK
                MOV     A, LOW (4000)
                MOV     WAIT_L, A
                MOV     A, HIGH (4000)
                MOV     WAIT_H, A
                CALL    SPACE
                MOV     A, COMMAND
                MOV     FIELD_L, A
                MOV     A, 8
                MOV     BIT_COUNT, A
                CLR     FIELD_H
                CALL    SEND_LSB
                MOV     A, LOW (500)
                MOV     WAIT_L, A
                MOV     A, HIGH (500)
                MOV     WAIT_H, A
                CALL    MARK
                CALL    FRAME_DONE
IF LED_DRV == 1
                CALL    LED_OFF
ENDIF
                RET

SEND_REPEAT:
                CALL    REPEAT_FRAME_0
                RET

REPEAT_FRAME_0:
IF LED_DRV == 1
                CALL    LED_ON
ENDIF
                CALL    FRAME_START
                MOV     A, LOW (8000)
                MOV     WAIT_L, A
                MOV     A, HIGH (8000)
                MOV     WAIT_H, A
                CALL    MARK
                MOV     A, LOW (4000)
                MOV     WAIT_L, A
                MOV     A, HIGH (4000)
                MOV     WAIT_H, A
                CALL    SPACE
                MOV     A, LOW (ADDRESS)
                MOV     FIELD_L, A
                MOV     A, 8
                MOV     BIT_COUNT, A
                CLR     FIELD_H
                CALL    SEND_LSB
                MOV     A, LOW (500)
                MOV     WAIT_L, A
                MOV     A, HIGH (500)
                MOV     WAIT_H, A
                CALL    MARK
                MOV     A, LOW (4000)
                MOV     WAIT_L, A
                MOV     A, HIGH (4000)
                MOV     WAIT_H, A
                CALL    SPACE
                MOV     A, COMMAND
                MOV     FIELD_L, A
                MOV     A, 8
                MOV     BIT_COUNT, A
                CLR     FIELD_H
                CALL    SEND_LSB
                MOV     A, LOW (500)
                MOV     WAIT_L, A
                MOV     A, HIGH (500)
                MOV     WAIT_H, A
                CALL    MARK
                CALL    FRAME_DONE
IF LED_DRV == 1
                CALL    LED_OFF
ENDIF
                RET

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

SEND_LSB:
                RRC     FIELD_H
                RRC     FIELD_L
                SNZ     C
                JMP     SEND_LSB_ZERO
                CALL    SEND_ONE
                JMP     SEND_LSB_NEXT
SEND_LSB_ZERO:
                CALL    SEND_ZERO
SEND_LSB_NEXT:
                SDZ     BIT_COUNT
                JMP     SEND_LSB
                RET

SEND_MSB:
                RLC     FIELD_L
                RLC     FIELD_H
                SNZ     C
                JMP     SEND_MSB_ZERO
                CALL    SEND_ONE
                JMP     SEND_MSB_NEXT
SEND_MSB_ZERO:
                CALL    SEND_ZERO
SEND_MSB_NEXT:
                SDZ     BIT_COUNT
                JMP     SEND_MSB
                RET

; WAIT_H:WAIT_L microseconds of carrier (MARK) or of none (SPACE) from the end of the running
; wait on; FRAME_DONE: the carrier off at the end of the running wait, the frame's last edge.
MARK:
                MOV     A, REMC_ON
                JMP     EDGE
SPACE:
                MOV     A, REMC_OFF
                JMP     EDGE
FRAME_DONE:
                MOV     A, LOW (256)
                MOV     WAIT_L, A
                MOV     A, HIGH (256)
                MOV     WAIT_H, A
                MOV     A, REMC_OFF
                JMP     EDGE

