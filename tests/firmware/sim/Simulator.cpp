/*
 * Simulates a chip of the family clock by clock. The constructor checks the chip description,
 * decodes the ROM and maps data memory, registers and ports; Reset then clears the state. Advance
 * alternates between servicing due events (board events, timer overflow, watchdog, time base,
 * touch scan, A/D, crystal settling, end of start-up) and executing instructions up to the next
 * event. An instruction takes 4 clocks, and jumps, taken skips and table reads take 4 more.
 * Register writes go through WriteRegister, which updates the peripheral models and their event
 * times. In host mode the Host calls stand for single instructions run by host code, and
 * HostBoundary services events and interrupts between them.
 */
#include "Simulator.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace fw {

// How reads and writes at a register address are routed; kPlain just stores the masked value.
enum class RegisterKind : std::uint8_t {
  kAbsent,
  kPlain,
  kIar0,
  kIar1,
  kAcc,
  kPcl,
  kTblh,
  kStatus,
  kIntc0,
  kSmod,
  kWdtc,
  kLvdc,
  kPortData,
  kPortControl,
  kPortPullUp,
  kPortWake,
  kTmr0,
  kTmr0c,
  kRemc,
  kRemTime,
  kTbc,
  kLcdPins,
  kTkc,
  kAdcr,
};

namespace {

// LCDC1's frame rate bits: no drive type's setting fixes them.
const char* const m_lcdFrameRateBits[] = {"LCDFR0", "LCDFR1"};

// STATUS bits.
constexpr std::uint8_t kC = 0x01;
constexpr std::uint8_t kAc = 0x02;
constexpr std::uint8_t kZ = 0x04;
constexpr std::uint8_t kOv = 0x08;
constexpr std::uint8_t kPdf = 0x10;
constexpr std::uint8_t kTo = 0x20;
// The flags that arithmetic and STATUS writes change; TO and PDF are left to CLR WDT, HALT and the
// watchdog.
constexpr std::uint8_t kArithmetic = kC | kAc | kZ | kOv;

// INTC0 bits.
constexpr std::uint8_t kEmi = 0x01;
constexpr std::uint8_t kTbe = 0x08;
constexpr std::uint8_t kT0f = 0x20;
constexpr std::uint8_t kTbf = 0x40;

// Counted in 4-clock units: Wake ends start-up 512 clocks after the wake.
constexpr int kStartUpCycles = 128;
// Also counted in 4-clock units: a conversion ends 128 clocks after it starts.
constexpr int kAdcCycles = 32;
constexpr int kPorts = 6;
// Indexed by LVDC bits 1-2; with bit 0 set, a supply below the chosen entry makes bit 7 read 1.
constexpr std::array<double, 4> kLvdVolts = {2.2, 2.4, 2.7, 3.0};

// What the family's register of a name does; its address and bits are the description's.
struct stFamilyRegister {
  RegisterKind kind = RegisterKind::kAbsent;
  std::uint8_t width = 0xFF;         // the bits of a register the description names no bits of
  const char* peripheral = nullptr;  // nullptr: the core's
};

// Upper-case hex padded to `digits`, with a trailing H: Hex(0x3A, 2) is "3AH" and Hex(5, 3) is
// "005H".
std::string Hex(int value, int digits) {
  char text[16];
  std::snprintf(text, sizeof text, "%0*XH", digits, value);
  return text;
}

}  // namespace

// The family's register of a name (kind kAbsent: none).
static stFamilyRegister FamilyRegister(const std::string& name) {
  using R = RegisterKind;
  // A register tied to a peripheral is skipped by MapRegisters when the chip lacks that
  // peripheral, so it stays absent.
  static const std::map<std::string, stFamilyRegister> kFixed = {
      {"IAR0", {R::kIar0}},
      {"MP0", {R::kPlain}},
      {"IAR1", {R::kIar1}},
      {"MP1", {R::kPlain}},
      {"BP", {R::kPlain}},
      {"ACC", {R::kAcc}},
      {"PCL", {R::kPcl}},
      {"TBLP", {R::kPlain}},
      {"TBLH", {R::kTblh}},
      {"TBHP", {R::kPlain}},
      {"STATUS", {R::kStatus}},
      {"INTC0", {R::kIntc0}},
      {"SMOD", {R::kSmod}},
      {"WDTC", {R::kWdtc, 0xFF, "watchdog"}},
      {"LVDC", {R::kLvdc, 0xFF, "lvd"}},
      {"TMR0", {R::kTmr0, 0xFF, "timer0"}},
      {"TMR0C", {R::kTmr0c, 0xFF, "timer0"}},
      {"REMC", {R::kRemc, 0xFF, "carrier"}},
      {"REMPL", {R::kRemTime, 0xFF, "carrier"}},
      {"REMPH", {R::kRemTime, 0x0F, "carrier"}},
      {"REMDL", {R::kRemTime, 0xFF, "carrier"}},
      {"REMDH", {R::kRemTime, 0x0F, "carrier"}},
      {"TBC", {R::kTbc, 0xFF, "timebase"}},
      {"LCDC0", {R::kPlain, 0xFF, "lcd"}},
      {"LCDC1", {R::kPlain, 0xFF, "lcd"}},
      {"LCDCOMEN", {R::kLcdPins, 0xFF, "lcd"}},
      {"TKC", {R::kTkc, 0xFF, "touch"}},
      {"TKEN", {R::kPlain, 0xFF, "touch"}},
      {"ADCR", {R::kAdcr, 0xFF, "adc"}},
      {"ADRL", {R::kPlain, 0xFF, "adc"}},
      {"ADRH", {R::kPlain, 0x0F, "adc"}},
  };
  if (const auto found = kFixed.find(name); found != kFixed.end()) return found->second;
  // Names made from patterns: LCDSEGEN0..3, TKCNT1..8, and P<A..F> with no suffix, C, PU, or WU
  // (WU only for PA and PB).
  if (name.size() == 9 && name.rfind("LCDSEGEN", 0) == 0 && name[8] >= '0' && name[8] <= '3')
    return {R::kLcdPins, 0xFF, "lcd"};
  if (name.size() == 6 && name.rfind("TKCNT", 0) == 0 && name[5] >= '1' && name[5] <= '8')
    return {R::kPlain, 0xFF, "touch"};
  if (name.size() >= 2 && name[0] == 'P' && name[1] >= 'A' && name[1] <= 'F') {
    const std::string suffix = name.substr(2);
    if (suffix.empty()) return {R::kPortData, 0xFF, "ports"};
    if (suffix == "C") return {R::kPortControl, 0xFF, "ports"};
    if (suffix == "PU") return {R::kPortPullUp, 0xFF, "ports"};
    if (suffix == "WU" && name[1] <= 'B') return {R::kPortWake, 0xFF, "ports"};
  }
  return {};
}

// ---------------------------------------------------------------------------
// Set-up

std::int64_t CSimulator::stSubClock::TicksAt(Clock time, std::int64_t systemHz) const {
  // Ticks count on from the last rate change and round down. Example: hz 3000, systemHz 4000,
  // origin 0 with 0 ticks: time 2 gives tick 1.
  return ticksAtOrigin + (time - origin) * hz / systemHz;
}

Clock CSimulator::stSubClock::TimeOfTick(std::int64_t tick, std::int64_t systemHz) const {
  // Rounds up to the first system clock at which TicksAt reaches the tick. With the same numbers,
  // tick 1 is at (4000 + 2999) / 3000 = 2.
  return origin + ((tick - ticksAtOrigin) * systemHz + hz - 1) / hz;
}

CSimulator::CSimulator(const CChipModel& chip, std::vector<std::uint16_t> rom, const stSimOptions& options)
    : m_chip(chip), m_options(options), m_rom(std::move(rom)) {
  // A power-of-two size lets m_romMask wrap every program counter into the ROM.
  if (m_chip.romWords <= 0 || (m_chip.romWords & (m_chip.romWords - 1)) != 0)
    throw std::invalid_argument(m_chip.name + ": ROM size is not a power of two");
  if (static_cast<int>(m_rom.size()) > m_chip.romWords)
    throw std::invalid_argument("ROM image of " + std::to_string(m_rom.size()) + " words for a chip of " +
                                std::to_string(m_chip.romWords));
  if (m_chip.stackDepth <= 0) throw std::invalid_argument(m_chip.name + ": no stack");
  // Unused words become FFFFH, whose field 7FH is past the memory ops, so Decode gives kInvalid
  // and running into them stops the chip.
  m_rom.resize(m_chip.romWords, 0xFFFF);
  m_romMask = m_chip.romWords - 1;
  m_code.reserve(m_rom.size());
  // Each word is decoded once, and m_code is indexed by the masked PC alongside m_rom.
  for (std::uint16_t word : m_rom) m_code.push_back(Decode(word));
  m_systemHz = m_chip.systemClockHz;
  m_stack.assign(m_chip.stackDepth, 0);
  m_supply = m_options.supplyVolts;
  m_hasTimer = m_chip.Has("timer0");
  m_hasCarrier = m_chip.Has("carrier");
  m_hasWatchdog = m_chip.Has("watchdog");
  m_hasTimeBase = m_chip.Has("timebase");
  m_hasTouch = m_chip.Has("touch");
  m_hasAdc = m_chip.Has("adc");
  m_hasLvd = m_chip.Has("lvd");
  m_hasLcd = m_chip.Has("lcd");
  // The order matters: MapRegisters needs m_noRegister from MapRam, MapPorts reads the addresses
  // and masks MapRegisters sets, and Reset needs all of them.
  MapRam();
  MapRegisters();
  MapPorts();
  Reset();
}

// The ROM is empty, so it is filled entirely with invalid words; m_host makes every run of the
// instruction core throw.
CSimulator::CSimulator(stHostCore, const CChipModel& chip, const stSimOptions& options)
    : CSimulator(chip, std::vector<std::uint16_t>{}, options) {
  m_host = true;
}

void CSimulator::MapRam() {
  // A chip that describes no banks still gets one bank.
  const int banks = std::max(1, m_chip.ramBanks);
  // One byte past the data memory stands for the registers the chip lacks: never the program's, it
  // reads 0.
  m_noRegister = banks * 256;
  m_data.assign(banks * 256 + 1, 0);
  m_flags.assign(banks * 256 + 1, 0);
  auto mark = [this](int first, int last) {
    // Only offsets 40H..FFH of a bank can be RAM, since the low 40H of each bank are routed to the
    // registers.
    for (int address = first; address <= last && address < static_cast<int>(m_flags.size()); ++address)
      if ((address & 0xFF) >= 0x40) m_flags[address] = kRam;
  };
  for (int bank = 0; bank < static_cast<int>(m_chip.bankRam.size()); ++bank)
    if (const auto& range = m_chip.bankRam[bank]) mark(bank * 256 + range->first, bank * 256 + range->last);
  if (m_chip.lcdRam) mark(m_chip.lcdRam->first, m_chip.lcdRam->last);
}

