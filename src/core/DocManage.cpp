/*
 * Holds the program-wide macro table and document, the capture-record lookup, and the document's
 * parameter store and resets. SetParam keeps each parameter's text and its numeric field in step,
 * packing mark and space times into the low and high halves of one 32-bit field. Reset works in
 * layers: clear also forgets the project's identity, keep preserves the protocol values, and a
 * keeping reset of a general remote also keeps bit-order settings and key records. ResetParams
 * applies each parameter's reset rule from DocParamTable.
 */
#include "core/DocManage.h"

#include "core/ChipRules.h"
#include "core/Numbers.h"

#include <algorithm>
#include <cstring>

CStringMap g_MacroMap;
CDocManage g_DocManage;

wxString& StringMapSubscript(CStringMap& map, const wxString& name) { return map[name]; }

namespace {

// Capture records the receiver may read, with their capacities in bytes.
struct stCaptureRecord {
  std::uint8_t id;
  std::uint16_t capacity;
};
// GetCaptureRecordCapacity gives 0 and IsCaptureRecordId gives false for any id missing here, so a
// new record id needs an entry.
const stCaptureRecord kCaptureRecords[] = {{'1', 16}, {'2', 600}};

// Keeps the high 16 bits and takes only the low 16 of value: field 0x12345678 with value 0x1ABCD
// becomes 0x1234ABCD.
void SetLowHalf(std::uint32_t& field, std::uint32_t value) {
  field = (field & 0xFFFF0000u) | (value & 0xFFFFu);
}
// The shift drops value's bits above 16 from the 32-bit field: value 0x10009 puts 0x0009 in the
// high half, and the low half stays.
void SetHighHalf(std::uint32_t& field, std::uint32_t value) { field = (field & 0x0000FFFFu) | (value << 16); }

}  // namespace

bool IsCaptureRecordId(std::uint8_t id) {
  for (const auto& record : kCaptureRecords) {
    if (record.id == id) return true;
  }
  return false;
}

std::uint16_t GetCaptureRecordCapacity(std::uint8_t id) {
  for (const auto& record : kCaptureRecords) {
    if (record.id == id) return record.capacity;
  }
  return 0;
}

// A full reset: the identity is cleared and nothing is kept.
CDocManage::CDocManage() { Reset(true, false); }

CDocManage::~CDocManage() = default;

wxString CDocManage::GetParam(DocParam param) const {
  if (!IsDocParam(param)) return wxString();
  return m_params[DocParamSlot(param)];
}

// The text is stored first and kept even where the numeric field cannot hold the parsed number;
// the casts below keep only the low bits of it.
void CDocManage::SetParam(DocParam param, const wxString& text) {
  using P = DocParam;
  if (!IsDocParam(param)) return;
  m_params[DocParamSlot(param)] = text;
  const std::uint32_t number = ParseNumber(text);
  switch (param) {
    case P::kFrequency: Carrier = static_cast<std::uint8_t>(number); break;
    case P::kAddress: Address = static_cast<std::uint16_t>(number); break;
    case P::kBootMark: SetLowHalf(BootTime, number); break;
    case P::kBootSpace: SetHighHalf(BootTime, number); break;
    case P::kBit0Mark: SetLowHalf(Bit0Time, number); break;
    case P::kBit0Space: SetHighHalf(Bit0Time, number); break;
    case P::kBit1Mark: SetLowHalf(Bit1Time, number); break;
    case P::kBit1Space: SetHighHalf(Bit1Time, number); break;
    case P::kHalfBitMark: SetLowHalf(UnitTime, number); break;
    case P::kHalfBitSpace: SetHighHalf(UnitTime, number); break;
    case P::kRepeatPeriod: RepeatPeriod = number; break;
    case P::kRepeatMark: SetLowHalf(RepeatTime, number); break;
    case P::kRepeatSpace: SetHighHalf(RepeatTime, number); break;
    case P::kAddressBits: {
      // Always hexadecimal.
      const wxString hex = text.Lower().Contains("0x") ? text : "0x" + text;
      AddressBits = static_cast<std::uint8_t>(ParseNumber(hex));
      break;
    }
    case P::kCommandBits: CommandBits = static_cast<std::uint8_t>(number); break;
    case P::kConstBits1:
    case P::kConstBits2:
    case P::kConstBits3:
    case P::kConstBits4:
      // The index is the slot distance from the first constant: kConstBits3 gives 26 - 24 = 2.
      // This relies on the four slots being consecutive.
      ConstBits[DocParamSlot(param) - DocParamSlot(P::kConstBits1)] = static_cast<std::uint8_t>(number);
      break;
    case P::kConstValue1:
    case P::kConstValue2:
    case P::kConstValue3:
    case P::kConstValue4:
      ConstValue[DocParamSlot(param) - DocParamSlot(P::kConstValue1)] = static_cast<std::uint16_t>(number);
      break;
    // kDuty, kBootContent, kSendData, kKeyPins, kLedPin, kSendDataEx, kInterval, kSendOrder and
    // kSendMode have no numeric field.
    default: break;  // text only
  }
}

void CDocManage::ResetParams(bool keep) {
  // kUnlessKept entries survive any keeping reset; kKeptForGeneral entries survive only when the
  // remote is also general; kAlways entries are always emptied. Numeric fields are not touched
  // here.
  const bool keptForGeneral = keep && IsGeneralRemote(RemoteType);
  for (const stDocParamInfo& info : DocParamTable()) {
    const bool kept = (info.reset == ParamReset::kUnlessKept && keep) ||
                      (info.reset == ParamReset::kKeptForGeneral && keptForGeneral);
    if (!kept) m_params[DocParamSlot(info.param)].clear();
  }
  const bool smallChip = ReadChipRules(McuName).smallFamily;
  const bool smallPackage = PackageName == "8SOP" || PackageName == "16NSOP";
  // A keeping reset of a small-family chip in an 8SOP or 16NSOP package still empties the key-pin
  // and LED-pin texts.
  if (keep && smallChip && smallPackage) {
    m_params[DocParamSlot(DocParam::kKeyPins)].clear();
    m_params[DocParamSlot(DocParam::kLedPin)].clear();
  }
}

