// The air data-format page's generation on Next: the air macros from the
// frame, the function data file and the air header (formats in
// AirSourceGeneration.h).
#include "aircon/AirSourceGeneration.h"
#include "aircon/AirDataFormatModel.h"

#include "core/AppContext.h"
#include "core/LangText.h"
#include "core/MessageBoxes.h"
#include "core/Numbers.h"
#include "core/StringHelpers.h"
#include "core/Utf8Text.h"
#include "platform/Format.h"
#include "platform/Paths.h"
#include "platform/Profile.h"
#include "platform/TextFile.h"

#include <wx/filefn.h>
#include <wx/filename.h>

namespace aircon {

using Field = olv::protocol::DataFormatField;
using olv::protocol::CSendFormat;
using olv::protocol::stListBlock;

namespace {

// The buffer size handed to ReadProfileString for each [FileName] value that ReadAirFileNames
// reads.
constexpr std::size_t kNameBuffer = 260;
constexpr char kTemplateFailed[] = "IDS_AIR_TEMPLATE_FAILED";
// Both tables are indexed by group: 0 is the first send group and 1 is group 2. A group number
// therefore picks the array and the byte-count macro name together.
const char* const kDefineFormat[2] = {"#define %s DATA_Remote[%d]", "#define %s DATA_Remote_GROUP2[%d]"};
const char* const kFirstFrameBytes[2] = {"FIRST_FRAME_BYTES", "FIRST_FRAME_BYTES_GROUP2"};

// Each line followed by CR LF; the comment when there is none.
wxString JoinLines(const wxArrayString& lines, const wxString& whenEmpty) {
  // An empty list gives the placeholder text alone, with no CR LF. Otherwise every line ends with
  // CR LF, the last one included.
  if (lines.empty()) return whenEmpty;
  wxString text;
  for (const wxString& line : lines) text += line + "\r\n";
  return text;
}

wxString Decimal(long value) { return wxString::Format("%ld", value); }

// The number a constant code's name key ends with (its "IDS_FIX_CODE<n>").
long ConstCodeNumber(const wxString& nameKey) {
  // Walks back over the trailing digits only. For "IDS_FIX_CODE12" the scan stops after the "E",
  // Mid takes "12" and the result is 12.
  std::size_t start = nameKey.length();
  while (start > 0 && wxIsdigit(nameKey[start - 1])) --start;
  return static_cast<long>(ParseNumber(nameKey.Mid(start)));
}

// Returns false, so a caller can show the message and fail in one return statement.
bool ShowFailure(const wxString& message) {
  PlainMessageBox(message);
  return false;
}

bool ShowTemplateFailure(const wxString& output, const wxString& templatePath) {
  // The language text receives the output path first and the template path second.
  return ShowFailure(platform::FormatText(GetLangText(kTemplateFailed), output, templatePath));
}

// A private folder for the files a run builds before they reach the work
// folder; removed with everything in it when the run ends.
class CScratchFolder {
 public:
  explicit CScratchFolder(wxString path) : m_path(std::move(path)) {}
  // An empty path, as when the folder could not be made, removes nothing. Copying is deleted, so
  // the folder is removed only once.
  ~CScratchFolder() {
    if (!m_path.empty()) platform::RemoveWholeFolder(m_path);
  }
  CScratchFolder(const CScratchFolder&) = delete;
  CScratchFolder& operator=(const CScratchFolder&) = delete;
  const wxString& Path() const { return m_path; }

