/*
 * QK37B0640.h: the registers of the QK37B0640 for C.
 * Written from the chip model (tools/chip_model.py).
 */
#ifndef QK37B0640_H
#define QK37B0640_H

/* A register byte and its bits. */
typedef union {
	unsigned char byte;
	struct {
		unsigned char __b0 : 1;
		unsigned char __b1 : 1;
		unsigned char __b2 : 1;
		unsigned char __b3 : 1;
		unsigned char __b4 : 1;
		unsigned char __b5 : 1;
		unsigned char __b6 : 1;
		unsigned char __b7 : 1;
	} bits;
} __sfr_byte;

/* Core: indirect access, accumulator, program counter, table reads, flags, interrupts, sub clock. */
static volatile __sfr_byte __iar0 __attribute__ ((at(0x00)));
#define _iar0           __iar0.byte
static volatile __sfr_byte __mp0 __attribute__ ((at(0x01)));
#define _mp0            __mp0.byte
static volatile __sfr_byte __iar1 __attribute__ ((at(0x02)));
#define _iar1           __iar1.byte
static volatile __sfr_byte __mp1 __attribute__ ((at(0x03)));
#define _mp1            __mp1.byte
static volatile __sfr_byte __bp __attribute__ ((at(0x04)));
#define _bp             __bp.byte
#define _bp0            __bp.bits.__b0
#define _bp1            __bp.bits.__b1
static volatile __sfr_byte __acc __attribute__ ((at(0x05)));
#define _acc            __acc.byte
static volatile __sfr_byte __pcl __attribute__ ((at(0x06)));
#define _pcl            __pcl.byte
static volatile __sfr_byte __tblp __attribute__ ((at(0x07)));
#define _tblp           __tblp.byte
static volatile __sfr_byte __tblh __attribute__ ((at(0x08)));
#define _tblh           __tblh.byte
static volatile __sfr_byte __tbhp __attribute__ ((at(0x09)));
#define _tbhp           __tbhp.byte
static volatile __sfr_byte __status __attribute__ ((at(0x0a)));
#define _status         __status.byte
#define _c              __status.bits.__b0
#define _ac             __status.bits.__b1
#define _z              __status.bits.__b2
#define _ov             __status.bits.__b3
#define _pdf            __status.bits.__b4
#define _to             __status.bits.__b5
static volatile __sfr_byte __intc0 __attribute__ ((at(0x0b)));
#define _intc0          __intc0.byte
#define _emi            __intc0.bits.__b0
#define _int0e          __intc0.bits.__b1
#define _t0e            __intc0.bits.__b2
#define _tbe            __intc0.bits.__b3
#define _int0f          __intc0.bits.__b4
#define _t0f            __intc0.bits.__b5
#define _tbf            __intc0.bits.__b6
static volatile __sfr_byte __smod __attribute__ ((at(0x0c)));
#define _smod           __smod.byte
#define _fsubs          __smod.bits.__b0
#define _lxten          __smod.bits.__b1

/* Watchdog. */
static volatile __sfr_byte __wdtc __attribute__ ((at(0x0d)));
#define _wdtc           __wdtc.byte
#define _ws0            __wdtc.bits.__b0
#define _ws1            __wdtc.bits.__b1
#define _ws2            __wdtc.bits.__b2
#define _wdten          __wdtc.bits.__b7

/* Voltage detector. */
static volatile __sfr_byte __lvdc __attribute__ ((at(0x0e)));
#define _lvdc           __lvdc.byte
#define _lvden          __lvdc.bits.__b0
#define _lvs0           __lvdc.bits.__b1
#define _lvs1           __lvdc.bits.__b2
#define _lvdo           __lvdc.bits.__b7

