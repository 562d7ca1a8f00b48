/*
 * Works out each pin's level from the chip's drive and the board's closed switches. Close and Open
 * keep a list of switch keys without duplicates, with the smaller pin first. Levels joins the keys
 * into nets with a union-find and notes which nets hold VSS, an output at 0, an output at 1 or a
 * pulled-up input. It then gives each input pin its net's level, and low wins.
 */
#include "Board.h"

#include <algorithm>
#include <array>
#include <numeric>

namespace fw {

namespace {

std::pair<int, int> Ordered(int a, int b) { return a < b ? std::make_pair(a, b) : std::make_pair(b, a); }

class CNets {
 public:
  CNets() { std::iota(m_parent.begin(), m_parent.end(), 0); }
  int Find(int node) {
    while (m_parent[node] != node) node = m_parent[node] = m_parent[m_parent[node]];
    return node;
  }
  void Join(int a, int b) { m_parent[Find(a)] = Find(b); }

 private:
  std::array<int, kPortPins + 1> m_parent;
};

}  // namespace

void CBoard::Close(int a, int b) {
  const auto key = Ordered(a, b);
  if (std::find(m_closed.begin(), m_closed.end(), key) == m_closed.end()) m_closed.push_back(key);
}

void CBoard::Open(int a, int b) {
  const auto key = Ordered(a, b);
  m_closed.erase(std::remove(m_closed.begin(), m_closed.end(), key), m_closed.end());
}

stLevels CBoard::Levels(const stDrive& drive) const {
  const PinMask inputs = ~drive.output;
  stLevels levels;
  levels.high = drive.outputHigh | (drive.pullUp & inputs);
  levels.low = drive.output & ~drive.outputHigh;
  if (m_closed.empty()) return levels;

  CNets nets;
  for (const auto& [a, b] : m_closed) nets.Join(a, b);
  std::array<bool, kPortPins + 1> low{}, high{}, pulled{};
  low[nets.Find(kVss)] = true;
  for (int pin = 0; pin < kPortPins; ++pin) {
    const PinMask bit = PinBit(pin);
    const int net = nets.Find(pin);
    if (drive.output & bit)
      (drive.outputHigh & bit ? high : low)[net] = true;
    else if (drive.pullUp & bit)
      pulled[net] = true;
  }
  for (int pin = 0; pin < kPortPins; ++pin) {
    const PinMask bit = PinBit(pin);
    if (drive.output & bit) continue;
    const int net = nets.Find(pin);
    // The pull-up level set above is worked out again from the net here, so an input that is
    // pulled up but switched to VSS reads low.
    levels.high &= ~bit;
    if (low[net])
      levels.low |= bit;
    else if (high[net] || pulled[net])
      levels.high |= bit;
  }
  return levels;
}

}  // namespace fw
