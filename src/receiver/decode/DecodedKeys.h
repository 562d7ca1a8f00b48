// Decoded keys to the project, without a window: the air-conditioner key
// values as [KeyConfig] "KeyValueCount" and "Item%d", the grid rows of a
// general import as key values, and the general import whole.
#pragma once

#include "core/KeyCodeCut.h"

#include <wx/string.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

class CDocManage;
class CProjectFile;

namespace decode {

// The "Item%d" texts of the air key values: eight "%s-%s" to an item, joined
// by ","; both texts escaped so that the key page's reader splits them back.
std::vector<wxString> AirKeyItems(const CDocManage& doc);
// Writes "KeyValueCount" and the items into [KeyConfig]; false when a write failed.
bool WriteAirKeyItems(const CProjectFile& file, const CDocManage& doc);

// The general import's first step: the decode window's address edit (the
// address as hexadecimal digits) and its two bit-count edits (decimal) into
// the decode document, as the protocol pages read them: parameter 2 with its
// number read as hexadecimal, parameters 15 and 16 as "0x" and hexadecimal
// digits (an empty edit stays empty).
void TakeDecodedFields(CDocManage& decodeDoc, const wxString& address, const wxString& addressBits,
                       const wxString& commandBits);

// A grid row of the general import: code column and illustration.
using GridRow = std::pair<wxString, wxString>;

// Asked once, before the codes are stored, when a code does not fit the
// command bits (when there are any), with the command's bit count and the
// codes the cut would make equal: true stores such codes cut, false as
// entered (and kept wide in the document, CDocManage::KeepCodeWide).
using CutQuestion = std::function<bool(int commandBits, const std::vector<stSharedCode>& shared)>;

// A grid row's code as a key's code: the text read as the key page reads
// typed codes (hexadecimal digits, with or without "0x" before or "H" after
// them), 16 bits at most, all a key's code holds; nullopt for text that is
// no such code.
std::optional<std::uint16_t> ReadGridCode(const wxString& codeText);

// Whether a grid row's code is wider than the decode window's command bit
// count (decimal text), as the import finds it: false for an empty or
// unreadable code and without a count.
bool CodeWiderThanCommand(const wxString& codeText, const wxString& commandBitsText);

// The command bit count the project's codes are held to: its own, or, for a
// standard protocol whose page has not given it yet (a project just opened),
// the protocol's "Command" in setting.ini; 0 when neither is known.
int ProjectCommandBits(const CDocManage& project, const wxString& settingPath);

// The first row whose code column holds text that is no key's code
// (ReadGridCode); nullopt when every code can be read. Empty codes are skipped.
std::optional<std::size_t> FindUnreadableCode(const std::vector<GridRow>& rows);

// Replaces the document's key values by the rows whose code column is not
// empty, in order. False, with nothing changed, when a code cannot be read
// (FindUnreadableCode).
bool ImportGeneralRows(CDocManage& doc, const std::vector<GridRow>& rows, const CutQuestion& askCut);

// The decode window's edits that a general import takes.
struct stImportEdits {
  wxString address;      // hexadecimal digits
  wxString addressBits;  // decimal
  wxString commandBits;  // decimal
};

// The decode window's Import of a general remote's decode, after the project
// was saved when asked: the edits into the decode document
// (TakeDecodedFields); a project of another protocol type becomes a general
// remote of the decode's protocol type (LCD option 0) and typeChanged is
// called; then the decoded parameters are copied and the rows replace the key
// values (ImportGeneralRows). False, with nothing changed, when a row's code
// cannot be read (FindUnreadableCode).
bool ImportGeneralDecode(CDocManage& decodeDoc, const stImportEdits& edits, const std::vector<GridRow>& rows,
                         CDocManage& project, const CutQuestion& askCut,
                         const std::function<void()>& typeChanged = {});

// Replaces the document's air key values by the rows that hold a frame text.
void ImportAirRows(CDocManage& doc, const std::vector<GridRow>& rows);

// What an Import replaced in the project, for the notice after it.
struct stImportReplaced {
  int protocolType = 0;  // the project's before the import
  int codeMode = 0;      // the project's before the import
  std::size_t keys = 0;  // the project's key codes before the import
  int decodedType = 0;   // the decode's protocol type
  int decodedCodeMode = 0;
  std::size_t decodedKeys = 0;
};
// A protocol by its kind, with its name when it is a standard one, in the
// user's language: "standard protocol NEC", "user-defined protocol".
wxString ProtocolText(int protocolType, int codeMode);

// The question before an import that gives the project a protocol of another
// kind ("IDS_IMPORT_KIND_QUESTION"): the project's protocol, the decoded one
// and what of the key page the change clears (one item a line).
wxString KindChangeQuestion(int protocolType, int codeMode, int decodedType, int decodedCodeMode,
                            const wxString& keyPageLoss);

// The notice, in the user's language: the import done ("IDS_IMPORT_SUCCESS"),
// the project's protocol replaced by the decoded one
// ("IDS_IMPORT_REPLACED_PROTOCOL") or, when the decode is the project's own
// protocol, that protocol kept with the decoded settings
// ("IDS_IMPORT_KEPT_PROTOCOL"), each protocol named by its kind and, for a
// standard one, its name; and, when the project had any, its key codes
// replaced by the decoded ones ("IDS_IMPORT_REPLACED_KEYS"), one a line.
wxString ImportNotice(const stImportReplaced& replaced);

}  // namespace decode
