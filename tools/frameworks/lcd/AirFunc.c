/*
 * AirFunc.c: the air conditioner's functions and the frame data they give.
 */
#include "AirData.h"
#include "AirDisplay.h"
#include "LCD_Key.h"
#include "Remote.h"

struct air_state air;
unsigned char DATA_Remote[IR_GROUP1_BYTES];
#if IR_DOUBLE_GROUP_MODE
unsigned char DATA_Remote_GROUP2[IR_GROUP2_BYTES];
#endif

/* A user-defined function: where its byte is sent, its last value, the modes it works in
 * (bit m: mode m) and whether it works (and shows) while the power is off; how its zero
 * shows is the display file's (DIS_MODE_S_FUNC_<i>). */
struct user_function {
/* {{if standard}} */
	signed char group;       /* 0 the first group, 1 the second, -1 not sent */
/* {{end}} */
	signed char array_index;  /* its byte in the group's data, -1 none */
	unsigned char gear;
	unsigned char modes;
	unsigned char close_show;
};
static const struct user_function USER_FUNCTIONS[] = {
#include "FUNCTIONDATA/AirFuncData.c"
/* {{if standard}} */
	{ -1, -1, 0, 0, 0 }  /* the end of the table */
/* {{else}} */
	{ -1, 0, 0, 0 }  /* the end of the table */
/* {{end}} */
};
/* The functions the table holds: none or more. */
static const unsigned char user_function_count = sizeof(USER_FUNCTIONS) / sizeof(USER_FUNCTIONS[0]) - 1;

/* How each user-defined function's key steps its value (FS<i>_data of the key header):
 * 1 round to the first value after the last, 0 back down from the last. */
static const unsigned char USER_PROCESS[] = {
#ifdef FS0_data
	FS0_data,
#endif
#ifdef FS1_data
	FS1_data,
#endif
#ifdef FS2_data
	FS2_data,
#endif
#ifdef FS3_data
	FS3_data,
#endif
#ifdef FS4_data
	FS4_data,
#endif
#ifdef FS5_data
	FS5_data,
#endif
#ifdef FS6_data
	FS6_data,
#endif
#ifdef FS7_data
	FS7_data,
#endif
#ifdef FS8_data
	FS8_data,
#endif
#ifdef FS9_data
	FS9_data,
#endif
#ifdef FS10_data
	FS10_data,
#endif
#ifdef FS11_data
	FS11_data,
#endif
#ifdef FS12_data
	FS12_data,
#endif
#ifdef FS13_data
	FS13_data,
#endif
#ifdef FS14_data
	FS14_data,
#endif
#ifdef FS15_data
	FS15_data,
#endif
	1
};
/* Each user-defined function's value codes (FS<i>_VALUES of the key header, "<code>:<name>,...",
 * one item a place); without them it sends its place. */
static const char *const USER_VALUES[] = {
#ifdef FS0_VALUES
	FS0_VALUES,
#else
	"",
#endif
#ifdef FS1_VALUES
	FS1_VALUES,
#else
	"",
#endif
#ifdef FS2_VALUES
	FS2_VALUES,
#else
	"",
#endif
#ifdef FS3_VALUES
	FS3_VALUES,
#else
	"",
#endif
#ifdef FS4_VALUES
	FS4_VALUES,
#else
	"",
#endif
#ifdef FS5_VALUES
	FS5_VALUES,
#else
	"",
#endif
#ifdef FS6_VALUES
	FS6_VALUES,
#else
	"",
#endif
#ifdef FS7_VALUES
	FS7_VALUES,
#else
	"",
#endif
#ifdef FS8_VALUES
	FS8_VALUES,
#else
	"",
#endif
#ifdef FS9_VALUES
	FS9_VALUES,
#else
	"",
#endif
#ifdef FS10_VALUES
	FS10_VALUES,
#else
	"",
#endif
#ifdef FS11_VALUES
	FS11_VALUES,
#else
	"",
#endif
#ifdef FS12_VALUES
	FS12_VALUES,
#else
	"",
#endif
#ifdef FS13_VALUES
	FS13_VALUES,
#else
	"",
#endif
#ifdef FS14_VALUES
	FS14_VALUES,
#else
	"",
#endif
#ifdef FS15_VALUES
	FS15_VALUES,
#else
	"",
#endif
	""
};
static unsigned char user_rising[16];

/* A function's range macros when the key header lacks them: no place, no value list, every
 * mode. */
