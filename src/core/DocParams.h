// The protocol parameters of the project document by name, and the one table
// that says for each which page owns it, under which project-file key it is
// kept (where the key is fixed) and what a reset does to it. Nothing outside
// this table knows a parameter's slot number. No macro is made of a
// parameter's text as it stands: the generators take the numeric fields or
// the page values under the names of the protocol's parameter definitions.
#pragma once

#include <cstddef>

// The 32 parameter texts of the document; the values are their slots (the
// order the stored documents and the decoder rely on).
enum class DocParam : int {
  kNone = -1,  // no parameter: reads empty, writes nothing
  // Modulation page.
  kFrequency = 0,  // carrier frequency, kHz
  kDuty = 1,       // carrier duty label
  kAddress = 2,    // address code (data-format page)
  kBootMark = 3,   // boot code AGC burst: mark, space
  kBootSpace = 4,
  kBootContent = 5,  // boot code as Manchester data
  kBit0Mark = 6,
  kBit0Space = 7,
  kBit1Mark = 8,
  kBit1Space = 9,
  kHalfBitMark = 10,  // Manchester unit time; both halves hold the same text
  kHalfBitSpace = 11,
  kRepeatPeriod = 12,  // frame period; the connect time of an air-conditioner
  kRepeatMark = 13,
  kRepeatSpace = 14,
  // Data-format page.
  kAddressBits = 15,  // always read as hexadecimal
  kCommandBits = 16,
  kSendData = 17,  // first frame's blocks, each followed by ","
  // Key page.
  kKeyPins = 18,  // the key-pin list
  kLedPin = 19,
  // Air-conditioner data-format page.
  kSendDataEx = 20,  // second frame's blocks
  kInterval = 21,    // time between the two groups
  // Standard protocol.
  kSendOrder = 22,
  kSendMode = 23,
  // Data-format page: constant codes 1..4.
  kConstBits1 = 24,
  kConstBits2 = 25,
  kConstBits3 = 26,
  kConstBits4 = 27,
  kConstValue1 = 28,
  kConstValue2 = 29,
  kConstValue3 = 30,
  kConstValue4 = 31,
};

inline constexpr int kDocParamCount = 32;

// What a document reset does to a parameter.
enum class ParamReset {
  kAlways,          // emptied by every reset
  kUnlessKept,      // kept by a reset that keeps the protocol
  kKeptForGeneral,  // kept by such a reset of a general remote only
};

// The page whose section of the document a parameter belongs to.
enum class ParamOwner { kModulation, kDataFormat, kKeys, kAirDataFormat, kStandardProtocol };

struct stDocParamInfo {
  DocParam param;
  ParamOwner owner;
  // The project-file key that stores it in its page's section; empty where
  // the protocol's parameter definitions name the key (their "Name") or the
  // text is not stored as it stands.
  const char* key;
  ParamReset reset;
};

// The table, one entry per parameter in slot order.
const stDocParamInfo (&DocParamTable())[kDocParamCount];
const stDocParamInfo& DocParamInfo(DocParam param);

// Slot of a parameter, -1 for kNone; the document's storage uses it.
constexpr int DocParamSlot(DocParam param) { return static_cast<int>(param); }
constexpr bool IsDocParam(DocParam param) {
  return DocParamSlot(param) >= 0 && DocParamSlot(param) < kDocParamCount;
}

// The four bit times in the order mark and space of bit 0, then of bit 1.
inline constexpr DocParam kBitTimeParams[] = {DocParam::kBit0Mark, DocParam::kBit0Space, DocParam::kBit1Mark,
                                              DocParam::kBit1Space};

// Constant code k (1..4): its bit count; kNone outside 1..4.
DocParam ConstBitsParam(int k);
