;==============================================================================
; Sleep.asm: power-down until a key line falls or the watchdog wakes the chip.
;==============================================================================
#include "QK21C0510.inc"

                PUBLIC  ENTER_SLEEP
                EXTERN  KEY_SLEEP : near
                EXTERN  KEY_WAKE : near

; The watchdog: on, 2^10 sub clocks (32 ms) in power-down, 2^13 (256 ms) while running.
WDT_SLEEP       EQU     80H + 2
WDT_RUN         EQU     80H + 5

SLEEP_CODE      .section 'code'
ENTER_SLEEP     PROC
                CALL    KEY_SLEEP
                MOV     A, WDT_SLEEP
                MOV     WDTC, A
                CLR     WDT
                HALT
                MOV     A, WDT_RUN
                MOV     WDTC, A
                CLR     WDT
                JMP     KEY_WAKE
ENTER_SLEEP     ENDP

