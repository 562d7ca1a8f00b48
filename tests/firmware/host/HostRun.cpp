/*
 * Loads a host-built firmware shared object and runs it beside the simulator on one thread.
 * CHostFirmware opens the object, finds its data memory, entry, bind function and interrupt
 * routines, and copies its writable segments so every start begins from the loaded data. CHostRun
 * runs the entry on a stack of its own: RunUntil switches to the program, and the simulator's
 * pause hook switches back, so the two take turns. The firmware's loads, stores and instructions
 * reach the run through the hooks it binds into the runtime, and each change of the lit LCD
 * segments is recorded with its time.
 */
#include "HostRun.h"

#include <dlfcn.h>
#include <link.h>
#include <ucontext.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <stdexcept>

namespace fw {

namespace {

// Thrown on the program's stack: the run ends, or the program starts again.
struct stStop {};
// Thrown from the simulator's restart hook; ProgramMain catches it and starts the firmware again
// from restored data.
struct stRestart {};

// The program's stack: 1 MiB.
constexpr std::size_t kProgramStack = 1 << 20;

// The loaded object's writable segments (data and bss).
struct stSegmentSearch {
  ElfW(Addr) base = 0;
  const char* name = nullptr;
  std::vector<std::pair<unsigned char*, std::size_t>> segments;
};

// Picks the firmware by load address and name, copies out its writable PT_LOAD segments (at base +
// p_vaddr, p_memsz bytes, so bss is included), and returns 1 to end the iteration.
int FindWritableSegments(dl_phdr_info* info, std::size_t, void* data) {
  auto* search = static_cast<stSegmentSearch*>(data);
  if (info->dlpi_addr != search->base || std::strcmp(info->dlpi_name, search->name) != 0) return 0;
  for (int n = 0; n < info->dlpi_phnum; ++n) {
    const ElfW(Phdr)& header = info->dlpi_phdr[n];
    if (header.p_type == PT_LOAD && (header.p_flags & PF_W))
      search->segments.emplace_back(reinterpret_cast<unsigned char*>(info->dlpi_addr + header.p_vaddr),
                                    header.p_memsz);
  }
  return 1;
}

}  // namespace

// ---------------------------------------------------------------------------
// The loaded firmware

CHostFirmware::CHostFirmware(const std::string& library, CChipModel chip) : m_chip(std::move(chip)) {
  // A second dlopen of a loaded object gives back the same object, so two firmwares would share
  // one data memory and snapshot; that is refused.
  if (void* loaded = dlopen(library.c_str(), RTLD_NOW | RTLD_NOLOAD)) {
    dlclose(loaded);
    throw std::runtime_error(library + " is loaded already");
  }
  m_handle = dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!m_handle) throw std::runtime_error(std::string("cannot load the firmware: ") + dlerror());
  try {
    void* address = nullptr;
    Symbol("olv_host_data", address);
    m_data = static_cast<unsigned char*>(address);
    Symbol("olv_firmware_main", address);
    m_main = reinterpret_cast<void (*)()>(address);
    Symbol("olv_host_bind", address);
    m_bind = reinterpret_cast<void (*)(const olv_host_runner*)>(address);
    Symbol("olv_host_vectors", address);
    const olv_host_vector* table = nullptr;
    // olv_host_vectors fills in the runtime's routine table and returns its length; a negative
    // length means some routines were not kept.
    const int count = reinterpret_cast<int (*)(const olv_host_vector**)>(address)(&table);
    if (count < 0)
      throw std::runtime_error("the firmware registers more interrupt routines than the runtime keeps");
    m_vectors.assign(table, table + count);
    // Done before the entry ever runs, so the copy holds the data as loaded.
    KeepLoadedData();
  } catch (...) {
    // The destructor does not run when the constructor throws, so the handle is closed here.
    dlclose(m_handle);
    throw;
  }
}

CHostFirmware::~CHostFirmware() { dlclose(m_handle); }

