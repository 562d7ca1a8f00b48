// Which protocol a frame is, or a project sends, and the standard protocols'
// descriptions.
//
// A standard protocol is named by `StandardProtocol` (kStdNec, ...) everywhere:
// in the analyser, the pages, the tests and tools/standard_protocols.py, which
// writes the list with each protocol's description (StandardProtocolData.gen.h).
// Protocol n, the n-th section of the standard protocols' setting.ini, has two
// outside forms, converted here only:
//   - its section of setting.ini, "p<n>"                       SettingSectionOf
//   - its code mode n + 1: the number the document stores      CodeModeOf,
//     (`CDocManage::CodeMode`) and the analyser reports        StandardProtocolOf
//     (AnalyserCodeMode, the frame kind in the analyser's
//     own words).
// The code modes besides the standard protocols' are kCodeModeNone (nothing
// decoded) and kUserDefinedCodeMode (a user-defined protocol, which is also
// what the analyser reports for a generic frame).
// test_standard_protocols holds the list to setting.ini and each protocol to
// its matcher.
#pragma once

#include <string>

#include "receiver/StandardProtocolData.gen.h"

// The code mode, kept as a plain integer: kCodeModeNone, a standard
// protocol's (CodeModeOf) or kUserDefinedCodeMode.
enum CodeMode : int {
  kCodeModeNone = 0,
  kFirstStandardCodeMode = 1,
  kLastStandardCodeMode = kFirstStandardCodeMode + kStandardProtocolCount - 1,
  kUserDefinedCodeMode = 15,
};
static_assert(kLastStandardCodeMode < kUserDefinedCodeMode,
              "the standard code modes come before the user-defined one");

// The code mode of a standard protocol.
constexpr int CodeModeOf(StandardProtocol protocol) { return kFirstStandardCodeMode + protocol; }

constexpr bool IsStandardCodeMode(int codeMode) {
  return codeMode >= kFirstStandardCodeMode && codeMode <= kLastStandardCodeMode;
}
constexpr bool IsUserDefinedCodeMode(int codeMode) { return codeMode == kUserDefinedCodeMode; }
// A frame decoded as a standard or a user-defined protocol.
constexpr bool IsDecodedCodeMode(int codeMode) {
  return IsStandardCodeMode(codeMode) || IsUserDefinedCodeMode(codeMode);
}

// The standard protocol of a code mode, unchecked (IsStandardCodeMode says
// whether it is one of the list): code mode 0 gives -1, no protocol.
constexpr StandardProtocol StandardProtocolOf(int codeMode) {
  return static_cast<StandardProtocol>(codeMode - kFirstStandardCodeMode);
}

// Protocol n of the standard page's list, which lists setting.ini's sections
// in their order.
constexpr StandardProtocol StandardProtocolAt(int listIndex) {
  return static_cast<StandardProtocol>(listIndex);
}

// The section of setting.ini that defines the protocol: "p<n>".
inline std::string SettingSectionOf(StandardProtocol protocol) {
  return "p" + std::to_string(static_cast<int>(protocol));
}

namespace analyser {

constexpr const stProtocolDescription& DescriptionOf(StandardProtocol protocol) {
  return kStandardDescriptions[protocol];
}

constexpr const stProtocolWindows& WindowsOf(StandardProtocol protocol) {
  return kStandardDescriptions[protocol].windows;
}

}  // namespace analyser
