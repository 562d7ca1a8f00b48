// A cycle-counting simulator of the chip family (docs/chip-reference.md) with
// the board around the chip, for the tests that judge the firmware by running
// it.
//
// Time is counted in system clocks since power-on (Clock; 8 per microsecond at
// 8 MHz); an instruction cycle is four of them. The ROM is decoded once; the
// run loop executes instructions up to the next event of a peripheral or of the
// board (timer overflow, watchdog time-out, time base, end of a touch scan or
// an A/D conversion, a scheduled key press), and jumps straight from event to
// event while the chip is halted. The carrier is recorded as pieces, never
// clock by clock.
//
// Use:
//   fw::CSimulator sim(fw::CChipModel::ByName("QK21A0510"), rom);
//   sim.WireIrLed(fw::IrWiring::kRem);
//   sim.PressAt(sim.Microseconds(5000), "PA0", "VSS");
//   sim.RunFor(200000);             // 200 ms of chip time
//   sim.IrBursts();                 // the frame sent
//   sim.Diagnostics();              // the program's faults met on the way
//
// Timing rules (besides those of the reference):
// - Reads happen at an instruction's start, writes at its end. A peripheral
//   written (timer, carrier, watchdog, time base, touch, A/D) is first brought
//   to the write's time; other events inside an instruction's cycles take effect
//   after it.
// - Setting T0ON (its rise) loads the count and starts the timer; rewriting it
//   at 1 changes nothing. A prescaler change while running restarts the
//   prescaler. The timer and the carrier stop from HALT until the start-up after
//   the wake-up ends; the carrier then starts a new period.
// - HALT wakes at once when TBF and TBE are already set, or when a wake-up pin
//   is already low (a pin's wake-up). During HALT a pin wakes the chip going
//   from high to low (a floating pin has no edge); a fall and rise that both
//   come while the chip runs leave nothing behind. A watchdog
//   time-out in the start-up after a wake-up resets nothing (the core does not
//   run yet): it sets TO and restarts the count.
// - The sub clock is the crystal when FSUBS = 1 on a chip with one, once LXTEN
//   has been on for 1 s; the LIRC until then.
// - A touch scan needs TKON; the counts are taken at its end. A/D conversions
//   sample the supply at their start; ADSTART and ADBUSY read 1 until the end.
// - The IR LED on the REM pin lights only while the pin is driven high (an
//   input pulled up does not light it).
// - No pin is INT0's: its request is set by the program only. Untouched touch
//   keys count a pseudo-random 0..7, the same sequence after every Reset.
// - Registers and RAM "not defined" at power-on hold stSimOptions::undefinedFill;
//   a RAM byte (or such a register, the port data registers, ACC and the IARs
//   aside) read before any write is reported, as is MP0/MP1 or TBLP/TBHP used so.
//
// Host mode (a simulator made with stHostCore; tests/firmware/host runs C
// firmware so): a program running on the host takes the instruction core's
// place and reaches the data memory (registers with their side effects, RAM,
// the LCD RAM) through the Host* calls, by full data addresses. Each call is one
// instruction of one instruction cycle, whatever the core's cycles for it: the
// program's time is its data accesses (and NOP, CLR WDT, HALT); what it
// computes between them takes none. A read happens at the cycle's start; a
// write (HostWrite) at the end of the cycle of the HostModify that began it.
// Before each call, as at the core's instruction boundary: the events due are
// serviced; the pause (SetHostPause) is called at the first boundary at or
// after its time, or at that time while the chip sleeps; after a watchdog reset
// the reset hook is called (the program starts again from its entry); and an
// interrupt due is taken: EMI and its request flag cleared, two cycles, the
// routine registered for its vector run (SetHostIsr; none registered is
// reported), then the return as RETI: EMI set, two cycles. HALT returns once
// the chip has woken and started up, by the core's wake rules; an interrupt
// due then is taken at the next call. Diagnostics name "host" in place of a
// ROM address (romAddress -1). The instruction core's run calls (RunUntil,
// RunFor, RunUntilHalt, Call) throw in host mode.
#pragma once

