;==============================================================================
; Main.asm: start-up and the main loop: read a key, send its frame and repeats, sleep.
;==============================================================================
#include "QK21C0510.inc"
#include "Driving.inc"

                PUBLIC  START
                EXTERN  KEY_INIT : near
                EXTERN  KEY_READ : near
                EXTERN  KEY_CONFIRM : near
                EXTERN  TIMER_INIT : near
                EXTERN  IR_INIT : near
                EXTERN  IR_SEND_KEY : near
                EXTERN  IR_SEND_REPEAT : near
                EXTERN  IR_HOLD : near
                EXTERN  ENTER_SLEEP : near
                EXTERN  LED_INIT : near

; The watchdog while the remote runs: on, a time-out after 2^13 sub clocks (256 ms).
WDT_RUN         EQU     80H + 5

MAIN_DATA       .section 'data'
KEY_DOWN_NOW    DB      ?                   ; the key being sent
KEY_SEEN        DB      ?                   ; the key the held key's last reading saw

RESET_VECTOR    .section at 0000H 'code'
                JMP     START

MAIN_CODE       .section 'code'
START:
                MOV     A, WDT_RUN
                MOV     WDTC, A
                CLR     WDT
                CALL    TIMER_INIT
                CALL    KEY_INIT
                CALL    LED_INIT            ; after the key lines: the LED's pin may be one
                CALL    IR_INIT
MAIN_LOOP:
                CLR     WDT
                CALL    KEY_READ            ; A = the key down and confirmed, 0FFH for none
KEY_READ_DONE:
                MOV     KEY_DOWN_NOW, A
                XOR     A, 0FFH
                SNZ     Z                   ; no key: power down
                JMP     KEY_PRESSED
                CALL    ENTER_SLEEP
                JMP     MAIN_LOOP
KEY_PRESSED:
                MOV     A, KEY_DOWN_NOW
                CALL    IR_SEND_KEY         ; the frames of a new press
KEY_HELD:
                MOV     A, KEY_DOWN_NOW
                CALL    IR_HOLD             ; A = the key the last reading saw
                MOV     KEY_SEEN, A
                XOR     A, KEY_DOWN_NOW
                SZ      Z                   ; Z = 0: released, or another key
                JMP     KEY_REPEAT
                CLR     WDT
                MOV     A, KEY_SEEN
                CALL    KEY_CONFIRM         ; a new press once confirmed
                JMP     KEY_READ_DONE
KEY_REPEAT:
                CALL    IR_SEND_REPEAT
                JMP     KEY_HELD
