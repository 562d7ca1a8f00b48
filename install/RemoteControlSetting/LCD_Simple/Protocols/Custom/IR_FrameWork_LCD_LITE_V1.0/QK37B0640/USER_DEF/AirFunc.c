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
 * (bit m: mode m), how its zero shows and whether it works while the power is off. */
struct user_function {
	signed char array_index;  /* its byte in the group's data, -1 none */
	unsigned char gear;
	unsigned char modes;
	unsigned char zero_show;
	unsigned char close_show;
};
static const struct user_function USER_FUNCTIONS[] = {
#include "FUNCTIONDATA/AirFuncData.c"
	{ -1, 0, 0, 0, 0 }  /* the end of the table */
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
static unsigned char user_rising[16];

void air_init(void)
{
	air.power = 0;
	air.mode = MODE_START_POS >= 0 ? MODE_START_POS : 0;
	air.temperature = UNIT0_INIT;
	air.fan = FAN_START_POS >= 0 ? FAN_START_POS : 0;
}

/* 1 when a function of these modes (bit m: mode m, none: every mode) works now. */
static unsigned char in_mode(unsigned char modes)
{
	return modes == 0 || (modes >> air.mode) & 1;
}

void FUNC_POWER_ON(void)
{
	air.power = 1;
}

void FUNC_POWER_OFF(void)
{
	air.power = 0;
}

void FUNC_MODE_NEXT(void)
{
	air.mode = air.mode >= MODE_SWITCH_MAX || air.mode >= MODE_END_POS ? MODE_START_POS : air.mode + 1;
}

/* The temperature keys step within unit 0; in the clock set-up they set the clock. */
void FUNC_TEMP_UP(void)
{
	if (clock_setting == 1)
		clock_hours = clock_hours >= 23 ? 0 : clock_hours + 1;
	else if (clock_setting == 2)
		clock_minutes = clock_minutes >= 59 ? 0 : clock_minutes + 1;
	else if (in_mode(TEMP_MODE_MASK) && air.temperature < UNIT0_MAX)
		++air.temperature;
}

void FUNC_TEMP_DOWN(void)
{
	if (clock_setting == 1)
		clock_hours = clock_hours == 0 ? 23 : clock_hours - 1;
	else if (clock_setting == 2)
		clock_minutes = clock_minutes == 0 ? 59 : clock_minutes - 1;
	else if (in_mode(TEMP_MODE_MASK) && air.temperature > UNIT0_MIN)
		--air.temperature;
}

void FUNC_FAN_NEXT(void)
{
	if (in_mode(FAN_MODE_MASK))
		air.fan = air.fan >= FAN_END_POS ? FAN_START_POS : air.fan + 1;
}

void FUNC_SWING_SWITCH(void)
{
	air.swing = !air.swing;
}

void FUNC_SLEEP_SWITCH(void)
{
	air.sleep = !air.sleep;
}

void FUNC_TURBO_SWITCH(void)
{
	air.turbo = !air.turbo;
}

void FUNC_LIGHT_SWITCH(void)
{
	air.light = !air.light;
}

/* The timer keys step the hours 0..24 (0: no timer); the timer switches the power on or off. */
static void timer_step(unsigned char switches_on)
{
	if (air.timer_switches_on != switches_on)
		air.timer_hours = 0;
	air.timer_switches_on = switches_on;
	air.timer_hours = air.timer_hours >= 24 ? 0 : air.timer_hours + 1;
	air.timer_minutes = air.timer_hours * 60u;
}

void FUNC_TIMER_ON_SET(void)
{
	timer_step(1);
}

void FUNC_TIMER_OFF_SET(void)
{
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
}

/* The frame data of the state; the key header's functions that the frame does not send
 * change only the display. */
void air_build_frame(void)
{
	unsigned char i;

#ifdef AC_POWER
	AC_POWER = air.power;
#endif
#ifdef AC_MODE
	AC_MODE = air.mode;
#endif
#ifdef AC_TEMP
	AC_TEMP = air.temperature;
#endif
#ifdef AC_FAN
	AC_FAN = air.fan;
#endif
#ifdef AC_TIMER
	AC_TIMER = air.timer_hours;
#endif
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
		DATA_Remote[USER_FUNCTIONS[i].array_index] = air.user[i];
	}
#ifdef AC_CHECKSUM
	AC_CHECKSUM = (unsigned char)((VERIFY_FACTOR()) & ((1u << VERIFY_BITS) - 1));
#endif
}
