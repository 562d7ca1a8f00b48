;==============================================================================
; Sleep.asm: power-down until a key wakes the chip, or the watchdog to poll the keys.
;==============================================================================
#include "{{chip}}.inc"

                PUBLIC  ENTER_SLEEP
                EXTERN  KEY_SLEEP : near
                EXTERN  KEY_WAKE : near

; The watchdog while running: on, a time-out after 2^13 sub clocks (256 ms). In power-down
; KEY_SLEEP chooses: off, or on to poll the keys.
WDT_RUN         EQU     80H + 5

SLEEP_CODE      .section 'code'
; A key line already pulled low when HALT runs ends the HALT at once: a key pressed after the
; last scan is not missed.
ENTER_SLEEP     PROC
                CALL    KEY_SLEEP           ; A = the watchdog in power-down
                MOV     WDTC, A
                CLR     WDT
                HALT
                MOV     A, WDT_RUN
                MOV     WDTC, A
                CLR     WDT
                JMP     KEY_WAKE
ENTER_SLEEP     ENDP