void CSimulator::MapRegisters() {
  m_reg.fill(RegisterKind::kAbsent);
  m_mask.fill(0);
  m_undefinedTracked.fill(false);
  m_portOfRegister.fill(-1);
  for (const stRegister& reg : m_chip.registers) {
    const stFamilyRegister known = FamilyRegister(reg.name);
    if (known.kind == RegisterKind::kAbsent)
      throw std::invalid_argument(m_chip.name + ": no register " + reg.name + " in the family");
    if (reg.address >= 0x40)
      throw std::invalid_argument(m_chip.name + ": register " + reg.name + " at " + Hex(reg.address, 2) +
                                  ", outside 00H..3FH");
    // Duplicates are checked before the peripheral skip, so even a register of an absent
    // peripheral may not share an address.
    if (m_registerAddress.count(reg.name) || m_reg[reg.address] != RegisterKind::kAbsent)
      throw std::invalid_argument(m_chip.name + ": register " + reg.name + " at " + Hex(reg.address, 2) +
                                  " is given twice or shares its address");
    if (known.peripheral && !m_chip.Has(known.peripheral)) continue;
    m_registerAddress[reg.name] = reg.address;
    m_reg[reg.address] = known.kind;
    std::uint8_t named = 0;
    for (const auto& [bitName, bit] : m_chip.bits)
      if (bit.reg == reg.name) named |= static_cast<std::uint8_t>(1u << bit.bit);
    // The mask is the set of bits the description names, or else the family width. For example,
    // REMPH with no named bits keeps 0FH.
    m_mask[reg.address] = named ? named : known.width;
    const bool special = known.kind == RegisterKind::kIar0 || known.kind == RegisterKind::kIar1 ||
                         known.kind == RegisterKind::kAcc || known.kind == RegisterKind::kPortData;
    // Registers without a reset value are watched for reads before any write, except IAR, ACC and
    // port data, whose reads are computed.
    m_undefinedTracked[reg.address] = !reg.reset && !special;
  }
  const auto at = [this](const std::string& name) {
    const auto found = m_registerAddress.find(name);
    // A missing register maps to the spare byte, so peripheral code indexes m_data at it without
    // checking whether the register exists.
    return found == m_registerAddress.end() ? m_noRegister : found->second;
  };
  m_r = stRegisterMap{at("MP0"),   at("MP1"),      at("BP"),    at("TBLP"), at("TBLH"),
                      at("TBHP"),  at("STATUS"),   at("INTC0"), at("SMOD"), at("WDTC"),
                      at("LVDC"),  at("TMR0"),     at("TMR0C"), at("REMC"), at("REMPL"),
                      at("REMPH"), at("REMDL"),    at("REMDH"), at("TBC"),  at("LCDC0"),
                      at("LCDC1"), at("LCDCOMEN"), at("TKC"),   at("TKEN"), at("ADCR"),
                      at("ADRL"),  at("ADRH"),     {},          {}};
  for (int k = 0; k < 4; ++k) m_r.segEn[k] = at("LCDSEGEN" + std::to_string(k));
  for (int k = 0; k < 8; ++k) m_r.tkcnt[k] = at("TKCNT" + std::to_string(k + 1));
  // BitMask gives 0 when both the bit and its register are missing, and FieldOf gives an empty
  // field, so absent peripherals read as off.
  m_t0on = BitMask("T0ON", "TMR0C");
  m_t0psc = FieldOf({"T0PSC0", "T0PSC1", "T0PSC2"}, "TMR0C");
  m_remen = BitMask("REMEN", "REMC");
  m_remdrv = BitMask("REMDRV", "REMC");
  m_rempol = BitMask("REMPOL", "REMC");
  m_wdten = BitMask("WDTEN", "WDTC");
  m_ws = FieldOf({"WS0", "WS1", "WS2"}, "WDTC");
  m_tbon = BitMask("TBON", "TBC");
  m_tbs = FieldOf({"TBS0", "TBS1"}, "TBC");
  m_fsubs = BitMask("FSUBS", "SMOD");
  m_lxten = BitMask("LXTEN", "SMOD");
  m_lcdFrameRate = 0;
  // These bits are left out of LcdDrive's match.
  for (const char* name : m_lcdFrameRateBits)
    if (const stBit* bit = m_chip.FindBit(name); bit && bit->reg == "LCDC1")
      m_lcdFrameRate |= static_cast<std::uint8_t>(1u << bit->bit);
}

// A bit whose register exists must be described, and in the family's register; a bit missing along
// with its register gives 0.
std::uint8_t CSimulator::BitMask(const std::string& name, const std::string& reg) const {
  const stBit* bit = m_chip.FindBit(name);
  if (!bit) {
    if (m_registerAddress.count(reg))
      throw std::invalid_argument(m_chip.name + ": register " + reg + " without its bit " + name);
    return 0;
  }
  if (bit->reg != reg)
    throw std::invalid_argument(m_chip.name + ": bit " + name + " in " + bit->reg +
                                ", the family has it in " + reg);
  return static_cast<std::uint8_t>(1u << bit->bit);
}

// The named bits must sit in a row starting at the first name's bit. Example: T0PSC0..2 at bits
// 4..6 gives shift 4 and mask 07H. Any missing bit gives an empty field.
CSimulator::stField CSimulator::FieldOf(std::initializer_list<const char*> names,
                                        const std::string& reg) const {
  stField field;
  int expected = -1;
  for (const char* name : names) {
    const std::uint8_t mask = BitMask(name, reg);
    if (!mask) return {};
    int bit = 0;
    while (!((mask >> bit) & 1)) ++bit;
    if (expected < 0)
      field.shift = bit;
    else if (bit != expected)
      throw std::invalid_argument(m_chip.name + ": the bits of " + reg + "'s field at " + name +
                                  " are not in a row");
    expected = bit + 1;
    field.mask = static_cast<std::uint8_t>(field.mask << 1 | 1);
  }
  return field;
}

void CSimulator::MapPorts() {
  m_portBase.fill(-1);
  for (auto& registers : m_portRegisters) registers.fill(m_noRegister);
  m_portPinMask.fill(0);
  m_portWakes.fill(false);
  for (const auto& [letter, pins] : m_chip.portPins) {
    const int port = letter - 'A';
    if (port < 0 || port >= kPorts) continue;
    const auto reg = [this, letter](const char* suffix) {
      const auto found = m_registerAddress.find(std::string("P") + letter + suffix);
      return found == m_registerAddress.end() ? -1 : found->second;
    };
    const std::array<int, 4> registers = {reg(""), reg("C"), reg("PU"), reg("WU")};
    if (registers[0] < 0) continue;
    m_portBase[port] = registers[0];
    // The pin count is capped at 8 bits; for example, 5 pins give mask 1FH.
    m_portPinMask[port] = static_cast<std::uint8_t>((1u << std::min(pins, 8)) - 1);
    // A port wakes only if the description lists it and it has a WU register; otherwise its WU
    // register is left unmapped.
    m_portWakes[port] = m_chip.wakeUpPorts.count(letter) != 0 && registers[3] >= 0;
    for (int k = 0; k < (m_portWakes[port] ? 4 : 3); ++k) {
      const int r = registers[k];
      if (r < 0) continue;
      // A port register's mask is the pin mask, which overrides the mask MapRegisters set from
      // named bits.
      m_mask[r] = m_portPinMask[port];
      m_portOfRegister[r] = port;
      m_portRegisters[port][k] = r;
    }
  }
  // Port registers of a port the description gives no pins are not there.
  for (int r = 0; r < 0x40; ++r)
    if (m_portOfRegister[r] < 0 &&
        (m_reg[r] == RegisterKind::kPortData || m_reg[r] == RegisterKind::kPortControl ||
         m_reg[r] == RegisterKind::kPortPullUp || m_reg[r] == RegisterKind::kPortWake))
      m_reg[r] = RegisterKind::kAbsent;
  // The first carrier pin listed is m_remPin, the LED's default pin in LedChanged; all listed pins
  // form m_carrierPins.
  for (const std::string& name : m_chip.carrierPins) {
    const auto pin = CChipModel::ParsePin(name);
    const int index = (pin->first - 'A') * 8 + pin->second;
    if (m_remPin < 0) m_remPin = index;
    m_carrierPins |= PinBit(index);
  }
}

// Port pins map to port * 8 + bit. Only pins the description gives are accepted, and anything else
// throws.
int CSimulator::PinIndex(const std::string& pin) const {
  if (pin == "VSS") return kVss;
  const auto parsed = CChipModel::ParsePin(pin);
  if (parsed) {
    const int port = parsed->first - 'A';
    if (port >= 0 && port < kPorts && m_portBase[port] >= 0 && (m_portPinMask[port] >> parsed->second) & 1)
      return port * 8 + parsed->second;
  }
  throw std::invalid_argument(m_chip.name + " has no pin " + pin);
}

void CSimulator::Reset() {
  m_now = 0;
  m_end = 0;
  m_instructions = 0;
  m_haltCount = 0;
  m_halts.clear();
  m_diagnostics.clear();
  m_diagnosticIndex.clear();
  m_boardEvents.clear();
  // All data memory, registers included, starts as undefinedFill. The registers are then masked,
  // and ChipReset loads their reset values.
  std::fill(m_data.begin(), m_data.end(), m_options.undefinedFill);
  m_data[m_noRegister] = 0;
  // Clears the written marks but keeps which bytes are RAM.
  for (std::uint8_t& flag : m_flags) flag &= kRam;
  for (int r = 0; r < 0x40; ++r) {
    m_data[r] &= m_mask[r];
    // Registers not watched for undefined reads count as written from the start.
    if (!m_undefinedTracked[r]) m_flags[r] |= kWritten;
  }
  m_a = m_options.undefinedFill;
  // The sub clock restarts at time 0, tick 0, on the internal rate.
  m_sub = stSubClock{0, 0, m_chip.subClockHz};
  m_noise = 1;
  m_ir.Clear();
  for (auto& [pin, history] : m_watched) history.clear();
  ChipReset();
}

