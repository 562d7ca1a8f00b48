/*
 * Moves decoded keys and fields from the decode window into the project document and builds the
 * texts around an import. Air-conditioner key values are packed into "Item%d" strings of eight
 * pairs each. A general import first rejects any grid code that cannot be read. It then copies the
 * decode's fields and parameters, switches the project's protocol type when it differs, and
 * replaces the key values. Wide codes are cut to the command bits unless the cut question answers
 * no. ProtocolText, KindChangeQuestion and ImportNotice compose the localised texts shown before
 * and after an import.
 */
#include "receiver/decode/DecodedKeys.h"

#include "core/DocManage.h"
#include "core/DocSections.h"
#include "core/LangText.h"
#include "core/Numbers.h"
#include "core/ProjectFile.h"
#include "core/ProjectKinds.h"
#include "platform/Format.h"
#include "receiver/decode/DecodeDisplay.h"
#include "receiver/StandardProtocols.h"

namespace decode {

namespace {
constexpr std::size_t kValuesPerItem = 8;
}  // namespace

std::vector<wxString> AirKeyItems(const CDocManage& doc) {
  std::vector<wxString> items;
  int position = 0;
  wxString first, second;
  std::size_t i = 0;
  if (!doc.GetFirstAirKeyValue(position)) return items;
  while (doc.GetNextAirKeyValue(position, first, second)) {
    // A new item starts at every eighth pair, so ten pairs give two items of eight and two pairs.
    if (i % kValuesPerItem == 0)
      items.emplace_back();
    else
      items.back() += ",";
    items.back() += projectfile::EscapeItemText(first) + "-" + projectfile::EscapeItemText(second);
    ++i;
  }
  return items;
}

bool WriteAirKeyItems(const CProjectFile& file, const CDocManage& doc) {
  const wxString section = projectfile::section::kKeyConfig;
  // The count is written first. The later writes are combined with &= so that every item is still
  // attempted after one write fails.
  bool ok = file.WriteNumber(section, projectfile::key::kKeyValueCount,
                             static_cast<long long>(doc.GetAirKeyValueCount()));
  const std::vector<wxString> items = AirKeyItems(doc);
  for (std::size_t i = 0; i < items.size(); ++i)
    ok &= file.WriteText(section, projectfile::key::KeyItem(static_cast<int>(i)), items[i]);
  return ok;
}

namespace {

wxString BitCountParam(const wxString& decimal) {
  const wxString text = decimal.Strip(wxString::both);
  // A decimal count becomes "0x" plus hexadecimal, so "12" becomes "0xC"; text of blanks only
  // stays empty.
  return text.empty() ? text : wxString::Format("0x%X", static_cast<unsigned>(ParseNumber(text)));
}

}  // namespace

void TakeDecodedFields(CDocManage& decodeDoc, const wxString& address, const wxString& addressBits,
                       const wxString& commandBits) {
  WriteSectionField(decodeDoc, &DataFormatSection::address, address);
  // The address edit holds hexadecimal digits, so "0x" is prefixed before parsing; the cast keeps
  // the low 16 bits.
  decodeDoc.Address = static_cast<std::uint16_t>(ParseNumber("0x" + address.Strip(wxString::both)));
  WriteSectionField(decodeDoc, &DataFormatSection::addressBits, BitCountParam(addressBits));
  WriteSectionField(decodeDoc, &DataFormatSection::commandBits, BitCountParam(commandBits));
}

std::optional<std::uint16_t> ReadGridCode(const wxString& codeText) {
  const std::optional<std::uint32_t> code = ReadWholeHexNumber(codeText);
  // Codes above 0xFFFF are rejected rather than truncated.
  if (!code || *code > 0xFFFF) return std::nullopt;
  return static_cast<std::uint16_t>(*code);
}

bool CodeWiderThanCommand(const wxString& codeText, const wxString& commandBitsText) {
  const wxString bitsText = commandBitsText.Strip(wxString::both);
  const std::optional<std::uint16_t> code = ReadGridCode(codeText);
  if (!code || bitsText.empty()) return false;
  // The width the import gives the project (parameter 16 from the count).
  const long long bits = ParseNumber(bitsText) & 0xFF;
  if (bits == 0 || bits >= 16) return false;
  // A count of 8 with the code 0x1FF gives 511 >= 256, which is wide. A count of 0, or of 16 and
  // above, reports no code as wide.
  return *code >= (1LL << bits);
}

int ProjectCommandBits(const CDocManage& project, const wxString& settingPath) {
  // The project's own count wins; the setting.ini "Command" value is only a fallback for a
  // standard protocol type.
  if (project.CommandBits != 0) return project.CommandBits;
  stStandardLayout layout;
  if (!IsStandardProtocolType(project.ProtocolType) ||
      !ReadStandardLayout(settingPath, project.CodeMode, false, layout))
    return 0;
  return layout.commandLimit;
}

std::optional<std::size_t> FindUnreadableCode(const std::vector<GridRow>& rows) {
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const wxString& codeText = rows[i].first;
    if (!codeText.empty() && !ReadGridCode(codeText)) return i;
  }
  return std::nullopt;
}