void CHostFirmware::Symbol(const char* name, void*& address) {
  address = dlsym(m_handle, name);
  if (!address) throw std::runtime_error(std::string("the firmware lacks ") + name);
}

void CHostFirmware::KeepLoadedData() {
  link_map* map = nullptr;
  if (dlinfo(m_handle, RTLD_DI_LINKMAP, &map) != 0 || !map)
    throw std::runtime_error("no link map of the firmware");
  stSegmentSearch search;
  search.base = map->l_addr;
  search.name = map->l_name;
  dl_iterate_phdr(FindWritableSegments, &search);
  if (search.segments.empty()) throw std::runtime_error("the firmware's data segment was not found");
  for (const auto& [address, size] : search.segments)
    m_loaded.push_back({address, {address, address + size}});
}

// Puts every writable segment back to its load-time bytes, resetting the firmware's globals for a
// new start.
void CHostFirmware::RestoreData() const {
  for (const stSegmentCopy& segment : m_loaded)
    std::memcpy(segment.address, segment.bytes.data(), segment.bytes.size());
}

// ---------------------------------------------------------------------------
// A run

struct CHostRun::stFiber {
  ucontext_t harness{};
  ucontext_t program{};
  std::vector<char> stack = std::vector<char>(kProgramStack);
};

CHostRun::CHostRun(CHostFirmware& firmware, const stSimOptions& options)
    : m_firmware(firmware),
      m_sim(stHostCore{}, firmware.Chip(), options),
      m_fiber(std::make_unique<stFiber>()) {
  // A run binds the firmware's data and hooks to itself, so only one run at a time may hold a
  // firmware.
  if (m_firmware.m_running) throw std::logic_error("the firmware runs already");
  m_firmware.m_running = true;
  m_runner = {this, &CHostRun::LoadHook, &CHostRun::StoreHook, &CHostRun::InstructionHook};
  m_sim.SetHostHooks({[this] { Pause(); }, [] { throw stRestart{}; }});
  for (const olv_host_vector& vector : m_firmware.Vectors()) {
    void (*routine)() = vector.routine;
    m_sim.SetHostIsr(vector.vector, [this, routine] {
      // A routine's last store is still pending when it returns; Commit hands it to the simulator
      // before the interrupt ends.
      routine();
      Commit();
    });
  }
  m_sim.SetHostPause(0);
  RecordLcd();
}

CHostRun::~CHostRun() {
  // The program is paused inside the firmware: switching to it with m_stopping set makes Pause
  // throw stStop, unwinding the firmware's stack to ProgramMain before that stack is freed.
  if (m_started && !m_finished) {
    m_stopping = true;
    ToProgram();
  }
  m_firmware.m_running = false;
}

void CHostRun::RunUntil(Clock time) {
  m_sim.SetHostPause(time);
  if (m_finished) return;
  if (!m_started)
    StartProgram();
  else
    ToProgram();
}

void CHostRun::StartProgram() {
  m_started = true;
  getcontext(&m_fiber->program);
  m_fiber->program.uc_stack.ss_sp = m_fiber->stack.data();
  m_fiber->program.uc_stack.ss_size = m_fiber->stack.size();
  // When ProgramMain returns, control goes back to the harness.
  m_fiber->program.uc_link = &m_fiber->harness;
  // makecontext passes only int arguments, so the pointer goes as two 32-bit halves that
  // ProgramEntry joins again.
  const auto self = reinterpret_cast<std::uintptr_t>(this);
  makecontext(&m_fiber->program, reinterpret_cast<void (*)()>(&CHostRun::ProgramEntry), 2,
              static_cast<unsigned>(self >> 32), static_cast<unsigned>(self & 0xFFFFFFFFu));
  ToProgram();
}

void CHostRun::ToProgram() { swapcontext(&m_fiber->harness, &m_fiber->program); }

void CHostRun::ToHarness() { swapcontext(&m_fiber->program, &m_fiber->harness); }

void CHostRun::ProgramEntry(unsigned high, unsigned low) {
  reinterpret_cast<CHostRun*>((static_cast<std::uintptr_t>(high) << 32) | low)->ProgramMain();
}