// Used by Reset and by a watchdog reset. It leaves RAM, time and the written marks alone, loads
// reset values and restarts the core and peripherals.
void CSimulator::ChipReset() {
  for (const stRegister& reg : m_chip.registers) {
    if (!reg.reset || m_reg[reg.address] == RegisterKind::kAbsent) continue;
    m_data[reg.address] = *reg.reset & m_mask[reg.address];
    m_flags[reg.address] |= kWritten;
  }
  m_pc = 0;
  m_nextPc = 0;
  m_stackTop = 0;
  m_stackCount = 0;
  m_state = ChipState::kRunning;
  m_startUpEnd = kNever;

  m_timerRunning = false;
  m_timerPaused = false;
  // The timer preload and count take TMR0's reset value, which was just loaded.
  m_timerPreload = m_data[m_r.tmr0];
  m_timerBase = m_timerPreload;
  m_timerOverflow = kNever;

  m_carrierOn = false;
  m_carrierChange = kNever;

  m_crystalOn = kNever;
  m_crystalReady = kNever;
  // The sub clock is chosen before the watchdog and time base are scheduled, because both count
  // its ticks.
  SubClockSelect(m_now);
  m_wdtCount = 0;
  m_wdtSyncTick = SubTicks(m_now);
  WatchdogSchedule();
  TimeBaseSchedule(m_now);

  m_touchEnd = kNever;
  m_adcEnd = kNever;
  // Recomputes the LCD pins from the reset registers; this also invalidates the cached pin levels
  // through PinsChanged.
  LcdPinsChanged(m_now);
  Reschedule();
}

// ---------------------------------------------------------------------------
// The run loop

void CSimulator::RunUntil(Clock clock) { Advance(clock, Until::kClock); }

void CSimulator::RunFor(double microseconds) { Advance(m_now + Microseconds(microseconds), Until::kClock); }

bool CSimulator::RunUntilHalt(Clock limit) { return Advance(limit, Until::kHalt); }

bool CSimulator::RunUntil(const std::function<bool()>& done, Clock limit) {
  RefuseInHostMode("RunUntil");
  while (!done()) {
    if (m_now >= limit || Stopped()) return false;
    // While running, the limit is one clock ahead, so Advance runs a single instruction and done
    // is checked after each one. Otherwise time jumps to the next event.
    const Clock next = m_state == ChipState::kRunning ? m_now + 1 : std::min(limit, NextEvent());
    Advance(std::min(limit, std::max(next, m_now + 1)), Until::kClock);
  }
  return true;
}

bool CSimulator::Call(int address, std::uint8_t a, Clock limit) {
  RefuseInHostMode("Call");
  // Returns when the stack count comes back to this depth, which is at the RET that matches the
  // push below; deeper calls go up and come back down first.
  const int depth = m_stackCount;
  Push(static_cast<std::uint16_t>(m_pc));
  m_pc = m_nextPc = address & m_romMask;
  m_a = a;
  m_state = ChipState::kRunning;
  Reschedule();
  return RunUntil([&] { return m_stackCount == depth; }, limit);
}

Clock CSimulator::Microseconds(double us) const {
  // Rounds to the nearest clock. At 4 MHz, 2.5 µs is 10 clocks.
  return static_cast<Clock>(std::llround(us * static_cast<double>(m_systemHz) / 1e6));
}

double CSimulator::ToMicroseconds(Clock clock) const {
  return static_cast<double>(clock) * 1e6 / static_cast<double>(m_systemHz);
}

// Events are serviced before every check, so a stop, halt or wake caused by an event at m_now is
// seen before any instruction runs.
bool CSimulator::Advance(Clock limit, Until until) {
  RefuseInHostMode("a run of the instruction core");
  const std::size_t halts = m_haltCount;
  for (;;) {
    ServiceEvents();
    if (m_state == ChipState::kStopped) return false;
    // kHalt returns true once any HALT has run since the call.
    if (until == Until::kHalt && m_haltCount != halts) return true;
    if (m_now >= limit) return false;
    if (m_state != ChipState::kRunning) {
      // While halted or starting up, no instruction runs, and time jumps to the next event or the
      // limit.
      m_now = std::min(limit, NextEvent());
      continue;
    }
    if (InterruptDue()) {
      TakeInterrupt();
      continue;
    }
    // An instruction that starts before the stop time finishes even past it. Example: from 0 with
    // limit 6, two 4-clock instructions run and m_now ends at 8.
    m_stopAt = std::min(limit, NextEvent());
    while (m_now < m_stopAt) Execute();
  }
}

Clock CSimulator::NextEvent() const {
  // The earliest pending time, or kNever when nothing is scheduled.
  Clock next = m_boardEvents.empty() ? kNever : m_boardEvents.begin()->first;
  for (Clock time :
       {m_timerOverflow, m_wdtTimeOut, m_tbNext, m_touchEnd, m_adcEnd, m_crystalReady, m_startUpEnd})
    next = std::min(next, time);
  return next;
}

// Handles one due event per pass, in this order, then asks NextEvent again, so events that
// handlers schedule at or before now are also handled. Each handler must move its own time past
// now or to kNever.
void CSimulator::ServiceEvents() {
  for (;;) {
    const Clock time = NextEvent();
    if (time > m_now) return;
    if (!m_boardEvents.empty() && m_boardEvents.begin()->first == time) {
      const stBoardEvent event = m_boardEvents.begin()->second;
      m_boardEvents.erase(m_boardEvents.begin());
      BoardEvent(event, time);
    } else if (m_crystalReady == time) {
      m_crystalReady = kNever;
      SubClockSelect(time);
    } else if (m_timerOverflow == time) {
      TimerSync(time);
    } else if (m_tbNext == time) {
      TimeBaseTick();
    } else if (m_wdtTimeOut == time) {
      WatchdogTimeOut();
    } else if (m_touchEnd == time) {
      TouchScanEnd();
    } else if (m_adcEnd == time) {
      AdcEnd();
    } else if (m_startUpEnd == time) {
      StartUpEnd();
    }
  }
}

bool CSimulator::InterruptDue() const {
  const std::uint8_t intc = m_data[m_r.intc0];
  // Shifting INTC0 right by 3 lines flags 4..6 up with enables 1..3. Example: 25H has EMI, enable
  // 04H and flag 20H, giving 04H, so an interrupt is due.
  return (intc & kEmi) && ((intc >> 3) & intc & 0x0E);
}

// The lowest source wins. The PC of the instruction not yet run is pushed, EMI and that flag are
// cleared, and the vector is 4, 8 or 12, taking 8 clocks.
void CSimulator::TakeInterrupt() {
  std::uint8_t& intc = m_data[m_r.intc0];
  for (int source = 0; source < 3; ++source) {
    const std::uint8_t enable = static_cast<std::uint8_t>(0x02 << source);
    const std::uint8_t flag = static_cast<std::uint8_t>(0x10 << source);
    if (!(intc & enable) || !(intc & flag)) continue;
    Push(static_cast<std::uint16_t>(m_pc));
    intc &= static_cast<std::uint8_t>(~(kEmi | flag));
    m_pc = 4 * (source + 1) & m_romMask;
    m_now += 2 * 4;
    return;
  }
}

// The skipped instruction costs its 4 clocks.
void CSimulator::Skip() {
  m_nextPc = (m_nextPc + 1) & m_romMask;
  m_end += 4;
}

void CSimulator::Execute() {
  const stInstruction& in = m_code[m_pc];
  // m_nextPc and m_end are set before the op, so a PCL read sees the next address, register writes
  // are timed at the instruction's end, and longer ops add to both.
  m_nextPc = (m_pc + 1) & m_romMask;
  m_end = m_now + 4;
  const std::uint8_t m = in.operand;
  std::uint8_t& status = m_data[m_r.status];
  switch (in.op) {
    case Op::kMovAm: m_a = Read(m); break;
    case Op::kMovMa: Write(m, m_a); break;
    case Op::kMovAx: m_a = m; break;
    case Op::kAddAx: m_a = Add(m_a, m, 0); break;
    case Op::kAdcAx: m_a = Add(m_a, m, status & kC); break;
    case Op::kSubAx: m_a = Subtract(m_a, m, 0); break;
    // SBC borrows 1 when C is clear.
    case Op::kSbcAx: m_a = Subtract(m_a, m, 1 - (status & kC)); break;
    case Op::kAndAx: m_a = Zero(m_a & m); break;
    case Op::kOrAx: m_a = Zero(m_a | m); break;
    case Op::kXorAx: m_a = Zero(m_a ^ m); break;
    case Op::kAddAm: m_a = Add(m_a, Read(m), 0); break;
    case Op::kAddmAm: Write(m, Add(m_a, ReadModify(m), 0)); break;
    case Op::kAdcAm: m_a = Add(m_a, Read(m), status & kC); break;
    case Op::kAdcmAm: Write(m, Add(m_a, ReadModify(m), status & kC)); break;
    case Op::kSubAm: m_a = Subtract(m_a, Read(m), 0); break;
    case Op::kSubmAm: Write(m, Subtract(m_a, ReadModify(m), 0)); break;
    case Op::kSbcAm: m_a = Subtract(m_a, Read(m), 1 - (status & kC)); break;
    case Op::kSbcmAm: Write(m, Subtract(m_a, ReadModify(m), 1 - (status & kC))); break;
    case Op::kAndAm: m_a = Zero(m_a & Read(m)); break;
    case Op::kAndmAm: Write(m, Zero(m_a & ReadModify(m))); break;
    case Op::kOrAm: m_a = Zero(m_a | Read(m)); break;
    case Op::kOrmAm: Write(m, Zero(m_a | ReadModify(m))); break;
    case Op::kXorAm: m_a = Zero(m_a ^ Read(m)); break;
    case Op::kXormAm: Write(m, Zero(m_a ^ ReadModify(m))); break;
    case Op::kCpl: Write(m, Zero(static_cast<std::uint8_t>(~ReadModify(m)))); break;
    case Op::kCpla: m_a = Zero(static_cast<std::uint8_t>(~Read(m))); break;
    case Op::kInc: Write(m, Zero(static_cast<std::uint8_t>(ReadModify(m) + 1))); break;
    case Op::kInca: m_a = Zero(static_cast<std::uint8_t>(Read(m) + 1)); break;
    case Op::kDec: Write(m, Zero(static_cast<std::uint8_t>(ReadModify(m) - 1))); break;
    case Op::kDeca: m_a = Zero(static_cast<std::uint8_t>(Read(m) - 1)); break;
    case Op::kSetBit:
      // m_bitOp lets CheckReadOnly report SET or CLR of a read-only bit even when the written
      // value would not change it.
      m_bitOp = in.bit;
      Write(m, static_cast<std::uint8_t>(ReadModify(m) | (1u << in.bit)));
      m_bitOp = -1;
      break;
    case Op::kClrBit:
      m_bitOp = in.bit;
      Write(m, static_cast<std::uint8_t>(ReadModify(m) & ~(1u << in.bit)));
      m_bitOp = -1;
      break;
    case Op::kSzBit:
      if (!TestBit(m, in.bit)) Skip();
      break;
    case Op::kSnzBit:
      if (TestBit(m, in.bit)) Skip();
      break;
    case Op::kSz:
      if (Read(m) == 0) Skip();
      break;
    case Op::kSza:
      m_a = Read(m);
      if (m_a == 0) Skip();
      break;
    case Op::kJmp:
      m_nextPc = in.address & m_romMask;
      m_end += 4;
      break;
    case Op::kNop: break;
    case Op::kClrWdt:
      WatchdogClear(m_end);
      status &= static_cast<std::uint8_t>(~(kTo | kPdf));
      break;
    default: ExecuteSlow(in); break;
  }
  // Skips, jumps and PCL writes changed m_nextPc and m_end during the op, so they are copied only
  // now.
  m_pc = m_nextPc;
  m_now = m_end;
  ++m_instructions;
}

