// An LCD remote's output folder run on the host from power-on (HostRun.h),
// with its board as the folder sets it up (LcdFolder.h): the keys where the
// key page wires them, the IR LED on the IR output's pin P_REM (from the pin to
// VSS, or from VDD to the pin with the REMDRV driver, REM_HL 0), the backlight
// pin watched. What it gives back: the IR signal as marks and spaces with its
// carrier, the lit LCD segments and what they show, the backlight's levels,
// the halts and the diagnostics.
#pragma once

#include "HostRun.h"
#include "LcdFolder.h"

#include <string>
#include <vector>

namespace fw {

// The backlight as the circuit draws it (the LED output block): from VDD through its resistor and LED
// to the pin, lit while the pin is low.
constexpr PinLevel kBacklightLit = PinLevel::kLow;

// One transmission: the LED's marks and spaces, in microseconds, from its
// first mark to its last (mark, space, mark, ..., mark).
struct stIrFrame {
  Clock start = 0;
  Clock end = 0;
  std::vector<double> times;
  double carrierKhz = 0;  // the first burst's carrier
  double duty = 0;        // its active time over its period
  bool steady = false;    // a burst lit the LED without carrier
  int Marks() const { return static_cast<int>(times.size() + 1) / 2; }
};

// A field of a frame read back by the air header's timing and field lengths.
struct stDecodedField {
  std::string name;
  int bits = 0;
  long value = 0;
};

struct stDecodedFrame {
  double startUs = 0;  // from the transmission's start
  std::vector<stDecodedField> fields;
  std::string problem;  // where the frame left the air header's shape ("" when it did not)
};

class CLcdRun {
 public:
  CLcdRun(CHostFirmware& firmware, const stLcdFolder& folder, const stSimOptions& options = {});

  CHostRun& Host() { return m_run; }
  CSimulator& Simulator() { return m_run.Simulator(); }
  Clock Now() const { return m_run.Now(); }
  void RunFor(double microseconds) { m_run.RunFor(microseconds); }
  // The key of the key page's number pressed (closed) or released now.
  void Press(int key);
  void Release(int key);

  // The transmissions so far: bursts less than `gapUs` apart belong to one.
  std::vector<stIrFrame> IrFrames(double gapUs = 100000) const;
  // The backlight pin's levels from power-on (empty without a backlight pin).
  std::vector<stPinChange> Backlight() const;
  std::vector<stSegment> LitSegmentsAt(Clock time) const { return m_run.LitSegmentsAt(time); }
  bool SymbolLit(const std::string& symbol, Clock time) const;
  // The value a digit shows at `time` by the digit table: 0..15, -1 blank, -2
  // a pattern of no digit (or no such digit).
  int DigitShown(const std::string& digit, Clock time) const;
  // The share of [from, to) the chip was awake (not halted).
  double AwakeShare(Clock from, Clock to) const;

  const stLcdFolder& Folder() const { return m_folder; }

 private:
  void Key(int number, bool down);

  const stLcdFolder& m_folder;
  CHostRun m_run;
};

// The frames of a transmission, one after another, read by the air header:
// each group the lead code, its fields in send order (the connect code's mark
// and pause after FIRST_FRAME_BYTES fields), a stop mark; the second group
// after its pause. Reading stops at the first frame that leaves that shape
// (its problem says where).
std::vector<stDecodedFrame> DecodeFrames(const stIrFrame& transmission, const stLcdFolder& folder);

}  // namespace fw
