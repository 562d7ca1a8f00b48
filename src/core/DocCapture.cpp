// The document's side of a capture: storing the board's records for the
// analyser, and turning the analyser's results into protocol parameters and
// display texts.
#include "core/DocCapture.h"

#include "core/DocManage.h"
#include "core/LangText.h"
#include "core/MessageBoxes.h"
#include "core/ProjectKinds.h"
#include "receiver/AnalyserResults.h"
#include "receiver/IrAnalyser.h"

namespace {

// Stores a 32-bit word at bytes[0..3], least significant byte first.
void PutWord(std::uint8_t* bytes, std::uint32_t word) {
  // Least significant byte first, so 0x12345678 is stored as 78 56 34 12.
  for (int i = 0; i < 4; ++i) bytes[i] = static_cast<std::uint8_t>(word >> (8 * i));
}

wxString Long(std::uint32_t value) { return wxString::Format("%ld", static_cast<long>(value)); }

// Binary digits of bytes, each byte put in front of the text, cut to the last
// count digits as soon as there are enough.
wxString LastBits(const std::uint8_t* bytes, std::size_t size, int count) {
  // A count of zero or less gives empty text without reading any byte.
  if (count <= 0) return wxString();
  wxString text;
  for (std::size_t i = 0; i < size; ++i) {
    // Each byte is prepended, so bytes[0] ends up rightmost. For bytes {0x01, 0x80} and count 10,
    // the text grows to "1000000000000001" and is cut to "0000000001".
    text = ByteToBinaryText(bytes[i]) + text;
    if (static_cast<int>(text.length()) >= count) return text.Right(static_cast<std::size_t>(count));
  }
  // Reached only when all 8*size digits are fewer than count, so the text comes back shorter than
  // asked.
  return text;
}

// End kinds 1, 2 and 3 become 1, 4 and 2; any other kind passes through as its low byte.
std::uint8_t RepeatKindFor(std::uint16_t endKind) {
  switch (endKind) {
    case 1: return 1;
    case 2: return 4;
    case 3: return 2;
    default: return static_cast<std::uint8_t>(endKind & 0xFF);
  }
}

}  // namespace

wxString ByteToBinaryText(std::uint8_t byte) {
  wxString text;
  // Always eight digits, most significant first: 5 gives "00000101".
  for (int bit = 7; bit >= 0; --bit) text += ((byte >> bit) & 1) ? '1' : '0';
  return text;
}

wxString FormatBinary(std::uint64_t value) {
  wxString text;
  // No leading zeros, so 6 gives "110" and 0 gives empty text.
  for (; value != 0; value >>= 1) text.Prepend((value & 1) ? "1" : "0");
  return text;
}

std::uint32_t BinaryTextToValue(const wxString& text) {
  std::uint32_t value = 0;
  // Any character other than '0' counts as a 1, so "101" gives 5. Digits beyond 32 shift the
  // earliest ones out.
  for (wxUniChar c : text) value = (value << 1) | (c == '0' ? 0u : 1u);
  return value;
}

float GetDecodedCarrier() { return static_cast<float>(AnalyserCarrierKHz()); }

float GetDecodedDuty() { return AnalyserDuty(); }

wxString FormatDecodedTime() {
  // "NG" is returned while the analyser reports no valid frame; the time is shown only for a valid
  // frame.
  if (!AnalyserValidFrameFlag()) return "NG";
  return wxString::Format("%dus", static_cast<int>(AnalyserTimeValue()));
}

void CDocManage::StoreCaptureRecord(std::uint8_t id, const std::uint8_t* buffer, std::uint16_t length) {
  // A null buffer with a nonzero length is ignored.
  if (!buffer && length > 0) return;
  // Only the characters '1' (carrier) and '2' (wave) are stored; any other id is dropped. Each
  // record is copied for later reads and then handed to the analyser's loader.
  if (id == '1') {
    CarrierRecord.assign(buffer, buffer + length);
    LoadCarrierRecord(buffer, length);
  } else if (id == '2') {
    WaveRecord.assign(buffer, buffer + length);
    LoadWaveRecord(buffer, length);
  }
}

std::vector<std::uint32_t> CDocManage::GetWaveEdgeTimes() const {
  std::vector<std::uint32_t> times;
  // Each byte pair is a big-endian count times 4, so 0x01 0x02 gives 1032. An odd trailing byte is
  // ignored.
  const std::size_t count = WaveRecord.size() / 2;
  times.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint32_t word = (static_cast<std::uint32_t>(WaveRecord[2 * i]) << 8) | WaveRecord[2 * i + 1];
    times.push_back(word * 4);
  }
  return times;
}

