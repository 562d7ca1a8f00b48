/*
 * Key.c: the touch keys' scan, and what each key runs.
 */
#include "QK37B0640.h"
#include "LCD_Key.h"
#include "Remote.h"

/* The touch keys: in use (TOUCH_KEY<n>_ENABLE), and the count of a scan above which a key
 * is touched (KEY<n>_THRESHOLD, 0..127), touch key n + 1 at n. */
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

/* Scans of a key held before its hold action (16 ms each), and between repeats. */
#define HOLD_START      60
#define HOLD_REPEAT     12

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
}

/* No touch key wakes the chip: the time base does, and the scan after it finds a touched key. */
void key_wake_up(void)
{
}

/* The touch keys touched, numbered as the key page numbers them (touch key n + 1 is n), from
 * the counts of a new scan. first gets the lowest; returns how many are touched. */
static unsigned char scan(unsigned char *first)
{
	unsigned char count = 0, key;

	*first = KEY_NONE;
	_tkst = 1;
	while (!_tkrcov)
		;
	for (key = 0; key < TOUCH_KEYS; ++key) {
		if (TOUCH_IN_USE[key] && touch_count(key) > TOUCH_THRESHOLD[key]) {
			if (*first == KEY_NONE)
				*first = key;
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

static void wait_scan(void)
{
	unsigned int n;

	for (n = 0; n < 2000; ++n)  /* about 16 ms */
		NOP();
}

unsigned char key_down(void)
{
	unsigned char first;

	return scan(&first) != 0;
}

/* A click runs when the key is pressed; a key held runs its hold action (FUNC_PRESSANDHOLD)
 * and repeats it; two keys at once run the first one's two-key action (FUNC_2KEYS_SIMO). */
void key_handle(void)
{
	unsigned char first, count;

	wait_scan();
	count = scan(&first);
	if (count == 0)
		return;
#if FUNC_2KEYS_SIMO
	if (count == 2) {
		run_action(first, ACTION_TWO_KEYS);
		air_changed();
		while (scan(&first))
			CLEAR_WDT();
		return;
	}
#endif
	pressed = first;
	held = 0;
	run_action(pressed, ACTION_CLICK);
	air_changed();
	while (scan(&first) && first == pressed) {
		CLEAR_WDT();
		wait_scan();
#if FUNC_PRESSANDHOLD
		if (++held == HOLD_START) {
			run_action(pressed, ACTION_HOLD);
			air_changed();
			held = HOLD_START - HOLD_REPEAT;
		}
#endif
	}
	pressed = KEY_NONE;
}
