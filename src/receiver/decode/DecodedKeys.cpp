#include "receiver/decode/DecodedKeys.h"

#include "core/DocManage.h"
#include "core/LangText.h"
#include "core/Numbers.h"
#include "core/ProjectFile.h"
#include "core/ProjectKinds.h"
#include "platform/Format.h"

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
  return text.empty() ? text : wxString::Format("0x%X", static_cast<unsigned>(ParseNumber(text)));
}

}  // namespace

void TakeDecodedFields(CDocManage& decodeDoc, const wxString& address, const wxString& addressBits,
                       const wxString& commandBits) {
  decodeDoc.SetParam(2, address);
  decodeDoc.Address = static_cast<std::uint16_t>(ParseNumber("0x" + address.Strip(wxString::both)));
  decodeDoc.SetParam(15, BitCountParam(addressBits));
  decodeDoc.SetParam(16, BitCountParam(commandBits));
}

bool CodeWiderThanCommand(const wxString& codeText, const wxString& commandBitsText) {
  const wxString bitsText = commandBitsText.Strip(wxString::both);
  if (codeText.empty() || bitsText.empty() || !ReadWholeNumber(codeText)) return false;
  // The width the import gives the project (parameter 16 from the count).
  const long long bits = ParseNumber(bitsText) & 0xFF;
  if (bits == 0 || bits >= 16) return false;
  return (ParseNumber(codeText) & 0xFFFF) >= (1LL << bits);
}

std::optional<std::size_t> FindUnreadableCode(const std::vector<GridRow>& rows) {
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const wxString& codeText = rows[i].first;
    if (!codeText.empty() && !ReadWholeNumber(codeText)) return i;
  }
  return std::nullopt;
}

bool ImportGeneralRows(CDocManage& doc, const std::vector<GridRow>& rows, const CutQuestion& askCut) {
  if (FindUnreadableCode(rows)) return false;
  doc.RemoveKeyValue(-1);
  int answer = -1;  // -1 not asked, 1 cut, 0 keep
  for (const auto& [codeText, text] : rows) {
    if (codeText.empty()) continue;
    std::uint16_t code = static_cast<std::uint16_t>(ParseNumber(codeText) & 0xFFFF);
    std::uint16_t cut = code;
    if (doc.FitToCommandBits(cut)) {
      if (doc.CommandBits == 0) {
        code = cut;
      } else {
        if (answer < 0) answer = askCut && askCut() ? 1 : 0;
        if (answer == 1) code = cut;
        // Kept as entered: the protocol pages do not ask about it again.
        if (answer == 0) doc.KeepCodeWide(code);
      }
    }
    doc.AddKeyValue(code, text);
  }
  return true;
}

bool ImportGeneralDecode(CDocManage& decodeDoc, const stImportEdits& edits, const std::vector<GridRow>& rows,
                         CDocManage& project, const CutQuestion& askCut,
                         const std::function<void()>& typeChanged) {
  if (FindUnreadableCode(rows)) return false;
  TakeDecodedFields(decodeDoc, edits.address, edits.addressBits, edits.commandBits);
  const int type = IsUserDefinedCodeMode(decodeDoc.CodeMode) ? kProtocolCustom : kProtocolStandard;
  if (project.ProtocolType != type) {
    project.RemoteType = kRemoteGeneral;
    project.LcdOption = 0;
    project.ProtocolType = type;
    if (typeChanged) typeChanged();
  }
  project.CopyParamsFrom(decodeDoc);
  return ImportGeneralRows(project, rows, askCut);
}

void ImportAirRows(CDocManage& doc, const std::vector<GridRow>& rows) {
  doc.RemoveAirKeyValue(-1);
  for (const auto& [frame, text] : rows) {
    if (frame.empty()) continue;
    doc.AddAirKeyValue(frame, text);
  }
}

namespace {

// A protocol by its kind, with its name when it has one: "the standard protocol NEC".
wxString ProtocolKindText(int protocolType, const wxString& name) {
  const wxString kind =
      GetLangText(IsCustomProtocolType(protocolType) ? "IDS_IMPORT_KIND_CUSTOM" : "IDS_IMPORT_KIND_STANDARD");
  return name.empty() || IsCustomProtocolType(protocolType) ? kind : kind + " " + name;
}

}  // namespace

wxString ImportNotice(const stImportReplaced& replaced) {
  wxString text = GetLangText("IDS_IMPORT_SUCCESS");
  text += "\n" + platform::FormatText(GetLangText("IDS_IMPORT_REPLACED_PROTOCOL"),
                                      ProtocolKindText(replaced.protocolType, wxString()),
                                      ProtocolKindText(replaced.decodedType, replaced.decodedProtocol));
  if (replaced.keys != 0)
    text +=
        "\n" + platform::FormatText(GetLangText("IDS_IMPORT_REPLACED_KEYS"), static_cast<int>(replaced.keys),
                                    static_cast<int>(replaced.decodedKeys));
  return text;
}

}  // namespace decode
