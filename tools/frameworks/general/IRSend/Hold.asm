; A = the key held: waits until PERIOD_US after the last frame's start (ELAPSED: the time of
; its last edge) and at least GAP_US, reading the keys at the start of each whole slice of the
; wait, or once in it when it is shorter than a slice: the keys are read between any two
; frames. A = 0 when the key is still the one down at the last reading, 1 as soon as it is not.
; WAIT_PERIOD waits the same without reading the keys (the frames of one press).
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
                CLR     FULL_SLICES         ; the ticks in whole slices, and what they leave
HOLD_DIVIDE:
                MOV     A, LEFT_1
                SUB     A, HOLD_SLICE
                MOV     SLICE, A
                MOV     A, LEFT_2
                SBC     A, 0
                SNZ     C
                JMP     HOLD_FIRST
                MOV     LEFT_2, A
                MOV     A, SLICE
                MOV     LEFT_1, A
                INC     FULL_SLICES
                JMP     HOLD_DIVIDE
HOLD_FIRST:
                SZ      LEFT_1              ; what whole slices leave goes first; the keys are read at the start of
                JMP     HOLD_REST           ; every whole slice (in this one when there is none)
                JMP     HOLD_NEXT
HOLD_REST:
                MOV     A, LEFT_1
                CALL    TICKS_START
                SZ      FULL_SLICES
                JMP     HOLD_SLICE_END
                JMP     HOLD_READ_OR_WAIT
HOLD_NEXT:
                SZ      FULL_SLICES
                JMP     HOLD_WHOLE
                RET     A, 0
HOLD_WHOLE:
                DEC     FULL_SLICES
                MOV     A, HOLD_SLICE
                CALL    TICKS_START         ; the slice runs while the keys are read
HOLD_READ_OR_WAIT:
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
                CLR     T0ON
                RET     A, 1
IR_HOLD         ENDP
