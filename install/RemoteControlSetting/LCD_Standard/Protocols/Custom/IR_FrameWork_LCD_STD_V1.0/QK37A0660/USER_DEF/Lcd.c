/*
 * Lcd.c: the LCD: its set-up and what it shows of the state.
 */
#include "AirData.h"
#include "LcdDisplay.h"
#include "LcdDigit.h"
#include "AirDisplay.h"
#include "Remote.h"

/* The LCD RAM's bytes, one a SEG line. */
#define LCD_RAM_BYTES 20

/* The LCD controller: a standard LCD remote's as the other settings set it (LCD_CFG's
 * LCDC0_CFG and LCDC1_CFG for the driver type LCD_TYPE); a simple one drives the R type (the
 * chip header's values), the only type its circuit has. */
#ifndef LCDC0_CFG
#define LCDC0_CFG LCDC0_R_TYPE
#define LCDC1_CFG LCDC1_R_TYPE
#endif

/* The COM lines the display file defines (COM<k>): their LCDCOMEN bits. */
#ifdef COM0
#define COM_BIT0 0x01
#else
#define COM_BIT0 0
#endif
#ifdef COM1
#define COM_BIT1 0x02
#else
#define COM_BIT1 0
#endif
#ifdef COM2
#define COM_BIT2 0x04
#else
#define COM_BIT2 0
#endif
#ifdef COM3
#define COM_BIT3 0x08
#else
#define COM_BIT3 0
#endif
#define LCD_COM_LINES (COM_BIT0 | COM_BIT1 | COM_BIT2 | COM_BIT3)

void lcd_init(void)
{
	volatile unsigned char *ram = LCD_RAM;  /* the display file's open array */
	unsigned char seg;

	for (seg = 0; seg < LCD_RAM_BYTES; ++seg)
		ram[seg] = 0;
	_lcdcomen = LCD_COM_LINES;
#ifdef LCD_SEG0
	_segen0 = 1;
#endif
#ifdef LCD_SEG1
	_segen1 = 1;
#endif
#ifdef LCD_SEG2
	_segen2 = 1;
#endif
#ifdef LCD_SEG3
	_segen3 = 1;
#endif
#ifdef LCD_SEG4
	_segen4 = 1;
#endif
#ifdef LCD_SEG5
	_segen5 = 1;
#endif
#ifdef LCD_SEG6
	_segen6 = 1;
#endif
#ifdef LCD_SEG7
	_segen7 = 1;
#endif
#ifdef LCD_SEG8
	_segen8 = 1;
#endif
#ifdef LCD_SEG9
	_segen9 = 1;
#endif
#ifdef LCD_SEG10
	_segen10 = 1;
#endif
#ifdef LCD_SEG11
	_segen11 = 1;
#endif
#ifdef LCD_SEG12
	_segen12 = 1;
#endif
#ifdef LCD_SEG13
	_segen13 = 1;
#endif
#ifdef LCD_SEG14
	_segen14 = 1;
#endif
#ifdef LCD_SEG15
	_segen15 = 1;
#endif
#ifdef LCD_SEG16
	_segen16 = 1;
#endif
#ifdef LCD_SEG17
	_segen17 = 1;
#endif
#ifdef LCD_SEG18
	_segen18 = 1;
#endif
#ifdef LCD_SEG19
	_segen19 = 1;
#endif
	_lcdc1 = LCDC1_CFG;
	_lcdc0 = LCDC0_CFG;
}

/* The temperature shows while on with DATA_SHOWINPWRON, while off with DATA_SHOWINPWROFF. */
static unsigned char temperature_shown(void)
{
	return air.power ? DATA_SHOWINPWRON : DATA_SHOWINPWROFF;
}

/* The clock shows while it is set, and with TIME_SHOW while on (TIME_SHOWINPWRON) and while
 * off (TIME_SHOWINPWROFF); without the clock (the LIRC, a simple remote) while it is set. */
static unsigned char clock_shown(void)
{
#ifdef TIME_SHOW
	return clock_setting || (TIME_SHOW && (air.power ? TIME_SHOWINPWRON : TIME_SHOWINPWROFF));
#else
	return clock_setting != 0;
#endif
}

/* The clock on two digits: its minutes while they are set, else its hours, 1..12 with
 * TIME_SHOW_AMPM, else 0..23. */
static unsigned char clock_value(void)
{
	if (clock_setting == 2)
		return clock_minutes;
#if defined(TIME_SHOW_AMPM) && TIME_SHOW_AMPM
	return clock_hours % 12 == 0 ? 12 : clock_hours % 12;
#else
	return clock_hours;
#endif
}

/* The clock shows on the temperature's digits when it shares their segments
 * (TIME_UNIVERSAL_DATA_SHARE_SEGMENT), else on the timer's. */
#if defined(TIME_UNIVERSAL_DATA_SHARE_SEGMENT) && TIME_UNIVERSAL_DATA_SHARE_SEGMENT
#define CLOCK_ON_TEMPERATURE 1
#else
#define CLOCK_ON_TEMPERATURE 0
#endif

/* Two digits: tens and units, 0xFF blank. */
struct digit_pair {
	unsigned char tens, units, hour_mark;
};
static struct digit_pair temperature, timer;

/* A number on two digits, the tens blank below 10, both blank for 0xFF. */
static void show_number(struct digit_pair *pair, unsigned char value)
{
	pair->tens = value == 0xFF || value < 10 ? 0xFF : value / 10 % 10;
	pair->units = value == 0xFF ? 0xFF : value % 10;
	pair->hour_mark = 0;
}

