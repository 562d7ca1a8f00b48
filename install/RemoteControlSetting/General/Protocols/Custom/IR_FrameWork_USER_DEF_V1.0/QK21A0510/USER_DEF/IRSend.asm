;==============================================================================
; IRSend.asm: the user-defined frame of a key, and its repeats.
;==============================================================================
#include "QK21A0510.inc"
#include "Driving.inc"
#include "IR_UserDef.inc"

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
                PUBLIC  FIELD_BITS_OF
                EXTERN  SEND_BITS_Bitcount : near

; The carrier in system clocks: its period, and its active part (1/IR_CarrierDuty of it).
CARRIER_PERIOD  EQU     (SYS_CLOCK_KHZ + IR_CarrierFreq / 2) / IR_CarrierFreq
CARRIER_ACTIVE  EQU     (CARRIER_PERIOD + IR_CarrierDuty / 2) / IR_CarrierDuty
; REMC: the generator off or on, on the REM pin (REM_HL = 1: high while the carrier is active,
; the IR LED's transistor on) or through the REMDRV sink (the IR LED from VDD to the pin).
REMC_OFF        EQU     (1 - REM_HL) * 2
REMC_ON         EQU     REMC_OFF + 1
; A key counts once three readings CONFIRM_TICKS (5 ms of 64 us ticks) apart read it. While a
; key is held the keys are read at the start of every CONFIRM_TICKS of the wait between its frames.
CONFIRM_TICKS   EQU     78

LINE_CONTROL    EQU     1                   ; PxC: 1 input, 0 output
LINE_PULL_UP    EQU     2                   ; PxPU

IF IR_RepeatCode == 1
PERIOD_US       EQU     IR_RepeatPeriod * 1000
ELSE
; No repeat code: a held key sends nothing more; its wait runs on at a period of 100 ms.
PERIOD_US       EQU     100000
ENDIF
IF IR_Manchester == 1
HALF_BIT        EQU     IR_ManchesterTime & 0FFFFH
ELSE
; A frame of equal bit marks (pulse distance) is closed by a bit mark, one of equal spaces
; (pulse width) by its last bit: the bit-0 mark when the marks are equal, else none.
CLOSING_MARK    EQU     IR_Bit0Mark * (1 - ((((IR_Bit0Mark - IR_Bit1Mark) | (IR_Bit1Mark - IR_Bit0Mark)) >> 31) & 1))
ENDIF
; The longest space a frame holds.
IF IR_Manchester == 1
BIT_SPACE_MOST  EQU     2 * HALF_BIT
ELSE
BIT_SPACE_MOST  EQU     (IR_Bit0Space) + ((IR_Bit1Space) - (IR_Bit0Space)) * ((((IR_Bit0Space) - (IR_Bit1Space)) >> 31) & 1)
ENDIF
IF IR_BootCode == 1
IF IR_BootManchester == 0
BOOT_SPACE_MOST EQU     (BIT_SPACE_MOST) + ((IR_BootSpace) - (BIT_SPACE_MOST)) * ((((BIT_SPACE_MOST) - (IR_BootSpace)) >> 31) & 1)
ELSE
BOOT_SPACE_MOST EQU     BIT_SPACE_MOST
ENDIF
ELSE
BOOT_SPACE_MOST EQU     BIT_SPACE_MOST
ENDIF
IF IR_RepeatCode == 1
IF IR_RepeatAGC == 1
SPACE_MOST      EQU     (BOOT_SPACE_MOST) + ((IR_RepeatSpace) - (BOOT_SPACE_MOST)) * ((((BOOT_SPACE_MOST) - (IR_RepeatSpace)) >> 31) & 1)
ELSE
SPACE_MOST      EQU     BOOT_SPACE_MOST
ENDIF
ELSE
SPACE_MOST      EQU     BOOT_SPACE_MOST
ENDIF
; A frame starts a period after the one before starts, and never sooner than GAP_US after the
; one before ends: a receiver tells the two apart.
GAP_US          EQU     (10000) + ((2 * SPACE_MOST) - (10000)) * ((((10000) - (2 * SPACE_MOST)) >> 31) & 1)
IF IR_BootCode == 1
IF IR_BootManchester == 1
; The boot data as typed on the carrier page: HEADER_CODE's three binary digits (written as a
; number), the first one first; IR_BootDataBits of them are sent.
BOOT_DATA       EQU     ((HEADER_CODE / 100) % 10) * 4 + ((HEADER_CODE / 10) % 10) * 2 + HEADER_CODE % 10
ENDIF
ENDIF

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
IF REM_HL == 1
                CLR     REM_PIN             ; between bursts an output at 0: the transistor off
                CLR     REM_PIN + LINE_CONTROL
