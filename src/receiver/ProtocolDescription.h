// The form of a standard protocol's description (tools/standard_protocols.py),
// as StandardProtocolData.gen.h holds it: the coding and its times, the frames a
// press and a held key send, the period, the carrier and the analyser's
// windows. Times are microseconds unless named otherwise.
//
// A frame is a list of items sent in order: a leader (a mark and a space), a
// field (bits of a value in the protocol's bit order: the address, the
// command, a complement of either, the sub code, the toggle or a fixed value),
// a trailer (one bi-phase bit of double width, the toggle), a separator (a
// mark and a long space inside the frame) and a stop (the mark that closes a
// pulse-distance frame's last space). A held key's frames follow each other a
// period apart (start to start, or from a frame's end with periodFromEnd):
// the repeat frames after the press frames.
#pragma once

#include <cstdint>

#include "receiver/FrameWindows.h"

namespace analyser {

enum class Coding : std::uint8_t { kPulseDistance, kPulseWidth, kBiphase };

enum class ItemKind : std::uint8_t { kLead, kField, kTrailer, kSeparator, kStop };

// A field's value: kValue the item's own, the others the key's.
enum class Source : std::uint8_t { kValue, kAdd, kNotAdd, kAddLow, kAddHigh, kCmd, kNotCmd, kSub, kToggle };

struct stItem {
  ItemKind kind;
  Source source;
  int bits;
  std::uint32_t value;  // kValue's
  int markUs;           // leader, separator, stop
  int spaceUs;          // leader, separator
  const char* label;    // the wave picture's
};

struct stFrame {
  const stItem* items;
  int count;
};

struct stCodingTimes {
  Coding kind;
  int mark, zeroSpace, oneSpace;  // pulse distance: the space tells the bit
  int zeroMark, oneMark, space;   // pulse width: the mark tells the bit
  int half;                       // bi-phase: two half-bits of opposite level
  bool oneMarkFirst;              // bi-phase: a one is a mark, then a space
};

struct stProtocolDescription {
  const char* name;
  int carrierKhz;
  stCodingTimes coding;
  bool lsbFirst;
  const stFrame* press;
  int pressCount;
  const stFrame* repeat;
  int repeatCount;
  int periodMs;
  bool periodFromEnd;
  stProtocolWindows windows;
};

}  // namespace analyser