#include "Board.h"
#include "ChipModel.h"
#include "Instruction.h"
#include "IrRecorder.h"

#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace fw {

// What a register address does (Simulator.cpp).
enum class RegisterKind : std::uint8_t;

enum class IrWiring { kRem, kRemDrv };

enum class ChipState {
  kRunning,
  kHalted,      // HALT executed, no wake-up yet
  kStartingUp,  // woken, the 128 cycles before the next instruction
  kStopped,     // an invalid instruction ran; nothing more runs until Reset
};

enum class PinLevel {
  kLow,
  kHigh,
  kFloating,
  kCarrier,  // the REM pin while the carrier generator drives it
  kLcd,      // a pin the LCD takes
};

struct stPinChange {
  Clock time = 0;
  PinLevel level = PinLevel::kFloating;
};

enum class WakeCause { kNone, kPin, kWatchdog, kTimeBase };

struct stHaltRecord {
  Clock halted = 0;        // end of the HALT instruction
  Clock woke = kNever;     // the wake-up event
  Clock resumed = kNever;  // the start-up over
  WakeCause cause = WakeCause::kNone;
};

enum class Fault {
  kUndefinedRead,       // RAM byte (or register without reset value) read before any write
  kStackOverflow,       // CALL or interrupt with the stack full: the oldest entry is lost
  kStackUnderflow,      // RET, RET A,x or RETI with the stack empty
  kFloatingPinTest,     // bit test of an input pin that nothing drives
  kInvalidInstruction,  // the simulator stops
  kReadOnlyWrite,       // SET/CLR of a read-only bit, a byte write setting one, any write of TBLH
  kWatchdogReset,
};

// One fault of the program. Repeats at the same ROM address (and data address)
// are counted in the first record.
struct stDiagnostic {
  Fault fault = Fault::kUndefinedRead;
  int romAddress = 0;    // the instruction (the next one for a watchdog reset)
  Clock clock = 0;       // its start, first time
  int dataAddress = -1;  // full data address when one is concerned
  int count = 1;
  std::string text;
};

struct stSegment {
  int seg = 0;
  int com = 0;
  bool operator==(const stSegment& other) const { return seg == other.seg && com == other.com; }
};

// Makes a simulator of the host mode: no ROM, the program runs on the host.
struct stHostCore {};

// What the host program's runner does at the pause and after a watchdog reset
// (host mode). Both run on the program's own stack, inside a Host* call: the
// pause returns once the pause time has moved past the present (or throws to
// end the program); the reset hook must not return normally (it throws, so
// that the program starts again from its entry).
struct stHostHooks {
  std::function<void()> pause;
  std::function<void()> reset;
};

struct stSimOptions {
  std::uint8_t undefinedFill = 0x00;  // the value of RAM and registers "not defined" at power-on
  double supplyVolts = 3.0;
};

class CSimulator {
 public:
  // Throws std::invalid_argument when the ROM image is larger than the chip's
  // ROM, or the description names a register the family does not have, puts
  // one outside 00H..3FH or two at one address, or lacks a bit a peripheral
  // uses or puts it in another register.
  CSimulator(const CChipModel& chip, std::vector<std::uint16_t> rom, const stSimOptions& options = {});
  // The host mode: the program runs on the host (see the header's comment).
  CSimulator(stHostCore, const CChipModel& chip, const stSimOptions& options = {});

  // Power-on: clock 0, reset values, RAM not defined, recordings, diagnostics
  // and scheduled board events cleared. The board's present state (closed
  // switches, touches, the LED's wiring, the supply, the watched pins) stays.
  void Reset();

  // Running. Each returns at an instruction boundary at or after its limit, or
  // at the limit itself while the chip sleeps, or when the chip stops.
  void RunUntil(Clock clock);
  void RunFor(double microseconds);
  // Runs until a HALT instruction has executed (true) or `limit` is reached. A chip
  // asleep with nothing to wake it jumps to `limit`: keep it finite.
  bool RunUntilHalt(Clock limit);
  // Runs until `done` holds (true) or `limit` is reached; `done` is asked at
  // every instruction boundary and after every event while the chip sleeps.
  bool RunUntil(const std::function<bool()>& done, Clock limit);

