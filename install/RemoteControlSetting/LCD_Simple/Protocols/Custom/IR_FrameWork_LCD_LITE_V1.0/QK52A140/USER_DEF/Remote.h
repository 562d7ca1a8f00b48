/*
 * Remote.h: what the modules of the simple LCD remote share.
 */
#ifndef REMOTE_H
#define REMOTE_H

/* The air conditioner as the remote shows and sends it. Places are positions in the
 * value lists of the air data format (the frame sends each place's code); the
 * temperature is in degrees of the unit shown. */
struct air_state {
	unsigned char power;            /* 1 on */
	unsigned char mode;
	unsigned char temperature;
	unsigned char unit;             /* 0 unit 0, 1 unit 1 */
	unsigned char other_temperature; /* the temperature of the other unit */
	unsigned char fan;
	unsigned char swing;
	unsigned char sleep;
	unsigned char turbo;
	unsigned char light;
	unsigned char timer_halves;     /* the timer as set, in half hours; 0 none */
	unsigned char timer_switches_on; /* 1 the timer switches on, 0 off */
	unsigned int timer_minutes;     /* minutes left until the timer switches */
	unsigned char user[16];         /* each user-defined function's value */
};
extern struct air_state air;

/* The clock: hours and minutes, the field being set (0 none, 1 hours, 2 minutes). */
extern unsigned char clock_hours, clock_minutes, clock_setting;

/* The functions the keys run: the key header names them in each key's actions. Each tells
 * in key_result what it did: nothing (a function that does not work now), the display
 * only, or the state the frame sends. */
void FUNC_POWER_ON(void);
void FUNC_POWER_OFF(void);
void FUNC_MODE_NEXT(void);
void FUNC_TEMP_UP(void);
void FUNC_TEMP_DOWN(void);
void FUNC_FAN_NEXT(void);
void FUNC_SWING_SWITCH(void);
void FUNC_SLEEP_SWITCH(void);
void FUNC_TURBO_SWITCH(void);
void FUNC_LIGHT_SWITCH(void);
void FUNC_TIMER_ON_SET(void);
void FUNC_TIMER_OFF_SET(void);
void FUNC_TIME_SET(void);
void FUNC_TIME_SET_SWITCH(void);
void FUNC_ENTER_TIME_SET(void);
void user_function_next(unsigned char index);
unsigned char user_close_show(unsigned char index);  /* works while the power is off: 1 */
/* A user-defined function's key: its next value. */
#define FUNC_0_SWITCH() user_function_next(0)
#define FUNC_1_SWITCH() user_function_next(1)
#define FUNC_2_SWITCH() user_function_next(2)
#define FUNC_3_SWITCH() user_function_next(3)
#define FUNC_4_SWITCH() user_function_next(4)
#define FUNC_5_SWITCH() user_function_next(5)
#define FUNC_6_SWITCH() user_function_next(6)
#define FUNC_7_SWITCH() user_function_next(7)
#define FUNC_8_SWITCH() user_function_next(8)
#define FUNC_9_SWITCH() user_function_next(9)
#define FUNC_10_SWITCH() user_function_next(10)
#define FUNC_11_SWITCH() user_function_next(11)
#define FUNC_12_SWITCH() user_function_next(12)
#define FUNC_13_SWITCH() user_function_next(13)
#define FUNC_14_SWITCH() user_function_next(14)
#define FUNC_15_SWITCH() user_function_next(15)
#define KEY_SHOWS       1
#define KEY_SENDS       2
extern unsigned char key_result;
/* While set, the temperature keys' functions and the clock set-up's entry only tell that they
 * ran (TEMP_KEY_UP, TEMP_KEY_DOWN and TIME_SET_ENTERS in key_calls). */
#define TEMP_KEY_UP     1
#define TEMP_KEY_DOWN   2
#define TIME_SET_ENTERS 4
extern unsigned char key_probe, key_calls;
/* The key clicked enters the clock set-up by its hold (FUNC_ENTER_TIME_SET): 1; else its click
 * enters it. */
extern unsigned char clock_set_by_hold;
#define PROBE_RETURN() do { if (key_probe) return; } while (0)

/* How a key was pressed. */
#define KEY_NONE        0xFF
#define ACTION_CLICK    0
#define ACTION_HOLD     1
#define ACTION_TWO_KEYS 2

/* The watchdog while the chip runs: on, a time-out of 1 s (WS 7). */
#define WATCHDOG_RUN    0x87

void key_init(void);
unsigned char key_down(void);          /* a key to handle: 1 */
void key_handle(void);                 /* runs the pressed key's action */
void key_sleep(void);                  /* power-down until a key, its poll or the time base */
void key_watch(void);                  /* between a frame's marks and spaces: a key pressed */
void backlight_init(void);             /* the backlight's pin: an output, off */
void backlight_on(void);               /* lit for its time from now */
void air_init(void);
void air_build_frame(void);
void air_switch_unit(void);
unsigned char value_code(const char *values, unsigned char place);
unsigned char timer_field(void);       /* the time data the frame sends */
void ir_init(void);
void ir_send_frame(void);             /* a gap after the last frame's end */
unsigned char ir_gap_left(void);       /* the gap after the last frame still runs: 1 */
void ir_finish_gap(void);              /* waits the gap out, the keys watched */
extern unsigned char ir_sending;
void wait_us(unsigned int us);         /* on timer 0, the watchdog cleared */
void wait_ms(unsigned int ms);
void lcd_init(void);
void lcd_refresh(void);
void clock_init(void);
unsigned char clock_event(void);       /* the timer has switched the power: 1 */
unsigned char clock_ticked(void);      /* the time base has ticked since last asked: 1 */
void clock_step(signed char by);       /* the clock set-up's field, one up or down */
signed char battery_level(void);       /* the highest level reached, 0 .. 3 (full); -1 empty */

/* Sends the frame of the state and shows it: after every change. */
void air_changed(void);

#endif