bool ImportGeneralRows(CDocManage& doc, const std::vector<GridRow>& rows, const CutQuestion& askCut) {
  // Checked before any change, so a false return leaves the document as it was.
  if (FindUnreadableCode(rows)) return false;
  std::vector<stKeyCodeCut> keys;
  bool anyWide = false;
  for (const auto& [codeText, text] : rows) {
    if (codeText.empty()) continue;
    // The dereference always has a value, since every non-empty code was read successfully in the
    // check above.
    const std::uint16_t code = *ReadGridCode(codeText);
    stKeyCodeCut key{code, code, text};
    // key.cut starts as the code and FitToCommandBits may shrink it; any true result allows the
    // question below to be asked.
    anyWide |= doc.FitToCommandBits(key.cut);
    keys.push_back(key);
  }
  // Without command bits every code is cut without a question.
  const bool cut =
      doc.CommandBits == 0 || (anyWide && askCut && askCut(doc.CommandBits, FindCodesSharedAfterCut(keys)));
  doc.RemoveKeyValue(-1);
  for (const stKeyCodeCut& key : keys) {
    // Kept as entered: the protocol pages do not ask about it again.
    if (key.cut != key.code && !cut) doc.KeepCodeWide(key.code);
    doc.AddKeyValue(cut ? key.cut : key.code, key.text);
  }
  return true;
}

bool ImportGeneralDecode(CDocManage& decodeDoc, const stImportEdits& edits, const std::vector<GridRow>& rows,
                         CDocManage& project, const CutQuestion& askCut,
                         const std::function<void()>& typeChanged) {
  // Repeated here so that the decode document is not written when a code is unreadable.
  if (FindUnreadableCode(rows)) return false;
  TakeDecodedFields(decodeDoc, edits.address, edits.addressBits, edits.commandBits);
  const int type = IsUserDefinedCodeMode(decodeDoc.CodeMode) ? kProtocolCustom : kProtocolStandard;
  // The remote type and LCD option are reset only when the protocol type actually changes, and
  // only then is typeChanged called.
  if (project.ProtocolType != type) {
    project.RemoteType = kRemoteGeneral;
    project.LcdOption = 0;
    project.ProtocolType = type;
    if (typeChanged) typeChanged();
  }
  project.CopyParamsFrom(decodeDoc);
  // The rows are imported after the parameters are copied, so the cut uses the project's command
  // bits as they stand after the copy.
  return ImportGeneralRows(project, rows, askCut);
}

void ImportAirRows(CDocManage& doc, const std::vector<GridRow>& rows) {
  doc.RemoveAirKeyValue(-1);
  for (const auto& [frame, text] : rows) {
    // Rows with an empty frame text are skipped.
    if (frame.empty()) continue;
    doc.AddAirKeyValue(frame, text);
  }
}

wxString ProtocolText(int protocolType, int codeMode) {
  if (IsCustomProtocolType(protocolType)) return GetLangText("IDS_IMPORT_KIND_CUSTOM");
  const wxString kind = GetLangText("IDS_IMPORT_KIND_STANDARD");
  if (!IsStandardCodeMode(codeMode)) return kind;
  // The name table is indexed only for standard code modes; other modes return the kind alone.
  return kind + " " + kStandardProtocolNames[StandardProtocolOf(codeMode)];
}

wxString KindChangeQuestion(int protocolType, int codeMode, int decodedType, int decodedCodeMode,
                            const wxString& keyPageLoss) {
  return platform::FormatText(GetLangText("IDS_IMPORT_KIND_QUESTION"), ProtocolText(protocolType, codeMode),
                              ProtocolText(decodedType, decodedCodeMode), keyPageLoss);
}

namespace {

bool SameProtocol(const stImportReplaced& replaced) {
  if (replaced.protocolType != replaced.decodedType) return false;
  // Two custom protocols count as the same whatever their code modes.
  return IsCustomProtocolType(replaced.protocolType) || replaced.codeMode == replaced.decodedCodeMode;
}

}  // namespace

wxString ImportNotice(const stImportReplaced& replaced) {
  wxString text = GetLangText("IDS_IMPORT_SUCCESS");
  const wxString decoded = ProtocolText(replaced.decodedType, replaced.decodedCodeMode);
  if (SameProtocol(replaced))
    text += "\n" + platform::FormatText(GetLangText("IDS_IMPORT_KEPT_PROTOCOL"), decoded);
  else
    text += "\n" + platform::FormatText(GetLangText("IDS_IMPORT_REPLACED_PROTOCOL"),
                                        ProtocolText(replaced.protocolType, replaced.codeMode), decoded);
  // The key line is added only when the project had key codes before the import.
  if (replaced.keys != 0)
    text +=
        "\n" + platform::FormatText(GetLangText("IDS_IMPORT_REPLACED_KEYS"), static_cast<int>(replaced.keys),
                                    static_cast<int>(replaced.decodedKeys));
  return text;
}

}  // namespace decode
