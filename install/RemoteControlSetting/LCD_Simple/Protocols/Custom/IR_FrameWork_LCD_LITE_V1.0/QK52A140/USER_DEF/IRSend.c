/*
 * IRSend.c: the frame sent through the carrier: the lead code, the data bits of each field,
 * the connect code after the first frame's bytes, the second group after its interval.
 */
#include "QK52A140.h"
#include "AirData.h"
#include "LCD_Key.h"
#include "Remote.h"

/* The carrier in system clocks, each rounded to the nearest: its period, and its active time,
 * one duty unit of the period. */
#define CARRIER_PERIOD  ((SYS_CLOCK_KHZ + IR_CARRIER_KHZ / 2) / IR_CARRIER_KHZ)
#define CARRIER_MARK    ((CARRIER_PERIOD + IR_CARRIER_DUTY / 2) / IR_CARRIER_DUTY)

unsigned char ir_sending;

/* The IR output: REM_PIN picks the chip's REM pin (the key page's list), -1 the REMDRV
 * driver. */
#if REM_PIN == 0
#define IR_OUTPUT_ON()  (_pb3 = 1)
#define IR_OUTPUT_OFF() (_pb3 = 0)
#define IR_OUTPUT_INIT() (_pbc3 = 0, _pb3 = 0)
#elif REM_PIN == 1
#define IR_OUTPUT_ON()  (_pb2 = 1)
#define IR_OUTPUT_OFF() (_pb2 = 0)
#define IR_OUTPUT_INIT() (_pbc2 = 0, _pb2 = 0)
#elif REM_PIN == 2
#define IR_OUTPUT_ON()  (_pb7 = 1)
#define IR_OUTPUT_OFF() (_pb7 = 0)
#define IR_OUTPUT_INIT() (_pbc7 = 0, _pb7 = 0)
#elif REM_PIN == 3
#define IR_OUTPUT_ON()  (_pa5 = 1)
#define IR_OUTPUT_OFF() (_pa5 = 0)
#define IR_OUTPUT_INIT() (_pac5 = 0, _pa5 = 0)
#elif REM_PIN == 4
#define IR_OUTPUT_ON()  (_pa6 = 1)
#define IR_OUTPUT_OFF() (_pa6 = 0)
#define IR_OUTPUT_INIT() (_pac6 = 0, _pa6 = 0)
#elif REM_PIN == 5
#define IR_OUTPUT_ON()  (_pa4 = 1)
#define IR_OUTPUT_OFF() (_pa4 = 0)
#define IR_OUTPUT_INIT() (_pac4 = 0, _pa4 = 0)
#else
#define IR_OUTPUT_ON()  (_remdrv = 1)
#define IR_OUTPUT_OFF() (_remdrv = 0)
#define IR_OUTPUT_INIT() (_remdrv = 0)
#endif

void ir_init(void)
{
	_remph = (unsigned char)(CARRIER_PERIOD >> 8);
	_rempl = (unsigned char)CARRIER_PERIOD;
	_remdh = (unsigned char)(CARRIER_MARK >> 8);
	_remdl = (unsigned char)CARRIER_MARK;
	_tmr0c = 0x04;  /* T0PSC 4: the instruction clock / 16, a tick of 8 microseconds */
	IR_OUTPUT_INIT();
}

/* Waits in timer ticks of 8 microseconds, the watchdog cleared at every step of at most
 * 2 ms: a frame lasts longer than the watchdog's time-out. */
void wait_us(unsigned int us)
{
	unsigned int ticks = us / 8;

	while (ticks) {
		unsigned char step = ticks > 250 ? 250 : (unsigned char)ticks;
		CLEAR_WDT();
		_tmr0 = (unsigned char)(256 - step);
		_t0f = 0;
		_t0on = 1;
		while (!_t0f)
			;
		_t0on = 0;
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
	_remen = 1;
	IR_OUTPUT_ON();
	wait_us(us);
	IR_OUTPUT_OFF();
	_remen = 0;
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

void ir_send_frame(void)
{
	ir_sending = 1;
	lcd_refresh();
	send_group(DATA_Remote, SEND_DATA_LENGTH, IR_GROUP1_BYTES, FIRST_FRAME_BYTES);
#if IR_DOUBLE_GROUP_MODE
	wait_ms(IR_GROUP_INTERVAL_MS);
	send_group(DATA_Remote_GROUP2, SEND_DATA_LENGTH2, IR_GROUP2_BYTES, 0);
#endif
	ir_sending = 0;
}
