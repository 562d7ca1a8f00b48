/*
 * Clock.c: the clock and the timer on the half-second time base, the clock set-up, the battery level.
 */
#include "QK37A0660.h"
#include "AirDisplay.h"
#include "Remote.h"

unsigned char clock_hours, clock_minutes, clock_setting;
static unsigned char half_seconds;
static unsigned char timer_switched;

/* The time base runs from the sub clock, the LXT (LXT_RTC) or the LIRC, two interrupts a second
 * (TBS 2). The LXT's crystal sits on PB0 (XT1) and PB1 (XT2): inputs without pull-up. */
void clock_init(void)
{
#if LXT_RTC
	_pbc0 = 1;
	_pbc1 = 1;
	_pbpu0 = 0;
	_pbpu1 = 0;
#endif
	_lxten = LXT_RTC;
	_fsubs = LXT_RTC;
	_tbs1 = 1;
	_tbs0 = 0;
	_tbon = 1;
	_tbe = 1;
}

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
		air.timer_hours = 0;
		timer_switched = 1;
	}
}

#pragma vector time_base_isr @ TIME_BASE_VECTOR
void time_base_isr(void)
{
	_tbf = 0;
	if (++half_seconds == 120) {
		half_seconds = 0;
		minute_passed();
	}
}

unsigned char clock_event(void)
{
	unsigned char switched = timer_switched;

	timer_switched = 0;
	return switched;
}

/* The clock set-up: a hold enters it at the hours, a click goes on to the minutes and then
 * leaves it; the temperature keys set the field. */
void FUNC_ENTER_TIME_SET(void)
{
	clock_setting = 1;
}

void FUNC_TIME_SET_SWITCH(void)
{
	clock_setting = clock_setting == 1 ? 2 : 0;
}

void FUNC_TIME_SET(void)
{
	clock_setting = clock_setting ? 0 : 1;
}

/* The supply against the levels' thresholds (BAT_V<i> in millivolts, from the band gap's
 * 1.2 V on the 12-bit converter); without detection the battery reads full. */
unsigned char battery_level(void)
{
#if ADC_BM_ON && defined(BAT_V0)
	unsigned long millivolts;
	unsigned char level = 0;

	_adstart = 1;
	while (_adbusy)
		;
	millivolts = ((unsigned int)_adrh << 8 | _adrl);
	millivolts = millivolts ? 1200ul * 4096ul / millivolts : 0;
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
	return millivolts >= BAT_V0 ? (level ? level : 1) : 0;
#else
	return 3;
#endif
}
