;==============================================================================
; Timer.asm: the frames' edges, a microsecond each count, and waits of 64 us ticks.
;==============================================================================
#include "QK37B0640.inc"

                PUBLIC  TIMER_INIT
                PUBLIC  FRAME_START
                PUBLIC  EDGE
                PUBLIC  TICKS_START
                PUBLIC  TICKS_END
                PUBLIC  WAIT_TICKS
                PUBLIC  PERIOD_FROM_HERE
                PUBLIC  WAIT_L
                PUBLIC  WAIT_H
                PUBLIC  ELAPSED_0
                PUBLIC  ELAPSED_1
                PUBLIC  ELAPSED_2

; Timer 0 counts the instruction clock (SYS_CLOCK_HZ / 4) through a prescaler of 2^T0PSC: a
; count a microsecond while a frame goes out, one every 64 microseconds for the longer waits.
TIMER_US        EQU     1
TIMER_TICKS     EQU     7
; From FRAME_START to the frame's first edge, microseconds.
LEAD_IN         EQU     64

TIMER_DATA      .section 'data'
WAIT_L          DB      ?                   ; the time to the edge after the next, microseconds
WAIT_H          DB      ?
EDGE_REMC       DB      ?                   ; REMC from the next edge on
FIRST_PRELOAD   DB      ?                   ; the next wait's overflows: its first (taken at the edge),
SECOND_PRELOAD  DB      ?                   ; its second; the later ones count 256
CHUNKS_NEXT     DB      ?                   ; the next wait's overflows after its first
CHUNKS_LEFT     DB      ?                   ; the running wait's overflows still to come but its last
RUNNING_L       DB      ?                   ; the running wait
RUNNING_H       DB      ?
TICKS           DB      ?
ELAPSED_0       DB      ?                   ; from FRAME_START to the latest edge, 24 bits
ELAPSED_1       DB      ?
ELAPSED_2       DB      ?

TIMER_CODE      .section 'code'
TIMER_INIT      PROC
                CLR     TMR0C
                CLR     T0F
                CLR     ELAPSED_0
                CLR     ELAPSED_1
                CLR     ELAPSED_2
                RET
TIMER_INIT      ENDP

; A held key's next frame a period from now: as from the start of a frame, whose first edge
; is LEAD_IN microseconds after it.
PERIOD_FROM_HERE PROC
                MOV     A, LEAD_IN
                MOV     ELAPSED_0, A
                CLR     ELAPSED_1
                CLR     ELAPSED_2
                RET
PERIOD_FROM_HERE ENDP

; A frame's edges follow one another on timer 0's overflows, each wait taken up where the one
; before ended, so that no instruction between them lengthens a mark or a space. FRAME_START
; starts the timer: the frame's first edge comes LEAD_IN microseconds on. ELAPSED counts the
; time from FRAME_START to the latest edge: a frame a period after FRAME_START has its first
; edge a period after this one's.
FRAME_START     PROC
                MOV     A, TIMER_US
                MOV     TMR0C, A            ; stopped, a count a microsecond
                MOV     A, 256 - LEAD_IN
                MOV     TMR0, A
                CLR     T0F
                CLR     CHUNKS_LEFT
                MOV     A, LEAD_IN          ; the first edge's time
                MOV     RUNNING_L, A
                CLR     RUNNING_H
                CLR     ELAPSED_0
                CLR     ELAPSED_1
                CLR     ELAPSED_2
                SET     T0ON
                RET
FRAME_START     ENDP

; A = REMC from the end of the running wait on; WAIT_H:WAIT_L (at least 100) the wait after that
; edge. Returns once the edge is made, the new wait running. The caller has until the last 100
; microseconds of the new wait have begun to call EDGE again. The wait is split into overflows:
; L (256 when L is 0) and then H of 256; or, when L is under 64 and H is not 0, L + 128, 128 and
; then H - 1 of 256: no overflow but the last comes sooner than 64 microseconds after another.
EDGE            PROC
                MOV     EDGE_REMC, A
                CLR     SECOND_PRELOAD
                MOV     A, WAIT_H
                MOV     CHUNKS_NEXT, A
                MOV     A, WAIT_L
                SUB     A, 64
                SZ      C                   ; C = 0: L is under 64
                JMP     EDGE_PLAIN
                SZ      WAIT_H
                JMP     EDGE_SPLIT
EDGE_PLAIN:
                MOV     A, 0
                SUB     A, WAIT_L
                MOV     FIRST_PRELOAD, A    ; 256 - L
                JMP     EDGE_RUNNING
EDGE_SPLIT:
                MOV     A, 128
                SUB     A, WAIT_L
                MOV     FIRST_PRELOAD, A    ; 256 - (L + 128)
                MOV     A, 128
                MOV     SECOND_PRELOAD, A
EDGE_RUNNING:
                SZ      CHUNKS_LEFT         ; the running wait in its last overflow?
                JMP     EDGE_CHUNK
                MOV     A, FIRST_PRELOAD
                MOV     TMR0, A             ; taken at the running wait's end
                MOV     A, EDGE_REMC
EDGE_WAIT:
                SNZ     T0F
                JMP     EDGE_WAIT
                MOV     REMC, A             ; the edge
                CLR     T0F
                MOV     A, SECOND_PRELOAD
                MOV     TMR0, A
                MOV     A, CHUNKS_NEXT
                MOV     CHUNKS_LEFT, A
                MOV     A, RUNNING_L        ; the edge's time: the wait that ended
                ADDM    A, ELAPSED_0
                MOV     A, RUNNING_H
                ADCM    A, ELAPSED_1
                MOV     A, 0
                ADCM    A, ELAPSED_2
                MOV     A, WAIT_L
                MOV     RUNNING_L, A
                MOV     A, WAIT_H
                MOV     RUNNING_H, A
                CLR     WDT
                SNZ     TKST                ; the touch keys scanned on while a frame goes out:
                SET     TKST                ; a key touched during it is seen as it ends
                RET
EDGE_CHUNK:
                SNZ     T0F
                JMP     EDGE_CHUNK
                CLR     T0F
                CLR     TMR0                ; the overflows after the second count 256
                DEC     CHUNKS_LEFT
                CLR     WDT
                JMP     EDGE_RUNNING
EDGE            ENDP

; A = ticks of 64 microseconds (1..255; 0 is 256): TICKS_START starts them, TICKS_END waits
; for their end and stops the timer; WAIT_TICKS does both.
TICKS_START     PROC
                MOV     TICKS, A
                MOV     A, TIMER_TICKS
                MOV     TMR0C, A            ; stopped, a count every 64 microseconds
                MOV     A, 0
                SUB     A, TICKS
                MOV     TMR0, A
                CLR     T0F
                SET     T0ON
                RET
TICKS_START     ENDP

TICKS_END       PROC
                CLR     WDT
                SNZ     T0F
                JMP     TICKS_END
                CLR     T0ON
                CLR     T0F
                RET
TICKS_END       ENDP

WAIT_TICKS      PROC
                CALL    TICKS_START
                JMP     TICKS_END
WAIT_TICKS      ENDP

