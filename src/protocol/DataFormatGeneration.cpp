/*
 * Generates the user-defined protocol's outputs. The macro helpers turn page inputs and check
 * states into macro values and add the DATA%d entries for each first-frame data field.
 * SendBitsTable reads each field's bit-count parameter from the document's data-format section and
 * writes one assembler DC line per field. WriteUserDefFiles checks both file names, makes the work
 * folder when it is missing, expands the include template and then writes the table. It stops at
 * the first failure and returns a message for the user. Call it only after the macro table is
 * filled, because the template expansion reads it.
 */
#include "protocol/DataFormatGeneration.h"

#include "core/ChipRules.h"
#include "core/DocSections.h"
#include "core/LangText.h"
#include "core/Numbers.h"
#include "platform/Format.h"
#include "platform/Paths.h"
#include "platform/TextFile.h"
#include "protocol/DataFormatDefinitions.h"

namespace olv::protocol {

namespace {

// The table never has more than five lines, and a field's position k picks its ordinal, so this
// count and the ordinals array must stay the same size.
constexpr std::size_t kSendBitsLines = 5;
const char* const kByteOrdinals[kSendBitsLines] = {"1st", "2nd", "3rd", "4th", "5th"};

}  // namespace

wxString InputMacroValue(const wxString& text, bool hexadecimal, std::uint32_t mask) {
  // A zero mask means the input has no macro, so no number is parsed.
  if (mask == 0) return wxString();
  // The "0x" prefix makes ParseNumber read the text as hexadecimal. For example, "1F" becomes 31,
  // which ShiftToMask then places under the mask.
  const std::uint32_t value = ShiftToMask(ParseNumber(hexadecimal ? "0x" + text : text), mask);
  if (hexadecimal) return FormatHexForAsm(value) + "H";
  return wxString::Format("%ld", static_cast<long>(value));
}

wxString CheckMacroValue(bool checked, bool hasMask, std::uint32_t mask) {
  // Without a usable mask the value is a plain flag. With a mask, 1 or 0 is placed under it the
  // same way as input values.
  if (!hasMask || mask == 0) return checked ? "1" : "0";
  return wxString::Format("%ld", static_cast<long>(ShiftToMask(checked ? 1u : 0u, mask)));
}

wxString DataFieldType(const wxString& text) {
  // COMMAND is tested first, so a name holding both COMMAND and CONST_CODE gives "0".
  // "CONST_CODE3" gives "3", and "AB7" gives "7". Empty text gives empty.
  if (text.Contains("COMMAND")) return "0";
  const int constCode = ConstCodeNumber(text);
  if (constCode != 0) return wxString::Format("%d", constCode);
  return text.empty() ? wxString() : wxString(text.Last());
}

void AddDataFieldMacros(CStringMap& macros, const std::vector<stDataField>& fields) {
  // Fields are numbered from 1. An empty list adds no DATA keys and sets TOTAL_BYTES to "0".
  int n = 0;
  for (const stDataField& field : fields) {
    ++n;
    StringMapSubscript(macros, wxString::Format("DATA%d", n)) = "1";
    StringMapSubscript(macros, wxString::Format("DATA%d_TYPE", n)) = DataFieldType(field.text);
    StringMapSubscript(macros, wxString::Format("DATA%d_Complement", n)) = field.complement ? "1" : "0";
  }
  StringMapSubscript(macros, "TOTAL_BYTES") = wxString::Format("%d", n);
}

DocParam BlockBitsParam(const wxString& name) {
  // Contains is used, not equality, so a complemented name such as "/CONST_CODE2" still finds code
  // 2's parameter.
  for (int k = 1; k <= 4; ++k) {
    if (name.Contains(wxString::Format("CONST_CODE%d", k))) return ConstBitsParam(k);
  }
  return name.Contains("COMMAND") ? DocParam::kCommandBits : DocParam::kNone;
}

int DataFieldBits(const CDocManage& doc, const wxString& text) {
  const DocParam bitsParam = BlockBitsParam(text);
  if (bitsParam == DocParam::kNone) return -1;
  const wxString param = ReadSectionParam<DataFormatSection>(doc, bitsParam);
  // A blank stored count counts as no count, so the send-bits table ends before this field.
  if (param.Strip(wxString::both).empty()) return -1;
  return static_cast<int>(ParseNumber(param));
}

// The words of the key-command table.
constexpr int kKeyTableWords = 136;

wxString SendBitsSectionAddress(const wxString& mcuName) {
  // Right after the key-command table's 136 words.
  return wxString::Format("%04XH", ReadChipRules(mcuName).keyTableAddress + kKeyTableWords);
}

std::string SendBitsTable(const CDocManage& doc, const std::vector<stDataField>& fields) {
  wxString text = "PUBLIC SEND_BITS_Bitcount\r\n";
  text += "SEND_BITS_CODE .section at  " + SendBitsSectionAddress(doc.GetMcuName()) + "\t'code'\r\n";
  text += "SEND_BITS_Bitcount:\r\n";
  for (std::size_t k = 0; k < fields.size() && k < kSendBitsLines; ++k) {
    const int bits = DataFieldBits(doc, fields[k].text);
    // The first field without a count ends the table, so later fields get no line even when they
    // have a count.
    if (bits < 0) break;
    // The leading 0 makes every count start with a digit, as the assembler's hex form needs. For
    // example, 8 bits gives "08H" and 10 bits gives "0aH".
    text += wxString::Format("DC\t0%xH\t;Send %s byte\r\n", static_cast<unsigned>(bits), kByteOrdinals[k]);
  }
  return text.ToStdString();
}

bool WriteSendBitsTable(const wxString& path, const CDocManage& doc, const std::vector<stDataField>& fields) {
  return platform::WriteFileAtomically(path, SendBitsTable(doc, fields));
}

wxString IncludeTemplatePath(const wxString& templateFolder, const wxString& includeName) {
  wxString name = includeName;
  // wxString::Replace changes every ".inc". For example, "UserDef.inc" is looked up as
  // "GenUEF_UserDef.temp" without regard to case.
  name.Replace(".inc", ".temp");
  return platform::FindPathNoCase(platform::JoinPath(templateFolder, "GenUEF_" + name));
}

stUserDefResult WriteUserDefFiles(CDocManage& doc, const wxString& templateFolder,
                                  const wxString& includeName, const wxString& sendBitsName,
                                  const std::vector<stDataField>& fields) {
  stUserDefResult result;
  // Both names are checked before the work folder is touched, so this outcome leaves nothing
  // written.
  if (includeName.empty() || sendBitsName.empty()) {
    result.outcome = UserDefOutcome::NamesMissing;
    result.message = GetLangText("IDS_USERDEF_NAMES_MISSING");
    return result;
  }
  if (doc.TempFolder.empty() && !doc.MakeTempFolder()) {
    result.outcome = UserDefOutcome::WorkFolder;
    result.message = GetLangText("IDS_CREATE_TEMPPATH_FAILED");
    return result;
  }
  result.includePath = platform::JoinPath(doc.TempFolder, includeName);
  result.sendBitsPath = platform::JoinPath(doc.TempFolder, sendBitsName);
  const wxString templatePath = IncludeTemplatePath(templateFolder, includeName);
  // The include file is written first. When it fails, the SEND_BITS file is not attempted. The
  // document's own failure text is preferred over the generic one.
  if (!doc.WriteTemplateFile(templatePath, result.includePath)) {
    result.outcome = UserDefOutcome::IncludeFailed;
    result.message = doc.GetTemplateFailure();
    if (result.message.empty()) {
      result.message =
          platform::FormatText(GetLangText("IDS_USERDEF_TEMPLATE_FAILED"), result.includePath, templatePath);
    }
    return result;
  }
  // Both paths are already set in the result, and the include file stays written even when this
  // step fails.
  if (!WriteSendBitsTable(result.sendBitsPath, doc, fields)) {
    result.outcome = UserDefOutcome::SendBitsFailed;
    result.message = platform::FormatText(GetLangText("IDS_SEND_BITS_FAILED"), result.sendBitsPath);
  }
  return result;
}

}  // namespace olv::protocol
