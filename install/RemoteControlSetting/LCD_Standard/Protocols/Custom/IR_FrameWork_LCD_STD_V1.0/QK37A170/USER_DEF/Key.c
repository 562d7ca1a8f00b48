/*
 * Key.c: the key scan of a step keypad or a key matrix, and what each key runs.
 */
#include "QK37A170.h"
#include "LCD_Key.h"
#include "AirDisplay.h"
#include "Remote.h"

/* The key lines the key header defines: a matrix's columns and rows, or a step keypad's lines. */
#if defined(KEY_COL11)
#define KEY_COLUMNS 12
#elif defined(KEY_COL10)
#define KEY_COLUMNS 11
#elif defined(KEY_COL9)
#define KEY_COLUMNS 10
#elif defined(KEY_COL8)
#define KEY_COLUMNS 9
#elif defined(KEY_COL7)
#define KEY_COLUMNS 8
#elif defined(KEY_COL6)
#define KEY_COLUMNS 7
#elif defined(KEY_COL5)
#define KEY_COLUMNS 6
#elif defined(KEY_COL4)
#define KEY_COLUMNS 5
#elif defined(KEY_COL3)
#define KEY_COLUMNS 4
#elif defined(KEY_COL2)
#define KEY_COLUMNS 3
#elif defined(KEY_COL1)
#define KEY_COLUMNS 2
#elif defined(KEY_COL0)
#define KEY_COLUMNS 1
#else
#define KEY_COLUMNS 0
#endif
#if defined(KEY_ROW11)
#define KEY_ROWS 12
#elif defined(KEY_ROW10)
#define KEY_ROWS 11
#elif defined(KEY_ROW9)
#define KEY_ROWS 10
#elif defined(KEY_ROW8)
#define KEY_ROWS 9
#elif defined(KEY_ROW7)
#define KEY_ROWS 8
#elif defined(KEY_ROW6)
#define KEY_ROWS 7
#elif defined(KEY_ROW5)
#define KEY_ROWS 6
#elif defined(KEY_ROW4)
#define KEY_ROWS 5
#elif defined(KEY_ROW3)
#define KEY_ROWS 4
#elif defined(KEY_ROW2)
#define KEY_ROWS 3
#elif defined(KEY_ROW1)
#define KEY_ROWS 2
#elif defined(KEY_ROW0)
#define KEY_ROWS 1
#else
#define KEY_ROWS 0
#endif
#if defined(KEY11)
#define STEP_LINES 12
#elif defined(KEY10)
#define STEP_LINES 11
#elif defined(KEY9)
#define STEP_LINES 10
#elif defined(KEY8)
#define STEP_LINES 9
#elif defined(KEY7)
#define STEP_LINES 8
#elif defined(KEY6)
#define STEP_LINES 7
#elif defined(KEY5)
#define STEP_LINES 6
#elif defined(KEY4)
#define STEP_LINES 5
#elif defined(KEY3)
#define STEP_LINES 4
#elif defined(KEY2)
#define STEP_LINES 3
#elif defined(KEY1)
#define STEP_LINES 2
#elif defined(KEY0)
#define STEP_LINES 1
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

/* The key ports' pins that take pull-ups and wake the chip: all but the crystal's (PB4, PB5)
 * while the sub clock is the LXT (LXT_RTC). */
#if LXT_RTC
#define KEY_PORT_A 0xFF
#define KEY_PORT_B 0xCF
#else
#define KEY_PORT_A 0xFF
#define KEY_PORT_B 0xFF
#endif

/* Scans of a key held before its hold action, and between repeats, one every SCAN_MS. */
#define SCAN_MS         16
#define HOLD_START      60
#define HOLD_REPEAT     12
/* A key pressed while a frame goes out: seen at WATCH_COUNT watches in a row (WATCH_TICKS of
 * timer 0 apart at least), it runs when the frame has gone out. */
#define WATCH_COUNT     3
#define NO_RESULT       0xFF

unsigned char key_result, key_probe, key_calls;
static unsigned char pressed = KEY_NONE;  /* the key being handled */
static unsigned char held;
static unsigned char latched = KEY_NONE;  /* a key pressed while a frame went out */
static unsigned char watched = KEY_NONE, watch_count;
static unsigned char holding[2] = { KEY_NONE, KEY_NONE };

