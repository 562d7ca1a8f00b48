/*
 * main.c: start-up and the main loop of the simple LCD remote: keys, frame, display, power-down.
 */
#include "QK37A0660.h"
#include "Remote.h"

void air_changed(void)
{
	air_build_frame();
	ir_send_frame();
	lcd_refresh();
}

/* Power-down until a key line or the time base wakes the chip; the LCD runs on. */
static void sleep_until_event(void)
{
	key_wake_up();
	_remc = 0;
	CLEAR_WDT();
	HALT();
	NOP();
}

void main(void)
{
	_wdtc = 0x87;  /* the watchdog: on, a time-out of 1 s */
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
		if (clock_event())
			air_changed();
		else
			lcd_refresh();
		sleep_until_event();
	}
}
