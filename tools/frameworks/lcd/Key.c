/* {{if touch}} */
/*
 * Key.c: the touch keys' scan, and what each key runs.
 */
/* {{else}} */
/*
 * Key.c: the key scan of a step keypad or a key matrix, and what each key runs.
 */
/* {{end}} */
#include "{{chip}}.h"
#include "LCD_Key.h"
#include "AirDisplay.h"
#include "Remote.h"

/* {{if touch}} */
/* The touch keys: in use (TOUCH_KEY<n>_ENABLE), and the count of a scan from which a key
 * is touched (KEY<n>_THRESHOLD), touch key n + 1 at n. */
#define TOUCH_KEYS {{touch_key_count}}
static const unsigned char TOUCH_IN_USE[TOUCH_KEYS] = {
/* {{for touch_keys}} */
	TOUCH_KEY{{number}}_ENABLE,
/* {{end}} */
};
static const unsigned char TOUCH_THRESHOLD[TOUCH_KEYS] = {
/* {{for touch_keys}} */
	KEY{{number}}_THRESHOLD,
/* {{end}} */
};

/* A touch makes no edge: the keys are polled in power-down, every TOUCH_POLL_MS. */
#define KEY_POLL 1
#define TOUCH_POLL_MS   8

/* {{include lcd/Key/Handling.c}} */

/* A touch key's count of the last scan. */
static unsigned char touch_count(unsigned char key)
{
	switch (key) {
/* {{for touch_keys}} */
	case {{key}}:
		return _tkcnt{{number}};
/* {{end}} */
	default:
		return 0;
	}
}

static unsigned char keys_in_use(void)
{
	unsigned char key, bits = 0;

	for (key = 0; key < TOUCH_KEYS; ++key)
		if (TOUCH_IN_USE[key])
			bits |= (unsigned char)(1u << key);
	return bits;
}

/* The keys in use scanned at the key header's frequency and sensitivity. */
void key_init(void)
{
	_tken = keys_in_use();
	_tkfs0 = TOUCHFREQ & 1;
	_tkfs1 = (TOUCHFREQ >> 1) & 1;
	_tkhs = HIGH_SENSITIVE ? 1 : 0;
	_tkon = 1;
	backlight_init();
}

/* The touch keys touched in the counts of the scan that has ended, numbered as the key page
 * numbers them (touch key n + 1 is n): a key is touched while its count is at least its
 * threshold. first gets the lowest, second the next; returns how many are touched. */
static unsigned char touched(unsigned char *first, unsigned char *second)
{
	unsigned char count = 0, key;

	*first = *second = KEY_NONE;
	for (key = 0; key < TOUCH_KEYS; ++key) {
		if (TOUCH_IN_USE[key] && touch_count(key) >= TOUCH_THRESHOLD[key]) {
			if (*first == KEY_NONE)
				*first = key;
			else if (*second == KEY_NONE)
				*second = key;
			++count;
		}
	}
	return count;
}

/* A new scan, its counts read when it ends. */
static unsigned char scan(unsigned char *first, unsigned char *second)
{
	_tkst = 1;
	while (!_tkrcov)
		;
	return touched(first, second);
}

/* Without waiting: the keys of the scan that has ended since the last call, a new scan
 * started; NO_RESULT while a scan runs. */
static unsigned char watch_scan(unsigned char *first, unsigned char *second)
{
	unsigned char count = NO_RESULT;

	if (_tkst)
		return NO_RESULT;
	if (_tkrcov)
		count = touched(first, second);
	_tkst = 1;
	return count;
}

/* The keys of the scan that ended last (the one that ran while the chip slept), none while
 * one runs. */
static unsigned char last_scan(unsigned char *first, unsigned char *second)
{
	*first = *second = KEY_NONE;
	if (_tkst || !_tkrcov)
		return 0;
	return touched(first, second);
}

static void lines_asleep(void)
{
}

static void lines_awake(void)
{
}

/* Asleep, the touch module scans (it runs on in power-down): the next wake-up reads it. */
static unsigned char scan_started(void)
{
	if (!_tkst)
		_tkst = 1;
	return 0;
}

/* The watchdog in power-down: the touch keys are polled every TOUCH_POLL_MS (WS 0). */
#define KEY_POLL_WDTC   (KEY_POLL ? 0x80 : WATCHDOG_RUN)