#if key_matrix
/* A column driven low (an output at 0) or released (an input with its pull-up). */
static void drive_column(unsigned char line, unsigned char low)
{
	(void)low;
	switch (line) {
#ifdef KEY_COL0
	case 0:
		KEY_COL0 = 0;
		KEY_COL0C = low ? 0 : 1;
		break;
#endif
#ifdef KEY_COL1
	case 1:
		KEY_COL1 = 0;
		KEY_COL1C = low ? 0 : 1;
		break;
#endif
#ifdef KEY_COL2
	case 2:
		KEY_COL2 = 0;
		KEY_COL2C = low ? 0 : 1;
		break;
#endif
#ifdef KEY_COL3
	case 3:
		KEY_COL3 = 0;
		KEY_COL3C = low ? 0 : 1;
		break;
#endif
#ifdef KEY_COL4
	case 4:
		KEY_COL4 = 0;
		KEY_COL4C = low ? 0 : 1;
		break;
#endif
#ifdef KEY_COL5
	case 5:
		KEY_COL5 = 0;
		KEY_COL5C = low ? 0 : 1;
		break;
#endif
#ifdef KEY_COL6
	case 6:
		KEY_COL6 = 0;
		KEY_COL6C = low ? 0 : 1;
		break;
#endif
#ifdef KEY_COL7
	case 7:
		KEY_COL7 = 0;
		KEY_COL7C = low ? 0 : 1;
		break;
#endif
#ifdef KEY_COL8
	case 8:
		KEY_COL8 = 0;
		KEY_COL8C = low ? 0 : 1;
		break;
#endif
#ifdef KEY_COL9
	case 9:
		KEY_COL9 = 0;
		KEY_COL9C = low ? 0 : 1;
		break;
#endif
#ifdef KEY_COL10
	case 10:
		KEY_COL10 = 0;
		KEY_COL10C = low ? 0 : 1;
		break;
#endif
#ifdef KEY_COL11
	case 11:
		KEY_COL11 = 0;
		KEY_COL11C = low ? 0 : 1;
		break;
#endif
	default:
		break;
	}
}

/* A row driven low (an output at 0) or released (an input with its pull-up). */
static void drive_row(unsigned char line, unsigned char low)
{
	(void)low;
	switch (line) {
#ifdef KEY_ROW0
	case 0:
		KEY_ROW0 = 0;
		KEY_ROW0C = low ? 0 : 1;
		break;
#endif
#ifdef KEY_ROW1
	case 1:
		KEY_ROW1 = 0;
		KEY_ROW1C = low ? 0 : 1;
		break;
#endif
#ifdef KEY_ROW2
	case 2:
		KEY_ROW2 = 0;
		KEY_ROW2C = low ? 0 : 1;
		break;
#endif
#ifdef KEY_ROW3
	case 3:
		KEY_ROW3 = 0;
		KEY_ROW3C = low ? 0 : 1;
		break;
#endif
#ifdef KEY_ROW4
	case 4:
		KEY_ROW4 = 0;
		KEY_ROW4C = low ? 0 : 1;
		break;
#endif
#ifdef KEY_ROW5
	case 5:
		KEY_ROW5 = 0;
		KEY_ROW5C = low ? 0 : 1;
		break;
#endif
#ifdef KEY_ROW6
	case 6:
		KEY_ROW6 = 0;
		KEY_ROW6C = low ? 0 : 1;
		break;
#endif
#ifdef KEY_ROW7
	case 7:
		KEY_ROW7 = 0;
		KEY_ROW7C = low ? 0 : 1;
		break;
#endif
#ifdef KEY_ROW8
	case 8:
		KEY_ROW8 = 0;
		KEY_ROW8C = low ? 0 : 1;
		break;
#endif
#ifdef KEY_ROW9
	case 9:
		KEY_ROW9 = 0;
		KEY_ROW9C = low ? 0 : 1;
		break;
#endif
#ifdef KEY_ROW10
	case 10:
		KEY_ROW10 = 0;
		KEY_ROW10C = low ? 0 : 1;
		break;
#endif
#ifdef KEY_ROW11
	case 11:
		KEY_ROW11 = 0;
		KEY_ROW11C = low ? 0 : 1;
		break;
#endif
	default:
		break;
	}
}
/* 1 when the row is pulled low by a key; a row the header does not define reads released. */
static unsigned char row_low(unsigned char line)
{
	switch (line) {
#ifdef KEY_ROW0
	case 0:
		return KEY_ROW0 == 0;
#endif
#ifdef KEY_ROW1
	case 1:
		return KEY_ROW1 == 0;
#endif
#ifdef KEY_ROW2
	case 2:
		return KEY_ROW2 == 0;
#endif
#ifdef KEY_ROW3
	case 3:
		return KEY_ROW3 == 0;
#endif
#ifdef KEY_ROW4
	case 4:
		return KEY_ROW4 == 0;
#endif
#ifdef KEY_ROW5
	case 5:
		return KEY_ROW5 == 0;
#endif
#ifdef KEY_ROW6
	case 6:
		return KEY_ROW6 == 0;
#endif
#ifdef KEY_ROW7
	case 7:
		return KEY_ROW7 == 0;
#endif
#ifdef KEY_ROW8
	case 8:
		return KEY_ROW8 == 0;
#endif
#ifdef KEY_ROW9
	case 9:
		return KEY_ROW9 == 0;
#endif
#ifdef KEY_ROW10
	case 10:
		return KEY_ROW10 == 0;
#endif
#ifdef KEY_ROW11
	case 11:
		return KEY_ROW11 == 0;
#endif
	default:
		return 0;
	}
}