  // Runs the routine at `address` as a CALL from the running program would, with A = a, until it
  // returns (true: A() holds what it leaves) or `limit` is reached.
  bool Call(int address, std::uint8_t a, Clock limit);

  Clock Now() const { return m_now; }
  double NowMicroseconds() const { return ToMicroseconds(m_now); }
  Clock Microseconds(double us) const;
  double ToMicroseconds(Clock clock) const;
  ChipState State() const { return m_state; }
  bool Halted() const { return m_state == ChipState::kHalted; }
  bool Stopped() const { return m_state == ChipState::kStopped; }
  std::uint64_t InstructionsExecuted() const { return m_instructions; }

  // The board. Pins are named "PA0".."PF7" or "VSS"; a time in the past means
  // now. Throws std::invalid_argument for a pin (or touch key) the chip does not
  // have.
  void Press(const std::string& a, const std::string& b) { PressAt(m_now, a, b); }
  void Release(const std::string& a, const std::string& b) { ReleaseAt(m_now, a, b); }
  void PressAt(Clock clock, const std::string& a, const std::string& b);
  void ReleaseAt(Clock clock, const std::string& a, const std::string& b);
  void Touch(int key, bool touched) { TouchAt(m_now, key, touched); }  // key 1..8 (TKENn)
  void TouchAt(Clock clock, int key, bool touched);
  void SetSupply(double volts) { m_supply = volts; }
  // The IR LED on `pin` (empty: the REM pin), wired as `wiring` says.
  void WireIrLed(IrWiring wiring, const std::string& pin = "");
  // Starts the level history of a pin (its present level is the first entry).
  void WatchPin(const std::string& pin);

  // Recordings.
  bool IrLit() const { return m_ir.LitAt(m_now); }
  std::vector<stIrEdge> IrEdges(Clock from = 0, Clock to = kNever) const;
  std::vector<stIrBurst> IrBursts() const { return m_ir.Bursts(m_now); }
  PinLevel Level(const std::string& pin);
  const std::vector<stPinChange>& PinHistory(const std::string& pin) const;
  const std::vector<stHaltRecord>& Halts() const { return m_halts; }
  const std::vector<stDiagnostic>& Diagnostics() const { return m_diagnostics; }
  std::vector<stSegment> LitSegments() const;
  // The LCD's drive type as LCDC0 and LCDC1 set it: 'R' (the resistor bias) or
  // 'C' (the charge pump) when they hold that type's setting of the chip (the
  // frame rate aside), 0 when they run no display: no segment is lit then.
  char LcdDrive() const;

  // Host mode. Addresses are full data addresses (bank * 256 + address in the bank).
  bool HostMode() const { return m_host; }
  void SetHostHooks(stHostHooks hooks) { m_hostHooks = std::move(hooks); }
  void SetHostPause(Clock at) { m_hostPauseAt = at; }
  Clock HostPause() const { return m_hostPauseAt; }
  void SetHostIsr(int vector, std::function<void()> isr);
  // An instruction that reads `address` (an input port pin's level, as MOV A,[m]); the value read.
  std::uint8_t HostRead(int address);
  // An instruction that writes `address` (a write, or a read-modify-write as SET [m].i): the value it
  // modifies (a port's output latch), without a read's diagnostics. Its write is HostWrite.
  std::uint8_t HostModify(int address);
  // The write of the last instruction, at the end of its cycle.
  void HostWrite(int address, std::uint8_t value);
  void HostNop();
  void HostClearWdt();
  void HostHalt();

  // State as the program would read it, without side effects or diagnostics.
  // `address` is a full data address (bank * 256 + address in the bank).
  std::uint8_t ReadData(int address);
  std::uint8_t Register(const std::string& name);
  // Sets a byte as a program write would (for a test's set-up).
  void WriteData(int address, std::uint8_t value);
  std::uint8_t A() const { return m_a; }
  int Pc() const { return m_pc; }
  int StackUsed() const { return m_stackCount; }
  const CChipModel& Chip() const { return m_chip; }