void CHostRun::ProgramMain() {
  // Each pass is one start of the firmware. When the entry returns, the program idles on HostNop
  // until a restart or a stop ends the pass.
  for (;;) {
    try {
      m_firmware.RestoreData();
      m_firmware.m_bind(&m_runner);
      m_pending = -1;
      ++m_starts;
      m_firmware.m_main();
      Commit();
      m_ended = "the firmware's entry returned";
      for (;;) m_sim.HostNop();
    } catch (const stRestart&) {
      RecordLcd();
    } catch (const stStop&) {
      break;
    } catch (const std::exception& error) {
      m_ended = error.what();
      break;
    } catch (...) {
      m_ended = "an exception the runner does not know";
      break;
    }
  }
  m_finished = true;
}

// The simulator's pause hook: it returns once the harness switches back, or throws stStop when the
// run is being destroyed.
void CHostRun::Pause() {
  ToHarness();
  if (m_stopping) throw stStop{};
}

void CHostRun::LoadHook(void* run, unsigned address) { static_cast<CHostRun*>(run)->Load(address); }

void CHostRun::StoreHook(void* run, unsigned address) { static_cast<CHostRun*>(run)->Store(address); }

void CHostRun::InstructionHook(void* run, int instruction) {
  static_cast<CHostRun*>(run)->Instruction(instruction);
}

void CHostRun::Load(unsigned address) {
  // The pending store is committed first, so the simulator sees the accesses in the firmware's
  // order.
  Commit();
  const std::uint8_t value = m_sim.HostRead(static_cast<int>(address));
  m_firmware.m_data[address] = value;
}

void CHostRun::Store(unsigned address) {
  Commit();
  // The store itself lands after this hook returns, so its value reaches the simulator only at the
  // next Commit.
  const std::uint8_t value = m_sim.HostModify(static_cast<int>(address));
  m_firmware.m_data[address] = value;
  m_pending = static_cast<int>(address);
}

void CHostRun::Instruction(int instruction) {
  Commit();
  switch (instruction) {
    case OLV_HOST_CLR_WDT: m_sim.HostClearWdt(); break;
    case OLV_HOST_HALT: m_sim.HostHalt(); break;
    default: m_sim.HostNop(); break;
  }
}

void CHostRun::Commit() {
  if (m_pending < 0) return;
  const int address = m_pending;
  m_pending = -1;
  m_sim.HostWrite(address, m_firmware.m_data[address]);
  if (IsLcdAddress(address)) RecordLcd();
}

bool CHostRun::IsLcdAddress(int address) const {
  const auto& ram = m_firmware.Chip().lcdRam;
  if (ram && address >= ram->first && address <= ram->last) return true;
  // The LCD control registers match by their low byte in any bank: 0x12C gives 0x2C and counts.
  const int low = address & 0xFF;
  return low >= 0x2C && low <= 0x32;  // LCDC0 .. LCDSEGEN3
}

void CHostRun::RecordLcd() {
  std::vector<stSegment> lit = m_sim.LitSegments();
  // A record of the same instant is replaced, so only the last state of each instant is kept; an
  // unchanged state adds nothing.
  if (!m_lcd.empty() && m_lcd.back().time == m_sim.Now()) m_lcd.pop_back();
  if (!m_lcd.empty() && m_lcd.back().lit == lit) return;
  m_lcd.push_back({m_sim.Now(), std::move(lit)});
}

std::vector<stSegment> CHostRun::LitSegmentsAt(Clock time) const {
  // The first record after `time`; the one before it is in force. With records at 0 and 100, time
  // 50 gives the record at 0; before the first record no segment is lit.
  const auto after = std::upper_bound(m_lcd.begin(), m_lcd.end(), time,
                                      [](Clock t, const stLcdState& state) { return t < state.time; });
  return after == m_lcd.begin() ? std::vector<stSegment>{} : std::prev(after)->lit;
}

}  // namespace fw