void CSimulator::ExecuteSlow(const stInstruction& in) {
  const std::uint8_t m = in.operand;
  std::uint8_t& status = m_data[m_r.status];
  auto rotate = [&](std::uint8_t value, bool right, bool throughCarry) {
    // The carry-in is taken before SetFlags changes C. Example: RLC of 81H with C clear gives 02H
    // and sets C; RL of 81H gives 03H.
    const int carryIn = throughCarry ? (status & kC) : (right ? value & 1 : value >> 7);
    if (throughCarry) SetFlags(kC, right ? (value & 1) : (value >> 7));
    return static_cast<std::uint8_t>(right ? (value >> 1) | (carryIn << 7) : (value << 1) | carryIn);
  };
  switch (in.op) {
    case Op::kCall:
      // The pushed return is the word after the CALL.
      Push(static_cast<std::uint16_t>(m_nextPc));
      m_nextPc = in.address & m_romMask;
      m_end += 4;
      break;
    case Op::kRet:
      m_nextPc = Pop() & m_romMask;
      m_end += 4;
      break;
    case Op::kRetAx:
      m_a = m;
      m_nextPc = Pop() & m_romMask;
      m_end += 4;
      break;
    case Op::kReti:
      m_nextPc = Pop() & m_romMask;
      m_end += 4;
      m_data[m_r.intc0] |= kEmi;
      // Re-enabling EMI lets a pending request be taken before the next instruction.
      if (InterruptDue()) Reschedule();
      break;
    case Op::kRr: Write(m, rotate(ReadModify(m), true, false)); break;
    case Op::kRra: m_a = rotate(Read(m), true, false); break;
    case Op::kRrc: Write(m, rotate(ReadModify(m), true, true)); break;
    case Op::kRrca: m_a = rotate(Read(m), true, true); break;
    case Op::kRl: Write(m, rotate(ReadModify(m), false, false)); break;
    case Op::kRla: m_a = rotate(Read(m), false, false); break;
    case Op::kRlc: Write(m, rotate(ReadModify(m), false, true)); break;
    case Op::kRlca: m_a = rotate(Read(m), false, true); break;
    case Op::kSwap: {
      const std::uint8_t value = ReadModify(m);
      Write(m, static_cast<std::uint8_t>((value << 4) | (value >> 4)));
      break;
    }
    case Op::kSwapa: {
      const std::uint8_t value = Read(m);
      m_a = static_cast<std::uint8_t>((value << 4) | (value >> 4));
      break;
    }
    case Op::kClr: Write(m, 0x00); break;
    case Op::kSet: Write(m, 0xFF); break;
    case Op::kSiz:
    case Op::kSdz: {
      // The skip is decided on the new value: SDZ of 01H stores 00H and skips.
      const std::uint8_t value = static_cast<std::uint8_t>(ReadModify(m) + (in.op == Op::kSiz ? 1 : -1));
      if (value == 0) Skip();
      Write(m, value);
      break;
    }
    case Op::kSiza:
    case Op::kSdza:
      m_a = static_cast<std::uint8_t>(Read(m) + (in.op == Op::kSiza ? 1 : -1));
      if (m_a == 0) Skip();
      break;
    case Op::kTabrdc:
      CheckWritten(m_r.tblp, Access::kRead);
      CheckWritten(m_r.tbhp, Access::kRead);
      // TBHP:TBLP is masked to the ROM size.
      TableRead(m, ((m_data[m_r.tbhp] << 8) | m_data[m_r.tblp]) & m_romMask);
      break;
    case Op::kTabrdl:
      CheckWritten(m_r.tblp, Access::kRead);
      // Reads from the last 256 words. Example: 4096 words and TBLP 10H give F10H.
      TableRead(m, (m_chip.romWords - 256 + m_data[m_r.tblp]) & m_romMask);
      break;
    // DAA leaves A unchanged and writes the adjusted value to [m].
    case Op::kDaa: Write(m, DecimalAdjust(m_a)); break;
    case Op::kHalt: Halt(); break;
    case Op::kInvalid:
      // The chip stops on the invalid word: the PC, end time and instruction count are put back so
      // they point at it.
      Report(Fault::kInvalidInstruction, -1, "no instruction: " + Hex(m_rom[m_pc], 4));
      m_state = ChipState::kStopped;
      m_nextPc = m_pc;
      m_end = m_now;
      --m_instructions;
      Reschedule();
      break;
    default: break;
  }
}

// ---------------------------------------------------------------------------
// Arithmetic, stack, table reads

void CSimulator::SetFlags(std::uint8_t mask, std::uint8_t flags) {
  std::uint8_t& status = m_data[m_r.status];
  // Only the bits in mask change.
  status = static_cast<std::uint8_t>((status & ~mask) | (flags & mask));
}

std::uint8_t CSimulator::Zero(std::uint8_t value) {
  SetFlags(kZ, value == 0 ? kZ : 0);
  return value;
}

std::uint8_t CSimulator::Add(std::uint8_t a, std::uint8_t b, int carry) {
  const int sum = a + b + carry;
  std::uint8_t flags = 0;
  if (sum > 0xFF) flags |= kC;
  // Example: 7FH + 01H gives 80H with AC and OV set and C and Z clear.
  if ((a & 0x0F) + (b & 0x0F) + carry > 0x0F) flags |= kAc;
  if ((sum & 0xFF) == 0) flags |= kZ;
  if (~(a ^ b) & (a ^ sum) & 0x80) flags |= kOv;
  SetFlags(kArithmetic, flags);
  return static_cast<std::uint8_t>(sum);
}

std::uint8_t CSimulator::Subtract(std::uint8_t a, std::uint8_t b, int borrow) {
  const int difference = a - b - borrow;
  std::uint8_t flags = 0;
  // C means no borrow. Example: 10H - 20H gives F0H with C clear and AC set.
  if (difference >= 0) flags |= kC;
  if ((a & 0x0F) - (b & 0x0F) - borrow >= 0) flags |= kAc;
  if ((difference & 0xFF) == 0) flags |= kZ;
  if ((a ^ b) & (a ^ difference) & 0x80) flags |= kOv;
  SetFlags(kArithmetic, flags);
  return static_cast<std::uint8_t>(difference);
}

std::uint8_t CSimulator::DecimalAdjust(std::uint8_t a) {
  const std::uint8_t status = m_data[m_r.status];
  int value = a;
  // Example: A = 9AH gives A0H and then 00H after +60H (cut to 8 bits), with C set. C is only ever
  // set here, never cleared.
  if ((value & 0x0F) > 9 || (status & kAc)) value += 0x06;
  if ((value >> 4) > 9 || (status & kC)) {
    value += 0x60;
    SetFlags(kC, kC);
  }
  return static_cast<std::uint8_t>(value);
}

void CSimulator::Push(std::uint16_t address) {
  const int depth = static_cast<int>(m_stack.size());
  // The stack is a ring of stackDepth entries. When it is full, the oldest entry is overwritten
  // and the count stays at the depth.
  if (m_stackCount == depth)
    Report(Fault::kStackOverflow, -1,
           "stack full (" + std::to_string(depth) + "): the oldest return is lost");
  m_stack[m_stackTop] = address;
  m_stackTop = (m_stackTop + 1) % depth;
  m_stackCount = std::min(m_stackCount + 1, depth);
}

std::uint16_t CSimulator::Pop() {
  const int depth = static_cast<int>(m_stack.size());
  // On an empty stack, the top still moves back and whatever entry is there is returned.
  if (m_stackCount == 0)
    Report(Fault::kStackUnderflow, -1, "return with an empty stack");
  else
    --m_stackCount;
  m_stackTop = (m_stackTop + depth - 1) % depth;
  return m_stack[m_stackTop];
}

void CSimulator::TableRead(std::uint8_t m, int address) {
  const std::uint16_t word = m_rom[address];
  m_end += 4;
  // The low byte goes through Write like any store to [m]. The high byte goes straight into TBLH,
  // since a program write there reports a read-only fault. The read adds 4 clocks.
  Write(m, static_cast<std::uint8_t>(word & 0xFF));
  m_data[m_r.tblh] = static_cast<std::uint8_t>(word >> 8);
  m_flags[m_r.tblh] |= kWritten;
}

// ---------------------------------------------------------------------------
// Data memory

void CSimulator::CheckWritten(int r, Access access) {
  // Peeks never report, and only registers without a reset value are watched.
  if (access == Access::kPeek || !m_undefinedTracked[r] || (m_flags[r] & kWritten)) return;
  Report(Fault::kUndefinedRead, r, "read of a register never written");
}

std::uint8_t CSimulator::ReadRam(int address, Access access) {
  // Addresses that are not RAM read 0 and report nothing.
  if (address >= static_cast<int>(m_data.size()) || !(m_flags[address] & kRam)) return 0;
  if (!(m_flags[address] & kWritten) && access != Access::kPeek)
    Report(Fault::kUndefinedRead, address, "read of RAM " + Hex(address, 3) + " never written");
  return m_data[address];
}

std::uint8_t CSimulator::ReadFull(int address, Access access) {
  const int low = address & 0xFF;
  // The low 40H of every bank are the registers: 105H reads register 05H, while 140H is RAM.
  if (low < 0x40) return ReadRegister(low, access);
  return ReadRam(address, access);
}

void CSimulator::WriteFull(int address, std::uint8_t value) {
  const int low = address & 0xFF;
  if (low < 0x40) {
    WriteRegister(low, value);
  } else if (address < static_cast<int>(m_data.size()) && (m_flags[address] & kRam)) {
    m_data[address] = value;
    m_flags[address] |= kWritten;
  }
}

