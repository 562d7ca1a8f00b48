// The standard protocols of general remotes, as the analyser reports them.
// Their order is that of the sections p0, p1, ... of the standard protocols'
// setting.ini: protocol n is the fixed frame kind n + 1, which the document
// keeps as its code mode. Both the list and each protocol's description come
// from tools/standard_protocols.py (StandardProtocolData.h);
// test_standard_protocols holds the list to setting.ini and each protocol to
// its matcher.
#pragma once

#include <cstdint>

#include "receiver/StandardProtocolData.h"

constexpr std::uint16_t kFirstStandardFrameKind = 1;

// The fixed frame kind the analyser reports for a protocol.
constexpr std::uint16_t FrameKindOf(StandardProtocol protocol) {
  return static_cast<std::uint16_t>(kFirstStandardFrameKind + protocol);
}

namespace analyser {

constexpr const stProtocolDescription& DescriptionOf(StandardProtocol protocol) {
  return kStandardDescriptions[protocol];
}

constexpr const stProtocolWindows& WindowsOf(StandardProtocol protocol) {
  return kStandardDescriptions[protocol].windows;
}

}  // namespace analyser
