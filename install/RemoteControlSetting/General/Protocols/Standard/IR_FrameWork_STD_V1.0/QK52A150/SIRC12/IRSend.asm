;==============================================================================
; IRSend.asm: the SIRC12 frames of a key, and its repeats.
;==============================================================================
#include "QK52A150.inc"
#include "Driving.inc"
#include "IR_Standard.inc"

                PUBLIC  IR_INIT
                PUBLIC  IR_SEND_KEY
                PUBLIC  IR_SEND_REPEAT
                PUBLIC  IR_HOLD
                PUBLIC  KEY_CODE_OF
                EXTERN  KEY_COMMAND_TABLE : near
                EXTERN  KEY_SCAN : near
                EXTERN  WAIT_START : near
                EXTERN  WAIT_END : near
                EXTERN  WAIT_US : near
                EXTERN  ELAPSED_CLEAR : near
                EXTERN  WAIT_L : byte
                EXTERN  WAIT_H : byte
                EXTERN  ELAPSED_0 : byte
                EXTERN  ELAPSED_1 : byte
                EXTERN  ELAPSED_2 : byte

; The carrier in system clocks: its period, and its active part (1/IR_DUTY of it).
CARRIER_PERIOD  EQU     (SYS_CLOCK_KHZ + IR_FQC / 2) / IR_FQC
CARRIER_ACTIVE  EQU     (CARRIER_PERIOD + IR_DUTY / 2) / IR_DUTY
; REMC: the generator off or on, on the REM pin (REM_HL = 1) or through the REMDRV sink.
REMC_OFF        EQU     (1 - REM_HL) * 2
REMC_ON         EQU     REMC_OFF + 1
; A held key's frames every PERIOD_US; its release is looked for every HOLD_SLICE_US.
HOLD_SLICE_US   EQU     10000

; SIRC12: times in microseconds.
PERIOD_US       EQU     45000
ZERO_MARK       EQU     600
ONE_MARK        EQU     1200
BIT_SPACE       EQU     600

IR_DATA         .section 'data'
COMMAND         DB      ?                   ; the key's code from the key-command table
FIELD_L         DB      ?                   ; the field being sent, 16 bits
FIELD_H         DB      ?
BIT_COUNT       DB      ?
KEY_HELD_NOW    DB      ?
TABLE_WORD      DB      ?
LEFT_0          DB      ?
LEFT_1          DB      ?
LEFT_2          DB      ?
TOGGLE          DB      ?                   ; flips with each new press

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
                CLR     TOGGLE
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

IR_HOLD         PROC
                MOV     KEY_HELD_NOW, A
HOLD_NEXT:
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
                RET     A, 0
                MOV     A, LEFT_0
                OR      A, LEFT_1
                OR      A, LEFT_2
                SZ      Z
                RET     A, 0
                MOV     A, LOW (HOLD_SLICE_US)
                MOV     WAIT_L, A
                MOV     A, HIGH (HOLD_SLICE_US)
                MOV     WAIT_H, A
                SZ      LEFT_2              ; more than 65535 us left: a whole slice
                JMP     HOLD_WAIT
                MOV     A, LEFT_0
                SUB     A, LOW HOLD_SLICE_US
                MOV     A, LEFT_1
                SBC     A, HIGH HOLD_SLICE_US
                SZ      C                   ; C = 0: less than a slice left
                JMP     HOLD_WAIT
                MOV     A, LEFT_0
                MOV     WAIT_L, A
                MOV     A, LEFT_1
                MOV     WAIT_H, A
HOLD_WAIT:
                CALL    WAIT_START          ; the timer runs while the keys are read
                CALL    KEY_SCAN
                XOR     A, KEY_HELD_NOW
                SNZ     Z                   ; Z = 0: another key, or none
                JMP     HOLD_RELEASED
                CALL    WAIT_END
                JMP     HOLD_NEXT
HOLD_RELEASED:
                CALL    WAIT_END
                RET     A, 1
IR_HOLD         ENDP

