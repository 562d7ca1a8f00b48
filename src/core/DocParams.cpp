/*
 * Builds the single parameter table that gives each parameter's owning page, its fixed
 * project-file key and its reset rule. A compile-time check proves the entries sit in slot order,
 * so lookups index the array by slot directly. CDocManage::ResetParams walks the whole table; the
 * other lookups serve single parameters.
 */
#include "core/DocParams.h"

#include "core/ProjectFile.h"

namespace {

using P = DocParam;
using R = ParamReset;
using O = ParamOwner;

// Only kSendData, kKeyPins, kLedPin and kSendDataEx name a fixed key; the reset column is what
// ResetParams reads.
constexpr stDocParamInfo kTable[kDocParamCount] = {
    {P::kFrequency, O::kModulation, "", R::kUnlessKept},
    {P::kDuty, O::kModulation, "", R::kUnlessKept},
    {P::kAddress, O::kDataFormat, "", R::kAlways},
    {P::kBootMark, O::kModulation, "", R::kUnlessKept},
    {P::kBootSpace, O::kModulation, "", R::kUnlessKept},
    {P::kBootContent, O::kModulation, "", R::kAlways},
    {P::kBit0Mark, O::kModulation, "", R::kUnlessKept},
    {P::kBit0Space, O::kModulation, "", R::kUnlessKept},
    {P::kBit1Mark, O::kModulation, "", R::kUnlessKept},
    {P::kBit1Space, O::kModulation, "", R::kUnlessKept},
    {P::kHalfBitMark, O::kModulation, "", R::kAlways},
    {P::kHalfBitSpace, O::kModulation, "", R::kAlways},
    {P::kRepeatPeriod, O::kModulation, "", R::kUnlessKept},
    {P::kRepeatMark, O::kModulation, "", R::kAlways},
    {P::kRepeatSpace, O::kModulation, "", R::kAlways},
    {P::kAddressBits, O::kDataFormat, "", R::kAlways},
    {P::kCommandBits, O::kDataFormat, "", R::kUnlessKept},
    {P::kSendData, O::kDataFormat, projectfile::key::kSendData, R::kKeptForGeneral},
    {P::kKeyPins, O::kKeys, projectfile::key::kIoConfigItem, R::kKeptForGeneral},
    {P::kLedPin, O::kKeys, projectfile::key::kLedSetting, R::kKeptForGeneral},
    {P::kSendDataEx, O::kAirDataFormat, projectfile::key::kSendDataEx, R::kAlways},
    {P::kInterval, O::kAirDataFormat, "", R::kAlways},
    {P::kSendOrder, O::kStandardProtocol, "", R::kAlways},
    {P::kSendMode, O::kStandardProtocol, "", R::kAlways},
    {P::kConstBits1, O::kDataFormat, "", R::kUnlessKept},
    {P::kConstBits2, O::kDataFormat, "", R::kUnlessKept},
    {P::kConstBits3, O::kDataFormat, "", R::kUnlessKept},
    {P::kConstBits4, O::kDataFormat, "", R::kUnlessKept},
    {P::kConstValue1, O::kDataFormat, "", R::kUnlessKept},
    {P::kConstValue2, O::kDataFormat, "", R::kUnlessKept},
    {P::kConstValue3, O::kDataFormat, "", R::kUnlessKept},
    {P::kConstValue4, O::kDataFormat, "", R::kUnlessKept},
};

// Evaluated at compile time: any entry out of place or out of order fails the build rather than
// misfiling a parameter.
constexpr bool InSlotOrder() {
  for (int slot = 0; slot < kDocParamCount; ++slot) {
    if (DocParamSlot(kTable[slot].param) != slot) return false;
  }
  return true;
}
static_assert(InSlotOrder(), "the table lists every parameter at its slot");

constexpr P kConstBits[] = {P::kConstBits1, P::kConstBits2, P::kConstBits3, P::kConstBits4};

}  // namespace

// Returns the whole array by reference, so callers can range-for over all 32 entries.
const stDocParamInfo (&DocParamTable())[kDocParamCount] { return kTable; }

// The parameter must not be kNone: its slot is -1, which has no entry in the table.
const stDocParamInfo& DocParamInfo(DocParam param) { return kTable[DocParamSlot(param)]; }

// k is 1-based: 3 gives kConstBits3, while 0 or 5 gives kNone.
DocParam ConstBitsParam(int k) { return k >= 1 && k <= 4 ? kConstBits[k - 1] : P::kNone; }