 private:
  enum class Access { kRead, kModify, kPeek };
  struct stSubClock {
    Clock origin = 0;
    std::int64_t ticksAtOrigin = 0;
    std::int64_t hz = 1;
    std::int64_t TicksAt(Clock time, std::int64_t systemHz) const;
    Clock TimeOfTick(std::int64_t tick, std::int64_t systemHz) const;
  };
  struct stBoardEvent {
    enum class Kind { kPress, kRelease, kTouch } kind;
    int a = 0;
    int b = 0;
    bool touched = false;
  };

  // The registers the core and the peripherals use, at the description's addresses; one the chip
  // lacks is m_noRegister.
  struct stRegisterMap {
    int mp0, mp1, bp, tblp, tblh, tbhp, status, intc0, smod, wdtc, lvdc, tmr0, tmr0c, remc, rempl, remph,
        remdl, remdh, tbc, lcdc0, lcdc1, lcdComEn, tkc, tken, adcr, adrl, adrh;
    std::array<int, 4> segEn;  // LCDSEGEN0..3
    std::array<int, 8> tkcnt;  // TKCNT1..8
  };
  // Named bits in a row of one register: the lowest one's number, and the mask after the shift.
  struct stField {
    int shift = 0;
    std::uint8_t mask = 0;
    int Of(std::uint8_t value) const { return (value >> shift) & mask; }
  };

  // Set-up.
  void MapRegisters();
  // The mask of a bit of the description; 0 when the chip lacks its register. Throws when the
  // description puts it in another register or leaves it out of its register.
  std::uint8_t BitMask(const std::string& name, const std::string& reg) const;
  stField FieldOf(std::initializer_list<const char*> names, const std::string& reg) const;
  void MapPorts();
  void MapRam();
  void PowerOn();
  void ChipReset();
  int PinIndex(const std::string& pin) const;

  // The run loop.
  enum class Until { kClock, kHalt, kStep };
  bool Advance(Clock limit, Until until);
  void Execute();
  void ExecuteSlow(const stInstruction& in);
  void TakeInterrupt();
  bool InterruptDue() const;
  void Reschedule() { m_stopAt = 0; }
  Clock NextEvent() const;
  void ServiceEvents();
  void Sleep(Clock limit);

  // Data memory as the program sees it.
  std::uint8_t Read(std::uint8_t m) {
    if (m >= 0x40) return m_flags[m] == kWrittenRam ? m_data[m] : ReadRam(m, Access::kRead);
    return ReadRegister(m, Access::kRead);
  }
  std::uint8_t ReadModify(std::uint8_t m) {
    if (m >= 0x40) return m_flags[m] == kWrittenRam ? m_data[m] : ReadRam(m, Access::kRead);
    return ReadRegister(m, Access::kModify);
  }
  void Write(std::uint8_t m, std::uint8_t value) {
    if (m >= 0x40) {
      if (m_flags[m] & kRam) {
        m_data[m] = value;
        m_flags[m] |= kWritten;
      }
      return;
    }
    WriteRegister(m, value);
  }
  bool TestBit(std::uint8_t m, int bit);
  std::uint8_t ReadFull(int address, Access access);
  void WriteFull(int address, std::uint8_t value);
  std::uint8_t ReadRam(int address, Access access);
  std::uint8_t ReadRegister(int r, Access access);
  void WriteRegister(int r, std::uint8_t value);
  int IndirectAddress(int r, Access access);
  void CheckWritten(int r, Access access);
  // A write that sets a read-only bit, or a bit instruction naming one (STATUS TO and PDF, LVDO, ADBUSY).
  void CheckReadOnly(int r, std::uint8_t value);
  std::string RegisterName(int r) const;
  void SetFlags(std::uint8_t mask, std::uint8_t flags);