/* Ports: data, control (1 input), pull-up and wake-up registers; a bit a pin. */
static volatile __sfr_byte __pa __attribute__ ((at(0x10)));
#define _pa             __pa.byte
#define _pa0            __pa.bits.__b0
#define _pa1            __pa.bits.__b1
#define _pa2            __pa.bits.__b2
#define _pa3            __pa.bits.__b3
#define _pa4            __pa.bits.__b4
#define _pa5            __pa.bits.__b5
#define _pa6            __pa.bits.__b6
#define _pa7            __pa.bits.__b7
static volatile __sfr_byte __pac __attribute__ ((at(0x11)));
#define _pac            __pac.byte
#define _pac0           __pac.bits.__b0
#define _pac1           __pac.bits.__b1
#define _pac2           __pac.bits.__b2
#define _pac3           __pac.bits.__b3
#define _pac4           __pac.bits.__b4
#define _pac5           __pac.bits.__b5
#define _pac6           __pac.bits.__b6
#define _pac7           __pac.bits.__b7
static volatile __sfr_byte __papu __attribute__ ((at(0x12)));
#define _papu           __papu.byte
#define _papu0          __papu.bits.__b0
#define _papu1          __papu.bits.__b1
#define _papu2          __papu.bits.__b2
#define _papu3          __papu.bits.__b3
#define _papu4          __papu.bits.__b4
#define _papu5          __papu.bits.__b5
#define _papu6          __papu.bits.__b6
#define _papu7          __papu.bits.__b7
static volatile __sfr_byte __pawu __attribute__ ((at(0x13)));
#define _pawu           __pawu.byte
#define _pawu0          __pawu.bits.__b0
#define _pawu1          __pawu.bits.__b1
#define _pawu2          __pawu.bits.__b2
#define _pawu3          __pawu.bits.__b3
#define _pawu4          __pawu.bits.__b4
#define _pawu5          __pawu.bits.__b5
#define _pawu6          __pawu.bits.__b6
#define _pawu7          __pawu.bits.__b7
static volatile __sfr_byte __pb __attribute__ ((at(0x14)));
#define _pb             __pb.byte
#define _pb0            __pb.bits.__b0
#define _pb1            __pb.bits.__b1
#define _pb2            __pb.bits.__b2
#define _pb3            __pb.bits.__b3
#define _pb4            __pb.bits.__b4
#define _pb5            __pb.bits.__b5
#define _pb6            __pb.bits.__b6
#define _pb7            __pb.bits.__b7
static volatile __sfr_byte __pbc __attribute__ ((at(0x15)));
#define _pbc            __pbc.byte
#define _pbc0           __pbc.bits.__b0
#define _pbc1           __pbc.bits.__b1
#define _pbc2           __pbc.bits.__b2
#define _pbc3           __pbc.bits.__b3
#define _pbc4           __pbc.bits.__b4
#define _pbc5           __pbc.bits.__b5
#define _pbc6           __pbc.bits.__b6
#define _pbc7           __pbc.bits.__b7
static volatile __sfr_byte __pbpu __attribute__ ((at(0x16)));
#define _pbpu           __pbpu.byte
#define _pbpu0          __pbpu.bits.__b0
#define _pbpu1          __pbpu.bits.__b1
#define _pbpu2          __pbpu.bits.__b2
#define _pbpu3          __pbpu.bits.__b3
#define _pbpu4          __pbpu.bits.__b4
#define _pbpu5          __pbpu.bits.__b5
#define _pbpu6          __pbpu.bits.__b6
#define _pbpu7          __pbpu.bits.__b7
static volatile __sfr_byte __pbwu __attribute__ ((at(0x17)));
#define _pbwu           __pbwu.byte
#define _pbwu0          __pbwu.bits.__b0
#define _pbwu1          __pbwu.bits.__b1
#define _pbwu2          __pbwu.bits.__b2
#define _pbwu3          __pbwu.bits.__b3
#define _pbwu4          __pbwu.bits.__b4
#define _pbwu5          __pbwu.bits.__b5
#define _pbwu6          __pbwu.bits.__b6
#define _pbwu7          __pbwu.bits.__b7
static volatile __sfr_byte __pc __attribute__ ((at(0x18)));
#define _pc             __pc.byte
#define _pc0            __pc.bits.__b0
#define _pc1            __pc.bits.__b1
#define _pc2            __pc.bits.__b2
#define _pc3            __pc.bits.__b3
#define _pc4            __pc.bits.__b4
#define _pc5            __pc.bits.__b5
static volatile __sfr_byte __pcc __attribute__ ((at(0x19)));
#define _pcc            __pcc.byte
#define _pcc0           __pcc.bits.__b0
#define _pcc1           __pcc.bits.__b1
#define _pcc2           __pcc.bits.__b2
#define _pcc3           __pcc.bits.__b3
#define _pcc4           __pcc.bits.__b4
#define _pcc5           __pcc.bits.__b5
static volatile __sfr_byte __pcpu __attribute__ ((at(0x1a)));
#define _pcpu           __pcpu.byte
#define _pcpu0          __pcpu.bits.__b0
#define _pcpu1          __pcpu.bits.__b1
#define _pcpu2          __pcpu.bits.__b2
#define _pcpu3          __pcpu.bits.__b3
#define _pcpu4          __pcpu.bits.__b4
#define _pcpu5          __pcpu.bits.__b5