wxString CDocManage::ApplyDecodedCarrier() {
  const double carrier = AnalyserCarrierKHz();
  // Adding 0.5 then truncating rounds half up: 37.9 kHz gives 38. Only the low byte is stored, so
  // 300 would be stored as 44.
  const long rounded = static_cast<long>((carrier * 10 + 5) / 10);
  SetParam(DocParam::kFrequency, wxString::Format("%ld", rounded & 0xFF));
  // The display text keeps two decimals, with 0.005 added before formatting.
  return wxString::Format("%.2f", (carrier * 1000 + 5) / 1000);
}

void CDocManage::CopyDecodedFields() {
  for (int field = 0; field < kFrameFieldCount; ++field) {
    for (int word = 0; word < kFrameFieldWords; ++word) {
      // Each field word is laid out least significant byte first at offset 4*word of its field.
      PutWord(&DecodedFields[field][4 * word], AnalyserFrameFieldWord(field, word));
    }
  }
}

wxString CDocManage::GetDecodedDataBits(int bitCount) {
  // Calling this also refreshes DecodeDataFlag from the analyser.
  DecodeDataFlag = static_cast<std::uint8_t>(AnalyserDataFlag() ? 1 : 0);
  // Air-conditioner flows read 16 bytes of DecodedData, other flows 6.
  const std::size_t bytes = IsAirConditionerFlow(RemoteType) ? 16 : 6;
  return LastBits(DecodedData, bytes, bitCount);
}

bool CDocManage::FitToCommandBits(std::uint16_t& value) const {
  // With 8 command bits the limit is 256, so 300 becomes 300 & 255 = 44 and the result is true.
  // Values below the limit, and widths of 16 bits or more, are left alone and give false.
  const int bits = CommandBits;
  if (bits >= 16) return false;
  const std::uint32_t limit = 1u << bits;
  if (value < limit) return false;
  value = static_cast<std::uint16_t>(value & (limit - 1));
  return true;
}

bool CDocManage::ApplyDecodedTiming() {
  const bool airConditioner = IsAirConditionerFlow(RemoteType);
  if (airConditioner) {
    DecodeSignalGeneric();
  } else {
    DecodeByCarrierBand();
  }
  // Both failure returns come before any document field is written, so the document keeps its
  // previous parameters.
  if (AnalyserCaptureErrorFlag()) return false;
  if (AnalyserRelearnFlag()) {
    PlainMessageBox(GetLangText("IDS_RESTUDY"));
    return false;
  }
  CalcCarrier();

  std::uint16_t codeMode = AnalyserCodeMode();
  if (airConditioner) {
    // Air-conditioner flows always use the user-defined code mode, ModulationKind 0 and
    // ProtocolMode 2, whatever the analyser's code mode.
    codeMode = kUserDefinedCodeMode;
    ModulationKind = 0;
    ProtocolMode = 2;
  } else {
    // Coding kind 1 selects the four bit times (0); any other kind selects half-bit times (1).
    ModulationKind = AnalyserCodingKind() != 1 ? 1 : 0;
  }
  Address = AnalyserAddress();
  Command = AnalyserCommand();
  ToggleStart = static_cast<std::uint8_t>(AnalyserToggle() & 0xFF);
  CodeMode = static_cast<std::uint8_t>(codeMode & 0xFF);

  SetParam(DocParam::kBootMark, Long(AnalyserLeadCodeMark()));
  SetParam(DocParam::kBootSpace, Long(AnalyserLeadCodeSpace()));
  if (airConditioner) {
    SetParam(DocParam::kRepeatPeriod,
             wxString::Format("%d", static_cast<int>(AnalyserAirFrameLength() / 1000)));
  } else {
    // The frame length is divided by 1000 and truncated.
    SetParam(DocParam::kRepeatPeriod, wxString::Format("%d", static_cast<int>(AnalyserFrameLength() / 1000)));
    SetParam(DocParam::kRepeatMark, Long(AnalyserEndCodeMark()));
    SetParam(DocParam::kRepeatSpace, Long(AnalyserEndCodeSpace()));
  }
  if (ModulationKind == 1) {
    SetParam(DocParam::kHalfBitMark, Long(AnalyserUnitTime()));
    SetParam(DocParam::kHalfBitSpace, Long(AnalyserUnitTime()));
    MarkAfter = 1;  // the analyser reads bit 0 as SPACE then MARK
  } else {
    for (int i = 0; i < 4; ++i) SetParam(kBitTimeParams[i], Long(AnalyserBitTime(i)));
  }
  LeadCodeOn = AnalyserLeadCodeFlag() ? 1 : 0;
  // A further frame after the first: the connect code of an air-conditioner
  // frame, the repeat frame of a general one.
  RepeatCodeOn = (airConditioner ? AnalyserFirstFieldCFlag() : AnalyserRepeatFlag()) ? 1 : 0;
  RepeatKind = RepeatKindFor(AnalyserEndKind());

  // DecodedData is cleared first so that a short standard word leaves no bytes from an earlier
  // decode.
  std::fill(std::begin(DecodedData), std::end(DecodedData), 0);
  if (IsStandardCodeMode(CodeMode)) {
    PutWord(DecodedData, AnalyserDataWord());
  } else {
    // Non-standard code modes store kBitStoreWords words of raw bits instead of the single data
    // word.
    for (int i = 0; i < kBitStoreWords; ++i) PutWord(&DecodedData[4 * i], AnalyserBitStoreWord(i));
  }
  // Without the analyser's data flag, DecodedFields keeps its earlier contents.
  if (AnalyserDataFlag()) CopyDecodedFields();
  return true;
}

