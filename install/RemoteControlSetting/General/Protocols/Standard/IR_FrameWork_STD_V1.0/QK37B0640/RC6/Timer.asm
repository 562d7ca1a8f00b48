;==============================================================================
; Timer.asm: waits in microseconds on timer 0, and the time since a frame began.
;==============================================================================
#include "QK37B0640.inc"

                PUBLIC  TIMER_INIT
                PUBLIC  WAIT_START
                PUBLIC  WAIT_END
                PUBLIC  WAIT_US
                PUBLIC  ELAPSED_CLEAR
                PUBLIC  WAIT_L
                PUBLIC  WAIT_H
                PUBLIC  ELAPSED_0
                PUBLIC  ELAPSED_1
                PUBLIC  ELAPSED_2

; Timer 0 counts the instruction clock (SYS_CLOCK_HZ / 4) through a prescaler of 2^1: 1 count a
; microsecond at 8 MHz.
TIMER_SET_UP    EQU     1

TIMER_DATA      .section 'data'
WAIT_L          DB      ?                   ; the wait in microseconds, 1..65535
WAIT_H          DB      ?
PERIODS_LEFT    DB      ?                   ; overflows of 256 counts still to come
ELAPSED_0       DB      ?                   ; microseconds since ELAPSED_CLEAR, 24 bits
ELAPSED_1       DB      ?
ELAPSED_2       DB      ?

TIMER_CODE      .section 'code'
TIMER_INIT      PROC
                MOV     A, TIMER_SET_UP
                MOV     TMR0C, A
                CLR     T0F
ELAPSED_CLEAR:
                CLR     ELAPSED_0
                CLR     ELAPSED_1
                CLR     ELAPSED_2
                RET
TIMER_INIT      ENDP

; Starts a wait of WAIT_H:WAIT_L microseconds and adds it to the elapsed time; WAIT_END waits
; for its end. Timer 0 overflows first after WAIT_L counts (256 when 0), then every 256 counts.
WAIT_START      PROC
                CLR     T0ON
                CLR     T0F
                MOV     A, 0
                SUB     A, WAIT_L
                MOV     TMR0, A             ; the first period: 256 - WAIT_L counts
                SET     T0ON
                CLR     TMR0                ; the next periods: 256 counts
                MOV     A, WAIT_H
                MOV     PERIODS_LEFT, A
                SZ      WAIT_L
                JMP     WAIT_COUNTED
                DEC     PERIODS_LEFT        ; a whole first period
WAIT_COUNTED:
                MOV     A, WAIT_L
                ADDM    A, ELAPSED_0
                MOV     A, WAIT_H
                ADCM    A, ELAPSED_1
                MOV     A, 0
                ADCM    A, ELAPSED_2
                RET
WAIT_START      ENDP

WAIT_END        PROC
                CLR     WDT
                SNZ     T0F
                JMP     WAIT_END
                CLR     T0F
                SZ      PERIODS_LEFT
                JMP     WAIT_MORE
                RET
WAIT_MORE:
                DEC     PERIODS_LEFT
                JMP     WAIT_END
WAIT_END        ENDP

; Waits WAIT_H:WAIT_L microseconds.
WAIT_US         PROC
                CALL    WAIT_START
                JMP     WAIT_END
WAIT_US         ENDP