/* Timer 0. */
static volatile __sfr_byte __tmr0 __attribute__ ((at(0x24)));
#define _tmr0           __tmr0.byte
static volatile __sfr_byte __tmr0c __attribute__ ((at(0x25)));
#define _tmr0c          __tmr0c.byte
#define _t0psc0         __tmr0c.bits.__b0
#define _t0psc1         __tmr0c.bits.__b1
#define _t0psc2         __tmr0c.bits.__b2
#define _t0on           __tmr0c.bits.__b4

/* Carrier generator: control, period and active time in system clocks. */
static volatile __sfr_byte __remc __attribute__ ((at(0x26)));
#define _remc           __remc.byte
#define _remen          __remc.bits.__b0
#define _remdrv         __remc.bits.__b1
#define _rempol         __remc.bits.__b2
static volatile __sfr_byte __rempl __attribute__ ((at(0x27)));
#define _rempl          __rempl.byte
static volatile __sfr_byte __remph __attribute__ ((at(0x28)));
#define _remph          __remph.byte
static volatile __sfr_byte __remdl __attribute__ ((at(0x29)));
#define _remdl          __remdl.byte
static volatile __sfr_byte __remdh __attribute__ ((at(0x2a)));
#define _remdh          __remdh.byte

/* Time base. */
static volatile __sfr_byte __tbc __attribute__ ((at(0x2b)));
#define _tbc            __tbc.byte
#define _tbs0           __tbc.bits.__b0
#define _tbs1           __tbc.bits.__b1
#define _tbon           __tbc.bits.__b7

/* LCD driver: control, COM and SEG pins on. */
static volatile __sfr_byte __lcdc0 __attribute__ ((at(0x2c)));
#define _lcdc0          __lcdc0.byte
#define _lcdfs          __lcdc0.bits.__b0
#define _lcdb3          __lcdc0.bits.__b3
#define _lcdqd          __lcdc0.bits.__b5
#define _lcden          __lcdc0.bits.__b7
static volatile __sfr_byte __lcdc1 __attribute__ ((at(0x2d)));
#define _lcdc1          __lcdc1.byte
#define _lcdfr0         __lcdc1.bits.__b0
#define _lcdfr1         __lcdc1.bits.__b1
#define _lcdrt          __lcdc1.bits.__b2
static volatile __sfr_byte __lcdcomen __attribute__ ((at(0x2e)));
#define _lcdcomen       __lcdcomen.byte
#define _comen0         __lcdcomen.bits.__b0
#define _comen1         __lcdcomen.bits.__b1
#define _comen2         __lcdcomen.bits.__b2
#define _comen3         __lcdcomen.bits.__b3
static volatile __sfr_byte __lcdsegen0 __attribute__ ((at(0x2f)));
#define _lcdsegen0      __lcdsegen0.byte
#define _segen0         __lcdsegen0.bits.__b0
#define _segen1         __lcdsegen0.bits.__b1
#define _segen2         __lcdsegen0.bits.__b2
#define _segen3         __lcdsegen0.bits.__b3
#define _segen4         __lcdsegen0.bits.__b4
#define _segen5         __lcdsegen0.bits.__b5
#define _segen6         __lcdsegen0.bits.__b6

