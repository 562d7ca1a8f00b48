/*
 * Clock.c: the clock and the timer on the time base, the clock set-up, the backlight, the battery level.
 */
#include "QK52A150.h"
#include "LCD_Key.h"
#include "AirDisplay.h"
#include "Remote.h"

unsigned char clock_hours, clock_minutes, clock_setting;
static unsigned int ticks;
static unsigned char timer_switched, ticked;

/* The time base runs from the sub clock, the LXT (LXT_RTC 1) or the LIRC, and ticks every
 * 2^(12 + TBS) of its clocks: 1 s. */
#define TIME_BASE_TBS 3
#define SUB_CLOCK_HZ (LXT_RTC ? 32768ul : 32000ul)
#define TICKS(seconds) (((seconds) * SUB_CLOCK_HZ + (2048ul << TIME_BASE_TBS)) / (4096ul << TIME_BASE_TBS))
#define TICKS_PER_MINUTE TICKS(60ul)

/* The LXT's crystal sits on PB4 (XT1) and PB5 (XT2): inputs without pull-up. */
void clock_init(void)
{
#if LXT_RTC
	_pbc4 = 1;
	_pbc5 = 1;
	_pbpu4 = 0;
	_pbpu5 = 0;
#endif
	_lxten = LXT_RTC;
	_fsubs = LXT_RTC;
	_tbc = 0x80 | TIME_BASE_TBS;  /* TBON */
	_tbe = 1;
}

/* The backlight (FUNC_BACKLIGHT): its pin P_BACKLIGHT an output, lit by a key and dark 5 s
 * (to a tick more) after the last. The circuit draws it from VDD to the pin: BACKLIGHT_LIT, the
 * level that lights it, is low. */
#define BACKLIGHT_SECONDS 5
#define BACKLIGHT_LIT 0
#if FUNC_BACKLIGHT
static unsigned char backlight_ticks;

void backlight_init(void)
{
	P_BACKLIGHT = !BACKLIGHT_LIT;
	P_BACKLIGHT_C = 0;
}

void backlight_on(void)
{
	P_BACKLIGHT = BACKLIGHT_LIT;
	backlight_ticks = TICKS(BACKLIGHT_SECONDS) + 1;
}

static void backlight_tick(void)
{
	if (backlight_ticks && --backlight_ticks == 0)
		P_BACKLIGHT = !BACKLIGHT_LIT;
}
#else
void backlight_init(void)
{
}

void backlight_on(void)
{
}

static void backlight_tick(void)
{
}
#endif

/* Each minute: the clock, and the timer's minutes; a timer that runs out switches the power. */
static void minute_passed(void)
{
	if (++clock_minutes == 60) {
		clock_minutes = 0;
		if (++clock_hours == 24)
			clock_hours = 0;
	}
	if (air.timer_minutes && --air.timer_minutes == 0) {
		air.power = air.timer_switches_on;
		air.timer_halves = 0;
		timer_switched = 1;
	}
}

#pragma vector time_base_isr @ TIME_BASE_VECTOR
void time_base_isr(void)
{
	_tbf = 0;
	ticked = 1;
	backlight_tick();
	if (++ticks >= TICKS_PER_MINUTE) {
		ticks = 0;
		minute_passed();
	}
}

unsigned char clock_event(void)
{
	unsigned char switched = timer_switched;

	timer_switched = 0;
	return switched;
}

unsigned char clock_ticked(void)
{
	unsigned char tick = ticked;

	ticked = 0;
	return tick;
}

/* The clock set-up: the hours, then the minutes, then out; the temperature keys set the field.
 * A hold enters it at the hours; a click goes on to the minutes and then leaves it, and enters
 * it as well on a key whose hold does not (press-and-hold off, or no such hold action); a
 * two-key press steps as a click. It changes the display only. */
unsigned char clock_set_by_hold;

static void next_setting(void)
{
	clock_setting = clock_setting == 2 ? 0 : clock_setting + 1;
	key_result |= KEY_SHOWS;
}

void FUNC_ENTER_TIME_SET(void)
{
	if (key_probe) {
		key_calls |= TIME_SET_ENTERS;
		return;
	}
	clock_setting = 1;
	key_result |= KEY_SHOWS;
}

void FUNC_TIME_SET_SWITCH(void)
{
	PROBE_RETURN();
	if (clock_setting || !clock_set_by_hold)
		next_setting();
}

void FUNC_TIME_SET(void)
{
	PROBE_RETURN();
	next_setting();
}

void clock_step(signed char by)
{
	if (clock_setting == 1)
		clock_hours = (unsigned char)((clock_hours + 24 + by) % 24);
	else
		clock_minutes = (unsigned char)((clock_minutes + 60 + by) % 60);
	key_result |= KEY_SHOWS;
}

/* The battery's level: with ADC_BM_ON, the supply (from the band gap's 1.2 V on the converter)
 * against the thresholds in millivolts of the levels on (BAT_V<n>, defined for those only): the
 * highest level n whose threshold it reaches, -1 below them all (empty). The display lights
 * the battery's sign from level 0 and its n-th bar from level n, so that each threshold shows.
 * Without detection, or without a level on, the battery reads full. */
#define BATTERY_FULL 3
#if ADC_BM_ON && (defined(BAT_V0) || defined(BAT_V1) || defined(BAT_V2) || defined(BAT_V3))
signed char battery_level(void)
{
	unsigned long millivolts;
	signed char level = -1;

	_adstart = 1;
	while (_adbusy)
		;
	millivolts = ((unsigned int)_adrh << 8 | _adrl);
	millivolts = millivolts ? 4095ul * 1200ul / millivolts : 0;
#ifdef BAT_V0
	if (millivolts >= BAT_V0)
		level = 0;
#endif
#ifdef BAT_V1
	if (millivolts >= BAT_V1)
		level = 1;
#endif
#ifdef BAT_V2
	if (millivolts >= BAT_V2)
		level = 2;
#endif
#ifdef BAT_V3
	if (millivolts >= BAT_V3)
		level = 3;
#endif
	return level;
}
#else
signed char battery_level(void)
{
	return BATTERY_FULL;
}
#endif