SEND_PRESS:
                CALL    ELAPSED_CLEAR
                CALL    PRESS_FRAME_0
                RET

PRESS_FRAME_0:
IF LED_DRV == 1
                SET     LED_IO
ENDIF
                MOV     A, LOW (2400)
                MOV     WAIT_L, A
                MOV     A, HIGH (2400)
                MOV     WAIT_H, A
                CALL    MARK_US
                MOV     A, LOW (600)
                MOV     WAIT_L, A
                MOV     A, HIGH (600)
                MOV     WAIT_H, A
                CALL    SPACE_US
                MOV     A, COMMAND
                MOV     FIELD_L, A
                MOV     A, 7
                MOV     BIT_COUNT, A
                CLR     FIELD_H
                CALL    SEND_LSB
                MOV     A, LOW (ADDRESS)
                MOV     FIELD_L, A
                MOV     A, 5
                MOV     BIT_COUNT, A
                CLR     FIELD_H
                CALL    SEND_LSB
                MOV     A, REMC_OFF
                MOV     REMC, A
IF LED_DRV == 1
                CLR     LED_IO
ENDIF
                RET

SEND_REPEAT:
                CALL    ELAPSED_CLEAR
                CALL    REPEAT_FRAME_0
                RET

REPEAT_FRAME_0:
IF LED_DRV == 1
                SET     LED_IO
ENDIF
                MOV     A, LOW (2400)
                MOV     WAIT_L, A
                MOV     A, HIGH (2400)
                MOV     WAIT_H, A
                CALL    MARK_US
                MOV     A, LOW (600)
                MOV     WAIT_L, A
                MOV     A, HIGH (600)
                MOV     WAIT_H, A
                CALL    SPACE_US
                MOV     A, COMMAND
                MOV     FIELD_L, A
                MOV     A, 7
                MOV     BIT_COUNT, A
                CLR     FIELD_H
                CALL    SEND_LSB
                MOV     A, LOW (ADDRESS)
                MOV     FIELD_L, A
                MOV     A, 5
                MOV     BIT_COUNT, A
                CLR     FIELD_H
                CALL    SEND_LSB
                MOV     A, REMC_OFF
                MOV     REMC, A
IF LED_DRV == 1
                CLR     LED_IO
ENDIF
                RET

SEND_ONE:
                MOV     A, LOW (ONE_MARK)
                MOV     WAIT_L, A
                MOV     A, HIGH (ONE_MARK)
                MOV     WAIT_H, A
                CALL    MARK_US
                MOV     A, LOW (BIT_SPACE)
                MOV     WAIT_L, A
                MOV     A, HIGH (BIT_SPACE)
                MOV     WAIT_H, A
                JMP     SPACE_US
SEND_ZERO:
                MOV     A, LOW (ZERO_MARK)
                MOV     WAIT_L, A
                MOV     A, HIGH (ZERO_MARK)
                MOV     WAIT_H, A
                CALL    MARK_US
                MOV     A, LOW (BIT_SPACE)
                MOV     WAIT_L, A
                MOV     A, HIGH (BIT_SPACE)
                MOV     WAIT_H, A
                JMP     SPACE_US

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

; A mark of WAIT_H:WAIT_L microseconds: the carrier on for that long.
MARK_US:
                CALL    WAIT_START
                MOV     A, REMC_ON
                MOV     REMC, A
                CALL    WAIT_END
                MOV     A, REMC_OFF
                MOV     REMC, A
                RET
; A space: the carrier off (it is) for WAIT_H:WAIT_L microseconds.
SPACE_US:
                JMP     WAIT_US
; Half-bits of a bi-phase code: the carrier on or off, then the wait; a mark that follows a
; mark goes on without a break.
HALF_MARK_US:
                CALL    WAIT_START
                MOV     A, REMC_ON
                MOV     REMC, A
                JMP     WAIT_END
HALF_SPACE_US:
                CALL    WAIT_START
                MOV     A, REMC_OFF
                MOV     REMC, A
                JMP     WAIT_END