ENDIF
                MOV     A, TOGGLE_START     ; the first press sends TOGGLE_START
                XOR     A, 1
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
                JMP     SEND_FRAME
IR_SEND_KEY     ENDP

; A key held a period on: the repeat code (a burst and a closing mark, the frame without its
; boot code, or the whole frame); nothing without one.
IR_SEND_REPEAT  PROC
IF IR_RepeatCode == 1
IF IR_RepeatAGC == 1
IF LED_DRV == 1
                CALL    LED_ON
ENDIF
                CALL    FRAME_START
                MOV     A, LOW (IR_RepeatMark)
                MOV     WAIT_L, A
                MOV     A, HIGH (IR_RepeatMark)
                MOV     WAIT_H, A
                CALL    MARK
                MOV     A, LOW (IR_RepeatSpace)
                MOV     WAIT_L, A
                MOV     A, HIGH (IR_RepeatSpace)
                MOV     WAIT_H, A
                CALL    SPACE
IF IR_Manchester == 1
                MOV     A, LOW (HALF_BIT)
                MOV     WAIT_L, A
                MOV     A, HIGH (HALF_BIT)
                MOV     WAIT_H, A
                CALL    MARK
ELSE
                MOV     A, LOW (IR_Bit0Mark)
                MOV     WAIT_L, A
                MOV     A, HIGH (IR_Bit0Mark)
                MOV     WAIT_H, A
                CALL    MARK
ENDIF
                JMP     FRAME_END
ENDIF
IF IR_RepeatData == 1
IF LED_DRV == 1
                CALL    LED_ON
ENDIF
                CALL    FRAME_START
                JMP     SEND_BODY
ENDIF
IF IR_RepeatWhole == 1
                JMP     SEND_FRAME
ENDIF
ENDIF
                RET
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

SEND_FRAME:
IF LED_DRV == 1
                CALL    LED_ON
ENDIF
                CALL    FRAME_START
IF IR_BootCode == 1
IF IR_BootManchester == 1
                MOV     A, LOW (BOOT_DATA << 13)
                MOV     FIELD_L, A
                MOV     A, HIGH (BOOT_DATA << 13)
                MOV     FIELD_H, A
                MOV     A, IR_BootDataBits
                MOV     BIT_COUNT, A
                CALL    SEND_MSB
ELSE
                MOV     A, LOW (IR_BootMark)
                MOV     WAIT_L, A
                MOV     A, HIGH (IR_BootMark)
                MOV     WAIT_H, A
                CALL    MARK
                MOV     A, LOW (IR_BootSpace)
                MOV     WAIT_L, A
                MOV     A, HIGH (IR_BootSpace)
                MOV     WAIT_H, A
                CALL    SPACE
ENDIF
ENDIF
SEND_BODY:
IF START_BIT == 1
                MOV     A, START_BIT_VALUE
                MOV     FIELD_L, A
                CLR     FIELD_H
                MOV     A, 1
                MOV     BIT_COUNT, A
                CALL    SEND_LSB