void key_sleep(void)
{
	lines_asleep();
	_wdtc = KEY_POLL_WDTC;
	CLEAR_WDT();
	if (!scan_started())
		HALT();
	NOP();
	_wdtc = WATCHDOG_RUN;
	CLEAR_WDT();
	lines_awake();
}
/* {{else}} */
/* The key lines the key header defines: a matrix's columns and rows, or a step keypad's lines. */
/* {{for lines_down}} */
/* {{if first}} */
#if defined(KEY_COL{{line}})
/* {{else}} */
#elif defined(KEY_COL{{line}})
/* {{end}} */
#define KEY_COLUMNS {{count}}
/* {{end}} */
#else
#define KEY_COLUMNS 0
#endif
/* {{for lines_down}} */
/* {{if first}} */
#if defined(KEY_ROW{{line}})
/* {{else}} */
#elif defined(KEY_ROW{{line}})
/* {{end}} */
#define KEY_ROWS {{count}}
/* {{end}} */
#else
#define KEY_ROWS 0
#endif
/* {{for lines_down}} */
/* {{if first}} */
#if defined(KEY{{line}})
/* {{else}} */
#elif defined(KEY{{line}})
/* {{end}} */
#define STEP_LINES {{count}}
/* {{end}} */
#else
#define STEP_LINES 0
#endif
/* A step keypad's columns: every key line with VSSLINE (row 0 is tied to VSS), else all but
 * the last, to which row 0 is tied. */
#if VSSLINE
#define STEP_COLUMNS STEP_LINES
#elif STEP_LINES > 0
#define STEP_COLUMNS (STEP_LINES - 1)
#else
#define STEP_COLUMNS 0
#endif

/* The keys no edge wakes: asleep, a matrix's rows are low and its columns wake the chip, so
 * every key pulls a column down; a step keypad's lines wake it with row 0's line low (VSS, or
 * the last line), so row 0's keys pull a line down, but a key between two other lines joins
 * two lines that are both high: the keypad is polled when it has such a key (with VSSLINE
 * every key past row 0, else every key past row 0 of three lines or more). */
#if key_matrix
#define KEY_POLL 0
#elif VSSLINE
#define KEY_POLL (STEP_LINES > 1)
#else
#define KEY_POLL (STEP_LINES > 2)
#endif
#define POLL_MS         16

/* The key ports' pins that take pull-ups and wake the chip: all but the crystal's ({{xt1}}, {{xt2}})
 * while the sub clock is the LXT (LXT_RTC). */
#if LXT_RTC
#define KEY_PORT_A {{port_a_lxt}}
#define KEY_PORT_B {{port_b_lxt}}
#else
#define KEY_PORT_A {{port_a}}
#define KEY_PORT_B {{port_b}}
#endif

/* {{include lcd/Key/Handling.c}} */

#if key_matrix
/* {{for matrix_lines}} */
/* {{include lcd/Key/LineDrive.c}} */
/* {{end}} */
#else
/* {{for step_lines}} */
/* {{include lcd/Key/LineDrive.c}} */
/* {{end}} */
#endif
/* Awake, every key line is released: an input with its pull-up. */
static void lines_awake(void)
{
	unsigned char line;

	for (line = 0; line < {{key_lines}}; ++line) {
#if key_matrix
		drive_column(line, 0);
		drive_row(line, 0);
#else
		drive_line(line, 0);
#endif
	}
}

/* Asleep: a matrix's rows low, a step keypad's last line low when row 0 is tied to it; every
 * other pin of the key ports waking the chip on its falling edge. */
static void lines_asleep(void)
{
#if key_matrix
	unsigned char line;

	for (line = 0; line < KEY_ROWS; ++line)
		drive_row(line, 1);
#elif !VSSLINE
	drive_line(STEP_COLUMNS, 1);
#endif
	_pawu = KEY_PORT_A;
	_pbwu = KEY_PORT_B;
}

/* 1 when an input that wakes the chip is low already: a key down, whose edge has come. */
static unsigned char wake_line_low(void)
{
	unsigned char a = KEY_PORT_A & _pac, b = KEY_PORT_B & _pbc;

	return (_pa & a) != a || (_pb & b) != b;
}

void key_init(void)
{
	lines_awake();
	_papu = KEY_PORT_A;
	_pbpu = KEY_PORT_B;
	backlight_init();
}

/* The watchdog in power-down: a step keypad with keys between two lines polls them every
 * POLL_MS (WS 1); a halt waits for an edge unless a key is down already. */
#define KEY_POLL_WDTC   (KEY_POLL ? 0x81 : WATCHDOG_RUN)

void key_sleep(void)
{
	lines_asleep();
	_wdtc = KEY_POLL_WDTC;
	CLEAR_WDT();
	if (!wake_line_low())
		HALT();
	NOP();
	_wdtc = WATCHDOG_RUN;
	CLEAR_WDT();
	lines_awake();
}