static void show_temperature(void)
{
	if (CLOCK_ON_TEMPERATURE && (clock_setting || (clock_shown() && !temperature_shown())))
		show_number(&temperature, clock_value());
	else
		show_number(&temperature, temperature_shown() ? air.temperature : 0xFF);
}

/* The timer as its time data's display mode shows it (TIMER_MODE): with 1 a half hour
 * as its hour and a 5 without the hour mark, with 3 the time left (the minutes in the last
 * hour), else whole hours with the hour mark. Without a timer, the clock when it shows here. */
static void show_timer(void)
{
	unsigned char hours = air.timer_halves / 2;

	if (!air.timer_halves) {
		show_number(&timer, !CLOCK_ON_TEMPERATURE && clock_shown() ? clock_value() : 0xFF);
		return;
	}
#if TIMER_MODE == 3
	if (air.timer_minutes < 60) {
		show_number(&timer, (unsigned char)air.timer_minutes);
		return;
	}
	hours = (unsigned char)((air.timer_minutes + 59) / 60);
#elif TIMER_MODE == 1
	if (air.timer_halves & 1) {
		timer.tens = hours;
		timer.units = 5;
		timer.hour_mark = 0;
		return;
	}
#endif
	show_number(&timer, hours);
	timer.hour_mark = 1;
}

/* A digit on its two LCD RAM bytes: the glyph's bits 0-3 on the first, 4-7 on the second;
 * the cells the digit leaves free (its F as well when it gives it up) keep what they show. */
static void put_digit(volatile unsigned char *ram0, volatile unsigned char *ram1, unsigned char value,
                      unsigned char with_f)
{
	unsigned char glyph = value < 16 ? LcdDigitTable[value] : 0;
	unsigned char keep = with_f ? DIGIT_FREE_CELLS : DIGIT_FREE_CELLS_F;

	glyph &= (unsigned char)~keep;
	*ram0 = (unsigned char)((*ram0 & (keep & 0x0F)) | (glyph & 0x0F));
	*ram1 = (unsigned char)((*ram1 & (keep >> 4)) | (glyph >> 4));
}