/* Touch keys: control, keys scanned, counts of the last scan. */
static volatile __sfr_byte __tkc __attribute__ ((at(0x33)));
#define _tkc            __tkc.byte
#define _tkon           __tkc.bits.__b0
#define _tkhs           __tkc.bits.__b1
#define _tkfs0          __tkc.bits.__b2
#define _tkfs1          __tkc.bits.__b3
#define _tkst           __tkc.bits.__b6
#define _tkrcov         __tkc.bits.__b7
static volatile __sfr_byte __tken __attribute__ ((at(0x34)));
#define _tken           __tken.byte
#define _tken1          __tken.bits.__b0
#define _tken2          __tken.bits.__b1
#define _tken3          __tken.bits.__b2
#define _tken4          __tken.bits.__b3
#define _tken5          __tken.bits.__b4
#define _tken6          __tken.bits.__b5
#define _tken7          __tken.bits.__b6
#define _tken8          __tken.bits.__b7
static volatile __sfr_byte __tkcnt1 __attribute__ ((at(0x35)));
#define _tkcnt1         __tkcnt1.byte
static volatile __sfr_byte __tkcnt2 __attribute__ ((at(0x36)));
#define _tkcnt2         __tkcnt2.byte
static volatile __sfr_byte __tkcnt3 __attribute__ ((at(0x37)));
#define _tkcnt3         __tkcnt3.byte
static volatile __sfr_byte __tkcnt4 __attribute__ ((at(0x38)));
#define _tkcnt4         __tkcnt4.byte
static volatile __sfr_byte __tkcnt5 __attribute__ ((at(0x39)));
#define _tkcnt5         __tkcnt5.byte
static volatile __sfr_byte __tkcnt6 __attribute__ ((at(0x3a)));
#define _tkcnt6         __tkcnt6.byte
static volatile __sfr_byte __tkcnt7 __attribute__ ((at(0x3b)));
#define _tkcnt7         __tkcnt7.byte
static volatile __sfr_byte __tkcnt8 __attribute__ ((at(0x3c)));
#define _tkcnt8         __tkcnt8.byte

/* A/D converter of the supply. */
static volatile __sfr_byte __adcr __attribute__ ((at(0x3d)));
#define _adcr           __adcr.byte
#define _adbusy         __adcr.bits.__b6
#define _adstart        __adcr.bits.__b7
static volatile __sfr_byte __adrl __attribute__ ((at(0x3e)));
#define _adrl           __adrl.byte
static volatile __sfr_byte __adrh __attribute__ ((at(0x3f)));
#define _adrh           __adrh.byte

/* The instructions C reaches through the compiler. */
#define CLEAR_WDT()     __asm__("CLR WDT")
#define HALT()          __asm__("HALT")
#define NOP()           __asm__("NOP")

/* The system clock, the time base's interrupt vector, the LCD's SEG lines. */
#define SYS_CLOCK_KHZ       8000
#define TIME_BASE_VECTOR    0x0C
#define LCD_SEG_LINES       7

/* The LCD controller's LCDC0 and LCDC1 that run the display with the resistor bias (the R
 * type); the chip has no charge pump. */
#define LCDC0_R_TYPE      0xA9
#define LCDC1_R_TYPE      0x04

#endif