int CSimulator::IndirectAddress(int r, Access access) {
  const int pointer = r == 0 ? m_r.mp0 : m_r.mp1;
  // A peek of IAR only peeks MP; any other access counts as a read of MP.
  CheckWritten(pointer, access == Access::kPeek ? access : Access::kRead);
  const int low = m_data[pointer];
  // Pointer values 00H and 02H give no address, so the IAR read gives 0 and the write is dropped.
  if (low == 0x00 || low == 0x02) return -1;
  // MP0 reaches bank 0 only; MP1 takes its bank from BP bits 0-1.
  return r == 0 ? low : (m_data[m_r.bp] & 0x03) * 256 + low;
}

bool CSimulator::TestBit(std::uint8_t m, int bit) {
  int address = m;
  if (m < 0x40 && (m_reg[m] == RegisterKind::kIar0 || m_reg[m] == RegisterKind::kIar1)) {
    address = IndirectAddress(m, Access::kRead);
    if (address < 0) return false;
  }
  const int low = address & 0xFF;
  // For port data, a bit test reports when the pin is an input not taken by the carrier generator
  // or the LCD and the board leaves it floating. The read below happens anyway.
  if (low < 0x40 && m_reg[low] == RegisterKind::kPortData) {
    const int port = PortOf(low);
    const int pin = port * 8 + bit;
    const bool input = ((m_data[low + 1] >> bit) & 1) && !((m_carrierPins & PinBit(pin)) && RemPinTaken());
    const PinMask pinBit = PinBit(pin);
    if (((m_portPinMask[port] >> bit) & 1) && input && !(m_lcdPins & pinBit)) {
      const stLevels& levels = Levels();
      if (!((levels.high | levels.low) & pinBit))
        Report(Fault::kFloatingPinTest, low,
               std::string("bit test of the floating input P") + static_cast<char>('A' + port) +
                   std::to_string(bit));
    }
  }
  return (ReadFull(address, Access::kRead) >> bit) & 1;
}

std::uint8_t CSimulator::ReadRegister(int r, Access access) {
  switch (m_reg[r]) {
    case RegisterKind::kAbsent: return 0;
    case RegisterKind::kIar0:
    case RegisterKind::kIar1: {
      const int address = IndirectAddress(r, access);
      return address < 0 ? 0 : ReadFull(address, access);
    }
    case RegisterKind::kAcc: return m_a;
    case RegisterKind::kPcl:
      // During an instruction this is the low byte of the next PC; a peek between instructions
      // gives m_pc + 1.
      return static_cast<std::uint8_t>((access == Access::kPeek ? m_pc + 1 : m_nextPc) & 0xFF);
    case RegisterKind::kPortData: return PortValue(PortOf(r), access);
    case RegisterKind::kTmr0: return TimerCount();
    case RegisterKind::kLvdc: return LvdcValue();
    default: CheckWritten(r, access); return m_data[r];
  }
}

void CSimulator::WriteRegister(int r, std::uint8_t value) {
  // Writes are timed at the instruction's end.
  const Clock time = m_end;
  const std::uint8_t masked = value & m_mask[r];
  switch (m_reg[r]) {
    case RegisterKind::kAbsent: return;
    case RegisterKind::kIar0:
    case RegisterKind::kIar1: {
      const int address = IndirectAddress(r, Access::kRead);
      if (address >= 0) WriteFull(address, value);
      return;
    }
    case RegisterKind::kAcc: m_a = value; return;
    case RegisterKind::kPcl:
      // Replaces the low byte of the next PC and costs 4 more clocks. Example: next PC 123H and a
      // write of 40H jump to 140H.
      m_nextPc = ((m_nextPc & ~0xFF) | value) & m_romMask;
      m_end += 4;
      return;
    case RegisterKind::kTblh: Report(Fault::kReadOnlyWrite, r, "write to TBLH"); return;
    case RegisterKind::kStatus:
      CheckReadOnly(r, value);
      // TO and PDF keep their values; only the arithmetic flags take the written value.
      m_data[r] = static_cast<std::uint8_t>((m_data[r] & (kTo | kPdf)) | (value & kArithmetic));
      break;
    case RegisterKind::kIntc0:
      m_data[r] = masked;
      if (InterruptDue()) Reschedule();
      break;
    case RegisterKind::kSmod:
      m_data[r] = masked;
      SubClockSelect(time);
      break;
    case RegisterKind::kWdtc:
      // Ticks before the write are counted under the old WDTC setting.
      WatchdogSync(time);
      m_data[r] = masked;
      WatchdogSchedule();
      Reschedule();
      break;
    case RegisterKind::kLvdc:
      CheckReadOnly(r, value);
      m_data[r] = masked & 0x07;
      break;
    case RegisterKind::kPortData:
    case RegisterKind::kPortControl:
    case RegisterKind::kPortPullUp:
      m_data[r] = masked;
      PinsChanged(time);
      break;
    case RegisterKind::kTmr0:
    case RegisterKind::kTmr0c: TimerWrite(r, masked, time); break;
    case RegisterKind::kRemc:
    case RegisterKind::kRemTime: CarrierWrite(r, masked, time); break;
    case RegisterKind::kTbc: TimeBaseWrite(masked, time); break;
    case RegisterKind::kLcdPins:
      m_data[r] = masked;
      LcdPinsChanged(time);
      break;
    case RegisterKind::kTkc: TouchWrite(masked, time); break;
    case RegisterKind::kAdcr:
      CheckReadOnly(r, value);
      AdcWrite(masked, time);
      break;
    default: m_data[r] = masked; break;
  }
  // Reached by every kind that did not return early; absent registers, IAR, ACC, PCL and TBLH
  // never get a written mark here.
  m_flags[r] |= kWritten;
}

void CSimulator::CheckReadOnly(int r, std::uint8_t value) {
  // The read-only bits are TO and PDF in STATUS, bit 7 in LVDC, and bit 6 for ADCR.
  const std::uint8_t readOnly = m_reg[r] == RegisterKind::kStatus ? (kTo | kPdf)
                                : m_reg[r] == RegisterKind::kLvdc ? 0x80
                                                                  : 0x40;
  const bool named = m_bitOp >= 0 && ((readOnly >> m_bitOp) & 1);
  // Reports when SET or CLR names a read-only bit, or when the value would set a read-only bit
  // that currently reads 0. Example: writing 80H to LVDC while its bit 7 reads 0.
  if (named || (value & ~ReadRegister(r, Access::kPeek) & readOnly))
    Report(Fault::kReadOnlyWrite, r, "write to a read-only bit of " + RegisterName(r));
}

std::string CSimulator::RegisterName(int r) const {
  for (const auto& [name, address] : m_registerAddress)
    if (address == r) return name;
  return Hex(r, 2);
}

// A peek, so no undefined-read reports.
std::uint8_t CSimulator::ReadData(int address) { return ReadFull(address, Access::kPeek); }

std::uint8_t CSimulator::Register(const std::string& name) {
  const auto found = m_registerAddress.find(name);
  if (found == m_registerAddress.end()) throw std::invalid_argument(m_chip.name + " has no register " + name);
  return ReadRegister(found->second, Access::kPeek);
}

void CSimulator::WriteData(int address, std::uint8_t value) {
  // A write from outside the program at the current time. The PC and end time are primed so that
  // timing and a PCL write act on the current PC.
  m_end = m_now;
  m_nextPc = m_pc;
  WriteFull(address, value);
  m_pc = m_nextPc;
  Reschedule();
}

// ---------------------------------------------------------------------------
// Diagnostics

void CSimulator::Report(Fault fault, int dataAddress, const std::string& text) {
  Report(fault, dataAddress, text, m_pc, m_now);
}

void CSimulator::Report(Fault fault, int dataAddress, const std::string& text, int romAddress, Clock clock) {
  // Repeats of the same fault, ROM address and data address only raise the count; the first report
  // keeps its text and clock.
  const auto key = std::make_tuple(static_cast<int>(fault), romAddress, dataAddress);
  const auto found = m_diagnosticIndex.find(key);
  if (found != m_diagnosticIndex.end()) {
    ++m_diagnostics[found->second].count;
    return;
  }
  m_diagnosticIndex[key] = m_diagnostics.size();
  stDiagnostic diagnostic;
  diagnostic.fault = fault;
  // In host mode the ROM address is recorded as -1 and the text starts with "host", though the key
  // still uses the address passed in.
  diagnostic.romAddress = m_host ? -1 : romAddress;
  diagnostic.clock = clock;
  diagnostic.dataAddress = dataAddress;
  diagnostic.text = (m_host ? std::string("host") : Hex(romAddress, 3)) + ": " + text;
  m_diagnostics.push_back(diagnostic);
}

// ---------------------------------------------------------------------------
// Ports and pins

bool CSimulator::RemPinTaken() const { return m_carrierOn; }

stDrive CSimulator::Drive() const {
  stDrive drive;
  for (int port = 0; port < kPorts; ++port) {
    const int base = m_portBase[port];
    if (base < 0) continue;
    const std::uint8_t pins = m_portPinMask[port];
    // A set control bit makes a pin an input. Outputs drive their latch, and pull-ups count only
    // on inputs.
    const std::uint8_t inputs = m_data[m_portRegisters[port][1]] & pins;
    const int shift = port * 8;
    drive.output |= PinMask{static_cast<std::uint8_t>(~inputs & pins)} << shift;
    drive.outputHigh |= PinMask{static_cast<std::uint8_t>(m_data[base] & ~inputs & pins)} << shift;
    drive.pullUp |= PinMask{static_cast<std::uint8_t>(m_data[m_portRegisters[port][2]] & inputs)} << shift;
  }
  // While the generator has its pins, they are outputs without pull-up, high exactly when REMC bit
  // 2 is set.
  if (RemPinTaken()) {
    const PinMask rem = m_carrierPins;
    drive.output |= rem;
    drive.pullUp &= ~rem;
    drive.outputHigh &= ~rem;
    if (m_data[m_r.remc] & 0x04) drive.outputHigh |= rem;
  }
  // LCD pins neither drive nor pull.
  drive.output &= ~m_lcdPins;
  drive.outputHigh &= ~m_lcdPins;
  drive.pullUp &= ~m_lcdPins;
  return drive;
}

const stLevels& CSimulator::Levels() {
  // The cache holds until PinsChanged clears m_levelsValid, so any change to drive or switches
  // must go through PinsChanged.
  if (!m_levelsValid) {
    m_levels = m_board.Levels(Drive());
    m_levelsValid = true;
  }
  return m_levels;
}