#else
/* A line driven low (an output at 0) or released (an input with its pull-up). */
static void drive_line(unsigned char line, unsigned char low)
{
	(void)low;
	switch (line) {
#ifdef KEY0
	case 0:
		KEY0 = 0;
		KEY0C = low ? 0 : 1;
		break;
#endif
#ifdef KEY1
	case 1:
		KEY1 = 0;
		KEY1C = low ? 0 : 1;
		break;
#endif
#ifdef KEY2
	case 2:
		KEY2 = 0;
		KEY2C = low ? 0 : 1;
		break;
#endif
#ifdef KEY3
	case 3:
		KEY3 = 0;
		KEY3C = low ? 0 : 1;
		break;
#endif
#ifdef KEY4
	case 4:
		KEY4 = 0;
		KEY4C = low ? 0 : 1;
		break;
#endif
#ifdef KEY5
	case 5:
		KEY5 = 0;
		KEY5C = low ? 0 : 1;
		break;
#endif
#ifdef KEY6
	case 6:
		KEY6 = 0;
		KEY6C = low ? 0 : 1;
		break;
#endif
#ifdef KEY7
	case 7:
		KEY7 = 0;
		KEY7C = low ? 0 : 1;
		break;
#endif
#ifdef KEY8
	case 8:
		KEY8 = 0;
		KEY8C = low ? 0 : 1;
		break;
#endif
#ifdef KEY9
	case 9:
		KEY9 = 0;
		KEY9C = low ? 0 : 1;
		break;
#endif
#ifdef KEY10
	case 10:
		KEY10 = 0;
		KEY10C = low ? 0 : 1;
		break;
#endif
#ifdef KEY11
	case 11:
		KEY11 = 0;
		KEY11C = low ? 0 : 1;
		break;
#endif
	default:
		break;
	}
}
/* 1 when the line is pulled low by a key; a line the header does not define reads released. */
static unsigned char line_low(unsigned char line)
{
	switch (line) {
#ifdef KEY0
	case 0:
		return KEY0 == 0;
#endif
#ifdef KEY1
	case 1:
		return KEY1 == 0;
#endif
#ifdef KEY2
	case 2:
		return KEY2 == 0;
#endif
#ifdef KEY3
	case 3:
		return KEY3 == 0;
#endif
#ifdef KEY4
	case 4:
		return KEY4 == 0;
#endif
#ifdef KEY5
	case 5:
		return KEY5 == 0;
#endif
#ifdef KEY6
	case 6:
		return KEY6 == 0;
#endif
#ifdef KEY7
	case 7:
		return KEY7 == 0;
#endif
#ifdef KEY8
	case 8:
		return KEY8 == 0;
#endif
#ifdef KEY9
	case 9:
		return KEY9 == 0;
#endif
#ifdef KEY10
	case 10:
		return KEY10 == 0;
#endif
#ifdef KEY11
	case 11:
		return KEY11 == 0;
#endif
	default:
		return 0;
	}
}

