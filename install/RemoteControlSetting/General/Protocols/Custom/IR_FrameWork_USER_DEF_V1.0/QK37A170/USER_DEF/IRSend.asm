;==============================================================================
; IRSend.asm: the user-defined frame of a key, and its repeats.
;==============================================================================
#include "QK37A170.inc"
#include "Driving.inc"
#include "IR_UserDef.inc"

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
                PUBLIC  FIELD_BITS_OF
                EXTERN  SEND_BITS_Bitcount : near

; The carrier in system clocks: its period, and its active part (1/IR_CarrierDuty of it).
CARRIER_PERIOD  EQU     (SYS_CLOCK_KHZ + IR_CarrierFreq / 2) / IR_CarrierFreq
CARRIER_ACTIVE  EQU     (CARRIER_PERIOD + IR_CarrierDuty / 2) / IR_CarrierDuty
; REMC: the generator off or on, on the REM pin (REM_HL = 1) or through the REMDRV sink.
REMC_OFF        EQU     (1 - REM_HL) * 2
REMC_ON         EQU     REMC_OFF + 1
; A held key's frames every PERIOD_US; its release is looked for every HOLD_SLICE_US.
HOLD_SLICE_US   EQU     10000

PERIOD_US       EQU     IR_RepeatPeriod * 1000
HALF_BIT        EQU     IR_ManchesterTime & 0FFFFH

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
TOGGLE          DB      ?
FIELD_INDEX     DB      ?
FIELD_TYPE      DB      ?
COMPLEMENT      DB      ?
ALIGN_LEFT      DB      ?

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

; A = data field's number: A = its bit count, the SEND_BITS table's entry.
FIELD_BITS_OF   PROC
                ADD     A, LOW OFFSET SEND_BITS_Bitcount
                MOV     TBLP, A
                MOV     A, HIGH OFFSET SEND_BITS_Bitcount
                ADC     A, 0
                MOV     TBHP, A
                TABRDC  TABLE_WORD
                MOV     A, TABLE_WORD
                RET
FIELD_BITS_OF   ENDP

; A = key number: the frame of a new press.
IR_SEND_KEY     PROC
                MOV     KEY_HELD_NOW, A
                CALL    KEY_CODE_OF
                MOV     COMMAND, A
IF TOGGLE_BIT == 1
                MOV     A, 1
                XORM    A, TOGGLE
ENDIF
                CALL    ELAPSED_CLEAR
                JMP     SEND_FRAME
IR_SEND_KEY     ENDP

; A key held a period on: the repeat code, or the frame again.
IR_SEND_REPEAT  PROC
                CALL    ELAPSED_CLEAR
IF IR_RepeatCode == 1
IF LED_DRV == 1
                SET     LED_IO
ENDIF
IF IR_RepeatAGC == 1
                MOV     A, LOW (IR_RepeatMark)
                MOV     WAIT_L, A
                MOV     A, HIGH (IR_RepeatMark)
                MOV     WAIT_H, A
                CALL    MARK_US
                MOV     A, LOW (IR_RepeatSpace)
                MOV     WAIT_L, A
                MOV     A, HIGH (IR_RepeatSpace)
                MOV     WAIT_H, A
                CALL    SPACE_US
ENDIF
IF IR_RepeatData == 1
                CALL    SEND_DATA_FIELDS
ENDIF
IF IR_RepeatWhole == 1
                JMP     SEND_FRAME
ENDIF
                JMP     FRAME_END
ELSE
                JMP     SEND_FRAME
ENDIF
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

SEND_FRAME:
IF LED_DRV == 1
                SET     LED_IO
ENDIF
IF IR_BootCode == 1
IF IR_BootManchester == 1
                MOV     A, LOW (HEADER_CODE)
                MOV     FIELD_L, A
                MOV     A, HIGH (HEADER_CODE)
                MOV     FIELD_H, A
                MOV     A, IR_BootDataBits
                MOV     BIT_COUNT, A
                CALL    SEND_FIELD
