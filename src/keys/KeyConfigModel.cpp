/*
 * Connects the key configuration page to the document. It reads pin options, held pins and
 * key-line counts out of CDocManage, and it writes edited key lines, the keypad and the REM pin
 * back. It also turns the saved key codes and a protocol-kind change into text for the page.
 * PlanRemPinList feeds StoreRemPin: the first filters the INI candidates and picks an index, and
 * the second copies that index and its text into the document. SetDocKeypad sets VssRow, which
 * StoreKeyLines later reads to count one extra row.
 */
#include "keys/KeyConfigModel.h"

#include "core/ChipRules.h"
#include "core/DocManage.h"
#include "core/DocSections.h"
#include "core/LangText.h"
#include "core/ProjectKinds.h"
#include "keys/KeySetupModel.h"
#include "platform/Format.h"
#include "platform/Paths.h"

wxString KeyChipIniPath(const wxString& icFolder, const wxString& mcu) {
  return platform::FindPathNoCase(platform::JoinPath(icFolder, mcu + ".ini"));
}

stPinOptions DocPinOptions(const CDocManage& doc) {
  stPinOptions options;
  options.mcu = doc.GetMcuName();
  options.crystalOption = doc.CrystalOption;
  // True only for an LCD standard remote whose LcdRType is 0; any other remote type or LcdRType
  // leaves it false.
  options.lcdChargePump = IsLcdStandardRemote(doc.RemoteType) && doc.OtherSettings.LcdRType == 0;
  return options;
}

std::vector<stPinPart> DocHeldPins(const CDocManage& doc) {
  // The options and the project's own parts both go to HeldPins, giving what occupies pins besides
  // the key lines.
  return HeldPins(DocPinOptions(doc), doc.UsedPins, ProjectPinParts(doc));
}

stKeyLineCounts DocKeyLineCounts(const CDocManage& doc) {
  stKeyLineCounts counts;
  counts.io = doc.IoCount;
  counts.columns = doc.IoColCount;
  counts.rows = doc.IoRowCount;
  return counts;
}

void StoreKeyLines(CDocManage& doc, CKeyLineSet& lines) {
  // A pin taken off by a rule leaves no gap the saved list would lose.
  CompactKeyLines(lines);
  WriteSectionField(doc, &KeysSection::keyPins, FormatSetupPinList(lines));
  // The counts are taken after compaction, so they describe the same gap-free set as the pin list
  // just written.
  const stKeyLineCounts counts = lines.CountsInUse();
  doc.IoCount = static_cast<std::uint8_t>(counts.io);
  doc.IoColCount = static_cast<std::uint8_t>(counts.columns);
  // With 3 rows in use and VssRow 1, IoRowCount becomes 4. Each cast keeps only the low byte of
  // its count.
  doc.IoRowCount = static_cast<std::uint8_t>(counts.rows + (doc.VssRow == 1 ? 1 : 0));
}

void SetDocKeypad(CDocManage& doc, int keypad) {
  // VssRow is set before Keypad, and StoreKeyLines reads it later; a matrix keypad or a general
  // remote clears it.
  doc.VssRow = IsLcdRemote(doc.RemoteType) && keypad == kKeypadStep ? 1 : 0;
  doc.Keypad = keypad;
}

wxString KeyConfigIniPath(const wxString& protocolFolder) {
  return platform::FindPathNoCase(
      platform::JoinPath(platform::JoinPath(protocolFolder, "Custom"), "KeyConfig.ini"));
}

stRemPinList PlanRemPinList(const CDocManage& doc, const wxString& protocolFolder,
                            const std::vector<wxString>& keyPins, const wxString& ledPin, bool reset,
                            const std::vector<stPinPart>& held) {
  const wxString keyConfig = KeyConfigIniPath(protocolFolder);
  stRemPinList list;
  // The REM pin is the IR output's own: only the other parts keep a candidate out.
  std::vector<wxString> others;
  for (const stPinPart& part : held)
    if (part.kind != PinPartKind::kIrOutput) others.push_back(part.pin);
  // Candidates are read for the document's chip and package, then the key pins, the LED pin and
  // the other held pins are taken out.
  list.offered = OfferedRemPins(ReadRemCandidates(keyConfig, doc.GetMcuName(), doc.GetPackageName()), keyPins,
                                ledPin, others);
  // A selection of -1 means nothing is selected, and StoreRemPin stores that as empty text.
  list.selection = ChooseRemPin(list.offered, doc.RemPinText, reset);
  return list;
}

void StoreRemPin(CDocManage& doc, const stRemPinList& list) {
  doc.RemPinIndex = list.selection;
  // Any index other than -1 must lie within offered, as PlanRemPinList produces it.
  doc.RemPinText = list.selection < 0 ? wxString() : list.offered[list.selection];
}

std::vector<stSavedKeyRow> DocSavedKeyRows(const CDocManage& doc) {
  std::vector<stSavedKeyRow> rows;
  int position = 0;
  std::uint16_t code = 0;
  wxString text;
  // GetNextKeyValue advances position itself, and the loop ends when it returns false; code 26 is
  // listed as "0x1a", lower case and unpadded.
  while (doc.GetNextKeyValue(position, code, text))
    rows.push_back({wxString::Format("0x%x", static_cast<unsigned>(code)), text});
  return rows;
}

// The result is the negation of the chip rule's remDriver flag.
bool ChipOffersRemPin(const wxString& mcu) { return !ReadChipRules(mcu).remDriver; }

bool ChipShowsKeyPinTips(const wxString& mcu) { return ReadChipRules(mcu).keyPinTips; }

// Each kind of content to be cleared adds one "- " line; the lines are joined by "\n", and an
// empty held gives empty text.
wxString KindChangeLossText(const stKeySetupHeld& held) {
  std::vector<wxString> lines;
  const auto add = [&lines](const wxString& text) { lines.push_back("- " + text); };
  if (!held.linePins.empty()) {
    wxString pins;
    // The pins are joined by ", " with no trailing separator, e.g. "P1, P2".
    for (const wxString& pin : held.linePins) pins += (pins.empty() ? "" : ", ") + pin;
    add(platform::FormatText(GetLangText("IDS_KIND_CHANGE_LINES"), pins));
  }
  if (held.keysSet > 0)
    add(platform::FormatText(GetLangText(held.lcd ? "IDS_KIND_CHANGE_FUNCTIONS" : "IDS_KIND_CHANGE_CODES"),
                             held.keysSet));
  if (!held.ledPin.empty())
    add(platform::FormatText(GetLangText(held.lcd ? "IDS_KIND_CHANGE_BACKLIGHT" : "IDS_KIND_CHANGE_LED"),
                             held.ledPin));
  // A driver line is added only when the mode really changes; nonzero is named REMDRV and zero
  // REM.
  if (held.remDrv != held.newRemDrv) {
    const auto driver = [](int remDrv) { return wxString(remDrv != 0 ? "REMDRV" : "REM"); };
    add(platform::FormatText(GetLangText("IDS_KIND_CHANGE_DRIVER"), driver(held.remDrv),
                             driver(held.newRemDrv)));
  }
  if (held.matrix) add(GetLangText("IDS_KIND_CHANGE_MATRIX"));
  wxString text;
  for (const wxString& line : lines) text += (text.empty() ? "" : "\n") + line;
  return text;
}