#endif
/* Awake, every key line is released: an input with its pull-up. */
static void lines_awake(void)
{
	unsigned char line;

	for (line = 0; line < 12; ++line) {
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
#ifdef FUNC_ON_CLICK_ACTION_8
	case 8:
		KEY_ACTIONS(8)
		break;
#endif
#ifdef FUNC_ON_CLICK_ACTION_9
	case 9:
		KEY_ACTIONS(9)
		break;
#endif
#ifdef FUNC_ON_CLICK_ACTION_10
	case 10:
		KEY_ACTIONS(10)
		break;
#endif
#ifdef FUNC_ON_CLICK_ACTION_11
	case 11:
		KEY_ACTIONS(11)
		break;
#endif
#ifdef FUNC_ON_CLICK_ACTION_12
	case 12:
		KEY_ACTIONS(12)
		break;
#endif
#ifdef FUNC_ON_CLICK_ACTION_13
	case 13:
		KEY_ACTIONS(13)
		break;
#endif
#ifdef FUNC_ON_CLICK_ACTION_14
	case 14:
		KEY_ACTIONS(14)
		break;
#endif
#ifdef FUNC_ON_CLICK_ACTION_15
	case 15:
		KEY_ACTIONS(15)
		break;
#endif
#ifdef FUNC_ON_CLICK_ACTION_16
	case 16:
		KEY_ACTIONS(16)
		break;
#endif
#ifdef FUNC_ON_CLICK_ACTION_17
	case 17:
		KEY_ACTIONS(17)
		break;
#endif
#ifdef FUNC_ON_CLICK_ACTION_18
	case 18:
		KEY_ACTIONS(18)
		break;
#endif
#ifdef FUNC_ON_CLICK_ACTION_19
	case 19:
		KEY_ACTIONS(19)
		break;
#endif
#ifdef FUNC_ON_CLICK_ACTION_20
	case 20:
		KEY_ACTIONS(20)
		break;
#endif
#ifdef FUNC_ON_CLICK_ACTION_21
	case 21:
		KEY_ACTIONS(21)
		break;
#endif
#ifdef FUNC_ON_CLICK_ACTION_22
	case 22:
		KEY_ACTIONS(22)
		break;
#endif
#ifdef FUNC_ON_CLICK_ACTION_23
	case 23:
		KEY_ACTIONS(23)
		break;
#endif
#ifdef FUNC_ON_CLICK_ACTION_24
	case 24:
		KEY_ACTIONS(24)
		break;
#endif
#ifdef FUNC_ON_CLICK_ACTION_25
	case 25:
		KEY_ACTIONS(25)
		break;
#endif
#ifdef FUNC_ON_CLICK_ACTION_26
	case 26:
		KEY_ACTIONS(26)
		break;
#endif
#ifdef FUNC_ON_CLICK_ACTION_27
	case 27:
		KEY_ACTIONS(27)
		break;
#endif
#ifdef FUNC_ON_CLICK_ACTION_28
	case 28:
		KEY_ACTIONS(28)
		break;
#endif
#ifdef FUNC_ON_CLICK_ACTION_29
	case 29:
		KEY_ACTIONS(29)
		break;
#endif
#ifdef FUNC_ON_CLICK_ACTION_30
	case 30:
		KEY_ACTIONS(30)
		break;
#endif
#ifdef FUNC_ON_CLICK_ACTION_31
	case 31:
		KEY_ACTIONS(31)
		break;
#endif
#ifdef FUNC_ON_CLICK_ACTION_32
	case 32:
		KEY_ACTIONS(32)
		break;
#endif
#ifdef FUNC_ON_CLICK_ACTION_33
	case 33:
		KEY_ACTIONS(33)
		break;
#endif
#ifdef FUNC_ON_CLICK_ACTION_34
	case 34:
		KEY_ACTIONS(34)
		break;
#endif
#ifdef FUNC_ON_CLICK_ACTION_35
	case 35:
		KEY_ACTIONS(35)
		break;
#endif
#ifdef FUNC_ON_CLICK_ACTION_36
	case 36:
		KEY_ACTIONS(36)
		break;
#endif
#ifdef FUNC_ON_CLICK_ACTION_37
	case 37:
		KEY_ACTIONS(37)
		break;
#endif
#ifdef FUNC_ON_CLICK_ACTION_38
	case 38:
		KEY_ACTIONS(38)
		break;
#endif
#ifdef FUNC_ON_CLICK_ACTION_39
	case 39:
		KEY_ACTIONS(39)
		break;
#endif
#ifdef FUNC_ON_CLICK_ACTION_40
	case 40:
		KEY_ACTIONS(40)
		break;
#endif
#ifdef FUNC_ON_CLICK_ACTION_41
	case 41:
		KEY_ACTIONS(41)
		break;
#endif
#ifdef FUNC_ON_CLICK_ACTION_42
	case 42:
		KEY_ACTIONS(42)
		break;
#endif
#ifdef FUNC_ON_CLICK_ACTION_43
	case 43:
		KEY_ACTIONS(43)
		break;
#endif
#ifdef FUNC_ON_CLICK_ACTION_44
	case 44:
		KEY_ACTIONS(44)
		break;
#endif
#ifdef FUNC_ON_CLICK_ACTION_45
	case 45:
		KEY_ACTIONS(45)
		break;
#endif
#ifdef FUNC_ON_CLICK_ACTION_46
	case 46:
		KEY_ACTIONS(46)
		break;
#endif
#ifdef FUNC_ON_CLICK_ACTION_47
	case 47:
		KEY_ACTIONS(47)
		break;
#endif
#ifdef FUNC_ON_CLICK_ACTION_48
	case 48:
		KEY_ACTIONS(48)
		break;
#endif
#ifdef FUNC_ON_CLICK_ACTION_49
	case 49:
		KEY_ACTIONS(49)
		break;
#endif
#ifdef FUNC_ON_CLICK_ACTION_50
	case 50:
		KEY_ACTIONS(50)
		break;
#endif
#ifdef FUNC_ON_CLICK_ACTION_51
	case 51:
		KEY_ACTIONS(51)
		break;
#endif
#ifdef FUNC_ON_CLICK_ACTION_52
	case 52:
		KEY_ACTIONS(52)
		break;
#endif
#ifdef FUNC_ON_CLICK_ACTION_53
	case 53:
		KEY_ACTIONS(53)
		break;
#endif
#ifdef FUNC_ON_CLICK_ACTION_54
	case 54:
		KEY_ACTIONS(54)
		break;
#endif
#ifdef FUNC_ON_CLICK_ACTION_55
	case 55:
		KEY_ACTIONS(55)
		break;
#endif
#ifdef FUNC_ON_CLICK_ACTION_56
	case 56:
		KEY_ACTIONS(56)
		break;
#endif
#ifdef FUNC_ON_CLICK_ACTION_57
	case 57:
		KEY_ACTIONS(57)
		break;
#endif
#ifdef FUNC_ON_CLICK_ACTION_58
	case 58:
		KEY_ACTIONS(58)
		break;
#endif
#ifdef FUNC_ON_CLICK_ACTION_59
	case 59:
		KEY_ACTIONS(59)
		break;
#endif
#ifdef FUNC_ON_CLICK_ACTION_60
	case 60:
		KEY_ACTIONS(60)
		break;
#endif
#ifdef FUNC_ON_CLICK_ACTION_61
	case 61:
		KEY_ACTIONS(61)
		break;
#endif
#ifdef FUNC_ON_CLICK_ACTION_62
	case 62:
		KEY_ACTIONS(62)
		break;
#endif
#ifdef FUNC_ON_CLICK_ACTION_63
	case 63:
		KEY_ACTIONS(63)
		break;
#endif
#ifdef FUNC_ON_CLICK_ACTION_64
	case 64:
		KEY_ACTIONS(64)
		break;
#endif
#ifdef FUNC_ON_CLICK_ACTION_65
	case 65:
		KEY_ACTIONS(65)
		break;
#endif
#ifdef FUNC_ON_CLICK_ACTION_66
	case 66:
		KEY_ACTIONS(66)
		break;
#endif
#ifdef FUNC_ON_CLICK_ACTION_67
	case 67:
		KEY_ACTIONS(67)
		break;
#endif
#ifdef FUNC_ON_CLICK_ACTION_68
	case 68:
		KEY_ACTIONS(68)
		break;
#endif
#ifdef FUNC_ON_CLICK_ACTION_69
	case 69:
		KEY_ACTIONS(69)
		break;
#endif
#ifdef FUNC_ON_CLICK_ACTION_70
	case 70:
		KEY_ACTIONS(70)
		break;
#endif
#ifdef FUNC_ON_CLICK_ACTION_71
	case 71:
		KEY_ACTIONS(71)
		break;
#endif
#ifdef FUNC_ON_CLICK_ACTION_72
	case 72:
		KEY_ACTIONS(72)
		break;
#endif
#ifdef FUNC_ON_CLICK_ACTION_73
	case 73:
		KEY_ACTIONS(73)
		break;
#endif
#ifdef FUNC_ON_CLICK_ACTION_74
	case 74:
		KEY_ACTIONS(74)
		break;
#endif
#ifdef FUNC_ON_CLICK_ACTION_75
	case 75:
		KEY_ACTIONS(75)
		break;
#endif
#ifdef FUNC_ON_CLICK_ACTION_76
	case 76:
		KEY_ACTIONS(76)
		break;
#endif
#ifdef FUNC_ON_CLICK_ACTION_77
	case 77:
		KEY_ACTIONS(77)
		break;
#endif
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
