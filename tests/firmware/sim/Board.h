// The board around the chip: the switches (keys) between two pins or between
// a pin and VSS, and the level each pin takes from the net of closed switches.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace fw {

// A pin as the board sees it: port * 8 + bit (ports A..F), and VSS.
constexpr int kPortPins = 48;
constexpr int kVss = kPortPins;
using PinMask = std::uint64_t;

inline PinMask PinBit(int pin) { return PinMask{1} << pin; }

// What the chip does at its pins.
struct stDrive {
  PinMask output = 0;      // pins driven by the chip
  PinMask outputHigh = 0;  // those driven at 1
  PinMask pullUp = 0;      // input pins pulled up
};

// The level of every port pin; a pin in neither mask floats.
struct stLevels {
  PinMask high = 0;
  PinMask low = 0;
};

class CBoard {
 public:
  // Closing a closed switch or opening an open one changes nothing.
  void Close(int a, int b);
  void Open(int a, int b);
  void OpenAll() { m_closed.clear(); }

  // An input pin is low when its net holds VSS or an output at 0, high when it
  // holds an output at 1 and nothing low, else high when an input of the net is
  // pulled up, else floating. An output pin is at its own level.
  stLevels Levels(const stDrive& drive) const;

 private:
  std::vector<std::pair<int, int>> m_closed;
};

}  // namespace fw