std::uint8_t CSimulator::PortValue(int port, Access access) {
  const int base = m_portBase[port];
  const std::uint8_t pins = m_portPinMask[port];
  const std::uint8_t latch = m_data[base] & pins;
  // The read half of a read-modify-write takes the latch, so inputs' pin levels are not copied
  // into their latches.
  if (access == Access::kModify) return latch;
  std::uint8_t outputs = static_cast<std::uint8_t>(~m_data[m_portRegisters[port][1]] & pins);
  if (RemPinTaken()) outputs |= static_cast<std::uint8_t>((m_carrierPins >> (port * 8)) & pins);
  const int shift = port * 8;
  const std::uint8_t high = static_cast<std::uint8_t>(Levels().high >> shift);
  const std::uint8_t lcd = static_cast<std::uint8_t>(m_lcdPins >> shift);
  // Outputs read their latch, inputs read the board's level, and LCD pins read 0. Example: latch
  // 01H, PA0 output, PA1 an unconnected pulled-up input gives 03H.
  return static_cast<std::uint8_t>(((latch & outputs) | (high & ~outputs & pins)) & ~lcd);
}

PinLevel CSimulator::LevelOf(int pin) {
  const PinMask bit = PinBit(pin);
  // LCD use comes first, then the carrier generator, then the board.
  if (m_lcdPins & bit) return PinLevel::kLcd;
  if ((bit & m_carrierPins) && RemPinTaken()) {
    if (Generating()) return PinLevel::kCarrier;
    return (m_data[m_r.remc] & 0x04) ? PinLevel::kHigh : PinLevel::kLow;
  }
  const stLevels& levels = Levels();
  if (levels.high & bit) return PinLevel::kHigh;
  if (levels.low & bit) return PinLevel::kLow;
  return PinLevel::kFloating;
}

void CSimulator::PinsChanged(Clock time) {
  m_levelsValid = false;
  LedChanged(time);
  for (auto& [pin, history] : m_watched) {
    const PinLevel level = LevelOf(pin);
    if (!history.empty() && history.back().level == level) continue;
    // A watched pin gains an entry only when its level changes, and times never go back before the
    // last entry.
    history.push_back({history.empty() ? time : std::max(time, history.back().time), level});
  }
}

PinMask CSimulator::WakePins() const {
  PinMask pins = 0;
  for (int port = 0; port < kPorts; ++port) {
    if (!m_portWakes[port]) continue;
    const auto& regs = m_portRegisters[port];
    // Pins that are both wake-enabled and inputs, except LCD pins.
    pins |= PinMask{static_cast<std::uint8_t>(m_data[regs[3]] & m_data[regs[1]] & m_portPinMask[port])}
            << (port * 8);
  }
  return pins & ~m_lcdPins;
}

void CSimulator::PressAt(Clock clock, const std::string& a, const std::string& b) {
  // Times in the past are moved to now. PinIndex throws on an unknown pin before anything is
  // queued.
  m_boardEvents.emplace(std::max(clock, m_now),
                        stBoardEvent{stBoardEvent::Kind::kPress, PinIndex(a), PinIndex(b)});
  Reschedule();
}

void CSimulator::ReleaseAt(Clock clock, const std::string& a, const std::string& b) {
  m_boardEvents.emplace(std::max(clock, m_now),
                        stBoardEvent{stBoardEvent::Kind::kRelease, PinIndex(a), PinIndex(b)});
  Reschedule();
}

void CSimulator::TouchAt(Clock clock, int key, bool touched) {
  // Keys are numbered from 1, at most 8, and must have a pin in the description.
  if (key < 1 || key > static_cast<int>(m_chip.touchKeyPins.size()) || key > 8)
    throw std::invalid_argument(m_chip.name + " has no touch key " + std::to_string(key));
  m_boardEvents.emplace(std::max(clock, m_now),
                        stBoardEvent{stBoardEvent::Kind::kTouch, key - 1, 0, touched});
  Reschedule();
}

void CSimulator::BoardEvent(const stBoardEvent& event, Clock time) {
  if (event.kind == stBoardEvent::Kind::kTouch) {
    m_touched[event.a] = event.touched;
    return;
  }
  const bool halted = m_state == ChipState::kHalted;
  // While halted, a wake pin that was high before the switch changes and low after it wakes the
  // chip. Example: a pulled-up wake input pressed to VSS.
  const PinMask wake = halted ? WakePins() : 0;
  const PinMask highBefore = halted ? Levels().high & wake : 0;
  if (event.kind == stBoardEvent::Kind::kPress)
    m_board.Close(event.a, event.b);
  else
    m_board.Open(event.a, event.b);
  PinsChanged(time);
  if (halted && (highBefore & Levels().low)) Wake(time, WakeCause::kPin);
}

void CSimulator::WatchPin(const std::string& pin) {
  const int index = PinIndex(pin);
  if (index == kVss) throw std::invalid_argument("VSS has no level to watch");
  auto& history = m_watched[index];
  // Watching a pin again keeps its history; the first watch records its current level.
  if (history.empty()) history.push_back({m_now, LevelOf(index)});
}

PinLevel CSimulator::Level(const std::string& pin) {
  const int index = PinIndex(pin);
  return index == kVss ? PinLevel::kLow : LevelOf(index);
}

const std::vector<stPinChange>& CSimulator::PinHistory(const std::string& pin) const {
  const auto found = m_watched.find(PinIndex(pin));
  if (found == m_watched.end()) throw std::invalid_argument(pin + " is not watched");
  return found->second;
}

// ---------------------------------------------------------------------------
// Timer 0

Clock CSimulator::TimerUnit() const { return Clock{4} << m_t0psc.Of(m_data[m_r.tmr0c]); }

std::uint8_t CSimulator::TimerCount() const {
  // A stopped or paused timer holds its count. A running one adds one per unit of 4 << prescaler
  // clocks and wraps at 8 bits. Example: prescaler 2, base 10H, 100 clocks gives 16H.
  if (!m_timerRunning || m_timerPaused) return static_cast<std::uint8_t>(m_timerBase);
  return static_cast<std::uint8_t>(m_timerBase + (m_now - m_timerStart) / TimerUnit());
}

void CSimulator::TimerSchedule() {
  // Overflow comes when the count reaches 256. Example: base F0H with a unit of 4 overflows 64
  // clocks after the start.
  m_timerOverflow =
      m_timerRunning && !m_timerPaused ? m_timerStart + (256 - m_timerBase) * TimerUnit() : kNever;
}

void CSimulator::TimerSync(Clock time) {
  if (!m_timerRunning || m_timerPaused) return;
  // Each overflow sets T0F and reloads the preload, counting from the overflow instant, so a late
  // sync catches up on every overflow it missed.
  while (m_timerOverflow <= time) {
    SetRequest(kT0f);
    m_timerStart = m_timerOverflow;
    m_timerBase = m_timerPreload;
    TimerSchedule();
  }
}

void CSimulator::TimerWrite(int r, std::uint8_t value, Clock time) {
  TimerSync(time);
  const int count =
      m_timerRunning ? static_cast<int>(m_timerBase + (time - m_timerStart) / TimerUnit()) : m_timerBase;
  if (r != m_r.tmr0c) {
    // A TMR0 write only sets the preload; a running count takes it at its next overflow.
    m_timerPreload = value;
    if (!m_timerRunning) m_timerBase = value;
    return;
  }
  const std::uint8_t old = m_data[m_r.tmr0c];
  m_data[m_r.tmr0c] = value;
  const bool on = value & m_t0on;
  // Starting loads the preload, and stopping freezes the current count. A prescaler change while
  // running keeps the count but starts a new unit.
  if (on && !(old & m_t0on)) {
    m_timerRunning = true;
    m_timerBase = m_timerPreload;
    m_timerStart = time;
  } else if (!on && (old & m_t0on)) {
    m_timerRunning = false;
    m_timerBase = count;
  } else if (on && m_t0psc.Of(old ^ value)) {
    m_timerBase = count;
    m_timerStart = time;
  }
  TimerSchedule();
  Reschedule();
}

void CSimulator::TimerPause(Clock time) {
  if (!m_timerRunning) return;
  TimerSync(time);
  const Clock elapsed = time - m_timerStart;
  m_timerBase += static_cast<int>(elapsed / TimerUnit());
  // The part of a unit already elapsed is kept, so TimerResume continues mid-unit.
  m_timerPhase = elapsed % TimerUnit();
  m_timerPaused = true;
  TimerSchedule();
}

void CSimulator::TimerResume(Clock time) {
  if (!m_timerPaused) return;
  m_timerPaused = false;
  m_timerStart = time - m_timerPhase;
  TimerSchedule();
}

// ---------------------------------------------------------------------------
// Carrier and the IR LED

int CSimulator::CarrierPeriod() const { return (m_data[m_r.remph] & 0x0F) << 8 | m_data[m_r.rempl]; }

// 12-bit values from the high nibble and the low byte: REMDH 01H and REMDL 0AH give 266.
int CSimulator::CarrierActive() const { return (m_data[m_r.remdh] & 0x0F) << 8 | m_data[m_r.remdl]; }

// While halted or starting up, the generator keeps its pins but produces no carrier.
bool CSimulator::Generating() const { return m_carrierOn && m_state == ChipState::kRunning; }

void CSimulator::CarrierPromote(Clock time) {
  // A pending period change takes effect once its time is reached, with the new period starting at
  // that time.
  if (m_carrierChange > time) return;
  m_carrierOrigin = m_carrierChange;
  m_carrierPeriod = CarrierPeriod();
  m_carrierActive = CarrierActive();
  m_carrierChange = kNever;
}

void CSimulator::CarrierWrite(int r, std::uint8_t value, Clock time) {
  CarrierPromote(time);
  if (r == m_r.remc) {
    m_data[m_r.remc] = value;
    const bool on = m_hasCarrier && (value & m_remen);
    // Enabling starts the carrier at the write, and disabling cancels a pending change.
    if (on && !m_carrierOn) {
      m_carrierOrigin = time;
      m_carrierPeriod = CarrierPeriod();
      m_carrierActive = CarrierActive();
    }
    if (!on) m_carrierChange = kNever;
    m_carrierOn = on;
    PinsChanged(time);
    return;
  }
  m_data[r] = value;
  if (Generating()) {
    const Clock period = m_carrierPeriod;
    const Clock next =
        period > 0 ? m_carrierOrigin + (time - m_carrierOrigin + period - 1) / period * period : time;
    if (next == time) {
      m_carrierOrigin = time;
      m_carrierPeriod = CarrierPeriod();
      m_carrierActive = CarrierActive();
      m_carrierChange = kNever;
    } else {
      m_carrierChange = next;
    }
  }
  LedChanged(time);
}

stLedPiece CSimulator::CarrierPiece(Clock start, Clock origin, int period, int active, bool activeLit) const {
  stLedPiece piece;
  piece.start = start;
  // Zero period or active time means always inactive, and active >= period means always active, so
  // both become steady pieces.
  if (period <= 0 || active <= 0) {
    piece.kind = activeLit ? LedPiece::kDark : LedPiece::kLit;
  } else if (active >= period) {
    piece.kind = activeLit ? LedPiece::kLit : LedPiece::kDark;
  } else {
    piece.kind = LedPiece::kCarrier;
    piece.origin = origin;
    piece.period = period;
    piece.active = active;
    piece.activeLit = activeLit;
  }
  return piece;
}