void lcd_refresh(void)
{
	signed char level = battery_level();

	(void)level;
	show_temperature();
	show_timer();
#ifdef DIS_MODE_AUTO
	DIS_MODE_AUTO = air.power && air.mode == 0;
#endif
#ifdef DIS_MODE_COOL
	DIS_MODE_COOL = air.power && air.mode == 1;
#endif
#ifdef DIS_MODE_DRY
	DIS_MODE_DRY = air.power && air.mode == 2;
#endif
#ifdef DIS_MODE_FAN
	DIS_MODE_FAN = air.power && air.mode == 3;
#endif
#ifdef DIS_MODE_HEAT
	DIS_MODE_HEAT = air.power && air.mode == 4;
#endif
#ifdef DIS_TEMP_CELSIUS
	DIS_TEMP_CELSIUS = temperature_shown() && air.unit == 0;
#endif
#ifdef DIS_FAN
	DIS_FAN = air.power;
#endif
#ifdef DIS_FAN_AUTO
	DIS_FAN_AUTO = air.power && air.fan == 0;
#endif
#ifdef DIS_FAN_LOW
	DIS_FAN_LOW = air.power && air.fan == 1;
#endif
#ifdef DIS_FAN_MID
	DIS_FAN_MID = air.power && air.fan == 2;
#endif
#ifdef DIS_FAN_HIGH
	DIS_FAN_HIGH = air.power && air.fan == 3;
#endif
#ifdef DIS_SWING
	DIS_SWING = air.power && air.swing;
#endif
#ifdef DIS_SLEEP
	DIS_SLEEP = air.power && air.sleep;
#endif
#ifdef DIS_TURBO
	DIS_TURBO = air.power && air.turbo;
#endif
#ifdef DIS_LIGHT
	DIS_LIGHT = air.power && air.light;
#endif
#ifdef DIS_TIMER
	DIS_TIMER = air.timer_halves != 0;
#endif
#ifdef DIS_TIMER_HOUR
	DIS_TIMER_HOUR = timer.hour_mark;
#endif
#ifdef DIS_CLOCK
	DIS_CLOCK = clock_shown();
#endif
#ifdef DIS_SIGNAL
	DIS_SIGNAL = ir_sending;
#endif
#ifdef DIS_BATTERY
	DIS_BATTERY = BAT_SHOW && level >= 0;
#endif
#ifdef DIS_BATTERY_1
	DIS_BATTERY_1 = BAT_SHOW && level >= 1;
#endif
#ifdef DIS_BATTERY_2
	DIS_BATTERY_2 = BAT_SHOW && level >= 2;
#endif
#ifdef DIS_BATTERY_3
	DIS_BATTERY_3 = BAT_SHOW && level >= 3;
#endif
#ifdef NUMBER_TEMP_TENS_RAM0
	put_digit(&NUMBER_TEMP_TENS_RAM0, &NUMBER_TEMP_TENS_RAM1, temperature.tens, NUMBER_TEMP_TENS_F);
#endif
#ifdef NUMBER_TEMP_UNITS_RAM0
	put_digit(&NUMBER_TEMP_UNITS_RAM0, &NUMBER_TEMP_UNITS_RAM1, temperature.units, NUMBER_TEMP_UNITS_F);
#endif
#ifdef NUMBER_TIMER_TENS_RAM0
	put_digit(&NUMBER_TIMER_TENS_RAM0, &NUMBER_TIMER_TENS_RAM1, timer.tens, NUMBER_TIMER_TENS_F);
#endif
#ifdef NUMBER_TIMER_UNITS_RAM0
	put_digit(&NUMBER_TIMER_UNITS_RAM0, &NUMBER_TIMER_UNITS_RAM1, timer.units, NUMBER_TIMER_UNITS_F);
#endif
	/* The user-defined functions: a value's symbol, the zero and not-zero symbols by the
	 * function's zero display mode, a number. */
#ifdef DIS_FUNC_0_1
	DIS_FUNC_0_1 = (air.power || user_close_show(0)) && air.user[0] == 1;
#endif
#ifdef DIS_FUNC_0_2
	DIS_FUNC_0_2 = (air.power || user_close_show(0)) && air.user[0] == 2;
#endif
#ifdef DIS_FUNC_0_3
	DIS_FUNC_0_3 = (air.power || user_close_show(0)) && air.user[0] == 3;
#endif
#ifdef DIS_FUNC_0_4
	DIS_FUNC_0_4 = (air.power || user_close_show(0)) && air.user[0] == 4;
#endif
#ifdef DIS_FUNC_0_5
	DIS_FUNC_0_5 = (air.power || user_close_show(0)) && air.user[0] == 5;
#endif
#ifdef DIS_FUNC_0_6
	DIS_FUNC_0_6 = (air.power || user_close_show(0)) && air.user[0] == 6;
#endif
#ifdef DIS_FUNC_0_7
	DIS_FUNC_0_7 = (air.power || user_close_show(0)) && air.user[0] == 7;
#endif
#ifdef DIS_FUNC_0_8
	DIS_FUNC_0_8 = (air.power || user_close_show(0)) && air.user[0] == 8;
#endif
#if defined(DIS_FUNC_0_z) && defined(DIS_MODE_S_FUNC_0)
	DIS_FUNC_0_z = (air.power || user_close_show(0)) && air.user[0] == 0 && DIS_MODE_S_FUNC_0 >= 2;
#endif
#if defined(DIS_FUNC_0_nz) && defined(DIS_MODE_S_FUNC_0)
	DIS_FUNC_0_nz = (air.power || user_close_show(0)) && air.user[0] != 0 && DIS_MODE_S_FUNC_0 == 3;
#endif
#ifdef NUMBER_FUNC_0_RAM0
	put_digit(&NUMBER_FUNC_0_RAM0, &NUMBER_FUNC_0_RAM1, (air.power || user_close_show(0)) ? air.user[0] % 10 : 0xFF, 0);
#endif
#ifdef DIS_FUNC_1_1
	DIS_FUNC_1_1 = (air.power || user_close_show(1)) && air.user[1] == 1;
#endif
#ifdef DIS_FUNC_1_2
	DIS_FUNC_1_2 = (air.power || user_close_show(1)) && air.user[1] == 2;
#endif
#ifdef DIS_FUNC_1_3
	DIS_FUNC_1_3 = (air.power || user_close_show(1)) && air.user[1] == 3;
#endif
#ifdef DIS_FUNC_1_4
	DIS_FUNC_1_4 = (air.power || user_close_show(1)) && air.user[1] == 4;
#endif
#ifdef DIS_FUNC_1_5
	DIS_FUNC_1_5 = (air.power || user_close_show(1)) && air.user[1] == 5;
#endif
#ifdef DIS_FUNC_1_6
	DIS_FUNC_1_6 = (air.power || user_close_show(1)) && air.user[1] == 6;
#endif
#ifdef DIS_FUNC_1_7
	DIS_FUNC_1_7 = (air.power || user_close_show(1)) && air.user[1] == 7;
#endif
#ifdef DIS_FUNC_1_8
	DIS_FUNC_1_8 = (air.power || user_close_show(1)) && air.user[1] == 8;
#endif
#if defined(DIS_FUNC_1_z) && defined(DIS_MODE_S_FUNC_1)
	DIS_FUNC_1_z = (air.power || user_close_show(1)) && air.user[1] == 0 && DIS_MODE_S_FUNC_1 >= 2;
#endif
#if defined(DIS_FUNC_1_nz) && defined(DIS_MODE_S_FUNC_1)
	DIS_FUNC_1_nz = (air.power || user_close_show(1)) && air.user[1] != 0 && DIS_MODE_S_FUNC_1 == 3;
#endif
#ifdef NUMBER_FUNC_1_RAM0
	put_digit(&NUMBER_FUNC_1_RAM0, &NUMBER_FUNC_1_RAM1, (air.power || user_close_show(1)) ? air.user[1] % 10 : 0xFF, 0);
#endif
#ifdef DIS_FUNC_2_1
	DIS_FUNC_2_1 = (air.power || user_close_show(2)) && air.user[2] == 1;
#endif
#ifdef DIS_FUNC_2_2
	DIS_FUNC_2_2 = (air.power || user_close_show(2)) && air.user[2] == 2;
#endif
#ifdef DIS_FUNC_2_3
	DIS_FUNC_2_3 = (air.power || user_close_show(2)) && air.user[2] == 3;
#endif
#ifdef DIS_FUNC_2_4
	DIS_FUNC_2_4 = (air.power || user_close_show(2)) && air.user[2] == 4;
#endif
#ifdef DIS_FUNC_2_5
	DIS_FUNC_2_5 = (air.power || user_close_show(2)) && air.user[2] == 5;
#endif
#ifdef DIS_FUNC_2_6
	DIS_FUNC_2_6 = (air.power || user_close_show(2)) && air.user[2] == 6;
#endif
#ifdef DIS_FUNC_2_7
	DIS_FUNC_2_7 = (air.power || user_close_show(2)) && air.user[2] == 7;
#endif
#ifdef DIS_FUNC_2_8
	DIS_FUNC_2_8 = (air.power || user_close_show(2)) && air.user[2] == 8;
#endif
#if defined(DIS_FUNC_2_z) && defined(DIS_MODE_S_FUNC_2)
	DIS_FUNC_2_z = (air.power || user_close_show(2)) && air.user[2] == 0 && DIS_MODE_S_FUNC_2 >= 2;
#endif
#if defined(DIS_FUNC_2_nz) && defined(DIS_MODE_S_FUNC_2)
	DIS_FUNC_2_nz = (air.power || user_close_show(2)) && air.user[2] != 0 && DIS_MODE_S_FUNC_2 == 3;
#endif
#ifdef NUMBER_FUNC_2_RAM0
	put_digit(&NUMBER_FUNC_2_RAM0, &NUMBER_FUNC_2_RAM1, (air.power || user_close_show(2)) ? air.user[2] % 10 : 0xFF, 0);
#endif
#ifdef DIS_FUNC_3_1
	DIS_FUNC_3_1 = (air.power || user_close_show(3)) && air.user[3] == 1;
#endif
#ifdef DIS_FUNC_3_2
	DIS_FUNC_3_2 = (air.power || user_close_show(3)) && air.user[3] == 2;
#endif
#ifdef DIS_FUNC_3_3
	DIS_FUNC_3_3 = (air.power || user_close_show(3)) && air.user[3] == 3;
#endif
#ifdef DIS_FUNC_3_4
	DIS_FUNC_3_4 = (air.power || user_close_show(3)) && air.user[3] == 4;
#endif
#ifdef DIS_FUNC_3_5
	DIS_FUNC_3_5 = (air.power || user_close_show(3)) && air.user[3] == 5;
#endif
#ifdef DIS_FUNC_3_6
	DIS_FUNC_3_6 = (air.power || user_close_show(3)) && air.user[3] == 6;
#endif
#ifdef DIS_FUNC_3_7
	DIS_FUNC_3_7 = (air.power || user_close_show(3)) && air.user[3] == 7;
#endif
#ifdef DIS_FUNC_3_8
	DIS_FUNC_3_8 = (air.power || user_close_show(3)) && air.user[3] == 8;
#endif
#if defined(DIS_FUNC_3_z) && defined(DIS_MODE_S_FUNC_3)
	DIS_FUNC_3_z = (air.power || user_close_show(3)) && air.user[3] == 0 && DIS_MODE_S_FUNC_3 >= 2;
#endif
#if defined(DIS_FUNC_3_nz) && defined(DIS_MODE_S_FUNC_3)
	DIS_FUNC_3_nz = (air.power || user_close_show(3)) && air.user[3] != 0 && DIS_MODE_S_FUNC_3 == 3;
#endif
#ifdef NUMBER_FUNC_3_RAM0
	put_digit(&NUMBER_FUNC_3_RAM0, &NUMBER_FUNC_3_RAM1, (air.power || user_close_show(3)) ? air.user[3] % 10 : 0xFF, 0);
#endif
#ifdef DIS_FUNC_4_1
	DIS_FUNC_4_1 = (air.power || user_close_show(4)) && air.user[4] == 1;
#endif
#ifdef DIS_FUNC_4_2
	DIS_FUNC_4_2 = (air.power || user_close_show(4)) && air.user[4] == 2;
#endif
#ifdef DIS_FUNC_4_3
	DIS_FUNC_4_3 = (air.power || user_close_show(4)) && air.user[4] == 3;
#endif
#ifdef DIS_FUNC_4_4
	DIS_FUNC_4_4 = (air.power || user_close_show(4)) && air.user[4] == 4;
#endif
#ifdef DIS_FUNC_4_5
	DIS_FUNC_4_5 = (air.power || user_close_show(4)) && air.user[4] == 5;
#endif
#ifdef DIS_FUNC_4_6
	DIS_FUNC_4_6 = (air.power || user_close_show(4)) && air.user[4] == 6;
#endif
#ifdef DIS_FUNC_4_7
	DIS_FUNC_4_7 = (air.power || user_close_show(4)) && air.user[4] == 7;
#endif
#ifdef DIS_FUNC_4_8
	DIS_FUNC_4_8 = (air.power || user_close_show(4)) && air.user[4] == 8;
#endif
#if defined(DIS_FUNC_4_z) && defined(DIS_MODE_S_FUNC_4)
	DIS_FUNC_4_z = (air.power || user_close_show(4)) && air.user[4] == 0 && DIS_MODE_S_FUNC_4 >= 2;
#endif
#if defined(DIS_FUNC_4_nz) && defined(DIS_MODE_S_FUNC_4)
	DIS_FUNC_4_nz = (air.power || user_close_show(4)) && air.user[4] != 0 && DIS_MODE_S_FUNC_4 == 3;
#endif
#ifdef NUMBER_FUNC_4_RAM0
	put_digit(&NUMBER_FUNC_4_RAM0, &NUMBER_FUNC_4_RAM1, (air.power || user_close_show(4)) ? air.user[4] % 10 : 0xFF, 0);
#endif
#ifdef DIS_FUNC_5_1
	DIS_FUNC_5_1 = (air.power || user_close_show(5)) && air.user[5] == 1;
#endif
#ifdef DIS_FUNC_5_2
	DIS_FUNC_5_2 = (air.power || user_close_show(5)) && air.user[5] == 2;
#endif
#ifdef DIS_FUNC_5_3
	DIS_FUNC_5_3 = (air.power || user_close_show(5)) && air.user[5] == 3;
#endif
#ifdef DIS_FUNC_5_4
	DIS_FUNC_5_4 = (air.power || user_close_show(5)) && air.user[5] == 4;
#endif
#ifdef DIS_FUNC_5_5
	DIS_FUNC_5_5 = (air.power || user_close_show(5)) && air.user[5] == 5;
#endif
#ifdef DIS_FUNC_5_6
	DIS_FUNC_5_6 = (air.power || user_close_show(5)) && air.user[5] == 6;
#endif
#ifdef DIS_FUNC_5_7
	DIS_FUNC_5_7 = (air.power || user_close_show(5)) && air.user[5] == 7;
#endif
#ifdef DIS_FUNC_5_8
	DIS_FUNC_5_8 = (air.power || user_close_show(5)) && air.user[5] == 8;
#endif
#if defined(DIS_FUNC_5_z) && defined(DIS_MODE_S_FUNC_5)
	DIS_FUNC_5_z = (air.power || user_close_show(5)) && air.user[5] == 0 && DIS_MODE_S_FUNC_5 >= 2;
#endif
#if defined(DIS_FUNC_5_nz) && defined(DIS_MODE_S_FUNC_5)
	DIS_FUNC_5_nz = (air.power || user_close_show(5)) && air.user[5] != 0 && DIS_MODE_S_FUNC_5 == 3;
#endif
#ifdef NUMBER_FUNC_5_RAM0
	put_digit(&NUMBER_FUNC_5_RAM0, &NUMBER_FUNC_5_RAM1, (air.power || user_close_show(5)) ? air.user[5] % 10 : 0xFF, 0);
#endif
#ifdef DIS_FUNC_6_1
	DIS_FUNC_6_1 = (air.power || user_close_show(6)) && air.user[6] == 1;
#endif
#ifdef DIS_FUNC_6_2
	DIS_FUNC_6_2 = (air.power || user_close_show(6)) && air.user[6] == 2;
#endif
#ifdef DIS_FUNC_6_3
	DIS_FUNC_6_3 = (air.power || user_close_show(6)) && air.user[6] == 3;
#endif
#ifdef DIS_FUNC_6_4
	DIS_FUNC_6_4 = (air.power || user_close_show(6)) && air.user[6] == 4;
#endif
#ifdef DIS_FUNC_6_5
	DIS_FUNC_6_5 = (air.power || user_close_show(6)) && air.user[6] == 5;
#endif
#ifdef DIS_FUNC_6_6
	DIS_FUNC_6_6 = (air.power || user_close_show(6)) && air.user[6] == 6;
#endif
#ifdef DIS_FUNC_6_7
	DIS_FUNC_6_7 = (air.power || user_close_show(6)) && air.user[6] == 7;
#endif
#ifdef DIS_FUNC_6_8
	DIS_FUNC_6_8 = (air.power || user_close_show(6)) && air.user[6] == 8;
#endif
#if defined(DIS_FUNC_6_z) && defined(DIS_MODE_S_FUNC_6)
	DIS_FUNC_6_z = (air.power || user_close_show(6)) && air.user[6] == 0 && DIS_MODE_S_FUNC_6 >= 2;
#endif
#if defined(DIS_FUNC_6_nz) && defined(DIS_MODE_S_FUNC_6)
	DIS_FUNC_6_nz = (air.power || user_close_show(6)) && air.user[6] != 0 && DIS_MODE_S_FUNC_6 == 3;
#endif
#ifdef NUMBER_FUNC_6_RAM0
	put_digit(&NUMBER_FUNC_6_RAM0, &NUMBER_FUNC_6_RAM1, (air.power || user_close_show(6)) ? air.user[6] % 10 : 0xFF, 0);
#endif
#ifdef DIS_FUNC_7_1
	DIS_FUNC_7_1 = (air.power || user_close_show(7)) && air.user[7] == 1;
#endif
#ifdef DIS_FUNC_7_2
	DIS_FUNC_7_2 = (air.power || user_close_show(7)) && air.user[7] == 2;
#endif
#ifdef DIS_FUNC_7_3
	DIS_FUNC_7_3 = (air.power || user_close_show(7)) && air.user[7] == 3;
#endif
#ifdef DIS_FUNC_7_4
	DIS_FUNC_7_4 = (air.power || user_close_show(7)) && air.user[7] == 4;
#endif
#ifdef DIS_FUNC_7_5
	DIS_FUNC_7_5 = (air.power || user_close_show(7)) && air.user[7] == 5;
#endif
#ifdef DIS_FUNC_7_6
	DIS_FUNC_7_6 = (air.power || user_close_show(7)) && air.user[7] == 6;
#endif
#ifdef DIS_FUNC_7_7
	DIS_FUNC_7_7 = (air.power || user_close_show(7)) && air.user[7] == 7;
#endif
#ifdef DIS_FUNC_7_8
	DIS_FUNC_7_8 = (air.power || user_close_show(7)) && air.user[7] == 8;
#endif
#if defined(DIS_FUNC_7_z) && defined(DIS_MODE_S_FUNC_7)
	DIS_FUNC_7_z = (air.power || user_close_show(7)) && air.user[7] == 0 && DIS_MODE_S_FUNC_7 >= 2;
#endif
#if defined(DIS_FUNC_7_nz) && defined(DIS_MODE_S_FUNC_7)
	DIS_FUNC_7_nz = (air.power || user_close_show(7)) && air.user[7] != 0 && DIS_MODE_S_FUNC_7 == 3;
#endif
#ifdef NUMBER_FUNC_7_RAM0
	put_digit(&NUMBER_FUNC_7_RAM0, &NUMBER_FUNC_7_RAM1, (air.power || user_close_show(7)) ? air.user[7] % 10 : 0xFF, 0);
#endif
#ifdef DIS_FUNC_8_1
	DIS_FUNC_8_1 = (air.power || user_close_show(8)) && air.user[8] == 1;
#endif
#ifdef DIS_FUNC_8_2
	DIS_FUNC_8_2 = (air.power || user_close_show(8)) && air.user[8] == 2;
#endif
#ifdef DIS_FUNC_8_3
	DIS_FUNC_8_3 = (air.power || user_close_show(8)) && air.user[8] == 3;
#endif
#ifdef DIS_FUNC_8_4
	DIS_FUNC_8_4 = (air.power || user_close_show(8)) && air.user[8] == 4;
#endif
#ifdef DIS_FUNC_8_5
	DIS_FUNC_8_5 = (air.power || user_close_show(8)) && air.user[8] == 5;
#endif
#ifdef DIS_FUNC_8_6
	DIS_FUNC_8_6 = (air.power || user_close_show(8)) && air.user[8] == 6;
#endif
#ifdef DIS_FUNC_8_7
	DIS_FUNC_8_7 = (air.power || user_close_show(8)) && air.user[8] == 7;
#endif
#ifdef DIS_FUNC_8_8
	DIS_FUNC_8_8 = (air.power || user_close_show(8)) && air.user[8] == 8;
#endif
#if defined(DIS_FUNC_8_z) && defined(DIS_MODE_S_FUNC_8)
	DIS_FUNC_8_z = (air.power || user_close_show(8)) && air.user[8] == 0 && DIS_MODE_S_FUNC_8 >= 2;
#endif
#if defined(DIS_FUNC_8_nz) && defined(DIS_MODE_S_FUNC_8)
	DIS_FUNC_8_nz = (air.power || user_close_show(8)) && air.user[8] != 0 && DIS_MODE_S_FUNC_8 == 3;
#endif
#ifdef NUMBER_FUNC_8_RAM0
	put_digit(&NUMBER_FUNC_8_RAM0, &NUMBER_FUNC_8_RAM1, (air.power || user_close_show(8)) ? air.user[8] % 10 : 0xFF, 0);
#endif
#ifdef DIS_FUNC_9_1
	DIS_FUNC_9_1 = (air.power || user_close_show(9)) && air.user[9] == 1;
#endif
#ifdef DIS_FUNC_9_2
	DIS_FUNC_9_2 = (air.power || user_close_show(9)) && air.user[9] == 2;
#endif
#ifdef DIS_FUNC_9_3
	DIS_FUNC_9_3 = (air.power || user_close_show(9)) && air.user[9] == 3;
#endif
#ifdef DIS_FUNC_9_4
	DIS_FUNC_9_4 = (air.power || user_close_show(9)) && air.user[9] == 4;
#endif
#ifdef DIS_FUNC_9_5
	DIS_FUNC_9_5 = (air.power || user_close_show(9)) && air.user[9] == 5;
#endif
#ifdef DIS_FUNC_9_6
	DIS_FUNC_9_6 = (air.power || user_close_show(9)) && air.user[9] == 6;
#endif
#ifdef DIS_FUNC_9_7
	DIS_FUNC_9_7 = (air.power || user_close_show(9)) && air.user[9] == 7;
#endif
#ifdef DIS_FUNC_9_8
	DIS_FUNC_9_8 = (air.power || user_close_show(9)) && air.user[9] == 8;
#endif
#if defined(DIS_FUNC_9_z) && defined(DIS_MODE_S_FUNC_9)
	DIS_FUNC_9_z = (air.power || user_close_show(9)) && air.user[9] == 0 && DIS_MODE_S_FUNC_9 >= 2;
#endif
#if defined(DIS_FUNC_9_nz) && defined(DIS_MODE_S_FUNC_9)
	DIS_FUNC_9_nz = (air.power || user_close_show(9)) && air.user[9] != 0 && DIS_MODE_S_FUNC_9 == 3;
#endif
#ifdef NUMBER_FUNC_9_RAM0
	put_digit(&NUMBER_FUNC_9_RAM0, &NUMBER_FUNC_9_RAM1, (air.power || user_close_show(9)) ? air.user[9] % 10 : 0xFF, 0);
#endif
#ifdef DIS_FUNC_10_1
	DIS_FUNC_10_1 = (air.power || user_close_show(10)) && air.user[10] == 1;
#endif
#ifdef DIS_FUNC_10_2
	DIS_FUNC_10_2 = (air.power || user_close_show(10)) && air.user[10] == 2;
#endif
#ifdef DIS_FUNC_10_3
	DIS_FUNC_10_3 = (air.power || user_close_show(10)) && air.user[10] == 3;
#endif
#ifdef DIS_FUNC_10_4
	DIS_FUNC_10_4 = (air.power || user_close_show(10)) && air.user[10] == 4;
#endif
#ifdef DIS_FUNC_10_5
	DIS_FUNC_10_5 = (air.power || user_close_show(10)) && air.user[10] == 5;
#endif
#ifdef DIS_FUNC_10_6
	DIS_FUNC_10_6 = (air.power || user_close_show(10)) && air.user[10] == 6;
#endif
#ifdef DIS_FUNC_10_7
	DIS_FUNC_10_7 = (air.power || user_close_show(10)) && air.user[10] == 7;
#endif
#ifdef DIS_FUNC_10_8
	DIS_FUNC_10_8 = (air.power || user_close_show(10)) && air.user[10] == 8;
#endif
#if defined(DIS_FUNC_10_z) && defined(DIS_MODE_S_FUNC_10)
	DIS_FUNC_10_z = (air.power || user_close_show(10)) && air.user[10] == 0 && DIS_MODE_S_FUNC_10 >= 2;
#endif
#if defined(DIS_FUNC_10_nz) && defined(DIS_MODE_S_FUNC_10)
	DIS_FUNC_10_nz = (air.power || user_close_show(10)) && air.user[10] != 0 && DIS_MODE_S_FUNC_10 == 3;
#endif
#ifdef NUMBER_FUNC_10_RAM0
	put_digit(&NUMBER_FUNC_10_RAM0, &NUMBER_FUNC_10_RAM1, (air.power || user_close_show(10)) ? air.user[10] % 10 : 0xFF, 0);
#endif
#ifdef DIS_FUNC_11_1
	DIS_FUNC_11_1 = (air.power || user_close_show(11)) && air.user[11] == 1;
#endif
#ifdef DIS_FUNC_11_2
	DIS_FUNC_11_2 = (air.power || user_close_show(11)) && air.user[11] == 2;
#endif
#ifdef DIS_FUNC_11_3
	DIS_FUNC_11_3 = (air.power || user_close_show(11)) && air.user[11] == 3;
#endif
#ifdef DIS_FUNC_11_4
	DIS_FUNC_11_4 = (air.power || user_close_show(11)) && air.user[11] == 4;
#endif
#ifdef DIS_FUNC_11_5
	DIS_FUNC_11_5 = (air.power || user_close_show(11)) && air.user[11] == 5;
#endif
#ifdef DIS_FUNC_11_6
	DIS_FUNC_11_6 = (air.power || user_close_show(11)) && air.user[11] == 6;
#endif
#ifdef DIS_FUNC_11_7
	DIS_FUNC_11_7 = (air.power || user_close_show(11)) && air.user[11] == 7;
#endif
#ifdef DIS_FUNC_11_8
	DIS_FUNC_11_8 = (air.power || user_close_show(11)) && air.user[11] == 8;
#endif
#if defined(DIS_FUNC_11_z) && defined(DIS_MODE_S_FUNC_11)
	DIS_FUNC_11_z = (air.power || user_close_show(11)) && air.user[11] == 0 && DIS_MODE_S_FUNC_11 >= 2;
#endif
#if defined(DIS_FUNC_11_nz) && defined(DIS_MODE_S_FUNC_11)
	DIS_FUNC_11_nz = (air.power || user_close_show(11)) && air.user[11] != 0 && DIS_MODE_S_FUNC_11 == 3;
#endif
#ifdef NUMBER_FUNC_11_RAM0
	put_digit(&NUMBER_FUNC_11_RAM0, &NUMBER_FUNC_11_RAM1, (air.power || user_close_show(11)) ? air.user[11] % 10 : 0xFF, 0);
#endif
#ifdef DIS_FUNC_12_1
	DIS_FUNC_12_1 = (air.power || user_close_show(12)) && air.user[12] == 1;
#endif
#ifdef DIS_FUNC_12_2
	DIS_FUNC_12_2 = (air.power || user_close_show(12)) && air.user[12] == 2;
#endif
#ifdef DIS_FUNC_12_3
	DIS_FUNC_12_3 = (air.power || user_close_show(12)) && air.user[12] == 3;
#endif
#ifdef DIS_FUNC_12_4
	DIS_FUNC_12_4 = (air.power || user_close_show(12)) && air.user[12] == 4;
#endif
#ifdef DIS_FUNC_12_5
	DIS_FUNC_12_5 = (air.power || user_close_show(12)) && air.user[12] == 5;
#endif
#ifdef DIS_FUNC_12_6
	DIS_FUNC_12_6 = (air.power || user_close_show(12)) && air.user[12] == 6;
#endif
#ifdef DIS_FUNC_12_7
	DIS_FUNC_12_7 = (air.power || user_close_show(12)) && air.user[12] == 7;
#endif
#ifdef DIS_FUNC_12_8
	DIS_FUNC_12_8 = (air.power || user_close_show(12)) && air.user[12] == 8;
#endif
#if defined(DIS_FUNC_12_z) && defined(DIS_MODE_S_FUNC_12)
	DIS_FUNC_12_z = (air.power || user_close_show(12)) && air.user[12] == 0 && DIS_MODE_S_FUNC_12 >= 2;
#endif
#if defined(DIS_FUNC_12_nz) && defined(DIS_MODE_S_FUNC_12)
	DIS_FUNC_12_nz = (air.power || user_close_show(12)) && air.user[12] != 0 && DIS_MODE_S_FUNC_12 == 3;
#endif
#ifdef NUMBER_FUNC_12_RAM0
	put_digit(&NUMBER_FUNC_12_RAM0, &NUMBER_FUNC_12_RAM1, (air.power || user_close_show(12)) ? air.user[12] % 10 : 0xFF, 0);
#endif
#ifdef DIS_FUNC_13_1
	DIS_FUNC_13_1 = (air.power || user_close_show(13)) && air.user[13] == 1;
#endif
#ifdef DIS_FUNC_13_2
	DIS_FUNC_13_2 = (air.power || user_close_show(13)) && air.user[13] == 2;
#endif
#ifdef DIS_FUNC_13_3
	DIS_FUNC_13_3 = (air.power || user_close_show(13)) && air.user[13] == 3;
#endif
#ifdef DIS_FUNC_13_4
	DIS_FUNC_13_4 = (air.power || user_close_show(13)) && air.user[13] == 4;
#endif
#ifdef DIS_FUNC_13_5
	DIS_FUNC_13_5 = (air.power || user_close_show(13)) && air.user[13] == 5;
#endif
#ifdef DIS_FUNC_13_6
	DIS_FUNC_13_6 = (air.power || user_close_show(13)) && air.user[13] == 6;
#endif
#ifdef DIS_FUNC_13_7
	DIS_FUNC_13_7 = (air.power || user_close_show(13)) && air.user[13] == 7;
#endif
#ifdef DIS_FUNC_13_8
	DIS_FUNC_13_8 = (air.power || user_close_show(13)) && air.user[13] == 8;
#endif
#if defined(DIS_FUNC_13_z) && defined(DIS_MODE_S_FUNC_13)
	DIS_FUNC_13_z = (air.power || user_close_show(13)) && air.user[13] == 0 && DIS_MODE_S_FUNC_13 >= 2;
#endif
#if defined(DIS_FUNC_13_nz) && defined(DIS_MODE_S_FUNC_13)
	DIS_FUNC_13_nz = (air.power || user_close_show(13)) && air.user[13] != 0 && DIS_MODE_S_FUNC_13 == 3;
#endif
#ifdef NUMBER_FUNC_13_RAM0
	put_digit(&NUMBER_FUNC_13_RAM0, &NUMBER_FUNC_13_RAM1, (air.power || user_close_show(13)) ? air.user[13] % 10 : 0xFF, 0);
#endif
#ifdef DIS_FUNC_14_1
	DIS_FUNC_14_1 = (air.power || user_close_show(14)) && air.user[14] == 1;
#endif
#ifdef DIS_FUNC_14_2
	DIS_FUNC_14_2 = (air.power || user_close_show(14)) && air.user[14] == 2;
#endif
#ifdef DIS_FUNC_14_3
	DIS_FUNC_14_3 = (air.power || user_close_show(14)) && air.user[14] == 3;
#endif
#ifdef DIS_FUNC_14_4
	DIS_FUNC_14_4 = (air.power || user_close_show(14)) && air.user[14] == 4;
#endif
#ifdef DIS_FUNC_14_5
	DIS_FUNC_14_5 = (air.power || user_close_show(14)) && air.user[14] == 5;
#endif
#ifdef DIS_FUNC_14_6
	DIS_FUNC_14_6 = (air.power || user_close_show(14)) && air.user[14] == 6;
#endif
#ifdef DIS_FUNC_14_7
	DIS_FUNC_14_7 = (air.power || user_close_show(14)) && air.user[14] == 7;
#endif
#ifdef DIS_FUNC_14_8
	DIS_FUNC_14_8 = (air.power || user_close_show(14)) && air.user[14] == 8;
#endif
#if defined(DIS_FUNC_14_z) && defined(DIS_MODE_S_FUNC_14)
	DIS_FUNC_14_z = (air.power || user_close_show(14)) && air.user[14] == 0 && DIS_MODE_S_FUNC_14 >= 2;
#endif
#if defined(DIS_FUNC_14_nz) && defined(DIS_MODE_S_FUNC_14)
	DIS_FUNC_14_nz = (air.power || user_close_show(14)) && air.user[14] != 0 && DIS_MODE_S_FUNC_14 == 3;
#endif
#ifdef NUMBER_FUNC_14_RAM0
	put_digit(&NUMBER_FUNC_14_RAM0, &NUMBER_FUNC_14_RAM1, (air.power || user_close_show(14)) ? air.user[14] % 10 : 0xFF, 0);
#endif
#ifdef DIS_FUNC_15_1
	DIS_FUNC_15_1 = (air.power || user_close_show(15)) && air.user[15] == 1;
#endif
#ifdef DIS_FUNC_15_2
	DIS_FUNC_15_2 = (air.power || user_close_show(15)) && air.user[15] == 2;
#endif
#ifdef DIS_FUNC_15_3
	DIS_FUNC_15_3 = (air.power || user_close_show(15)) && air.user[15] == 3;
#endif
#ifdef DIS_FUNC_15_4
	DIS_FUNC_15_4 = (air.power || user_close_show(15)) && air.user[15] == 4;
#endif
#ifdef DIS_FUNC_15_5
	DIS_FUNC_15_5 = (air.power || user_close_show(15)) && air.user[15] == 5;
#endif
#ifdef DIS_FUNC_15_6
	DIS_FUNC_15_6 = (air.power || user_close_show(15)) && air.user[15] == 6;
#endif
#ifdef DIS_FUNC_15_7
	DIS_FUNC_15_7 = (air.power || user_close_show(15)) && air.user[15] == 7;
#endif
#ifdef DIS_FUNC_15_8
	DIS_FUNC_15_8 = (air.power || user_close_show(15)) && air.user[15] == 8;
#endif
#if defined(DIS_FUNC_15_z) && defined(DIS_MODE_S_FUNC_15)
	DIS_FUNC_15_z = (air.power || user_close_show(15)) && air.user[15] == 0 && DIS_MODE_S_FUNC_15 >= 2;
#endif
#if defined(DIS_FUNC_15_nz) && defined(DIS_MODE_S_FUNC_15)
	DIS_FUNC_15_nz = (air.power || user_close_show(15)) && air.user[15] != 0 && DIS_MODE_S_FUNC_15 == 3;
#endif
#ifdef NUMBER_FUNC_15_RAM0
	put_digit(&NUMBER_FUNC_15_RAM0, &NUMBER_FUNC_15_RAM1, (air.power || user_close_show(15)) ? air.user[15] % 10 : 0xFF, 0);
#endif
}
