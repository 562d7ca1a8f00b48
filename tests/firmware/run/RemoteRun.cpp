/*
 * Builds a general remote's output folder, loads the linked program into a CFirmwareRun, and wires
 * the simulated IR LED and key LED by the lit levels that install/Config.ini gives for the
 * diagram's pictures. Key presses and releases are set at absolute chip times, and RunUntil or
 * RunUntilLit then advance the simulator. Record turns the simulator's IR bursts into mark/space
 * pulses and gathers the LED pin's history, halts and diagnostics. ScanOnce runs KEY_INIT and
 * KEY_SCAN on a simulator of its own.
 */
#include "RemoteRun.h"

#include "diagram/DriverCircuits.h"

#include <sstream>
#include <stdexcept>

namespace fw {

namespace {

// The level that lights the LED of the circuit the diagram draws with the picture, from the
// source tree's install; unknown (and an error) when the install does not say.
diagram::LitWhen DrawnLitLevel(const wxString& picture, std::vector<stBuildMessage>& errors) {
  const diagram::LitWhen level =
      diagram::PictureLitWhen(wxString::FromUTF8(OLV_SOURCE_DIR "/install/Config.ini"), picture);
  // An unknown level is added to the build's errors, so the check after both lookups can stop the
  // load.
  if (level == diagram::LitWhen::kUnknown)
    errors.push_back({"", 0, "install/Config.ini gives no LitWhen of " + picture.ToStdString()});
  return level;
}

}  // namespace

CRemoteRun::CRemoteRun(const stGeneralRemote& remote, const stMadeOutput& made)
    : m_build(made.ok ? BuildProject(made.folder) : stBuildResult{}) {
  if (!made.ok) {
    m_build.errors.push_back({"", 0, "no output folder: " + made.message});
    return;
  }
  // The board as the circuit diagram draws it: the IR LED on the driver's pin and the key LED on
  // its pin, each lit at the level its block's circuit lights it.
  const diagram::LitWhen ir = DrawnLitLevel(diagram::IrDriverPicture(remote.remDrv), m_build.errors);
  // Both lookups run before the check below, so one report names every missing level.
  const diagram::LitWhen led = DrawnLitLevel(diagram::LedOutputPicture(), m_build.errors);
  if (!m_build.Ok()) return;
  // m_run is created only past this check, so the run methods need Built() to be true.
  m_run = std::make_unique<CFirmwareRun>(m_build.program);
  CSimulator& sim = m_run->Simulator();
  // Any level other than kPinHigh selects kRemDrv wiring.
  sim.WireIrLed(ir == diagram::LitWhen::kPinHigh ? IrWiring::kRem : IrWiring::kRemDrv);
  m_ledLitWhenHigh = led == diagram::LitWhen::kPinHigh;
  // Without a key LED, m_ledPin stays empty, and Record then leaves the LED history empty.
  if (remote.led) {
    m_ledPin = remote.ledPin;
    sim.WatchPin(m_ledPin);
  }
}

void CRemoteRun::PressAt(double us, const stKeyWire& key) {
  CSimulator& sim = Simulator();
  // A positive touchKey selects the touch module; otherwise the switch joins lineA and lineB.
  if (key.touchKey > 0)
    sim.TouchAt(sim.Microseconds(us), key.touchKey, true);
  else
    sim.PressAt(sim.Microseconds(us), key.lineA, key.lineB);
}

void CRemoteRun::ReleaseAt(double us, const stKeyWire& key) {
  CSimulator& sim = Simulator();
  if (key.touchKey > 0)
    sim.TouchAt(sim.Microseconds(us), key.touchKey, false);
  else
    sim.ReleaseAt(sim.Microseconds(us), key.lineA, key.lineB);
}

void CRemoteRun::Hold(const stKeyWire& key, double downUs, double forUs) {
  // For example, Hold(key, 100000, 250000) presses at 100 ms and releases at 350 ms of chip time.
  PressAt(downUs, key);
  ReleaseAt(downUs + forUs, key);
}

void CRemoteRun::RunUntil(double us) {
  CSimulator& sim = Simulator();
  sim.RunUntil(sim.Microseconds(us));
}

bool CRemoteRun::RunUntilLit(double limitUs) {
  CSimulator& sim = Simulator();
  // Stops at the first point where IrLit() holds, or at limitUs, which gives false.
  return sim.RunUntil([&sim] { return sim.IrLit(); }, sim.Microseconds(limitUs));
}

double CRemoteRun::NowUs() const { return m_run->Simulator().NowMicroseconds(); }

stRunRecord CRemoteRun::Record() const {
  const CSimulator& sim = m_run->Simulator();
  stRunRecord record;
  const std::vector<stIrBurst> bursts = sim.IrBursts();
  record.pulses = PulsesOf(sim, bursts);
  // No bursts counts as ended; otherwise the last burst's flag tells whether the LED was still
  // lit.
  record.lastMarkEnded = bursts.empty() || bursts.back().ended;
  record.ledPin = m_ledPin;
  record.ledLitWhenHigh = m_ledLitWhenHigh;
  if (!m_ledPin.empty()) record.led = sim.PinHistory(m_ledPin);
  record.halts = sim.Halts();
  record.diagnostics = sim.Diagnostics();
  // The chip model's clock replaces the record's 8e6 default.
  record.systemClockHz = static_cast<double>(sim.Chip().systemClockHz);
  return record;
}

stKeyScan ScanOnce(const stLinkedProgram& program, const stKeyWire* key) {
  // A fresh run gives a new chip, so this scan shares no state with a CRemoteRun.
  CFirmwareRun firmware(program);
  CSimulator& sim = firmware.Simulator();
  firmware.Call("KEY_INIT", 0);
  // The key goes down only after KEY_INIT has returned, so initialisation runs with no key
  // pressed.
  if (key && key->touchKey > 0)
    sim.TouchAt(sim.Now(), key->touchKey, true);
  else if (key)
    sim.Press(key->lineA, key->lineB);
  // Timing starts after the press, so scan.us covers only the KEY_SCAN call.
  const double start = sim.NowMicroseconds();
  stKeyScan scan;
  scan.found = firmware.Call("KEY_SCAN", 0);
  scan.us = sim.NowMicroseconds() - start;
  return scan;
}

std::vector<stIrPulse> PulsesOf(const CSimulator& sim, const std::vector<stIrBurst>& bursts) {
  std::vector<stIrPulse> pulses;
  for (std::size_t i = 0; i < bursts.size(); ++i) {
    const stIrBurst& burst = bursts[i];
    stIrPulse pulse;
    pulse.startUs = sim.ToMicroseconds(burst.start);
    pulse.markUs = sim.ToMicroseconds(burst.end - burst.start);
    // The space runs from this burst's end to the next burst's start, e.g. a mark ending at 560
    // and the next starting at 1125 gives 565 us; the last pulse keeps 0.
    if (i + 1 < bursts.size()) pulse.spaceUs = sim.ToMicroseconds(bursts[i + 1].start - burst.end);
    // Bursts without a carrier leave both carrier fields at 0.
    pulse.carrierPeriod = burst.carrier ? burst.period : 0;
    pulse.carrierActive = burst.carrier ? burst.active : 0;
    pulses.push_back(pulse);
  }
  return pulses;
}

std::string DescribePulses(const std::vector<stIrPulse>& pulses, std::size_t first, std::size_t count) {
  std::ostringstream text;
  text.setf(std::ios::fixed);
  text.precision(1);
  // For example, pulses 9000/4500 and 560/560 print as "9000.0/4500.0 560.0/560.0"; the loop also
  // stops at the end of the vector.
  for (std::size_t i = first; i < pulses.size() && i < first + count; ++i)
    text << (i == first ? "" : " ") << pulses[i].markUs << "/" << pulses[i].spaceUs;
  return text.str();
}

}  // namespace fw
