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