ELSE
                MOV     A, LOW (IR_BootMark)
                MOV     WAIT_L, A
                MOV     A, HIGH (IR_BootMark)
                MOV     WAIT_H, A
                CALL    MARK_US
                MOV     A, LOW (IR_BootSpace)
                MOV     WAIT_L, A
                MOV     A, HIGH (IR_BootSpace)
                MOV     WAIT_H, A
                CALL    SPACE_US
ENDIF
ENDIF
IF START_BIT == 1
                MOV     A, START_BIT_VALUE
                MOV     FIELD_L, A
                MOV     FIELD_H, A
                MOV     A, 1
                MOV     BIT_COUNT, A
                CALL    SEND_FIELD
ENDIF
IF TOGGLE_BIT == 1
                MOV     A, TOGGLE
                MOV     FIELD_L, A
                MOV     FIELD_H, A
                MOV     A, 1
                MOV     BIT_COUNT, A
                CALL    SEND_FIELD
ENDIF
                CALL    SEND_DATA_FIELDS
FRAME_END:
IF IR_Manchester == 0
                MOV     A, LOW (IR_Bit0Mark)
                MOV     WAIT_L, A
                MOV     A, HIGH (IR_Bit0Mark)
                MOV     WAIT_H, A
                CALL    MARK_US
ENDIF
                MOV     A, REMC_OFF
                MOV     REMC, A
IF LED_DRV == 1
                CLR     LED_IO
ENDIF
                RET

; The data fields in send order, each its SEND_BITS count of bits.
SEND_DATA_FIELDS:
                CLR     FIELD_INDEX
NEXT_FIELD:
                MOV     A, FIELD_INDEX
                SUB     A, TOTAL_BYTES
                SZ      C                   ; C = 0: a field left
                RET
                MOV     A, FIELD_INDEX
                CALL    FIELD_BITS_OF
                MOV     BIT_COUNT, A
                CALL    LOAD_FIELD
                CALL    SEND_FIELD
                INC     FIELD_INDEX
                JMP     NEXT_FIELD

LOAD_FIELD:
                MOV     A, FIELD_INDEX
                XOR     A, 0
                SZ      Z
                JMP     LOAD_FIELD_1
                MOV     A, FIELD_INDEX
                XOR     A, 1
                SZ      Z
                JMP     LOAD_FIELD_2
                MOV     A, FIELD_INDEX
                XOR     A, 2
                SZ      Z
                JMP     LOAD_FIELD_3
                MOV     A, FIELD_INDEX
                XOR     A, 3
                SZ      Z
                JMP     LOAD_FIELD_4
                MOV     A, FIELD_INDEX
                XOR     A, 4
                SZ      Z
                JMP     LOAD_FIELD_5
                RET
LOAD_FIELD_1:
                MOV     A, DATA1_TYPE
                MOV     FIELD_TYPE, A
                MOV     A, DATA1_Complement
                JMP     LOAD_TYPED
LOAD_FIELD_2:
                MOV     A, DATA2_TYPE
                MOV     FIELD_TYPE, A
                MOV     A, DATA2_Complement
                JMP     LOAD_TYPED
LOAD_FIELD_3:
                MOV     A, DATA3_TYPE
                MOV     FIELD_TYPE, A
                MOV     A, DATA3_Complement
                JMP     LOAD_TYPED
LOAD_FIELD_4:
                MOV     A, DATA4_TYPE
                MOV     FIELD_TYPE, A
                MOV     A, DATA4_Complement
                JMP     LOAD_TYPED
LOAD_FIELD_5:
                MOV     A, DATA5_TYPE
                MOV     FIELD_TYPE, A
                MOV     A, DATA5_Complement
                JMP     LOAD_TYPED
LOAD_TYPED:
                MOV     COMPLEMENT, A
                MOV     A, COMMAND
                MOV     FIELD_L, A
                CLR     FIELD_H
                MOV     A, FIELD_TYPE
                XOR     A, 1
                SNZ     Z
                JMP     LOAD_NOT_CONST_1
                MOV     A, LOW (CONST1_VALUE)
                MOV     FIELD_L, A
                MOV     A, HIGH (CONST1_VALUE)
                MOV     FIELD_H, A
