/*
 * main.c: start-up and the main loop of the standard LCD remote: keys, frame, display, power-down.
 */
#include "QK37A170.h"
#include "Remote.h"

void air_changed(void)
{
	air_build_frame();
	ir_send_frame();
	lcd_refresh();
}

void main(void)
{
	_wdtc = WATCHDOG_RUN;
	CLEAR_WDT();
	key_init();
	clock_init();
	ir_init();
	lcd_init();
	air_init();
	lcd_refresh();
	_emi = 1;
	for (;;) {
		CLEAR_WDT();
		if (key_down()) {
			key_handle();
			continue;
		}
		/* The display follows the time base's ticks (the clock, the battery); a wake-up to poll
		 * the keys that finds none changes nothing. */
		if (clock_event())
			air_changed();
		else if (clock_ticked())
			lcd_refresh();
		/* The gap after a frame passes awake, the keys watched: asleep, its time is not known. */
		if (ir_gap_left()) {
			ir_finish_gap();
			continue;
		}
		_remc = 0;
		key_sleep();
	}
}
