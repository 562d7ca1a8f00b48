// What the decode page shows of a decoded signal, without a window: the
// standard protocol's layout from its "setting.ini" section, the duty
// option, the address and command values, the field separators of the bit
// text, the texts a general decode puts into the page's edits and the code
// column of a saved command.
#pragma once

#include <wx/string.h>

#include <cstdint>
#include <vector>

class CDocManage;

// The decode document's protocol is its code mode (receiver/StandardProtocols.h):
// nothing decoded, a standard protocol, or a non-standard (user-defined) one.
namespace decode {

// Where the address and the command lie in the data bits; -1 when not set.
struct stBitRanges {
  int addressStart = -1;
  int addressCount = -1;
  int commandStart = -1;
  int commandCount = -1;
};

// One duty option: its text and n (the option's value is 1/n).
struct stDutyOption {
  wxString text;
  int n = 0;
};

// A standard protocol's section of setting.ini (SettingSectionOf).
struct stStandardLayout {
  wxString name;
  int commandLimit = 0;
  int addressLimit = 0;
  int dataLength = 0;
  stBitRanges ranges;                // from "AddRange" and "CmdRange"
  std::vector<stDutyOption> duties;  // "Duty0", "Duty1", ... up to the first missing one
};

// "%s\Standard\setting.ini" of the protocols folder.
wxString StandardSettingPath(const wxString& protocolFolder);

// Reads the section of a standard code mode. False when "Name", "Command",
// "Address" or "DataLen" is missing or empty, or, when withRanges is set,
// "AddRange" or "CmdRange".
bool ReadStandardLayout(const wxString& settingPath, int codeMode, bool withRanges, stStandardLayout& layout);

// The options a non-standard protocol chooses from: 1/2, 1/3, 1/4.
std::vector<stDutyOption> NonStandardDutyOptions();
// The option nearest to duty; of options at the same distance the later
// wins. -1 when there is none.
int ChooseDutyOption(const std::vector<stDutyOption>& options, double duty);

// What the protocol box shows: "NG", the standard protocol's name or "Non-standard".
wxString ProtocolDisplayName(int codeMode, const wxString& standardName);

// The address or command value as hexadecimal without prefix: the
// analyser's word for a standard protocol whose field lies inside the data
// (start + count <= dataLength), else the value of the field's bits.
wxString FieldValueText(const wxString& bits, int start, int count, int dataLength, bool standard,
                        std::uint16_t analyserWord);

// The bit text with blanks around the address and command fields; rca adds
// the separators of an RCA frame after the last blank.
wxString InsertFieldSeparators(const wxString& bits, int dataLength, const stBitRanges& ranges, bool rca);

// A field typed into the bit-range edits: its value over the bits (blanks
// removed), the count cut to the text; empty when the start lies outside.
wxString HandEnteredFieldText(const wxString& bits, int start, int count);

// The code column of a saved command: always "0x" and the hexadecimal digits.
wxString GridCodeText(const wxString& commandHex);

// The four bit-range edits: start and count of the address and of the command.
struct stRangeTexts {
  wxString addressStart, addressCount, commandStart, commandCount;
};
// The edits' values as the page reads them (ParseNumber: an empty edit is 0).
stBitRanges ReadRangeTexts(const stRangeTexts& texts);
// What the page writes into the edits: decimal numbers.
stRangeTexts RangeTexts(const stBitRanges& ranges);

// What the page shows of a general remote's decode.
struct stGeneralDecodeView {
  bool standard = false;
  stStandardLayout layout;        // a standard protocol's section
  bool rangesFromLayout = false;  // the range edits take the layout's ranges
  int dataLength = 0;
  stBitRanges ranges;
  wxString protocolText;  // the protocol box
  wxString dutyText;
  wxString carrierText;
  wxString bits;         // the data bits
  wxString addressText;  // the address edit: hexadecimal digits
  wxString commandText;  // the command edit
  wxString bitText;      // the bits with the field separators
};

// A general decode as the page shows it: a standard protocol's section read
// (with its ranges unless keepRanges: the lock keeps the edits' ranges), the
// duty option and the rounded carrier taken into parameters 1 and 0 of the
// decode document, and every text. A non-standard protocol takes the range
// edits' values and its data length from the analyser. False, with nothing
// changed, when the standard protocol's section lacks a key.
bool ViewGeneralDecode(CDocManage& decodeDoc, const wxString& settingPath, const stBitRanges& editRanges,
                       bool keepRanges, stGeneralDecodeView& view);

// The address and command edits and the bit text after the user typed the
// ranges of a non-standard protocol's fields.
struct stFieldTexts {
  wxString addressText;
  wxString commandText;
  wxString bitText;
};
// bitText as the page shows it (blanks are removed first).
stFieldTexts HandEnteredFields(const wxString& bitText, int dataLength, const stBitRanges& ranges);

}  // namespace decode