LOAD_NOT_CONST_1:
                MOV     A, FIELD_TYPE
                XOR     A, 2
                SNZ     Z
                JMP     LOAD_NOT_CONST_2
                MOV     A, LOW (CONST2_VALUE)
                MOV     FIELD_L, A
                MOV     A, HIGH (CONST2_VALUE)
                MOV     FIELD_H, A
LOAD_NOT_CONST_2:
                MOV     A, FIELD_TYPE
                XOR     A, 3
                SNZ     Z
                JMP     LOAD_NOT_CONST_3
                MOV     A, LOW (CONST3_VALUE)
                MOV     FIELD_L, A
                MOV     A, HIGH (CONST3_VALUE)
                MOV     FIELD_H, A
LOAD_NOT_CONST_3:
                MOV     A, FIELD_TYPE
                XOR     A, 4
                SNZ     Z
                JMP     LOAD_NOT_CONST_4
                MOV     A, LOW (CONST4_VALUE)
                MOV     FIELD_L, A
                MOV     A, HIGH (CONST4_VALUE)
                MOV     FIELD_H, A
LOAD_NOT_CONST_4:
                SZ      COMPLEMENT
                JMP     LOAD_COMPLEMENT
                RET
LOAD_COMPLEMENT:
                CPL     FIELD_L
                CPL     FIELD_H
                RET

SEND_FIELD:
IF MSB_FIRST == 1
                MOV     A, 16
                SUB     A, BIT_COUNT
                MOV     ALIGN_LEFT, A
ALIGN_FIELD:
                SZ      ALIGN_LEFT
                JMP     ALIGN_ONE
                JMP     SEND_MSB
ALIGN_ONE:
                RLC     FIELD_L
                RLC     FIELD_H
                DEC     ALIGN_LEFT
                JMP     ALIGN_FIELD
ELSE
                JMP     SEND_LSB
ENDIF

IF IR_Manchester == 1
SEND_ONE:
                MOV     A, LOW (HALF_BIT)
                MOV     WAIT_L, A
                MOV     A, HIGH (HALF_BIT)
                MOV     WAIT_H, A
                CALL    HALF_MARK_US
                MOV     A, LOW (HALF_BIT)
                MOV     WAIT_L, A
                MOV     A, HIGH (HALF_BIT)
                MOV     WAIT_H, A
                JMP     HALF_SPACE_US
SEND_ZERO:
                MOV     A, LOW (HALF_BIT)
                MOV     WAIT_L, A
                MOV     A, HIGH (HALF_BIT)
                MOV     WAIT_H, A
                CALL    HALF_SPACE_US
                MOV     A, LOW (HALF_BIT)
                MOV     WAIT_L, A
                MOV     A, HIGH (HALF_BIT)
                MOV     WAIT_H, A
                JMP     HALF_MARK_US

ELSE
SEND_ONE:
                MOV     A, LOW (IR_Bit1Mark)
                MOV     WAIT_L, A
                MOV     A, HIGH (IR_Bit1Mark)
                MOV     WAIT_H, A
                CALL    MARK_US
                MOV     A, LOW (IR_Bit1Space)
                MOV     WAIT_L, A
                MOV     A, HIGH (IR_Bit1Space)
                MOV     WAIT_H, A
                JMP     SPACE_US
SEND_ZERO:
                MOV     A, LOW (IR_Bit0Mark)
                MOV     WAIT_L, A
                MOV     A, HIGH (IR_Bit0Mark)
                MOV     WAIT_H, A
                CALL    MARK_US
                MOV     A, LOW (IR_Bit0Space)
                MOV     WAIT_L, A
                MOV     A, HIGH (IR_Bit0Space)
                MOV     WAIT_H, A
                JMP     SPACE_US
ENDIF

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

