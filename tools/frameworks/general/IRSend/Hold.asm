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