#ifndef FAN_START_POS
#define FAN_START_POS -1
#endif
#ifndef FAN_END_POS
#define FAN_END_POS -1
#endif
#ifndef FAN_VALUES
#define FAN_VALUES ""
#endif
#ifndef FAN_MODE_MASK
#define FAN_MODE_MASK 0
#endif
#ifndef LIGHT_START_POS
#define LIGHT_START_POS -1
#endif
#ifndef LIGHT_END_POS
#define LIGHT_END_POS -1
#endif
#ifndef LIGHT_VALUES
#define LIGHT_VALUES ""
#endif
#ifndef LIGHT_MODE_MASK
#define LIGHT_MODE_MASK 0
#endif
#ifndef MODE_START_POS
#define MODE_START_POS -1
#endif
#ifndef MODE_END_POS
#define MODE_END_POS -1
#endif
#ifndef MODE_VALUES
#define MODE_VALUES ""
#endif
#ifndef MODE_MODE_MASK
#define MODE_MODE_MASK 0
#endif
#ifndef POWER_START_POS
#define POWER_START_POS -1
#endif
#ifndef POWER_END_POS
#define POWER_END_POS -1
#endif
#ifndef POWER_VALUES
#define POWER_VALUES ""
#endif
#ifndef POWER_MODE_MASK
#define POWER_MODE_MASK 0
#endif
#ifndef SLEEP_START_POS
#define SLEEP_START_POS -1
#endif
#ifndef SLEEP_END_POS
#define SLEEP_END_POS -1
#endif
#ifndef SLEEP_VALUES
#define SLEEP_VALUES ""
#endif
#ifndef SLEEP_MODE_MASK
#define SLEEP_MODE_MASK 0
#endif
#ifndef SWING_START_POS
#define SWING_START_POS -1
#endif
#ifndef SWING_END_POS
#define SWING_END_POS -1
#endif
#ifndef SWING_VALUES
#define SWING_VALUES ""
#endif
#ifndef SWING_MODE_MASK
#define SWING_MODE_MASK 0
#endif
#ifndef TEMP_START_POS
#define TEMP_START_POS -1
#endif
#ifndef TEMP_END_POS
#define TEMP_END_POS -1
#endif
#ifndef TEMP_VALUES
#define TEMP_VALUES ""
#endif
#ifndef TEMP_MODE_MASK
#define TEMP_MODE_MASK 0
#endif
#ifndef TURBO_START_POS
#define TURBO_START_POS -1
#endif
#ifndef TURBO_END_POS
#define TURBO_END_POS -1
#endif
#ifndef TURBO_VALUES
#define TURBO_VALUES ""
#endif
#ifndef TURBO_MODE_MASK
#define TURBO_MODE_MASK 0
#endif

/* A place of a function's value list: the key header's (-1: the list has none), else otherwise. */
#define PLACE(place, otherwise) ((place) >= 0 ? (unsigned char)(place) : (otherwise))

/* 1 when text starts an item of a value list: digits and a colon. */
static unsigned char starts_item(const char *text)
{
	if (*text < '0' || *text > '9')
		return 0;
	while (*text >= '0' && *text <= '9')
		++text;
	return *text == ':';
}

/* The code the data format page gives the value at a place of a function's value list
 * (the key header's "<code>:<name>,...", one item a place); the place itself when the
 * list has no such item. */
unsigned char value_code(const char *values, unsigned char place)
{
	unsigned char item = 0, code;

	while (*values) {
		code = 0;
		while (*values >= '0' && *values <= '9')
			code = (unsigned char)(code * 10 + (*values++ - '0'));
		if (*values == ':' && item == place)
			return code;
		while (*values && !(*values == ',' && starts_item(values + 1)))
			++values;
		if (*values)
			++values;
		++item;
	}
	return place;
}

/* The next place of a key that steps first .. last, round to first after the last (a list
 * without places leaves it). */
static unsigned char next_place(unsigned char place, int first, int last)
{
	if (first < 0 || last < first)
		return place;
	return place >= last || place < first ? (unsigned char)first : (unsigned char)(place + 1);
}

/* The temperature's range in the unit shown: unit 0's, or unit 1's (UNIVERSAL_DATA_UNIT1_*, a
 * second unit the two temperature keys switch to). */
#ifdef UNIVERSAL_DATA_UNIT1_MIN
#define TEMPERATURE_MIN (air.unit ? UNIVERSAL_DATA_UNIT1_MIN : UNIT0_MIN)
#define TEMPERATURE_MAX (air.unit ? UNIVERSAL_DATA_UNIT1_MAX : UNIT0_MAX)
#else
#define TEMPERATURE_MIN UNIT0_MIN
#define TEMPERATURE_MAX UNIT0_MAX
#endif