/* The keys down, numbered as the key page numbers the keys in use: a matrix row by row,
 * a step keypad's row r holding STEP_COLUMNS - r keys between lines 0 .. STEP_COLUMNS - r - 1
 * and line STEP_COLUMNS - r, row 0's with VSSLINE tied to VSS instead (a line such a key
 * holds low reads low in every row: it counts in row 0 only). first gets the lowest key down,
 * second the next; returns how many are down. */
static unsigned char scan(unsigned char *first, unsigned char *second)
{
	unsigned char count = 0, number = 0, row, column;

	*first = *second = KEY_NONE;
#if key_matrix
	for (column = 0; column < KEY_COLUMNS; ++column) {
		drive_column(column, 1);
		for (row = 0; row < KEY_ROWS; ++row) {
			if (row_low(row)) {
				number = row * KEY_COLUMNS + column;
				if (*first == KEY_NONE || number < *first) {
					*second = *first;
					*first = number;
				} else if (*second == KEY_NONE || number < *second) {
					*second = number;
				}
				++count;
			}
		}
		drive_column(column, 0);
	}
#else
	unsigned char grounded = 0;  /* bit n: line n held low by a key to VSS */

	for (row = 0; row < STEP_COLUMNS; ++row) {
		if (row > 0 || !VSSLINE)
			drive_line(STEP_COLUMNS - row, 1);
		for (column = 0; column < STEP_COLUMNS - row; ++column, ++number) {
			if (line_low(column) && !(grounded & (1u << column))) {
				if (row == 0 && VSSLINE)
					grounded |= 1u << column;
				if (*first == KEY_NONE)
					*first = number;
				else if (*second == KEY_NONE)
					*second = number;
				++count;
			}
		}
		if (row > 0 || !VSSLINE)
			drive_line(STEP_COLUMNS - row, 0);
	}
#endif
	return count;
}

/* The lines take no time to settle: a watch and a wake-up scan as the key handling does. */
#define watch_scan scan
#define last_scan scan
/* {{end}} */