ENDIF
IF TOGGLE_BIT == 1
                MOV     A, TOGGLE
                MOV     FIELD_L, A
                CLR     FIELD_H
                MOV     A, 1
                MOV     BIT_COUNT, A
                CALL    SEND_LSB
ENDIF
                CALL    SEND_DATA_FIELDS
IF IR_Manchester == 0
                MOV     A, LOW (CLOSING_MARK)
                MOV     WAIT_L, A
                MOV     A, HIGH (CLOSING_MARK)
                MOV     WAIT_H, A
                MOV     A, WAIT_L
                OR      A, WAIT_H
                SNZ     Z                   ; Z = 1: no closing mark
                CALL    MARK
ENDIF
FRAME_END:
                CALL    FRAME_DONE
IF LED_DRV == 1
                CALL    LED_OFF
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
                MOV     A, 16               ; the field's top bit to bit 15: a byte at once, then bit by bit
                SUB     A, BIT_COUNT
                MOV     ALIGN_LEFT, A
                SUB     A, 8
                SNZ     C
                JMP     ALIGN_FIELD
                MOV     ALIGN_LEFT, A
                MOV     A, FIELD_L
                MOV     FIELD_H, A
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
; Bit 0 polarity: IR_Bit0MarkAfter 1, bit 0 is a space then a mark; 0, a mark then a space.
IF IR_Bit0MarkAfter == 1
SEND_ONE:
                MOV     A, LOW (HALF_BIT)
                MOV     WAIT_L, A
                MOV     A, HIGH (HALF_BIT)
                MOV     WAIT_H, A
                CALL    MARK
                MOV     A, LOW (HALF_BIT)
                MOV     WAIT_L, A
                MOV     A, HIGH (HALF_BIT)
                MOV     WAIT_H, A
                JMP     SPACE
SEND_ZERO:
                MOV     A, LOW (HALF_BIT)
                MOV     WAIT_L, A
                MOV     A, HIGH (HALF_BIT)
                MOV     WAIT_H, A
                CALL    SPACE
                MOV     A, LOW (HALF_BIT)
                MOV     WAIT_L, A
                MOV     A, HIGH (HALF_BIT)
                MOV     WAIT_H, A
                JMP     MARK

ELSE
SEND_ONE:
                MOV     A, LOW (HALF_BIT)
                MOV     WAIT_L, A
                MOV     A, HIGH (HALF_BIT)
                MOV     WAIT_H, A
                CALL    SPACE
                MOV     A, LOW (HALF_BIT)
                MOV     WAIT_L, A
                MOV     A, HIGH (HALF_BIT)
                MOV     WAIT_H, A
                JMP     MARK
SEND_ZERO:
                MOV     A, LOW (HALF_BIT)
                MOV     WAIT_L, A
                MOV     A, HIGH (HALF_BIT)
                MOV     WAIT_H, A
                CALL    MARK
                MOV     A, LOW (HALF_BIT)
                MOV     WAIT_L, A
                MOV     A, HIGH (HALF_BIT)
                MOV     WAIT_H, A
                JMP     SPACE

ENDIF
ELSE
SEND_ONE:
                MOV     A, LOW (IR_Bit1Mark)
                MOV     WAIT_L, A
                MOV     A, HIGH (IR_Bit1Mark)
                MOV     WAIT_H, A
                CALL    MARK
                MOV     A, LOW (IR_Bit1Space)
                MOV     WAIT_L, A
                MOV     A, HIGH (IR_Bit1Space)
                MOV     WAIT_H, A
                JMP     SPACE
SEND_ZERO:
                MOV     A, LOW (IR_Bit0Mark)
                MOV     WAIT_L, A
                MOV     A, HIGH (IR_Bit0Mark)
                MOV     WAIT_H, A
                CALL    MARK
                MOV     A, LOW (IR_Bit0Space)
                MOV     WAIT_L, A
                MOV     A, HIGH (IR_Bit0Space)
                MOV     WAIT_H, A
                JMP     SPACE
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