void air_init(void)
{
	air.power = 0;
	air.temperature = UNIT0_INIT;
#ifdef UNIVERSAL_DATA_UNIT1_INIT
	air.other_temperature = UNIVERSAL_DATA_UNIT1_INIT;
#endif
	air.mode = PLACE(MODE_START_POS, 0);
	air.fan = PLACE(FAN_START_POS, 0);
	air.swing = PLACE(SWING_START_POS, 0);
	air.sleep = PLACE(SLEEP_START_POS, 0);
	air.turbo = PLACE(TURBO_START_POS, 0);
	air.light = PLACE(LIGHT_START_POS, 0);
}

/* Each unit keeps its own temperature: the other one's comes back. */
void air_switch_unit(void)
{
#ifdef UNIVERSAL_DATA_UNIT1_MIN
	unsigned char shown = air.temperature;

	air.temperature = air.other_temperature;
	air.other_temperature = shown;
	air.unit = !air.unit;
#endif
}

/* 1 when a function of these modes (bit m: mode m, none: every mode) works now; a mask the
 * key page could not read (no record) is every mode's. */
static unsigned char in_mode(unsigned char modes)
{
	return modes == 0 || (modes >> air.mode) & 1;
}

void FUNC_POWER_ON(void)
{
	PROBE_RETURN();
	air.power = 1;
	key_result |= KEY_SENDS;
}

void FUNC_POWER_OFF(void)
{
	PROBE_RETURN();
	air.power = 0;
	key_result |= KEY_SENDS;
}

/* The keys that step a function's place, in the modes of its mask. */
void FUNC_MODE_NEXT(void)
{
	PROBE_RETURN();
	if (!in_mode((unsigned char)MODE_MODE_MASK))
		return;
	air.mode = next_place(air.mode, MODE_START_POS, MODE_SWITCH_MAX);
	key_result |= KEY_SENDS;
}

void FUNC_FAN_NEXT(void)
{
	PROBE_RETURN();
	if (!in_mode((unsigned char)FAN_MODE_MASK))
		return;
	air.fan = next_place(air.fan, FAN_START_POS, FAN_END_POS);
	key_result |= KEY_SENDS;
}

void FUNC_SWING_SWITCH(void)
{
	PROBE_RETURN();
	if (!in_mode((unsigned char)SWING_MODE_MASK))
		return;
	air.swing = next_place(air.swing, SWING_START_POS, SWING_END_POS);
	key_result |= KEY_SENDS;
}

void FUNC_SLEEP_SWITCH(void)
{
	PROBE_RETURN();
	if (!in_mode((unsigned char)SLEEP_MODE_MASK))
		return;
	air.sleep = next_place(air.sleep, SLEEP_START_POS, SLEEP_END_POS);
	key_result |= KEY_SENDS;
}

void FUNC_TURBO_SWITCH(void)
{
	PROBE_RETURN();
	if (!in_mode((unsigned char)TURBO_MODE_MASK))
		return;
	air.turbo = next_place(air.turbo, TURBO_START_POS, TURBO_END_POS);
	key_result |= KEY_SENDS;
}

void FUNC_LIGHT_SWITCH(void)
{
	PROBE_RETURN();
	if (!in_mode((unsigned char)LIGHT_MODE_MASK))
		return;
	air.light = next_place(air.light, LIGHT_START_POS, LIGHT_END_POS);
	key_result |= KEY_SENDS;
}

/* The temperature keys step within the unit's range; in the clock set-up they set the clock. */
void FUNC_TEMP_UP(void)
{
	if (key_probe) {
		key_calls |= TEMP_KEY_UP;
		return;
	}
	if (clock_setting) {
		clock_step(1);
		return;
	}
	if (!in_mode((unsigned char)TEMP_MODE_MASK))
		return;
	if (air.temperature < TEMPERATURE_MAX)
		++air.temperature;
	key_result |= KEY_SENDS;
}

void FUNC_TEMP_DOWN(void)
{
	if (key_probe) {
		key_calls |= TEMP_KEY_DOWN;
		return;
	}
	if (clock_setting) {
		clock_step(-1);
		return;
	}
	if (!in_mode((unsigned char)TEMP_MODE_MASK))
		return;
	if (air.temperature > TEMPERATURE_MIN)
		--air.temperature;
	key_result |= KEY_SENDS;
}

/* The timer keys step the timer up to 24 hours and round to none; the timer switches the
 * power on or off when it runs out. The time data's display mode (TIMER_MODE: 1
 * "24.5", 2 "24", 3 "88:88") sets the steps: half hours below 10 hours with 1, whole
 * hours otherwise. */
#if TIMER_MODE == 1
#define TIMER_STEP(halves) ((halves) < 20 ? 1 : 2)
#else
#define TIMER_STEP(halves) 2
#endif
#define TIMER_MOST_HALVES 48