  // Arithmetic.
  std::uint8_t Add(std::uint8_t a, std::uint8_t b, int carry);
  std::uint8_t Subtract(std::uint8_t a, std::uint8_t b, int borrow);
  std::uint8_t DecimalAdjust(std::uint8_t a);
  std::uint8_t Zero(std::uint8_t value);
  void Skip();
  void Push(std::uint16_t address);
  std::uint16_t Pop();
  void TableRead(std::uint8_t m, int address);
  void Halt();

  // Diagnostics.
  void Report(Fault fault, int dataAddress, const std::string& text);
  void Report(Fault fault, int dataAddress, const std::string& text, int romAddress, Clock clock);

  // Ports and pins.
  int PortOf(int r) const { return m_portOfRegister[r]; }
  std::uint8_t PortValue(int port, Access access);
  stDrive Drive() const;
  const stLevels& Levels();
  void PinsChanged(Clock time);
  PinLevel LevelOf(int pin);
  PinMask WakePins() const;
  bool RemPinTaken() const;

  // Timer 0.
  void TimerSync(Clock time);
  void TimerWrite(int r, std::uint8_t value, Clock time);
  std::uint8_t TimerCount() const;
  void TimerPause(Clock time);
  void TimerResume(Clock time);
  Clock TimerUnit() const;
  void TimerSchedule();

  // Carrier and IR LED.
  void CarrierWrite(int r, std::uint8_t value, Clock time);
  void CarrierPromote(Clock time);
  int CarrierPeriod() const;
  int CarrierActive() const;
  bool Generating() const;
  void LedChanged(Clock time);
  stLedPiece CarrierPiece(Clock start, Clock origin, int period, int active, bool activeLit) const;

  // Sub clock, watchdog, time base.
  std::int64_t SubTicks(Clock time) const { return m_sub.TicksAt(time, m_systemHz); }
  Clock SubTime(std::int64_t tick) const { return m_sub.TimeOfTick(tick, m_systemHz); }
  void SubClockSelect(Clock time);
  void WatchdogSync(Clock time);
  void WatchdogClear(Clock time);
  void WatchdogSchedule();
  void WatchdogTimeOut();
  void TimeBaseWrite(std::uint8_t value, Clock time);
  void TimeBaseSchedule(Clock time);
  void TimeBaseTick();
  void SetRequest(std::uint8_t flag);

  // Touch, A/D, LVD, LCD.
  void TouchWrite(std::uint8_t value, Clock time);
  void TouchScanEnd();
  void AdcWrite(std::uint8_t value, Clock time);
  void AdcEnd();
  std::uint8_t LvdcValue() const;
  void LcdPinsChanged(Clock time);

  // Host mode.
  void RefuseInHostMode(const char* call) const;
  void HostBoundary(bool takeInterrupts);
  void HostInterrupt();
  void HostInstructionEnd();

  // Halt and wake.
  void Wake(Clock time, WakeCause cause);
  void StartUpEnd();
  void BoardEvent(const stBoardEvent& event, Clock time);

  static constexpr std::uint8_t kRam = 1;
  static constexpr std::uint8_t kWritten = 2;
  static constexpr std::uint8_t kWrittenRam = kRam | kWritten;

  CChipModel m_chip;
  stSimOptions m_options;
  std::vector<std::uint16_t> m_rom;
  std::vector<stInstruction> m_code;
  int m_romMask = 0;
  std::int64_t m_systemHz = 8000000;

  // Core.
  Clock m_now = 0;
  Clock m_end = 0;     // end of the instruction being executed
  Clock m_stopAt = 0;  // the run loop leaves its inner loop here (0: at once)
  int m_pc = 0;
  int m_nextPc = 0;
  int m_bitOp = -1;  // the bit of SET/CLR [m].i while it writes
  std::uint8_t m_a = 0;
  std::vector<std::uint16_t> m_stack;
  int m_stackTop = 0;
  int m_stackCount = 0;
  std::uint64_t m_instructions = 0;
  ChipState m_state = ChipState::kRunning;
  std::size_t m_haltCount = 0;