/* The six actions of key n: by the power state and how the key was pressed. */
#define KEY_ACTIONS(n) \
	if (air.power) { \
		if (action == ACTION_HOLD) { FUNC_ON_HOLD_ACTION_##n } \
		else if (action == ACTION_TWO_KEYS) { FUNC_ON_2KEYS_SIMO_ACTION_##n } \
		else { FUNC_ON_CLICK_ACTION_##n } \
	} else { \
		if (action == ACTION_HOLD) { FUNC_OFF_HOLD_ACTION_##n } \
		else if (action == ACTION_TWO_KEYS) { FUNC_OFF_2KEYS_SIMO_ACTION_##n } \
		else { FUNC_OFF_CLICK_ACTION_##n } \
	}

/* Runs a key's action; the key header defines the actions of the keys in use. */
static void run_action(unsigned char key, unsigned char action)
{
	(void)action;  /* read by no case when the header defines no key */
	switch (key) {
/* {{for keys}} */
#ifdef FUNC_ON_CLICK_ACTION_{{key}}
	case {{key}}:
		KEY_ACTIONS({{key}})
		break;
#endif
/* {{end}} */
	default:
		break;
	}
}

/* 1 when the key's hold action (in this power state) enters the clock set-up: its click then
 * does not. */
static unsigned char hold_enters_time_set(unsigned char key)
{
#if FUNC_PRESSANDHOLD
	key_probe = 1;
	key_calls = 0;
	run_action(key, ACTION_HOLD);
	key_probe = 0;
	return (key_calls & TIME_SET_ENTERS) != 0;
#else
	(void)key;
	return 0;
#endif
}

/* A key's action, and what it did: the frame sent when it changed the state, the display
 * refreshed when it changed only that, nothing when its function does not work now (the
 * key header leaves a function that does nothing while the power is off out of the key's
 * power-off actions). */
static void run_key(unsigned char key, unsigned char action)
{
	key_result = 0;
	if (action == ACTION_CLICK)
		clock_set_by_hold = hold_enters_time_set(key);
	run_action(key, action);
	if (key_result & KEY_SENDS)
		air_changed();
	else if (key_result & KEY_SHOWS)
		lcd_refresh();
}

#ifdef UNIVERSAL_DATA_UNIT1_MIN
/* 1 when the two keys are the temperature keys: their clicks run Temp + and Temp -. */
static unsigned char temperature_keys(unsigned char a, unsigned char b)
{
	key_probe = 1;
	key_calls = 0;
	run_action(a, ACTION_CLICK);
	run_action(b, ACTION_CLICK);
	key_probe = 0;
	return key_calls == (TEMP_KEY_UP | TEMP_KEY_DOWN);
}
#endif

#if FUNC_2KEYS_SIMO || defined(UNIVERSAL_DATA_UNIT1_MIN)
/* Until no key is down. */
static void wait_release(void)
{
	unsigned char first, second;

	while (scan(&first, &second)) {
		CLEAR_WDT();
		wait_ms(SCAN_MS);
	}
}
#endif

/* A key the key handling holds (the key held, or the two keys pressed together): no watch
 * latches it while it stays down. */
static unsigned char holds(unsigned char key)
{
	return key != KEY_NONE && (key == holding[0] || key == holding[1]);
}

/* Between a frame's marks and spaces and in the gap after it: a key that comes down then is
 * latched once it has been seen down at WATCH_COUNT watches in a row; a key held that is seen
 * up is held no more (pressed again, it is latched). Without two-key actions
 * (FUNC_2KEYS_SIMO 0), a key that comes down while one is held is not latched until that one
 * is up. */
void key_watch(void)
{
	unsigned char first, second, key, n;

	if (latched != KEY_NONE || watch_scan(&first, &second) == NO_RESULT)
		return;
	for (n = 0; n < 2; ++n)
		if (holding[n] != first && holding[n] != second)
			holding[n] = KEY_NONE;
	key = !holds(first) ? first : (!holds(second) ? second : KEY_NONE);
#if !FUNC_2KEYS_SIMO
	if (holding[0] != KEY_NONE || holding[1] != KEY_NONE)
		key = KEY_NONE;
#endif
	if (key == KEY_NONE || key != watched) {
		watched = key;
		watch_count = key == KEY_NONE ? 0 : 1;
	} else if (++watch_count >= WATCH_COUNT) {
		latched = key;
	}
}

/* The key handling holds these keys until they are up. */
static void hold_keys(unsigned char a, unsigned char b)
{
	holding[0] = a;
	holding[1] = b;
}

unsigned char key_down(void)
{
	unsigned char first, second;

	return latched != KEY_NONE || last_scan(&first, &second) != 0;
}

/* Without two-key actions a key held goes on while another comes down (that one waits until
 * it is up); with them (FUNC_2KEYS_SIMO 1) it goes on while it is the first key down. */
#if FUNC_2KEYS_SIMO
#define STILL_DOWN(key, first, second) ((first) == (key))
#else
#define STILL_DOWN(key, first, second) ((first) == (key) || (second) == (key))
#endif

/* A click runs when the key is pressed; a key held runs its hold action (FUNC_PRESSANDHOLD)
 * and repeats it; two keys at once run the first one's two-key action (FUNC_2KEYS_SIMO),
 * else the first one's click alone, the other key nothing while the first is down; the two
 * temperature keys switch the temperature's unit (a second unit, UNIVERSAL_DATA_UNIT1_*). A key
 * latched while a frame went out runs its click, and its hold while it is still down. Every
 * key lights the backlight. */
void key_handle(void)
{
	unsigned char first, second, count;

	/* SCAN_MS from the wake-up or the last frame's end: a debounce. */
	wait_ms(SCAN_MS);
	if (latched != KEY_NONE) {
		/* Pressed while a frame went out: a click, down or up by now. */
		first = latched;
		second = KEY_NONE;
		count = 1;
		latched = watched = KEY_NONE;
		watch_count = 0;
	} else {
		count = scan(&first, &second);
		if (count == 0)
			return;
	}
	backlight_on();
	hold_keys(first, second);
#ifdef UNIVERSAL_DATA_UNIT1_MIN
	if (count == 2 && temperature_keys(first, second)) {
		air_switch_unit();
		air_changed();
		wait_release();
		hold_keys(KEY_NONE, KEY_NONE);
		return;
	}
#endif
#if FUNC_2KEYS_SIMO
	if (count == 2) {
		run_key(first, ACTION_TWO_KEYS);
		wait_release();
		hold_keys(KEY_NONE, KEY_NONE);
		return;
	}
#endif
	pressed = first;
	held = 0;
	hold_keys(pressed, KEY_NONE);
	run_key(pressed, ACTION_CLICK);
	while (latched == KEY_NONE && holds(pressed) && scan(&first, &second)
	       && STILL_DOWN(pressed, first, second)) {
		CLEAR_WDT();
		backlight_on();
		wait_ms(SCAN_MS);
#if FUNC_PRESSANDHOLD
		if (++held == HOLD_START) {
			run_key(pressed, ACTION_HOLD);
			held = HOLD_START - HOLD_REPEAT;
		}
#endif
	}
	pressed = KEY_NONE;
	hold_keys(KEY_NONE, KEY_NONE);
}
