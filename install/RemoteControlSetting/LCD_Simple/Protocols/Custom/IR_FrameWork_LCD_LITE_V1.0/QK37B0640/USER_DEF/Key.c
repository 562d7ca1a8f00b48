/*
 * Key.c: the touch keys' scan, and what each key runs.
 */
#include "QK37B0640.h"
#include "LCD_Key.h"
#include "AirDisplay.h"
#include "Remote.h"

/* The touch keys: in use (TOUCH_KEY<n>_ENABLE), and the count of a scan from which a key
 * is touched (KEY<n>_THRESHOLD), touch key n + 1 at n. */
#define TOUCH_KEYS 8
static const unsigned char TOUCH_IN_USE[TOUCH_KEYS] = {
	TOUCH_KEY1_ENABLE,
	TOUCH_KEY2_ENABLE,
	TOUCH_KEY3_ENABLE,
	TOUCH_KEY4_ENABLE,
	TOUCH_KEY5_ENABLE,
	TOUCH_KEY6_ENABLE,
	TOUCH_KEY7_ENABLE,
	TOUCH_KEY8_ENABLE,
};
static const unsigned char TOUCH_THRESHOLD[TOUCH_KEYS] = {
	KEY1_THRESHOLD,
	KEY2_THRESHOLD,
	KEY3_THRESHOLD,
	KEY4_THRESHOLD,
	KEY5_THRESHOLD,
	KEY6_THRESHOLD,
	KEY7_THRESHOLD,
	KEY8_THRESHOLD,
};

/* Scans of a key held before its hold action, and between repeats, one every SCAN_MS. */
#define SCAN_MS         16
#define HOLD_START      60
#define HOLD_REPEAT     12

unsigned char key_result, key_probe, key_calls;
static unsigned char pressed = KEY_NONE;  /* the key being handled */
static unsigned char held;

/* A touch key's count of the last scan. */
static unsigned char touch_count(unsigned char key)
{
	switch (key) {
	case 0:
		return _tkcnt1;
	case 1:
		return _tkcnt2;
	case 2:
		return _tkcnt3;
	case 3:
		return _tkcnt4;
	case 4:
		return _tkcnt5;
	case 5:
		return _tkcnt6;
	case 6:
		return _tkcnt7;
	case 7:
		return _tkcnt8;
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

/* A touch wakes nothing: the time base does, every 0.125 s (0.128 s on the LIRC), and the scan
 * that follows finds the key (Clock.c). */
void key_wake_up(void)
{
}

/* The touch keys touched, numbered as the key page numbers them (touch key n + 1 is n), from
 * the counts of a new scan: a key is touched while its count is at least its threshold.
 * first gets the lowest, second the next; returns how many are touched. */
static unsigned char scan(unsigned char *first, unsigned char *second)
{
	unsigned char count = 0, key;

	*first = *second = KEY_NONE;
	_tkst = 1;
	while (!_tkrcov)
		;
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
#ifdef FUNC_ON_CLICK_ACTION_0
	case 0:
		KEY_ACTIONS(0)
		break;
#endif
#ifdef FUNC_ON_CLICK_ACTION_1
	case 1:
		KEY_ACTIONS(1)
		break;
#endif
#ifdef FUNC_ON_CLICK_ACTION_2
	case 2:
		KEY_ACTIONS(2)
		break;
#endif
#ifdef FUNC_ON_CLICK_ACTION_3
	case 3:
		KEY_ACTIONS(3)
		break;
#endif
#ifdef FUNC_ON_CLICK_ACTION_4
	case 4:
		KEY_ACTIONS(4)
		break;
#endif
#ifdef FUNC_ON_CLICK_ACTION_5
	case 5:
		KEY_ACTIONS(5)
		break;
#endif
#ifdef FUNC_ON_CLICK_ACTION_6
	case 6:
		KEY_ACTIONS(6)
		break;
#endif
#ifdef FUNC_ON_CLICK_ACTION_7
	case 7:
		KEY_ACTIONS(7)
		break;
#endif
	default:
		break;
	}
}

/* A key's action, and what it did: the frame sent when it changed the state, the display
 * refreshed when it changed only that, nothing when its function does not work now (the
 * key header leaves a function that does nothing while the power is off out of the key's
 * power-off actions). */
static void run_key(unsigned char key, unsigned char action)
{
	key_result = 0;
	run_action(key, action);
	if (key_result & KEY_SENDS)
		air_changed();
	else if (key_result & KEY_SHOWS)
		lcd_refresh();
}

#ifdef UNIT1_MIN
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

#if FUNC_2KEYS_SIMO || defined(UNIT1_MIN)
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

unsigned char key_down(void)
{
	unsigned char first, second;

	return scan(&first, &second) != 0;
}

/* A click runs when the key is pressed; a key held runs its hold action (FUNC_PRESSANDHOLD)
 * and repeats it; two keys at once run the first one's two-key action (FUNC_2KEYS_SIMO),
 * the two temperature keys switch the temperature's unit (a second unit, UNIT1_*). Every
 * key lights the backlight. */
void key_handle(void)
{
	unsigned char first, second, count;

	wait_ms(SCAN_MS);
	count = scan(&first, &second);
	if (count == 0)
		return;
	backlight_on();
#ifdef UNIT1_MIN
	if (count == 2 && temperature_keys(first, second)) {
		air_switch_unit();
		air_changed();
		wait_release();
		return;
	}
#endif
#if FUNC_2KEYS_SIMO
	if (count == 2) {
		run_key(first, ACTION_TWO_KEYS);
		wait_release();
		return;
	}
#endif
	pressed = first;
	held = 0;
	run_key(pressed, ACTION_CLICK);
	while (scan(&first, &second) && first == pressed) {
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
}