void CSimulator::LedChanged(Clock time) {
  CarrierPromote(time);
  const std::uint8_t remc = m_data[m_r.remc];
  const bool sink = remc & m_remdrv;  // the generator sinks the pin, else drives it
  const bool highWhenActive = !(remc & m_rempol);
  // The LED from the pin to VSS lights while the pin is high; from VDD to the pin, while it is low.
  const bool litWhenHigh = m_wiring == IrWiring::kRem;
  // Without a wired pin, the LED is on the first carrier pin.
  const int ledPin = m_ledPin >= 0 ? m_ledPin : m_remPin;
  // The generator drives its carrier pins alone: an LED on another pin sees that pin's port output.
  if (!m_carrierOn || ledPin < 0 || !(m_carrierPins & PinBit(ledPin))) {
    bool lit = false;
    if (ledPin >= 0 && !(m_lcdPins & PinBit(ledPin))) {
      const int base = m_portBase[ledPin / 8];
      const std::uint8_t bit = static_cast<std::uint8_t>(1u << (ledPin % 8));
      const bool output = base >= 0 && !(m_data[m_portRegisters[ledPin / 8][1]] & bit);
      // Lit only if the pin is a port output whose latch is at the level that lights the LED.
      lit = output && ((m_data[base] & bit) != 0) == litWhenHigh;
    }
    stLedPiece piece;
    piece.start = time;
    piece.kind = lit ? LedPiece::kLit : LedPiece::kDark;
    m_ir.Set(piece);
    return;
  }
  // The generator has the pin: the sink pulls it low while the carrier is active and lets it float
  // otherwise; the push-pull output is high while active (low with REMPOL) and low otherwise.
  bool activeLit = false;
  bool inactiveLit = false;
  if (sink) {
    // A sinking generator pulls the pin low while active and leaves it floating while inactive, so
    // the LED lights only when wired from VDD.
    activeLit = !litWhenHigh;
  } else {
    activeLit = highWhenActive == litWhenHigh;
    inactiveLit = !highWhenActive == litWhenHigh;
  }
  if (activeLit == inactiveLit) {
    stLedPiece piece;
    piece.start = time;
    piece.kind = activeLit ? LedPiece::kLit : LedPiece::kDark;
    m_ir.Set(piece);
    return;
  }
  if (!Generating()) {
    // A carrier with period 0 gives the inactive level: the pin sits in its inactive state until
    // the chip runs again.
    m_ir.Set(CarrierPiece(time, time, 0, 0, activeLit));
    return;
  }
  m_ir.Set(CarrierPiece(time, m_carrierOrigin, m_carrierPeriod, m_carrierActive, activeLit));
  // A pending change is foreseen, so Edges shows the switch at its boundary without another call.
  if (m_carrierChange != kNever)
    m_ir.Foresee(CarrierPiece(m_carrierChange, m_carrierChange, CarrierPeriod(), CarrierActive(), activeLit));
}

void CSimulator::WireIrLed(IrWiring wiring, const std::string& pin) {
  m_wiring = wiring;
  m_ledPin = pin.empty() ? -1 : PinIndex(pin);
  LedChanged(m_now);
}

std::vector<stIrEdge> CSimulator::IrEdges(Clock from, Clock to) const {
  // Clipped to now, since pieces after now can still be replaced.
  return m_ir.Edges(from, std::min(to, m_now));
}

// ---------------------------------------------------------------------------
// Sub clock, watchdog, time base, interrupts' requests

void CSimulator::SetRequest(std::uint8_t flag) {
  m_data[m_r.intc0] |= flag;
  if (InterruptDue()) Reschedule();
}

void CSimulator::SubClockSelect(Clock time) {
  const std::uint8_t smod = m_data[m_r.smod];
  const bool crystal = m_chip.crystalHz > 0;
  if (!(smod & m_lxten))
    m_crystalOn = kNever;
  else if (m_crystalOn == kNever)
    m_crystalOn = time;
  // The crystal counts as ready once it has run for m_systemHz clocks. Until then the internal sub
  // clock runs and m_crystalReady calls back when that time is reached.
  const bool wanted = crystal && (smod & m_fsubs) && m_crystalOn != kNever;
  const bool settled = wanted && time - m_crystalOn >= m_systemHz;
  m_crystalReady = wanted && !settled ? m_crystalOn + m_systemHz : kNever;
  const std::int64_t hz = settled ? m_chip.crystalHz : m_chip.subClockHz;
  // On a rate change the sub clock restarts from the current tick count at `time`, so ticks stay
  // continuous. The watchdog is synced first and the time base rescheduled after.
  if (hz != m_sub.hz) {
    WatchdogSync(time);
    const std::int64_t ticks = SubTicks(time);
    m_sub = stSubClock{time, ticks, hz};
    WatchdogSchedule();
    TimeBaseSchedule(time);
  }
  Reschedule();
}

void CSimulator::WatchdogSync(Clock time) {
  const std::int64_t tick = SubTicks(time);
  if (m_hasWatchdog && (m_data[m_r.wdtc] & m_wdten)) m_wdtCount += tick - m_wdtSyncTick;
  // The sync tick moves even while disabled, so ticks of a disabled stretch are never counted
  // later.
  m_wdtSyncTick = tick;
}

void CSimulator::WatchdogSchedule() {
  if (!m_hasWatchdog || !(m_data[m_r.wdtc] & m_wdten)) {
    m_wdtTimeOut = kNever;
    return;
  }
  // The limit is 2^(WS+8) ticks: WS 3 gives 2048. The time-out is always at least one tick ahead.
  const std::int64_t limit = std::int64_t{1} << (m_ws.Of(m_data[m_r.wdtc]) + 8);
  m_wdtTimeOut = SubTime(m_wdtSyncTick + std::max<std::int64_t>(limit - m_wdtCount, 1));
}

void CSimulator::WatchdogClear(Clock time) {
  WatchdogSync(time);
  m_wdtCount = 0;
  WatchdogSchedule();
}

void CSimulator::WatchdogTimeOut() {
  const Clock time = m_wdtTimeOut;
  WatchdogSync(time);
  m_wdtCount = 0;
  // Asleep, or woken and starting the clock: no instruction runs, so a time-out wakes (or has
  // nothing more to wake) rather than resetting.
  if (m_state == ChipState::kHalted || m_state == ChipState::kStartingUp) {
    m_data[m_r.status] |= kTo;
    WatchdogSchedule();
    Wake(time, WakeCause::kWatchdog);
    return;
  }
  // A time-out while running resets the chip. TO is set after ChipReset because the reset reloads
  // STATUS, and in host mode HostBoundary then calls the reset hook.
  Report(Fault::kWatchdogReset, -1, "watchdog time-out: reset", m_pc, time);
  ChipReset();
  m_data[m_r.status] |= kTo;
  m_hostResetDue = m_host;
}

void CSimulator::TimeBaseWrite(std::uint8_t value, Clock time) {
  const std::uint8_t old = m_data[m_r.tbc];
  m_data[m_r.tbc] = value;
  // Turning the time base on restarts its phase at the current tick.
  if ((value & m_tbon) && !(old & m_tbon)) m_tbStartTick = SubTicks(time);
  TimeBaseSchedule(time);
  Reschedule();
}

void CSimulator::TimeBaseSchedule(Clock time) {
  if (!m_hasTimeBase || !(m_data[m_r.tbc] & m_tbon)) {
    m_tbNext = kNever;
    return;
  }
  const std::int64_t period = std::int64_t{1} << (12 + m_tbs.Of(m_data[m_r.tbc]));
  // The period is 2^(12+TBS) ticks, counted from the start tick. Example: TBS 0, start 0, now at
  // tick 5000 gives the next tick 8192.
  const std::int64_t periods = (SubTicks(time) - m_tbStartTick) / period + 1;
  m_tbNextTick = m_tbStartTick + periods * period;
  m_tbNext = SubTime(m_tbNextTick);
}

void CSimulator::TimeBaseTick() {
  const Clock time = m_tbNext;
  SetRequest(kTbf);
  TimeBaseSchedule(time);
  // TBE alone wakes the chip from HALT, whatever EMI is.
  if (m_state == ChipState::kHalted && (m_data[m_r.intc0] & kTbe)) Wake(time, WakeCause::kTimeBase);
}

// ---------------------------------------------------------------------------
// Touch keys, A/D converter, voltage detector, LCD

void CSimulator::TouchWrite(std::uint8_t value, Clock time) {
  std::uint8_t next = value & 0x0F;
  // A write keeps only bits 0-3. Bit 6 stays set while a scan is pending, whatever is written, and
  // any write clears bits 4, 5 and 7.
  if (m_touchEnd != kNever || (value & 0x40)) next |= 0x40;
  if (m_touchEnd == kNever && (value & 0x40) && (value & 0x01)) {
    const int speed = (value >> 2) & 0x03;
    // A scan starts only with bits 6 and 0 set and no scan pending. It lasts m_systemHz / 1000
    // clocks when bits 2-3 are 2 or more, else twice that; at 4 MHz with speed 1 that is 8000
    // clocks.
    m_touchEnd = time + (speed >= 2 ? 1 : 2) * m_systemHz / 1000;
    Reschedule();
  }
  m_data[m_r.tkc] = next;
}

void CSimulator::TouchScanEnd() {
  m_touchEnd = kNever;
  const std::uint8_t tkc = m_data[m_r.tkc];
  const int keys = std::min<int>(8, static_cast<int>(m_chip.touchKeyPins.size()));
  for (int key = 0; key < keys; ++key) {
    if (!((m_data[m_r.tken] >> key) & 1)) continue;
    m_noise = m_noise * 1103515245u + 12345u;
    // Touched keys count 128 or 64 depending on TKC bit 1; untouched keys give 0..7 from a linear
    // congruential sequence that Reset seeds to 1, so runs repeat.
    const std::uint8_t count = m_touched[key] ? ((tkc & 0x02) ? 128 : 64) : (m_noise >> 16) & 0x07;
    m_data[m_r.tkcnt[key]] = count;
    m_flags[m_r.tkcnt[key]] |= kWritten;
  }
  // Clears bit 6 and sets bit 7 to mark the scan done.
  m_data[m_r.tkc] = static_cast<std::uint8_t>((tkc & ~0x40) | 0x80);
}