bool CDocManage::CopyParamsFrom(const CDocManage& source) {
  for (DocParam param : {DocParam::kFrequency, DocParam::kDuty, DocParam::kAddress, DocParam::kAddressBits,
                         DocParam::kCommandBits})
    SetParam(param, source.GetParam(param));
  CodeMode = source.CodeMode;
  ModulationKind = source.ModulationKind;
  // General remotes keep their own ProtocolMode.
  if (!IsGeneralRemote(RemoteType)) ProtocolMode = source.ProtocolMode;
  Address = source.Address;
  Command = source.Command;
  ToggleStart = source.ToggleStart;
  CodeMode = source.CodeMode;
  SetParam(DocParam::kBootMark, source.GetParam(DocParam::kBootMark));
  SetParam(DocParam::kBootSpace, source.GetParam(DocParam::kBootSpace));
  SetParam(DocParam::kRepeatPeriod, source.GetParam(DocParam::kRepeatPeriod));
  // The repeat mark and space are skipped when this document, not the source, is an
  // air-conditioner flow.
  if (!IsAirConditionerFlow(RemoteType)) {
    SetParam(DocParam::kRepeatMark, source.GetParam(DocParam::kRepeatMark));
    SetParam(DocParam::kRepeatSpace, source.GetParam(DocParam::kRepeatSpace));
  }
  // ModulationKind has already been copied, so the source's kind decides which timings follow.
  if (ModulationKind == 1) {
    SetParam(DocParam::kHalfBitMark, source.GetParam(DocParam::kHalfBitMark));
    SetParam(DocParam::kHalfBitSpace, source.GetParam(DocParam::kHalfBitSpace));
    MarkAfter = source.MarkAfter;
  } else {
    for (DocParam param : kBitTimeParams) SetParam(param, source.GetParam(param));
  }
  LeadCodeOn = source.LeadCodeOn;
  RepeatCodeOn = source.RepeatCodeOn;
  RepeatKind = source.RepeatKind;
  std::copy(std::begin(source.DecodedData), std::end(source.DecodedData), DecodedData);
  // The field copy depends on the analyser's current data flag, not on the source document.
  if (AnalyserDataFlag()) {
    for (int field = 0; field < kFrameFieldCount; ++field) {
      std::copy(std::begin(source.DecodedFields[field]), std::end(source.DecodedFields[field]),
                DecodedFields[field]);
    }
  }
  return true;
}

wxString CDocManage::GetDecodedFrameText() const {
  auto bits = [&](int field) {
    // Each field is read from 20 bytes and cut to the bit length the analyser reports for it.
    return LastBits(DecodedFields[field], 20, AnalyserFrameFieldBitLength(field));
  };
  // The layout is field 0, then optional "C"+field 1, "E", "IL", field 2 and optional "C"+field 3.
  wxString text = bits(0);
  if (AnalyserFirstFieldCFlag()) text << "C" << bits(1);
  if (AnalyserEFlag()) text << "E";
  if (AnalyserILFlag()) text << "IL";
  text << bits(2);
  if (AnalyserThirdFieldCFlag()) text << "C" << bits(3);
  return text;
}