  // Data memory: banks * 256 bytes; the registers are bytes 00H..3FH of bank 0.
  std::vector<std::uint8_t> m_data;
  std::vector<std::uint8_t> m_flags;  // kRam, kWritten
  std::array<RegisterKind, 64> m_reg{};
  std::array<std::uint8_t, 64> m_mask{};
  std::array<bool, 64> m_undefinedTracked{};  // reading it before a write is reported
  std::array<int, 64> m_portOfRegister{};     // port 0..5 of a port register, -1
  std::map<std::string, int> m_registerAddress;
  int m_noRegister = 0;
  stRegisterMap m_r{};
  std::uint8_t m_t0on = 0, m_remen = 0, m_remdrv = 0, m_rempol = 0, m_wdten = 0, m_tbon = 0, m_fsubs = 0,
               m_lxten = 0, m_lcdFrameRate = 0;
  stField m_t0psc, m_ws, m_tbs;

  // Ports: per port (A..F) its data register's address (-1: none) and pins.
  std::array<int, 6> m_portBase{};
  std::array<std::array<int, 4>, 6> m_portRegisters{};  // data, control, pull-up, wake-up
  std::array<std::uint8_t, 6> m_portPinMask{};
  std::array<bool, 6> m_portWakes{};
  int m_remPin = -1;          // the first of the carrier pins
  PinMask m_carrierPins = 0;  // the pins the carrier generator drives
  int m_ledPin = -1;          // the IR LED's pin, -1 the REM pin
  PinMask m_lcdPins = 0;
  CBoard m_board;
  stLevels m_levels;
  bool m_levelsValid = false;
  std::map<int, std::vector<stPinChange>> m_watched;

  // Peripherals present.
  bool m_hasTimer = false;
  bool m_hasCarrier = false;
  bool m_hasWatchdog = false;
  bool m_hasTimeBase = false;
  bool m_hasTouch = false;
  bool m_hasAdc = false;
  bool m_hasLvd = false;
  bool m_hasLcd = false;

  // Timer 0: the count is m_timerBase + (time - m_timerStart) / unit while it runs.
  bool m_timerRunning = false;
  bool m_timerPaused = false;
  Clock m_timerStart = 0;
  int m_timerBase = 0;
  std::uint8_t m_timerPreload = 0;
  Clock m_timerOverflow = kNever;
  Clock m_timerPhase = 0;  // clocks into the prescaler when paused

  // Carrier: the periods of the present segment start at m_carrierOrigin.
  bool m_carrierOn = false;
  Clock m_carrierOrigin = 0;
  int m_carrierPeriod = 0;
  int m_carrierActive = 0;
  Clock m_carrierChange = kNever;  // a new period or active time due at this period start
  IrWiring m_wiring = IrWiring::kRem;
  CIrRecorder m_ir;

  // Sub clock and what it drives.
  stSubClock m_sub;
  Clock m_crystalReady = kNever;  // LXTEN on for 1 s, the crystal not yet selected
  Clock m_crystalOn = kNever;     // LXTEN set
  std::int64_t m_wdtCount = 0;    // ticks counted at m_wdtSyncTick
  std::int64_t m_wdtSyncTick = 0;
  Clock m_wdtTimeOut = kNever;
  std::int64_t m_tbStartTick = 0;
  std::int64_t m_tbNextTick = 0;
  Clock m_tbNext = kNever;

  // Touch, A/D, supply.
  std::array<bool, 8> m_touched{};
  Clock m_touchEnd = kNever;
  std::uint32_t m_noise = 1;
  Clock m_adcEnd = kNever;
  double m_adcVolts = 0;
  double m_supply = 3.0;

  // Halt.
  Clock m_startUpEnd = kNever;
  std::vector<stHaltRecord> m_halts;

  // Host mode.
  bool m_host = false;
  stHostHooks m_hostHooks;
  Clock m_hostPauseAt = kNever;
  bool m_hostResetDue = false;
  std::map<int, std::function<void()>> m_hostIsrs;

  std::multimap<Clock, stBoardEvent> m_boardEvents;
  std::vector<stDiagnostic> m_diagnostics;
  std::map<std::tuple<int, int, int>, std::size_t> m_diagnosticIndex;
};

}  // namespace fw