static void timer_step(unsigned char switches_on)
{
	if (air.timer_switches_on != switches_on)
		air.timer_halves = 0;
	air.timer_switches_on = switches_on;
	air.timer_halves = air.timer_halves >= TIMER_MOST_HALVES ? 0 : air.timer_halves + TIMER_STEP(air.timer_halves);
	air.timer_minutes = air.timer_halves * 30u;
	key_result |= KEY_SENDS;
}

/* The time data the frame sends: the half hours with TIMER_MODE 1, else the hours. */
unsigned char timer_field(void)
{
	return TIMER_MODE == 1 ? air.timer_halves : air.timer_halves / 2;
}

void FUNC_TIMER_ON_SET(void)
{
	PROBE_RETURN();
	timer_step(1);
}

void FUNC_TIMER_OFF_SET(void)
{
	PROBE_RETURN();
	timer_step(0);
}

unsigned char user_close_show(unsigned char index)
{
	return index < user_function_count && USER_FUNCTIONS[index].close_show;
}

void user_function_next(unsigned char index)
{
	const struct user_function *f;
	unsigned char *value;

	PROBE_RETURN();
	if (index >= user_function_count)
		return;
	f = &USER_FUNCTIONS[index];
	value = &air.user[index];
	if (!in_mode(f->modes) || (!air.power && !f->close_show))
		return;
	if (USER_PROCESS[index]) {
		*value = *value >= f->gear ? 0 : *value + 1;
	} else {
		if (*value >= f->gear)
			user_rising[index] = 0;
		else if (*value == 0)
			user_rising[index] = 1;
		*value = user_rising[index] ? *value + 1 : *value - 1;
	}
	key_result |= KEY_SENDS;
}

/* The frame data of the state; the key header's functions that the frame does not send
 * change only the display. */
void air_build_frame(void)
{
	unsigned char i;

#ifdef AC_POWER
	AC_POWER = value_code(POWER_VALUES, air.power ? PLACE(POWER_END_POS, 1) : PLACE(POWER_START_POS, 0));
#endif
#ifdef AC_MODE
	AC_MODE = value_code(MODE_VALUES, air.mode);
#endif
#ifdef AC_TEMP
	AC_TEMP = air.temperature;
#endif
#ifdef AC_FAN
	AC_FAN = value_code(FAN_VALUES, air.fan);
#endif
#ifdef AC_TIMER
	AC_TIMER = timer_field();
#endif
/* {{if standard}} */
#ifdef AC_SWING
	AC_SWING = value_code(SWING_VALUES, air.swing);
#endif
#ifdef AC_SLEEP
	AC_SLEEP = value_code(SLEEP_VALUES, air.sleep);
#endif
#ifdef AC_TURBO
	AC_TURBO = value_code(TURBO_VALUES, air.turbo);
#endif
#ifdef AC_LIGHT
	AC_LIGHT = value_code(LIGHT_VALUES, air.light);
#endif
/* {{end}} */
#ifdef AC_FIX_CODE1
	AC_FIX_CODE1 = CONST_DATA1;
#endif
#ifdef AC_FIX_CODE2
	AC_FIX_CODE2 = CONST_DATA2;
#endif
#ifdef AC_FIX_CODE3
	AC_FIX_CODE3 = CONST_DATA3;
#endif
#ifdef AC_FIX_CODE4
	AC_FIX_CODE4 = CONST_DATA4;
#endif
#ifdef AC_TIMER_MIN_LOW
	AC_TIMER_MIN_LOW = (unsigned char)air.timer_minutes;
	AC_TIMER_MIN_HIGH = (unsigned char)(air.timer_minutes >> 8);
#endif
	for (i = 0; i < user_function_count; ++i) {
		if (USER_FUNCTIONS[i].array_index < 0)
			continue;
/* {{if standard}} */
#if IR_DOUBLE_GROUP_MODE
		if (USER_FUNCTIONS[i].group == 1) {
			DATA_Remote_GROUP2[USER_FUNCTIONS[i].array_index] = value_code(USER_VALUES[i], air.user[i]);
			continue;
		}
#endif
/* {{end}} */
		DATA_Remote[USER_FUNCTIONS[i].array_index] = value_code(USER_VALUES[i], air.user[i]);
	}
#ifdef AC_CHECKSUM
	AC_CHECKSUM = (unsigned char)((VERIFY_FACTOR()) & ((1u << VERIFY_BITS) - 1));
#endif
/* {{if standard}} */
#ifdef AC_CHECKSUM2
	AC_CHECKSUM2 = (unsigned char)((VERIFY_FACTOR_GROUP2()) & ((1u << VERIFY_BITS_GROUP2) - 1));
#endif
/* {{end}} */
}
