// What a general remote's firmware is to send, written from the protocols'
// descriptions (tools/standard_protocols.py for the standard ones; the
// user-defined one from the output folder's IR_UserDef.inc and
// IR_SendBits.asm), and the reading of a recorded frame by such a
// description: its bits, field by field, and each mark and space against the
// value the description gives it.
#pragma once

#include "RemoteRun.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace fwrt {

enum class Coding { PulseDistance, PulseWidth, Biphase };

struct stCoding {
  Coding kind = Coding::PulseDistance;
  double mark = 0, zeroSpace = 0, oneSpace = 0;  // pulse distance
  double zeroMark = 0, oneMark = 0, space = 0;   // pulse width
  double half = 0;                               // bi-phase
  bool oneMarkFirst = true;
};

enum class ItemKind {
  Lead,     // a mark and a space
  Field,    // bits of a value in the frame's bit order
  Trailer,  // one bi-phase bit of double width
  Stop,     // a closing mark
};

struct stItem {
  ItemKind kind = ItemKind::Field;
  double mark = 0, space = 0;
  // Field and trailer: the value's source. "ADD", "~ADD", "ADDL", "ADDH", "CMD", "~CMD",
  // "CONST_CODE<n>", "~CONST_CODE<n>" (the send preview's names), "SUB", "TOGGLE", or "" for value.
  std::string source;
  int bits = 0;
  std::uint32_t value = 0;
  bool msbFirst = false;  // a field sent in another order than the frame's (boot data)
  std::string label;
};

using Frame = std::vector<stItem>;

struct stDescription {
  std::string name;
  int codeMode = 0;  // what the analyser reports: a standard protocol's (CodeModeOf) or kUserDefinedCodeMode
  double carrierKhz = 0;
  stCoding coding;
  bool lsbFirst = true;
  std::vector<Frame> press;   // the frames of a new press, a period apart
  std::vector<Frame> repeat;  // those of a held key, a period on; none: nothing while held
  double periodMs = 0;
  bool periodFromEnd = false;  // the period runs from a frame's last mark, not its first
  // A frame starts no sooner than this after the end of the one before (its last mark and the
  // space that ends it, if any; docs/chip-reference.md):
  // a standard protocol's longest space, which its period always leaves; the user-defined one's
  // twice its longest space, at least 10 ms.
  double gapUs = 0;
};

// The standard protocol's description; throws for a name it does not know.
stDescription StandardDescription(const std::string& name);

// The user-defined protocol as the output folder's IR_UserDef.inc and IR_SendBits.asm define it;
// false (problem says why) when they cannot be read.
bool UserDefinedDescription(const std::string& folder, stDescription& desc, std::string& problem);

// The values the fields of a key's frames carry.
struct stFieldValues {
  std::uint32_t address = 0;
  std::uint32_t command = 0;
  int toggle = 0;
  int subCode = 3;
  // The send preview's bits of a named source ("CMD", "~ADD", ...) for the key.
  std::map<std::string, std::string> previewBits;
};

// One mark or space of a frame.
struct stLevel {
  bool mark = true;
  double us = 0;
};

// The marks and spaces of pulses first..last (the last one's space left out).
std::vector<stLevel> LevelsOf(const std::vector<fw::stIrPulse>& pulses, std::size_t first, std::size_t last);

struct stFieldRead {
  std::string source;
  std::string bits;      // in the order sent
  std::string expected;  // what the description and the key's values give
};

struct stFrameRead {
  bool ok = false;
  std::string problem;  // the first thing that does not match
  std::vector<stFieldRead> fields;
  double worstShare = 0;       // the largest deviation of a mark or space, as a share of its value
  double worstUs = 0;          // and in microseconds
  double durationUs = 0;       // first mark to the end of the last
  double lengthOffUs = 0;      // the frame's first mark to its last one's start, off the description's
  double trailingSpaceUs = 0;  // the space that ends the frame after its last mark
};

// Reads the frame's levels by the description: each field's bits, checked against the values
// (the preview's bits for named sources), every mark and space within max(share of its value,
// floorUs) of the value the description gives it, and the frame's length from its first mark to
// the start of its last within lengthUs of the description's (a mark's end waits for its
// carrier's period; its start does not).
stFrameRead ReadFrame(const stDescription& desc, const Frame& frame, const std::vector<stLevel>& levels,
                      const stFieldValues& values, double share, double floorUs, double lengthUs);

// The bits of a value as sent: count bits, least or most significant first.
std::string BitsOf(std::uint32_t value, int count, bool lsbFirst);

}  // namespace fwrt