void CSimulator::AdcWrite(std::uint8_t value, Clock time) {
  // Writes are ignored while a conversion is pending. Bit 7 starts one, samples the supply, and
  // makes ADCR read C0H until the end.
  if (m_adcEnd != kNever) return;
  if (!(value & 0x80)) {
    m_data[m_r.adcr] = 0;
    return;
  }
  m_adcVolts = m_supply;
  m_adcEnd = time + kAdcCycles * 4;
  m_data[m_r.adcr] = 0xC0;
  Reschedule();
}

void CSimulator::AdcEnd() {
  m_adcEnd = kNever;
  // Example: 3.0 V gives 1638. Supplies under 1.2 V would exceed 4095 and are clamped, and a
  // supply of 0 gives 4095.
  const long result = m_adcVolts > 0 ? std::lround(4095 * 1.2 / m_adcVolts) : 4095;
  const int value = static_cast<int>(std::clamp(result, 0L, 4095L));
  // The 12-bit result is split into ADRL, the low byte, and ADRH, the high nibble.
  m_data[m_r.adrl] = static_cast<std::uint8_t>(value & 0xFF);
  m_data[m_r.adrh] = static_cast<std::uint8_t>(value >> 8);
  m_flags[m_r.adrl] |= kWritten;
  m_flags[m_r.adrh] |= kWritten;
  m_data[m_r.adcr] = 0;
}

std::uint8_t CSimulator::LvdcValue() const {
  std::uint8_t value = m_data[m_r.lvdc] & 0x07;
  // Bit 7 is computed at each read from the current supply.
  if (m_hasLvd && (value & 0x01) && m_supply < kLvdVolts[(value >> 1) & 0x03]) value |= 0x80;
  return value;
}

void CSimulator::LcdPinsChanged(Clock time) {
  m_lcdPins = 0;
  if (m_hasLcd) {
    auto take = [this](const std::string& name) {
      const auto pin = CChipModel::ParsePin(name);
      if (pin) m_lcdPins |= PinBit((pin->first - 'A') * 8 + pin->second);
    };
    // COM k is enabled by LCDCOMEN bit k, and segment n by LCDSEGEN n/8, bit n%8.
    for (std::size_t k = 0; k < m_chip.comPins.size() && k < 4; ++k)
      if ((m_data[m_r.lcdComEn] >> k) & 1) take(m_chip.comPins[k]);
    for (std::size_t n = 0; n < m_chip.segPins.size() && n < 32; ++n)
      if ((m_data[m_r.segEn[n / 8]] >> (n % 8)) & 1) take(m_chip.segPins[n]);
  }
  PinsChanged(time);
}

char CSimulator::LcdDrive() const {
  if (!m_hasLcd) return 0;
  // The chip's drive type is the one whose LCDC0 and LCDC1 settings match, with the frame-rate
  // bits ignored; 0 means no match, and LitSegments then shows nothing.
  const std::uint8_t lcdc0 = m_data[m_r.lcdc0], lcdc1 = m_data[m_r.lcdc1] & ~m_lcdFrameRate;
  for (const auto& [type, values] : m_chip.lcdDriveSettings)
    if (lcdc0 == values[0] && lcdc1 == (values[1] & ~m_lcdFrameRate)) return type;
  return 0;
}

std::vector<stSegment> CSimulator::LitSegments() const {
  std::vector<stSegment> lit;
  if (!m_chip.lcdRam || !LcdDrive()) return lit;
  const int first = m_chip.lcdRam->first;
  const int last = std::min<int>(m_chip.lcdRam->last, static_cast<int>(m_data.size()) - 1);
  // LCD RAM byte first+seg holds one bit per COM. A segment shows for each COM when both are
  // enabled and the bit is set.
  for (int seg = 0; seg < static_cast<int>(m_chip.segPins.size()) && seg < 32 && first + seg <= last; ++seg) {
    if (!((m_data[m_r.segEn[seg / 8]] >> (seg % 8)) & 1)) continue;
    for (int com = 0; com < static_cast<int>(m_chip.comPins.size()) && com < 4; ++com)
      if (((m_data[m_r.lcdComEn] >> com) & 1) && ((m_data[first + seg] >> com) & 1))
        lit.push_back({seg, com});
  }
  return lit;
}

// ---------------------------------------------------------------------------
// Halt and wake-up

void CSimulator::Halt() {
  std::uint8_t& status = m_data[m_r.status];
  // HALT sets PDF and clears TO.
  status = static_cast<std::uint8_t>((status | kPdf) & ~kTo);
  m_state = ChipState::kHalted;
  stHaltRecord record;
  record.halted = m_end;
  m_halts.push_back(record);
  ++m_haltCount;
  TimerPause(m_end);
  // The pending carrier change is dropped, because the period restarts at resume.
  CarrierPromote(m_end);
  m_carrierChange = kNever;
  PinsChanged(m_end);
  Reschedule();
  // A wake-up pin already low ends the HALT at once, as its fall during HALT would.
  if (WakePins() & Levels().low)
    Wake(m_end, WakeCause::kPin);
  else if ((m_data[m_r.intc0] & kTbf) && (m_data[m_r.intc0] & kTbe))
    Wake(m_end, WakeCause::kTimeBase);
}

void CSimulator::Wake(Clock time, WakeCause cause) {
  // Only a halted chip wakes. Start-up then lasts kStartUpCycles * 4 clocks, and the cause goes
  // into the last halt record.
  if (m_state != ChipState::kHalted) return;
  m_state = ChipState::kStartingUp;
  m_startUpEnd = time + kStartUpCycles * 4;
  m_halts.back().woke = time;
  m_halts.back().cause = cause;
  Reschedule();
}

void CSimulator::StartUpEnd() {
  const Clock time = m_startUpEnd;
  m_startUpEnd = kNever;
  m_state = ChipState::kRunning;
  m_halts.back().resumed = time;
  TimerResume(time);
  if (m_carrierOn) {
    // The carrier restarts its period at resume with the current period and active registers.
    m_carrierOrigin = time;
    m_carrierPeriod = CarrierPeriod();
    m_carrierActive = CarrierActive();
  }
  PinsChanged(time);
  // A start-up ending while instructions are being run from outside never moves time back.
  m_now = std::max(m_now, time);
  Reschedule();
}

}  // namespace fw

namespace fw {

// ---------------------------------------------------------------------------
// Host mode

void CSimulator::RefuseInHostMode(const char* call) const {
  if (m_host)
    throw std::logic_error(std::string(call) +
                           " runs the instruction core, which a host-mode simulator lacks");
}

void CSimulator::SetHostIsr(int vector, std::function<void()> isr) { m_hostIsrs[vector] = std::move(isr); }

// Loops until the chip is running and no interrupt is to be taken. A watchdog reset calls the
// reset hook, and throws if that hook returns. Reaching m_hostPauseAt calls the pause hook again
// and again until m_now is below it.
void CSimulator::HostBoundary(bool takeInterrupts) {
  for (;;) {
    ServiceEvents();
    if (m_hostResetDue) {
      m_hostResetDue = false;
      if (!m_hostHooks.reset) throw std::logic_error("a watchdog reset in host mode without a reset hook");
      m_hostHooks.reset();
      throw std::logic_error("the host reset hook returned");
    }
    if (m_now >= m_hostPauseAt) {
      if (!m_hostHooks.pause)
        throw std::logic_error("the host program reached its pause without a pause hook");
      m_hostHooks.pause();
      continue;
    }
    if (m_state != ChipState::kRunning) {
      // While halted or starting up, time jumps to the next event or to the pause point.
      m_now = std::min(m_hostPauseAt, NextEvent());
      continue;
    }
    if (!takeInterrupts || !InterruptDue()) return;
    HostInterrupt();
  }
}

// Works like TakeInterrupt, but runs the registered routine instead of jumping. The vector is
// pushed so stack depth and overflow reports match the core, and 8 clocks are charged for entry
// and again for the return with EMI set again.
void CSimulator::HostInterrupt() {
  std::uint8_t& intc = m_data[m_r.intc0];
  int vector = -1;
  for (int source = 0; source < 3 && vector < 0; ++source) {
    const std::uint8_t enable = static_cast<std::uint8_t>(0x02 << source);
    const std::uint8_t flag = static_cast<std::uint8_t>(0x10 << source);
    if (!(intc & enable) || !(intc & flag)) continue;
    intc &= static_cast<std::uint8_t>(~(kEmi | flag));
    vector = 4 * (source + 1);
  }
  Push(static_cast<std::uint16_t>(vector));
  m_now += 2 * 4;
  const auto isr = m_hostIsrs.find(vector);
  if (isr != m_hostIsrs.end() && isr->second)
    isr->second();
  else
    Report(Fault::kInvalidInstruction, -1, "no routine at the interrupt vector " + Hex(vector, 3));
  Pop();
  m_data[m_r.intc0] |= kEmi;
  m_now += 2 * 4;
}

void CSimulator::HostInstructionEnd() {
  m_now = m_end;
  ++m_instructions;
}

std::uint8_t CSimulator::HostRead(int address) {
  HostBoundary(true);
  // Interrupts are taken before the instruction, as the core takes them between instructions; the
  // read itself is a 4-clock instruction.
  m_end = m_now + 4;
  const std::uint8_t value = ReadFull(address, Access::kRead);
  HostInstructionEnd();
  return value;
}

std::uint8_t CSimulator::HostModify(int address) {
  HostBoundary(true);
  m_end = m_now + 4;
  const int low = address & 0xFF;
  const bool port = low < 0x40 && m_reg[low] == RegisterKind::kPortData;
  // The read half of a read-modify-write: port data gives the latch, and other addresses are
  // peeked so they report no undefined read.
  const std::uint8_t value =
      port ? PortValue(PortOf(low), Access::kModify) : ReadFull(address, Access::kPeek);
  HostInstructionEnd();
  return value;
}

void CSimulator::HostWrite(int address, std::uint8_t value) {
  // The write half lands at the current time, with no boundary before it. m_now is raised only
  // when a PCL write lengthened the instruction.
  m_end = m_now;
  m_nextPc = m_pc;
  WriteFull(address, value);
  m_now = std::max(m_now, m_end);
  Reschedule();
}

void CSimulator::HostNop() {
  HostBoundary(true);
  m_end = m_now + 4;
  HostInstructionEnd();
}

void CSimulator::HostClearWdt() {
  HostBoundary(true);
  m_end = m_now + 4;
  WatchdogClear(m_end);
  m_data[m_r.status] &= static_cast<std::uint8_t>(~(kTo | kPdf));
  HostInstructionEnd();
}

void CSimulator::HostHalt() {
  HostBoundary(true);
  m_end = m_now + 4;
  Halt();
  HostInstructionEnd();
  // A boundary without interrupts returns only once the chip runs again, so the call covers the
  // whole HALT, the wake and the start-up.
  HostBoundary(false);
}

}  // namespace fw
