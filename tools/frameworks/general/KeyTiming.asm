; A key counts once three readings CONFIRM_TICKS (5 ms of 64 us ticks) apart read it. While a
; key is held the keys are read at the start of every CONFIRM_TICKS of the wait between its frames.
CONFIRM_TICKS   EQU     78