 private:
  wxString m_path;
};

// How a verify factor stands in the expression: its block's macro name, a
// two-byte block as the sum of its bytes.
wxString FactorText(const wxString& macroName) {
  // A one-byte name stands as it is. "TL, TH" gives "(TL+TH)": the two bytes are summed as one
  // factor.
  if (!IsTwoByteName(macroName)) return macroName;
  const auto [first, second] = TwoByteNames(macroName);
  return "(" + first + "+" + second + ")";
}

}  // namespace

// --- Formats.

stAirFileNames ReadAirFileNames(const wxString& definitionFile) {
  // Each key is read from the [FileName] section with an empty default. A missing key therefore
  // yields an empty name, which GenerateAirSources rejects.
  const auto read = [&](const char* key) {
    return platform::ReadProfileString(definitionFile, "FileName", key, "", kNameBuffer);
  };
  return {read("Name1"), read("Name2")};
}

wxString AirHeaderTemplatePath(const wxString& templateFolder, const wxString& name1, int frameworkKind) {
  wxString name = name1;
  // Replace changes every ".h" in the name. With a framework other than LCD simple, "air.h"
  // becomes "sta_air.temp", looked up in the template folder.
  name.Replace(".h", ".temp");
  const char* prefix = frameworkKind == kFrameworkLcdSimple ? "sim" : "sta";
  return platform::FindPathNoCase(
      platform::JoinPath(templateFolder, wxString::Format("%s_%s", prefix, name)));
}

wxString FunctionDataTemplatePath(const wxString& templateFolder, const wxString& name2) {
  wxString name = name2;
  name.Replace(".c", ".temp");
  return platform::FindPathNoCase(platform::JoinPath(templateFolder, name));
}

std::pair<wxString, wxString> TwoByteNames(const wxString& macroName) {
  // Only the first two comma-separated parts count: "A , B, C" gives "A" and "B". With no comma,
  // the second part is empty.
  wxString first = macroName.BeforeFirst(',');
  wxString second = macroName.AfterFirst(',').BeforeFirst(',');
  first.Trim(true).Trim(false);
  second.Trim(true).Trim(false);
  return {first, second};
}

// Lines keep their '\n', so the output has the input's line endings, and a last line without one
// is kept whole. counter moves on only when a line holds the placeholder it waits for, and only
// the first occurrence on that line is replaced. With names {"X","Y"}, the lines "a*0*", "b",
// "c*1*" become "aX", "b", "cY". A "*1*" line met before any "*0*" line stays unchanged.
std::string PutFunctionNames(const std::string& text, const std::vector<wxString>& names) {
  std::string out;
  out.reserve(text.size());
  std::size_t counter = 0;
  for (std::size_t start = 0; start < text.size();) {
    std::size_t end = text.find('\n', start);
    end = end == std::string::npos ? text.size() : end + 1;
    std::string line = text.substr(start, end - start);
    start = end;
    if (counter < names.size()) {
      const std::string placeholder = "*" + std::to_string(counter) + "*";
      const std::size_t at = line.find(placeholder);
      if (at != std::string::npos) {
        line.replace(at, placeholder.size(), WideToUtf8(names[counter]));
        ++counter;
      }
    }
    out += line;
  }
  return out;
}

// --- The frame as the generator walks it.

const CSendFormat* CAirDataFormatModel::GroupFormat(int group) const {
  // Group 0 takes the first format and any other group the second. Either may be null, which
  // FrameEntries turns into no entries.
  return group == 0 ? m_firstFormat : m_secondFormat;
}

// Builds one entry per placed block in send order, each located in the model's lists with its
// function number and kind. A place whose item is null is skipped.
std::vector<stFrameEntry> CAirDataFormatModel::FrameEntries(const CSendFormat* format) const {
  std::vector<stFrameEntry> entries;
  if (!format) return entries;
  for (int i = 0; i < format->PlaceCount(); ++i) {
    const olv::protocol::FrameItem* item = format->GetBlockWnd(i);
    if (!item) continue;
    stFrameEntry entry;
    entry.item = item;
    entry.where = FindBlockByWnd(item);
    entry.entry = EntryAt(entry.where);
    entry.number = FunctionNumber(entry.where);
    entry.kind = BlockKind(entry.where);
    entries.push_back(entry);
  }
  // A group of a single block (its guide code) sends no data.
  if (entries.size() < 2) entries.clear();
  return entries;
}

bool CAirDataFormatModel::IsVerifyEntry(const stFrameEntry& entry, int verifyNumber) const {
  // kNoVerify is rejected first, so an unset verify number never matches a verify block that
  // carries the same number.
  return entry.kind == kAirVerify && verifyNumber != CFuncRecords::kNoVerify && entry.number == verifyNumber;
}

wxArrayString CAirDataFormatModel::DefineLines(int group) const {
  wxArrayString lines;
  // n is the DATA_Remote index, and a two-byte name takes two indices. Blocks "MODE", "TL,TH",
  // "FAN" give MODE at 0, TL at 1, TH at 2 and FAN at 3.
  int n = 0;
  for (const stFrameEntry& frame : FrameEntries(GroupFormat(group))) {
    // Entries outside any list, or of a kind that carries no data, take no index.
    if (!frame.entry || CarriesNoData(frame.entry->block.Kind())) continue;
    const wxString macro = frame.entry->block.GetMacroName();
    if (IsTwoByteName(macro)) {
      const auto [first, second] = TwoByteNames(macro);
      lines.Add(wxString::Format(kDefineFormat[group], first, n));
      lines.Add(wxString::Format(kDefineFormat[group], second, n + 1));
      n += 2;
    } else {
      lines.Add(wxString::Format(kDefineFormat[group], macro, n));
      ++n;
    }
  }
  // Alignment runs over the whole group's lines once they are all built.
  AlignLastColumn(lines);
  return lines;
}

wxArrayString CAirDataFormatModel::VerifyLetters(const stVerifyItem& item) const {
  // Captions are compared without regard to case, and the first matching block in the list wins.
  const auto find = [](const olv::protocol::BlockList& list, const wxString& caption) -> const stListBlock* {
    for (const auto& entry : list) {
      if (entry && entry->item->GetCaption().CmpNoCase(caption) == 0) return entry.get();
    }
    return nullptr;
  };
  wxArrayString letters;
  // Gives one result per factor, in factor order. An empty or unmatched factor adds an empty
  // string, so later factors keep their positions. The lookup tries the data blocks first, then
  // the first and second frame blocks with ampersands escaped.
  for (const wxString& factor : item.Factors) {
    const stListBlock* block = factor.empty() ? nullptr : find(m_dataBlocks, factor);
    if (!block && !factor.empty()) block = find(m_firstFrameBlocks, EscapeAmpersands(factor));
    if (!block && !factor.empty()) block = find(m_secondFrameBlocks, EscapeAmpersands(factor));
    letters.Add(block ? FactorText(block->block.GetMacroName()) : wxString());
  }
  return letters;
}

// --- Macros.

bool CAirDataFormatModel::GenerateAirMacros(CStringMap& macros) {
  // Every value lands in this local map. GenerateAirSources copies it into g_MacroMap only after
  // all its steps succeed.
  const auto set = [&macros](const wxString& name, const wxString& value) {
    StringMapSubscript(macros, name) = value;
  };
  wxArrayString constants;
  bool temperatureSeen = false;
  bool verifySeen[2] = {false, false};
  const int verifyNumber[2] = {g_FuncRecords.verify1No, g_FuncRecords.verify2No};
  for (int group = 0; group < 2; ++group) {
    // n counts the group's data bytes so far and restarts at zero for group 2.
    int n = 0;
    for (const stFrameEntry& frame : FrameEntries(GroupFormat(group))) {
      // The connect-code block only records how many data bytes precede it in its group. continue
      // skips the constant, function and verify checks for it.
      if (frame.entry && frame.entry->block.Kind() == kConnectDisplay) {
        set(kFirstFrameBytes[group], Decimal(n));
        continue;
      }
      if (frame.entry && !CarriesNoData(frame.entry->block.Kind()))
        n += IsTwoByteName(frame.entry->block.GetMacroName()) ? 2 : 1;
      stConstCodeFunc* constant = nullptr;
      // Constant codes are listed only for blocks found in the data list.
      if (frame.where.inDataList && FindConstRecord(frame.number, &constant)) {
        // A constant named "IDS_FIX_CODE3" with code 31 gives "#define CONST_DATA3 0x1f", since %x
        // writes lowercase hex.
        constants.Add(wxString::Format("#define CONST_DATA%ld 0x%x", ConstCodeNumber(constant->Name),
                                       static_cast<unsigned>(constant->ConstCode)));
      }
      stFuncRecord* record = nullptr;
      if (FindFuncRecord(frame.number, &record)) {
        if (record->Name.CmpNoCase("IDS_TIME_DATA") == 0)
          set("TIMER_DISPLAYMODE", Decimal(record->Reserve + 1));
        if (record->Name.CmpNoCase("IDS_TEMP_DATA") == 0) {
          set("DATA_SHOWINPWROFF", Decimal(record->CloseEnable));
          set("DATA_SHOWINPWRON", Decimal(record->OpenEnable));
          temperatureSeen = true;
        }
      }
      for (int v = 0; v < 2; ++v) {
        // Verify 1 counts in either group. Verify 2 counts only while group 2 exists.
        if (IsVerifyEntry(frame, verifyNumber[v]) && (v == 0 || HasGroup2())) verifySeen[v] = true;
      }
    }
  }
  // Without a temperature function both flags are set to "0", so these two macros are set on every
  // run.
  if (!temperatureSeen) {
    set("DATA_SHOWINPWROFF", "0");
    set("DATA_SHOWINPWRON", "0");
  }

  const stVerifyItem* verify[2] = {&g_FuncRecords.verify1, &g_FuncRecords.verify2};
  const char* const verifyName[2] = {"IDS_VERIFY", "IDS_VERIFY2"};
  wxString expression[2];
  for (int v = 0; v < 2; ++v) {
    // Only a verify found in the frame gets an expression; the other stays empty.
    if (!verifySeen[v]) continue;
    expression[v] = verify[v]->Expression;
    int error = 0;
    // The verify's letters are replaced by the factors' macro texts. error 1 picks IDS_ERR_EXPR
    // and any other value picks IDS_ERR_EXPR_FACTOR; the message names the verify. Returning false
    // here stops generation before any file is written.
    if (!ExpandLetterExpression(expression[v], VerifyLetters(*verify[v]), error)) {
      LangMessageBox("", kNoticeOk, error == 1 ? "IDS_ERR_EXPR" : "IDS_ERR_EXPR_FACTOR",
                     GetLangText(verifyName[v]));
      return false;
    }
  }

  // The constants are aligned once both groups have added theirs.
  AlignLastColumn(constants);
  set("SendData", JoinLines(DefineLines(0), "/////SendData data is not defined///////"));
  // With group 2 off, SendDataEx gets the not-defined comment even if group 2 still holds placed
  // blocks.
  const wxString noGroup2 = "//////SendDataEx data is not defined//////";
  set("SendDataEx", HasGroup2() ? JoinLines(DefineLines(1), noGroup2) : noGroup2);
  set("IR_DOUBLE_GROUP_MODE", HasGroup2() ? "1" : "0");
  set("ConstValue", JoinLines(constants, "//////ConstValue data is not defined//////"));
  set("Verify_Factor", expression[0]);
  set("Verify_bit", verifySeen[0] ? Decimal(verify[0]->Bits) : wxString());
  // The group 2 verify macros are added to this map only when verify 2 was seen.
  if (verifySeen[1]) {
    set("Verify_Factor_GP2", expression[1]);
    set("Verify_bit2", Decimal(verify[1]->Bits));
  }
  // The parameter macros are written into the same local map, after the frame macros.
  WriteParamMacros(macros);
  return true;
}

void CAirDataFormatModel::WriteParamMacros(CStringMap& macros) {
  struct stParam {
    Field field;
    olv::protocol::stParamDefinition definition;
  };
  std::vector<stParam> params;
  // k is both the field's place in kAirParamFields and the definition index read from the
  // definition file, so the table order must match the file's definitions.
  for (std::size_t k = 0; k < std::size(kAirParamFields); ++k) {
    const Field field = kAirParamFields[k];
    if (field == Field::kNone || !HasField(field)) continue;
    olv::protocol::stParamDefinition definition;
    // The first definition that cannot be read ends the walk, and the fields after it get no
    // macro.
    if (!olv::protocol::ReadParamDefinition(m_definitionFile, static_cast<int>(k), definition)) break;
    params.push_back({field, definition});
  }
  // The masked inputs pack their fields into their Names from nothing on
  // every run: a field switched off since the last run leaves no bits.
  for (const stParam& param : params) {
    if (FindInput(param.field) && param.definition.mask != 0) macros.erase(param.definition.name);
  }
  // The counted frame bytes: first for group 1, second for group 2.
  const std::pair<int, int> bytes = CountFrameBytes();
  for (const stParam& param : params) {
    // A definition without hasMask is treated as maskless, whatever its mask holds.
    const std::uint32_t mask = param.definition.hasMask ? param.definition.mask : 0;
    wxString& macro = StringMapSubscript(macros, param.definition.name);
    if (const olv::protocol::stInputState* input = FindInput(param.field)) {
      // An input without a mask writes nothing.
      if (mask == 0) continue;
      std::uint32_t value = ShiftToMask(static_cast<std::uint32_t>(ParseNumber(input->text)), mask);
      // The byte totals ignore the typed text and the mask shift; the counted bytes are OR-ed in
      // as they are.
      if (param.field == Field::kBytes) value = static_cast<std::uint32_t>(bytes.first);
      if (param.field == Field::kBytes2) value = static_cast<std::uint32_t>(bytes.second);
      // OR-ing with the Name's current value lets several inputs share one Name, each in its own
      // bits. The erase above keeps earlier runs' bits out.
      macro = Decimal(static_cast<long>(value | static_cast<std::uint32_t>(ParseNumber(macro))));
    } else if (const olv::protocol::stCheckState* check = FindCheck(param.field)) {
      const std::uint32_t ticked = check->checked ? 1 : 0;
      // Without a mask, a ticked box gives "1" and an unticked one "0". With a mask, 1 or 0 goes
      // through ShiftToMask.
      macro = mask != 0 ? Decimal(static_cast<long>(ShiftToMask(ticked, mask))) : Decimal(ticked);
    }
  }
}

void CAirDataFormatModel::BuildSendDataLengthTables(CStringMap& macros) {
  wxArrayString lines[2];
  for (int group = 0; group < 2; ++group) {
    const auto add = [&](int bits, const wxString& name) {
      lines[group].Add(wxString::Format("\t%d,\t//%s", bits, name));
    };
    for (const stFrameEntry& frame : FrameEntries(GroupFormat(group))) {
      // A block that carries no data gets an empty name, but it still adds a line if a record
      // matches it.
      const bool named = frame.entry && !CarriesNoData(frame.entry->block.Kind());
      const wxString name = named ? frame.entry->block.GetMacroName() : wxString();
      stConstCodeFunc* constant = nullptr;
      stFuncRecord* record = nullptr;
      // A constant record is tried first, then a function record, then the two verifies. A block
      // matching none of them adds no line.
      if (FindConstRecord(frame.number, &constant)) {
        add(constant->Bits, name);
      } else if (FindFuncRecord(frame.number, &record)) {
        if (IsTwoByteName(name)) {
          const auto [first, second] = TwoByteNames(name);
          // A two-byte function is split into 8 bits for the first byte and the rest for the
          // second: Bits 12 gives "8" and "4". TwoByteFunctionProblem refuses Bits of 8 or fewer
          // before this runs.
          add(8, first);
          add(record->Bits - 8, second);
        } else {
          add(record->Bits, name);
        }
      } else if (IsVerifyEntry(frame, g_FuncRecords.verify1No)) {
        add(g_FuncRecords.verify1.Bits, name);
      } else if (IsVerifyEntry(frame, g_FuncRecords.verify2No)) {
        add(g_FuncRecords.verify2.Bits, name);
      }
    }
  }
  StringMapSubscript(macros, "SendDataLength") =
      JoinLines(lines[0], "/////SendDataLength data is not defined///////");
  StringMapSubscript(macros, "SendDataLength2") =
      JoinLines(lines[1], "//////SendDataLength2 data is not defined//////");
}

bool CAirDataFormatModel::WriteDataDefines(const wxString& path) {
  std::string bytes;
  for (const wxString& line : DefineLines(0)) AppendUtf8(bytes, line + "\r\n");
  // "ab" appends to the file, creating it if absent. Binary mode keeps the CR LF as written.
  std::FILE* file = platform::OpenFile(path, "ab");
  if (!file) return false;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  // fclose runs even after a short write, and either failure returns false.
  return std::fclose(file) == 0 && written;
}

// --- Checks before anything is written.

wxString CAirDataFormatModel::TwoByteFunctionProblem() const {
  for (int group = 0; group < 2; ++group) {
    for (const stFrameEntry& frame : FrameEntries(GroupFormat(group))) {
      stFuncRecord* record = nullptr;
      // Reports only two-byte blocks whose function record has at most 8 bits. The length table
      // would give their second byte Bits - 8, which is zero or less.
      if (!frame.entry || !IsTwoByteName(frame.entry->block.GetMacroName()) ||
          !FindFuncRecord(frame.number, &record) || record->Bits > 8)
        continue;
      // The first such block is named by its language text when it is in the data list; otherwise
      // by its frame caption with ampersands unescaped. An empty result means no problem.
      return frame.where.inDataList ? GetLangText(frame.entry->block.GetText())
                                    : UnescapeAmpersands(frame.item->GetCaption());
    }
  }
  return wxString();
}

// --- Files.

bool CAirDataFormatModel::CollectUDFuncConfigs(CStringMap& macros, std::vector<int>& active) const {
  for (std::size_t j = 0; j < m_firstFrameBlocks.size(); ++j) {
    // Only first-frame blocks with a successor are taken. j, their position in m_firstFrameBlocks,
    // names the macro.
    if (!m_firstFrameBlocks[j] || !m_firstFrameBlocks[j]->block.HasSuccessor()) continue;
    const stUDFuncTemplateSource source = UDFuncTemplateSource(static_cast<int>(j));
    const wxString text = ExpandUDFuncTemplate(source);
    if (text.empty()) {
      // No template named: the function has no piece. A named one that
      // cannot be read stops the run.
      const wxString path =
          UDFuncTemplatePath(source.templateFolder, source.definitionFile, source.frameworkKind);
      if (path.empty()) continue;
      const stAirFileNames names = ReadAirFileNames(m_definitionFile);
      // The failure message names the function data file that would have been written.
      return ShowTemplateFailure(
          platform::JoinPath(platform::JoinPath(m_doc.TempFolder, kFunctionDataFolder), names.functionData),
          path);
    }
    StringMapSubscript(macros, wxString::Format("UDFunc_Config%zu", j)) = text;
    // active keeps the indices in ascending order, which sets the order of the UDFunc_Config lines
    // in the function data file.
    active.push_back(static_cast<int>(j));
  }
  return true;
}

bool CAirDataFormatModel::WriteFunctionDataFile(const stAirFileNames& names, const std::vector<int>& active) {
  const wxString folder = platform::JoinPath(m_doc.TempFolder, kFunctionDataFolder);
  const wxString output = platform::JoinPath(folder, names.functionData);
  const wxString templatePath = FunctionDataTemplatePath(g_App.templateFolder, names.functionData);
  std::string bytes;
  // The template is read before any folder is made, so a missing template changes nothing on disk.
  if (!platform::ReadFileBytes(templatePath, bytes)) return ShowTemplateFailure(output, templatePath);
  // The FUNCTIONDATA folder is made under the temp folder if it is absent.
  if (!wxDirExists(folder) && !wxMkdir(folder)) return ShowTemplateFailure(output, templatePath);

  // The template and its expansion are built in a folder of this run: nothing
  // of an earlier run is appended to, and nothing but the result reaches the
  // work folder.
  const CScratchFolder scratch(m_doc.MakeTempWorkFolder());
  // From here on, every return removes the scratch folder through its destructor.
  if (scratch.Path().empty()) return ShowFailure(GetLangText("IDS_CREATE_TEMPPATH_FAILED"));
  const wxString copy = platform::JoinPath(scratch.Path(), wxFileName(templatePath).GetFullName());
  const wxString expanded = platform::JoinPath(scratch.Path(), names.functionData + "_1");
  // One GetRegName line per active function is appended to the template text, in active's order.
  for (int j : active) bytes += wxString::Format("$GetRegName(\"UDFunc_Config%d\")$\n", j).ToStdString();
  if (!platform::WriteFileBytes(copy, bytes)) return ShowTemplateFailure(output, templatePath);
  // WriteTemplateFile expands the copy into expanded. Its failure message names the scratch copy,
  // so that path is replaced by the real template path before the message is shown.
  if (!m_doc.WriteTemplateFile(copy, expanded)) {
    wxString message = m_doc.GetTemplateFailure();
    message.Replace(copy, templatePath);
    return message.empty() ? ShowTemplateFailure(output, templatePath) : ShowFailure(message);
  }

  std::vector<wxString> functionNames;
  // Names follow m_firstFrameBlocks positions, with an empty name for a null slot.
  for (const auto& entry : m_firstFrameBlocks)
    functionNames.push_back(entry ? UnescapeAmpersands(entry->block.GetText()) : wxString());
  if (!platform::ReadFileBytes(expanded, bytes) ||
      !platform::WriteFileAtomically(output, PutFunctionNames(bytes, functionNames)))
    return ShowTemplateFailure(output, templatePath);
  return true;
}

bool CAirDataFormatModel::WriteAirHeader(const stAirFileNames& names) {
  // The template is picked by the framework kind of the document's remote type.
  const wxString templatePath =
      AirHeaderTemplatePath(g_App.templateFolder, names.header, FrameworkKindOf(m_doc.RemoteType));
  const wxString message = m_doc.WriteGeneratedFile(
      templatePath, platform::JoinPath(m_doc.TempFolder, names.header), kTemplateFailed);
  // An empty message means success; otherwise the message is shown and false is returned.
  return message.empty() || ShowFailure(message);
}

bool CAirDataFormatModel::GenerateAirSources() {
  const stAirFileNames names = ReadAirFileNames(m_definitionFile);
  // Both names are checked first. The message names the definition file and the first key found
  // empty.
  for (const auto& [key, name] :
       {std::make_pair("Name1", names.header), std::make_pair("Name2", names.functionData)}) {
    if (!name.empty()) continue;
    LangMessageBox("", kNoticeOk, "IDS_FILE_NAME_MISSING", m_definitionFile, key);
    return false;
  }
  // The two-byte check runs before any macro is built.
  const wxString twoByte = TwoByteFunctionProblem();
  if (!twoByte.empty()) {
    LangMessageBox("", kNoticeOk, "IDS_AIR_TWO_BYTE_BITS", twoByte);
    return false;
  }
  // A temp folder that is unset or no longer exists is made afresh.
  if ((m_doc.TempFolder.empty() || !wxDirExists(m_doc.TempFolder)) && !m_doc.MakeTempFolder()) {
    LangMessageBox("IDS_CREATE_TEMPPATH_FAILED");
    return false;
  }
  // Everything is worked out before the table changes.
  CStringMap macros;
  std::vector<int> active;
  // A failure here or in CollectUDFuncConfigs returns before g_MacroMap is touched.
  if (!GenerateAirMacros(macros)) return false;
  BuildSendDataLengthTables(macros);
  if (!CollectUDFuncConfigs(macros, active)) return false;
  // Each built name overwrites its entry in g_MacroMap; names not built on this run are left as
  // they are.
  for (const auto& [name, value] : macros) StringMapSubscript(g_MacroMap, name) = value;
  // The function data file comes before the header. A failure there skips the header, while
  // g_MacroMap already holds the new values.
  return WriteFunctionDataFile(names, active) && WriteAirHeader(names);
}

bool CAirDataFormatModel::CheckAndApply() {
  if (!CheckParamEdits()) return false;
  // Blocks are published once the parameter check passes and before generation, so they stay
  // published even when generation fails.
  PublishFuncBlocks();
  return GenerateAirSources();
}

}  // namespace aircon
