/*
 * Turns a decoded signal and a standard protocol's setting.ini section into the texts the decode
 * page shows, with no window involved. ViewGeneralDecode drives the work. For a standard code mode
 * it reads the layout through ReadStandardLayout. It writes the duty option nearest the decoded
 * duty into the document. It then builds the address, command and separated bit texts through
 * FieldValueText and InsertFieldSeparators. HandEnteredFields repeats that last step for ranges
 * the user typed, and ReadRangeTexts and RangeTexts convert the range edits in both directions.
 */
#include "receiver/decode/DecodeDisplay.h"

#include "core/DocCapture.h"
#include "core/DocManage.h"
#include "core/DocSections.h"
#include "core/Numbers.h"
#include "core/ProjectKinds.h"
#include "core/StringHelpers.h"
#include "receiver/AnalyserResults.h"
#include "platform/Paths.h"
#include "platform/Profile.h"

#include <cfloat>
#include <cmath>

namespace decode {

using platform::ReadProfileValue;

namespace {

// "first,last" to start and count; false when the value is empty.
bool ReadRange(const wxString& path, const wxString& section, const wxString& key, int& start, int& count) {
  wxString list = ReadProfileValue(path, section, key);
  if (list.empty()) return false;
  // The first token is read as the start and the rest of the text as the last bit, so both ends
  // are inclusive; "8,15" gives start 8 and count 8.
  const int first = static_cast<int>(ParseNumber(GetNextToken(list, ",")));
  const int last = static_cast<int>(ParseNumber(list));
  start = first;
  count = last - first + 1;
  return true;
}

// Inserts a blank at position when it lies within the text.
void InsertBlank(wxString& text, int position) {
  // A position equal to the length appends at the end; an unset range (-1) or a position past the
  // end leaves the text unchanged.
  if (position < 0 || position > static_cast<int>(text.length())) return;
  text.insert(static_cast<std::size_t>(position), " ");
}

}  // namespace

wxString StandardSettingPath(const wxString& protocolFolder) {
  return platform::JoinPath(platform::JoinPath(protocolFolder, "Standard"), "setting.ini");
}

bool ReadStandardLayout(const wxString& settingPath, int codeMode, bool withRanges,
                        stStandardLayout& layout) {
  // Non-standard and undecoded code modes fail before the layout is touched.
  if (!IsStandardCodeMode(codeMode)) return false;
  const wxString section = SettingSectionOf(StandardProtocolOf(codeMode));
  layout.name = ReadProfileValue(settingPath, section, "Name");
  const wxString command = ReadProfileValue(settingPath, section, "Command");
  const wxString address = ReadProfileValue(settingPath, section, "Address");
  const wxString dataLength = ReadProfileValue(settingPath, section, "DataLen");
  if (layout.name.empty() || command.empty() || address.empty() || dataLength.empty()) return false;
  layout.commandLimit = static_cast<int>(ParseNumber(command));
  layout.addressLimit = static_cast<int>(ParseNumber(address));
  layout.dataLength = static_cast<int>(ParseNumber(dataLength));
  // Without withRanges the layout's ranges stay at their defaults of -1.
  if (withRanges) {
    if (!ReadRange(settingPath, section, "AddRange", layout.ranges.addressStart,
                   layout.ranges.addressCount) ||
        !ReadRange(settingPath, section, "CmdRange", layout.ranges.commandStart, layout.ranges.commandCount))
      return false;
  }
  // Cleared so that a layout read again does not collect duties from an earlier read.
  layout.duties.clear();
  for (int i = 0;; ++i) {
    wxString value = ReadProfileValue(settingPath, section, wxString::Format("Duty%d", i));
    // Keys are read as Duty0, Duty1 and so on, so a gap in the numbering ends the list.
    if (value.empty()) break;
    stDutyOption option;
    option.text = GetNextToken(value, ",");
    // The value is "text,n" with n masked to its low byte; "1/3,3" gives text "1/3" and n 3.
    option.n = static_cast<int>(ParseNumber(value) & 0xFF);
    layout.duties.push_back(option);
  }
  return true;
}

std::vector<stDutyOption> NonStandardDutyOptions() { return {{"1/2", 2}, {"1/3", 3}, {"1/4", 4}}; }

int ChooseDutyOption(const std::vector<stDutyOption>& options, double duty) {
  // Sentinel larger than any real distance, so the first usable option is always taken.
  double best = 10000.0;
  int chosen = -1;
  for (std::size_t i = 0; i < options.size(); ++i) {
    // An option with n 0 is skipped to avoid dividing by zero.
    if (options[i].n == 0) continue;
    const double distance = std::fabs(1.0 / options[i].n - duty);
    // A smaller distance, or one equal within DBL_EPSILON, replaces the best, so ties go to the
    // later option. With 1/2 and 1/4 and a duty of 0.375, both distances are 0.125 and index 1 is
    // chosen.
    if (best - distance > 0 || std::fabs(best - distance) < DBL_EPSILON) {
      best = distance;
      chosen = static_cast<int>(i);
    }
  }
  return chosen;
}

wxString ProtocolDisplayName(int codeMode, const wxString& standardName) {
  if (IsStandardCodeMode(codeMode)) return standardName;
  if (IsUserDefinedCodeMode(codeMode)) return "Non-standard";
  return "NG";
}

wxString FieldValueText(const wxString& bits, int start, int count, int dataLength, bool standard,
                        std::uint16_t analyserWord) {
  // The analyser's word holds the field as the protocol orders its bits (a
  // field sent least significant bit first reads reversed from the text).
  if (standard && start >= 0 && count >= 1 && start + count <= dataLength)
    return wxString::Format("%x", analyserWord);
  wxString field;
  // Mid clips a count that runs past the end. For the bits "0010110", start 2 and count 3 take
  // "101", which is shown as "5".
  if (start >= 0 && count > 0 && start < static_cast<int>(bits.length()))
    field = bits.Mid(static_cast<std::size_t>(start), static_cast<std::size_t>(count));
  return wxString::Format("%x", BinaryTextToValue(field));
}

wxString InsertFieldSeparators(const wxString& bits, int dataLength, const stBitRanges& ranges, bool rca) {
  wxString text = bits;
  const int as = ranges.addressStart, ac = ranges.addressCount;
  const int cs = ranges.commandStart, cc = ranges.commandCount;
  // k counts the blanks already inserted before later positions, so that the later insertions
  // shift past them.
  int k = 0;
  if (ac != 0) {
    // The address is bracketed only when it starts inside the text and ends before dataLength. The
    // second blank sits at as + ac + 1 because the first blank shifted the field by one.
    if (as < static_cast<int>(text.length()) && as + ac < dataLength) {
      InsertBlank(text, as);
      InsertBlank(text, as + ac + 1);
      k = 2;
    }
    // Over 16 bits, an address of 0/8 and a command of 8/8 give " AAAAAAAA  CCCCCCCC ", with one
    // blank on each side of each field.
    if (as + ac <= cs) {
      InsertBlank(text, cs + k);
      InsertBlank(text, cs + cc + 1 + k);
      k += 2;
    }
  }
  // Here the command lies before the address, so the blanks already inserted at the address do not
  // shift its positions.
  if (cc != 0 && cs + cc <= as) {
    InsertBlank(text, cs);
    InsertBlank(text, cs + cc + 1);
    k += 2;
  }
  if (rca) {
    // Positions of the RCA frame are measured from p, the first character after the last blank; j
    // counts the blank placed at p + ac so the command's blanks move past it.
    const int blank = text.Find(' ', true);
    const int p = blank == wxNOT_FOUND ? 0 : blank + 1;
    if (ac != 0) {
      int j = 0;
      if (p + ac < dataLength + k) {
        InsertBlank(text, p + ac);
        j = 1;
      }
      if (p + ac <= p + cs) {
        InsertBlank(text, cs + p + j);
        InsertBlank(text, cs + cc + p + 1 + j);
      }
    }
  }
  return text;
}

wxString HandEnteredFieldText(const wxString& bits, int start, int count) {
  wxString plain = bits;
  plain.Replace(" ", "");
  const int length = static_cast<int>(plain.length());
  if (start < 0 || start >= length) return wxString();
  // The count is clipped to the bits left and never goes below zero. For "1011", start 2 and count
  // 5 cut to "11", which is shown as "3".
  const int cut = std::max(0, std::min(count, length - start));
  return wxString::Format(
      "%x", BinaryTextToValue(plain.Mid(static_cast<std::size_t>(start), static_cast<std::size_t>(cut))));
}

wxString GridCodeText(const wxString& commandHex) { return "0x" + commandHex; }

stBitRanges ReadRangeTexts(const stRangeTexts& texts) {
  stBitRanges ranges;
  ranges.addressStart = static_cast<int>(ParseNumber(texts.addressStart));
  ranges.addressCount = static_cast<int>(ParseNumber(texts.addressCount));
  ranges.commandStart = static_cast<int>(ParseNumber(texts.commandStart));
  ranges.commandCount = static_cast<int>(ParseNumber(texts.commandCount));
  return ranges;
}

stRangeTexts RangeTexts(const stBitRanges& ranges) {
  return {wxString::Format("%d", ranges.addressStart), wxString::Format("%d", ranges.addressCount),
          wxString::Format("%d", ranges.commandStart), wxString::Format("%d", ranges.commandCount)};
}

namespace {

// The duty option nearest the decoded duty into parameter 1.
void TakeDutyOption(CDocManage& doc, const std::vector<stDutyOption>& options) {
  // When no option qualifies (-1), the duty parameter is left as it was.
  const int chosen = ChooseDutyOption(options, GetDecodedDuty());
  if (chosen >= 0)
    WriteSectionField(doc, &ModulationSection::duty, options[static_cast<std::size_t>(chosen)].text);
}

}  // namespace

bool ViewGeneralDecode(CDocManage& decodeDoc, const wxString& settingPath, const stBitRanges& editRanges,
                       bool keepRanges, stGeneralDecodeView& view) {
  // Reset first so that texts from an earlier decode never carry over.
  view = stGeneralDecodeView();
  const int codeMode = decodeDoc.CodeMode;
  view.standard = IsStandardCodeMode(codeMode);
  view.ranges = editRanges;
  if (view.standard) {
    // The layout is read before any document write, so a failure leaves the document untouched.
    // With keepRanges set the ranges are not read and view.ranges keeps the edits' values.
    if (!ReadStandardLayout(settingPath, codeMode, !keepRanges, view.layout)) return false;
    view.dataLength = view.layout.dataLength;
    view.rangesFromLayout = !keepRanges;
    if (view.rangesFromLayout) view.ranges = view.layout.ranges;
    TakeDutyOption(decodeDoc, view.layout.duties);
  } else {
    // A non-standard protocol has no layout, so the analyser supplies the data length.
    view.dataLength = AnalyserDataBitCount();
  }
  view.protocolText = ProtocolDisplayName(codeMode, view.layout.name);
  view.dutyText = wxString::Format("%.2lf", static_cast<double>(GetDecodedDuty()));
  // A user-defined protocol picks from the fixed options 1/2, 1/3 and 1/4.
  if (IsUserDefinedCodeMode(codeMode)) TakeDutyOption(decodeDoc, NonStandardDutyOptions());
  view.carrierText = decodeDoc.ApplyDecodedCarrier();
  view.bits = decodeDoc.GetDecodedDataBits(view.dataLength);
  const stBitRanges& r = view.ranges;
  view.addressText = FieldValueText(view.bits, r.addressStart, r.addressCount, view.dataLength, view.standard,
                                    decodeDoc.Address);
  view.commandText = FieldValueText(view.bits, r.commandStart, r.commandCount, view.dataLength, view.standard,
                                    decodeDoc.Command);
  // The RCA separators are added only for the RCA code mode.
  view.bitText = InsertFieldSeparators(view.bits, view.dataLength, r, codeMode == CodeModeOf(kStdRca));
  return true;
}

stFieldTexts HandEnteredFields(const wxString& bitText, int dataLength, const stBitRanges& ranges) {
  wxString bits = bitText;
  // The blanks are removed here before InsertFieldSeparators adds its own. With standard false,
  // the values always come from the bits.
  bits.Replace(" ", "");
  stFieldTexts texts;
  texts.addressText = HandEnteredFieldText(bits, ranges.addressStart, ranges.addressCount);
  texts.commandText = HandEnteredFieldText(bits, ranges.commandStart, ranges.commandCount);
  texts.bitText = InsertFieldSeparators(bits, dataLength, ranges, false);
  return texts;
}

}  // namespace decode
