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