void CDocManage::Reset(bool clear, bool keep) {
  // k is false only for a keeping reset of a general remote; then the bit-order settings and key
  // settings and records below survive.
  const bool k = !keep || !IsGeneralRemote(RemoteType);

  if (!keep) {
    ProtocolMode = -1;
    // DefaultRepeatCodeOn reads RemoteType as it stands, so the remote type must be set before a
    // reset.
    RepeatCodeOn = DefaultRepeatCodeOn();
    Carrier = 0;
    BootTime = Bit0Time = Bit1Time = UnitTime = RepeatPeriod = 0;
    std::fill(std::begin(ConstValue), std::end(ConstValue), 0);
    // Laid out as four ConstCodeOn values, then CommandOn, then four ConstPolarity values.
    const std::int32_t formatDefaults[9] = {1, 1, 0, 0, 1, 0, 0, 0, 0};
    std::copy(formatDefaults, formatDefaults + 4, ConstCodeOn);
    CommandOn = formatDefaults[4];
    std::copy(formatDefaults + 5, formatDefaults + 9, ConstPolarity);
    ResetProjectValues();
  }

  CodeMode = 0;
  Address = 0;
  Command = 0;
  ModulationKind = 0;
  LeadCodeOn = 0;
  BootCodeKind = 0;
  BootDataBits = 0;
  MarkAfter = 0;
  RepeatTime = 0;
  TimingComplete = -1;
  RepeatKind = 4;

  if (k) {
    LsbFirst = 0;
    StartBitValue = 1;
    ToggleStart = 1;
    StartBitOn = 0;
    ToggleBitOn = 0;
  }
  // A keeping reset of a non-general remote marks the protocol as kept.
  if (keep && !IsGeneralRemote(RemoteType)) ProtocolMode = 2;

  OtherSettings = stOtherSettings();
  FormatType = 0;
  IoCount = 0;
  IoColCount = 0;
  IoRowCount = 0;
  m_airKeyValues.clear();
  m_airKeyValues.shrink_to_fit();

  // ResetParams runs before the clear below because it reads McuName and PackageName to decide on
  // the key and LED pins.
  ResetParams(keep);
  // The LED setting goes with its parameter.
  if (GetParam(DocParam::kLedPin).empty()) LedSetting.clear();

  DecodeDataFlag = 0;
  std::fill(std::begin(DecodedData), std::end(DecodedData), 0);
  CarrierRecord.clear();
  CarrierRecord.shrink_to_fit();
  WaveRecord.clear();
  WaveRecord.shrink_to_fit();
  ProtocolSelection = AirSelection = OtherSelection = -1;
  RemPinText.clear();
  RemPinIndex = -1;

  // PackageName and OutputFolder are left as they are, even by a clearing reset.
  if (clear) {
    ProjectFolder.clear();
    ProjectName.clear();
    ProjectFilePath.clear();
    McuName.clear();
  }
  Modified = 0;

  if (k) {
    Keypad = 0;
    CodeType = 0;
    VssRow = 0;
    RemDrv = DefaultRemDrv();
    DataProcessFirst = 0;
    DataProcessCount = 0;
    m_keyValues.clear();
    m_keyValues.shrink_to_fit();
    KeptWideCodes.clear();
  }

  KeyMode = 0;
  TouchFrequency = 0;
  std::fill(std::begin(TouchKey), std::end(TouchKey), 0);
  PressAndHold = 0;
  DoubleButton = 0;
  ButtonMode = 0;
  ButtonState = 1;
  LcdButtonState = 1;
  ProtocolImported = 0;
  UserFunctionBlocks.clear();
}

std::int32_t CDocManage::DefaultRepeatCodeOn() const { return IsGeneralRemote(RemoteType) ? 1 : 0; }

std::int32_t CDocManage::DefaultRemDrv() const { return DefaultRemDrvFor(RemoteType); }

std::int32_t CDocManage::DefaultRemDrvFor(int remoteType) const {
  return (IsGeneralRemote(remoteType) || ReadChipRules(McuName).remDriver) ? 1 : 0;
}

// What only the project itself gives: the numeric twins of the parameters
// that a reset without keep empties, and the values of the key, LCD,
// other-settings and air-conditioner pages that the project file holds.
void CDocManage::ResetProjectValues() {
  AddressBits = 0;
  CommandBits = 0;
  std::fill(std::begin(ConstBits), std::end(ConstBits), 0);
  HighSensitivity = 0;
  UsedPins.clear();
  SegMap.clear();
  LcdComCount = 0;
  LcdSegCount = 0;
  TimerOption = 0;
  CrystalOption = 0;
  LcdOption = 0;
  FunctionBlocks.clear();
  FixedFunctions.clear();
  UserFunctions.clear();
  AirFormatType = 0;
  FormatIndex = 0;
  OpenGroup2 = 0;
}

// With no project name the call is ignored, so Modified keeps the 0 the last Reset gave it.
void CDocManage::SetModified(bool modified, const wxString& /*pageClassName*/) {
  if (ProjectName.empty()) return;
  Modified = modified ? 1 : 0;
}
