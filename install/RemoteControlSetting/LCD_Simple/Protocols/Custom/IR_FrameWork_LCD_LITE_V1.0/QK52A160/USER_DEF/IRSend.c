/*
 * IRSend.c: the frame sent through the carrier: the lead code, the data bits of each field,
 * the connect code after the first frame's bytes, the second group after its interval.
 */
#include "QK52A160.h"
#include "AirData.h"
#include "LCD_Key.h"
#include "Remote.h"

/* The carrier in system clocks, each rounded to the nearest: its period, and its active time,
 * one duty unit of the period. */
#define CARRIER_PERIOD  ((SYS_CLOCK_KHZ + IR_CARRIER_KHZ / 2) / IR_CARRIER_KHZ)
#define CARRIER_MARK    ((CARRIER_PERIOD + IR_CARRIER_DUTY / 2) / IR_CARRIER_DUTY)

unsigned char ir_sending;

/* The IR output on the pin the key page names (P_REM: the REM pin chosen, REM_PIN 0 and on, or
 * the IR driver's pin), which the carrier generator drives (the chip's REM pin), as the
 * circuit draws it: REM_HL 1, REM, a push-pull output (the LED from the pin to VSS), an output
 * at 0 between the bursts; REM_HL 0, REMDRV, the generator's sink (the LED from VDD to the
 * pin), an input between the bursts. */
#if REM_HL
#define IR_REMC_ON      0x01  /* REMEN */
#define IR_OUTPUT_INIT() (P_REM = 0, P_REM_C = 0)
#else
#define IR_REMC_ON      0x03  /* REMEN, REMDRV */
#define IR_OUTPUT_INIT() (P_REM_C = 1)
#endif

/* A frame's waits, and those of the gap after it, watch the keys (key_watch) every WATCH_TICKS
 * of timer 0 or more, within a step of WATCH_LEAST_TICKS or more: the watch ends before the
 * step, so the marks and spaces keep their times. */
#define WATCH_TICKS       250
#define WATCH_LEAST_TICKS 25
static unsigned int watch_ticks;
static unsigned char watching;

/* The gap a receiver sees between two frames: the next frame starts no sooner than FRAME_GAP_US
 * after the last one's stop mark, twice the longest space a frame holds (the lead code's, a
 * bit's, the connect pause, the group interval) and 10 ms at least. gap_ticks: what is left of
 * it, in timer ticks; every wait counts against it. */
#define MOST(a, b)        ((a) > (b) ? (a) : (b))
#define CONNECT_SPACE_US  (IR_CONNECT_CODE ? IR_CONNECT_PAUSE_MS * 1000ul : 0ul)
#define GROUP_SPACE_US    (IR_DOUBLE_GROUP_MODE ? IR_GROUP_INTERVAL_MS * 1000ul : 0ul)
#define BIT_SPACE_US      MOST((unsigned long)IR_BIT1_SPACE_US, (unsigned long)IR_BIT0_SPACE_US)
#define FIELD_SPACE_US    MOST((unsigned long)IR_LEAD_SPACE_US, BIT_SPACE_US)
#define LONGEST_SPACE_US  MOST(FIELD_SPACE_US, MOST(CONNECT_SPACE_US, GROUP_SPACE_US))
#define FRAME_GAP_US      MOST(2 * LONGEST_SPACE_US, 10000ul)
static unsigned long gap_ticks;

void ir_init(void)
{
	_remph = (unsigned char)(CARRIER_PERIOD >> 8);
	_rempl = (unsigned char)CARRIER_PERIOD;
	_remdh = (unsigned char)(CARRIER_MARK >> 8);
	_remdl = (unsigned char)CARRIER_MARK;
	_tmr0c = 0x04;  /* T0PSC 4: the instruction clock / 16, a tick of 8 microseconds */
	IR_OUTPUT_INIT();
}

/* One wait of at most 250 timer ticks of 8 microseconds, the watchdog cleared: a frame lasts
 * longer than the watchdog's time-out. */
static void wait_step(unsigned char step)
{
	CLEAR_WDT();
	_tmr0 = (unsigned char)(256 - step);
	_t0f = 0;
	_t0on = 1;
	if (watching && step >= WATCH_LEAST_TICKS && (watch_ticks += step) >= WATCH_TICKS) {
		watch_ticks = 0;
		key_watch();
	}
	while (!_t0f)
		;
	_t0on = 0;
	gap_ticks = gap_ticks > step ? gap_ticks - step : 0;
}

void wait_us(unsigned int us)
{
	unsigned int ticks = us / 8;

	while (ticks) {
		unsigned char step = ticks > 250 ? 250 : (unsigned char)ticks;
		wait_step(step);
		ticks -= step;
	}
}

void wait_ms(unsigned int ms)
{
	while (ms--) {
		CLEAR_WDT();
		wait_us(1000);
	}
}

static void mark(unsigned int us)
{
	_remc = IR_REMC_ON;
	wait_us(us);
	_remc = 0;
}

/* A field's bits in the frame's bit order (IR_MSB_FIRST). */
static void send_bits(unsigned char value, unsigned char bits)
{
	while (bits--) {
#if IR_MSB_FIRST
		unsigned char one = (value >> bits) & 1;
#else
		unsigned char one = value & 1;
		value >>= 1;
#endif
		mark(one ? IR_BIT1_MARK_US : IR_BIT0_MARK_US);
		wait_us(one ? IR_BIT1_SPACE_US : IR_BIT0_SPACE_US);
	}
}

/* One group: the lead code, then the bits of each of its bytes (a field of no bits sends
 * nothing); with the connect code on, the connect code follows the first frame's bytes. */
static void send_group(const unsigned char *data, const unsigned char *lengths, unsigned char count,
                       unsigned char first_frame)
{
	unsigned char i;

	mark(IR_LEAD_MARK_US);
	wait_us(IR_LEAD_SPACE_US);
	for (i = 0; i < count; ++i) {
#if IR_CONNECT_CODE
		if (i == first_frame) {
			mark(IR_BIT0_MARK_US);
			wait_ms(IR_CONNECT_PAUSE_MS);
		}
#else
		(void)first_frame;
#endif
		if (lengths[i])
			send_bits(data[i], lengths[i]);
	}
	mark(IR_BIT0_MARK_US);  /* the stop mark */
}

unsigned char ir_gap_left(void)
{
	return gap_ticks != 0;
}

/* What is left of the gap after the last frame passes, the keys watched: one pressed meanwhile
 * runs after it, as one pressed while the frame went out. */
void ir_finish_gap(void)
{
	watching = 1;
	while (gap_ticks)
		wait_step(gap_ticks > 250 ? 250 : (unsigned char)gap_ticks);
	watching = 0;
}

/* The frame, a gap after the last one's end; the gap after it starts at its stop mark. */
void ir_send_frame(void)
{
	ir_finish_gap();
	ir_sending = 1;
	watching = 1;
	watch_ticks = 0;
	lcd_refresh();
	send_group(DATA_Remote, SEND_DATA_LENGTH, IR_GROUP1_BYTES, FIRST_FRAME_BYTES);
#if IR_DOUBLE_GROUP_MODE
	wait_ms(IR_GROUP_INTERVAL_MS);
	send_group(DATA_Remote_GROUP2, SEND_DATA_LENGTH2, IR_GROUP2_BYTES, 0);
#endif
	ir_sending = 0;
	watching = 0;
	gap_ticks = FRAME_GAP_US / 8;
}
