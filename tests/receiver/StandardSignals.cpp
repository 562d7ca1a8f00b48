#include "StandardSignals.h"

#include <wx/tokenzr.h>

namespace roundtrip {

namespace {

void AppendField(std::vector<bool>& bits, std::uint32_t value, int count, bool lsbFirst) {
  for (int i = 0; i < count; ++i) {
    const int bit = lsbFirst ? i : count - 1 - i;
    bits.push_back(((value >> bit) & 1u) != 0);
  }
}

// The fields of the protocol's send order, each in its send mode's order;
// inverted swaps the command and its complement.
std::vector<bool> SendOrderBits(const stStandardKey& key, bool inverted) {
  const standard::stProtocolDetails& d = key.details;
  const bool lsbFirst = d.sendMode.CmpNoCase("LSB") == 0;
  std::vector<bool> bits;
  wxStringTokenizer names(d.sendOrder, ",");
  while (names.HasMoreTokens()) {
    const wxString name = names.GetNextToken().Strip(wxString::both);
    const std::uint32_t command = inverted ? ~key.command : key.command;
    if (name == "ADD") AppendField(bits, key.address, d.addressBits, lsbFirst);
    if (name == "~ADD") AppendField(bits, ~key.address, d.addressBits, lsbFirst);
    if (name == "CMD") AppendField(bits, command, d.commandBits, lsbFirst);
    if (name == "~CMD") AppendField(bits, ~command, d.commandBits, lsbFirst);
    if (name == "ADDL") AppendField(bits, key.address, 8, lsbFirst);
    if (name == "ADDH") AppendField(bits, key.address >> 8, 8, lsbFirst);
  }
  return bits;
}

std::vector<bool> Join(std::vector<bool> first, const std::vector<bool>& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

stSendFormat PulseFormat(ECoding coding, stTimes lead, stTimes zero, stTimes one, double periodMs) {
  stSendFormat format;
  format.coding = coding;
  format.lead = lead;
  format.zero = zero;
  format.one = one;
  format.periodMs = periodMs;
  return format;
}

double ClosingMark(const stSendFormat& format) {
  return format.coding == ECoding::Biphase ? format.halfBit : format.zero.mark;
}

void SendBit(CAirSignal& air, const stSendFormat& format, bool bit) {
  if (format.coding == ECoding::Biphase) {
    const bool spaceFirst = bit == format.oneIsSpaceMark;
    if (spaceFirst) air.Space(format.halfBit);
    air.Mark(format.halfBit);
    if (!spaceFirst) air.Space(format.halfBit);
    return;
  }
  const stTimes& times = bit ? format.one : format.zero;
  air.Mark(times.mark);
  air.Space(times.space);
}

// One frame from its leader (when sent) to its closing mark.
void SendFrame(CAirSignal& air, const stSendFormat& format, const std::vector<bool>& bits, bool leader) {
  if (leader && format.lead.mark > 0) {
    air.Mark(format.lead.mark);
    air.Space(format.lead.space);
  }
  for (std::size_t i = 0; i < bits.size(); ++i) {
    SendBit(air, format, bits[i]);
    if (static_cast<int>(i) + 1 == format.separatorAfter) {
      air.Mark(format.separator.mark);
      air.Space(format.separator.space);
    }
  }
  // The last space of a pulse-distance frame is closed by a mark.
  if (format.coding == ECoding::PulseDistance) air.Mark(format.zero.mark);
}

// One frame and the space up to the next, a period after its start.
void SendFramePeriod(CAirSignal& air, const stSendFormat& format, const std::vector<bool>& bits,
                     bool leader) {
  const double start = air.Now();
  SendFrame(air, format, bits, leader);
  air.EndFrame(start, format.periodMs * 1000);
}

void SendRepeat(CAirSignal& air, const stSendFormat& format) {
  if (format.repeat == ERepeat::RepeatCode) {
    const double start = air.Now();
    air.Mark(format.repeatCode.mark);
    air.Space(format.repeatCode.space);
    air.Mark(ClosingMark(format));
    air.EndFrame(start, format.periodMs * 1000);
    return;
  }
  const bool leader = format.repeat != ERepeat::WithoutLeader;
  for (const std::vector<bool>& frame : format.frames) SendFramePeriod(air, format, frame, leader);
}

}  // namespace

bool StandardFormat(const stStandardKey& key, stSendFormat& format) {
  const std::vector<bool> fields = SendOrderBits(key, false);
  const bool toggle = key.toggle != 0;
  switch (key.kind) {
    case 1:
    case 2:  // NEC, NEC with a 16-bit address
      format = PulseFormat(ECoding::PulseDistance, {9000, 4500}, {560, 560}, {560, 1690}, 108);
      format.repeat = ERepeat::RepeatCode;
      format.repeatCode = {9000, 2250};
      break;
    case 3:  // RC5: two start bits, the toggle, then the fields
      format.coding = ECoding::Biphase;
      format.halfBit = 889;
      format.oneIsSpaceMark = true;
      format.periodMs = 114;
      format.frames.front() = Join({true, true, toggle}, fields);
      return true;
    case 5:  // JVC: repeated without its leader
      format = PulseFormat(ECoding::PulseDistance, {8400, 4200}, {526, 526}, {526, 1574}, 55);
      format.repeat = ERepeat::WithoutLeader;
      break;
    case 6:  // Sharp: the frame with flags 1 0, then with the command inverted and flags 0 1
      format = PulseFormat(ECoding::PulseDistance, {}, {320, 680}, {320, 1680}, 40);
      format.frames = {Join(fields, {true, false}), Join(SendOrderBits(key, true), {false, true})};
      return true;
    case 7:  // SIRC 12-bit: bits by mark width
      format = PulseFormat(ECoding::PulseWidth, {2400, 600}, {600, 600}, {1200, 600}, 45);
      break;
    case 9:  // M50560: address, a 4 ms separator, command
      format = PulseFormat(ECoding::PulseDistance, {8000, 4000}, {500, 500}, {500, 1500}, 60);
      format.separatorAfter = key.details.addressBits;
      format.separator = {500, 4000};
      break;
    case 10:  // RECS80: a start bit 1 and the toggle before the fields
      format = PulseFormat(ECoding::PulseDistance, {}, {158, 4900}, {158, 7432}, 122);
      format.frames.front() = Join({true, toggle}, fields);
      return true;
    case 11:  // RCA
      format = PulseFormat(ECoding::PulseDistance, {4000, 4000}, {500, 1000}, {500, 2000}, 64);
      break;
    default: return false;
  }
  format.frames.front() = fields;
  return true;
}

std::vector<stLevel> SendWhileHeld(const stSendFormat& format, std::size_t& firstFrameLevels) {
  CAirSignal air;
  for (const std::vector<bool>& frame : format.frames) {
    const double start = air.Now();
    SendFrame(air, format, frame, true);
    firstFrameLevels = air.Levels().size() - (air.Levels().back().mark ? 0 : 1);
    air.EndFrame(start, format.periodMs * 1000);
  }
  if (format.repeat != ERepeat::None) SendRepeat(air, format);
  return air.Levels();
}

}  // namespace roundtrip
