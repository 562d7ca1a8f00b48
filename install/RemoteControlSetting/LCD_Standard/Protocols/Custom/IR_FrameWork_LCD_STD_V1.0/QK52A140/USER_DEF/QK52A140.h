/*
 * QK52A140.h: the registers of the QK52A140 for C.
 * Written from the chip model (tools/chip_model.py).
 */
#ifndef QK52A140_H
#define QK52A140_H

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
#define _pc6            __pc.bits.__b6
#define _pc7            __pc.bits.__b7
static volatile __sfr_byte __pcc __attribute__ ((at(0x19)));
#define _pcc            __pcc.byte
#define _pcc0           __pcc.bits.__b0
#define _pcc1           __pcc.bits.__b1
#define _pcc2           __pcc.bits.__b2
#define _pcc3           __pcc.bits.__b3
#define _pcc4           __pcc.bits.__b4
#define _pcc5           __pcc.bits.__b5
#define _pcc6           __pcc.bits.__b6
#define _pcc7           __pcc.bits.__b7
static volatile __sfr_byte __pcpu __attribute__ ((at(0x1a)));
#define _pcpu           __pcpu.byte
#define _pcpu0          __pcpu.bits.__b0
#define _pcpu1          __pcpu.bits.__b1
#define _pcpu2          __pcpu.bits.__b2
#define _pcpu3          __pcpu.bits.__b3
#define _pcpu4          __pcpu.bits.__b4
#define _pcpu5          __pcpu.bits.__b5
#define _pcpu6          __pcpu.bits.__b6
#define _pcpu7          __pcpu.bits.__b7
static volatile __sfr_byte __pd __attribute__ ((at(0x1b)));
#define _pd             __pd.byte
#define _pd0            __pd.bits.__b0
#define _pd1            __pd.bits.__b1
#define _pd2            __pd.bits.__b2
#define _pd3            __pd.bits.__b3
#define _pd4            __pd.bits.__b4
#define _pd5            __pd.bits.__b5
#define _pd6            __pd.bits.__b6
#define _pd7            __pd.bits.__b7
static volatile __sfr_byte __pdc __attribute__ ((at(0x1c)));
#define _pdc            __pdc.byte
#define _pdc0           __pdc.bits.__b0
#define _pdc1           __pdc.bits.__b1
#define _pdc2           __pdc.bits.__b2
#define _pdc3           __pdc.bits.__b3
#define _pdc4           __pdc.bits.__b4
#define _pdc5           __pdc.bits.__b5
#define _pdc6           __pdc.bits.__b6
#define _pdc7           __pdc.bits.__b7
static volatile __sfr_byte __pdpu __attribute__ ((at(0x1d)));
#define _pdpu           __pdpu.byte
#define _pdpu0          __pdpu.bits.__b0
#define _pdpu1          __pdpu.bits.__b1
#define _pdpu2          __pdpu.bits.__b2
#define _pdpu3          __pdpu.bits.__b3
#define _pdpu4          __pdpu.bits.__b4
#define _pdpu5          __pdpu.bits.__b5
#define _pdpu6          __pdpu.bits.__b6
#define _pdpu7          __pdpu.bits.__b7
static volatile __sfr_byte __pe __attribute__ ((at(0x1e)));
#define _pe             __pe.byte
#define _pe0            __pe.bits.__b0
#define _pe1            __pe.bits.__b1
#define _pe2            __pe.bits.__b2
#define _pe3            __pe.bits.__b3
#define _pe4            __pe.bits.__b4
#define _pe5            __pe.bits.__b5
#define _pe6            __pe.bits.__b6
#define _pe7            __pe.bits.__b7
static volatile __sfr_byte __pec __attribute__ ((at(0x1f)));
#define _pec            __pec.byte
#define _pec0           __pec.bits.__b0
#define _pec1           __pec.bits.__b1
#define _pec2           __pec.bits.__b2
#define _pec3           __pec.bits.__b3
#define _pec4           __pec.bits.__b4
#define _pec5           __pec.bits.__b5
#define _pec6           __pec.bits.__b6
#define _pec7           __pec.bits.__b7
static volatile __sfr_byte __pepu __attribute__ ((at(0x20)));
#define _pepu           __pepu.byte
#define _pepu0          __pepu.bits.__b0
#define _pepu1          __pepu.bits.__b1
#define _pepu2          __pepu.bits.__b2
#define _pepu3          __pepu.bits.__b3
#define _pepu4          __pepu.bits.__b4
#define _pepu5          __pepu.bits.__b5
#define _pepu6          __pepu.bits.__b6
#define _pepu7          __pepu.bits.__b7
static volatile __sfr_byte __pf __attribute__ ((at(0x21)));
#define _pf             __pf.byte
#define _pf0            __pf.bits.__b0
#define _pf1            __pf.bits.__b1
#define _pf2            __pf.bits.__b2
#define _pf3            __pf.bits.__b3
#define _pf4            __pf.bits.__b4
#define _pf5            __pf.bits.__b5
#define _pf6            __pf.bits.__b6
#define _pf7            __pf.bits.__b7
static volatile __sfr_byte __pfc __attribute__ ((at(0x22)));
#define _pfc            __pfc.byte
#define _pfc0           __pfc.bits.__b0
#define _pfc1           __pfc.bits.__b1
#define _pfc2           __pfc.bits.__b2
#define _pfc3           __pfc.bits.__b3
#define _pfc4           __pfc.bits.__b4
#define _pfc5           __pfc.bits.__b5
#define _pfc6           __pfc.bits.__b6
#define _pfc7           __pfc.bits.__b7
static volatile __sfr_byte __pfpu __attribute__ ((at(0x23)));
#define _pfpu           __pfpu.byte
#define _pfpu0          __pfpu.bits.__b0
#define _pfpu1          __pfpu.bits.__b1
#define _pfpu2          __pfpu.bits.__b2
#define _pfpu3          __pfpu.bits.__b3
#define _pfpu4          __pfpu.bits.__b4
#define _pfpu5          __pfpu.bits.__b5
#define _pfpu6          __pfpu.bits.__b6
#define _pfpu7          __pfpu.bits.__b7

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
#define _segen7         __lcdsegen0.bits.__b7
static volatile __sfr_byte __lcdsegen1 __attribute__ ((at(0x30)));
#define _lcdsegen1      __lcdsegen1.byte
#define _segen8         __lcdsegen1.bits.__b0
#define _segen9         __lcdsegen1.bits.__b1
#define _segen10        __lcdsegen1.bits.__b2
#define _segen11        __lcdsegen1.bits.__b3
#define _segen12        __lcdsegen1.bits.__b4
#define _segen13        __lcdsegen1.bits.__b5
#define _segen14        __lcdsegen1.bits.__b6
#define _segen15        __lcdsegen1.bits.__b7
static volatile __sfr_byte __lcdsegen2 __attribute__ ((at(0x31)));
#define _lcdsegen2      __lcdsegen2.byte
#define _segen16        __lcdsegen2.bits.__b0
#define _segen17        __lcdsegen2.bits.__b1
#define _segen18        __lcdsegen2.bits.__b2
#define _segen19        __lcdsegen2.bits.__b3
#define _segen20        __lcdsegen2.bits.__b4
#define _segen21        __lcdsegen2.bits.__b5
#define _segen22        __lcdsegen2.bits.__b6
#define _segen23        __lcdsegen2.bits.__b7
static volatile __sfr_byte __lcdsegen3 __attribute__ ((at(0x32)));
#define _lcdsegen3      __lcdsegen3.byte
#define _segen24        __lcdsegen3.bits.__b0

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
#define LCD_SEG_LINES       25

/* The LCD controller's LCDC0 and LCDC1 that run the display with the resistor bias (the R
 * type) and with the charge pump (the C type). */
#define LCDC0_R_TYPE      0xA9
#define LCDC1_R_TYPE      0x04
#define LCDC0_C_TYPE      0xA9
#define LCDC1_C_TYPE      0x00

#endif
