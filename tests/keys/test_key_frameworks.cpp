// The general remote's frameworks of the install folder with the files the
// pages generate into them: the output's preprocessor decides every condition
// of every framework the right way, and every macro the general pages put
// into the macro table reaches a template or a framework condition.
#include "keys/KeySourceGeneration.h"

#include "core/AppContext.h"
#include "core/ExprEngine.h"
#include "platform/Paths.h"
#include "platform/TextFile.h"
#include "protocol/DataFormatDefinitions.h"
#include "protocol/DataFormatGeneration.h"
#include "protocol/ModulationModel.h"
#include "protocol/StandardProtocol.h"
#include "TempDir.h"
#include "ProgramState.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// Install folder in the source tree; every path below is built from it.
const fs::path kInstall = fs::path(OLV_SOURCE_DIR) / "install";
const fs::path kProtocols = kInstall / "RemoteControlSetting" / "General" / "Protocols";
// Standard frameworks: one folder per chip, and in it one folder per protocol.
const fs::path kStandardRoot = kProtocols / "Standard" / "IR_FrameWork_STD_V1.0";
// User-defined frameworks: one folder per chip, each holding a USER_DEF folder.
const fs::path kUserRoot = kProtocols / "Custom" / "IR_FrameWork_USER_DEF_V1.0";
const fs::path kTemplates = kInstall / "Template";

// The whole file as bytes, with no line-ending conversion.
std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// Sorted subfolders, so cases run and are named in one fixed order.
std::vector<fs::path> Folders(const fs::path& root) {
  std::vector<fs::path> out;
  for (const auto& entry : fs::directory_iterator(root))
    if (entry.is_directory()) out.push_back(entry.path());
  std::sort(out.begin(), out.end());
  return out;
}

// The extension is compared in lower case, so .ASM and .inc both count.
bool IsAssembly(const fs::path& path) {
  std::string ext = path.extension().string();
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return ext == ".inc" || ext == ".asm";
}

// The names of the tokens of a template.
std::set<std::string> TokenNames(const fs::path& templatePath) {
  std::set<std::string> names;
  const std::string text = Read(templatePath);
  // Every identifier inside a $...$ pair counts, so a token holding an expression such as $A + B$
  // names both A and B; '~' is allowed within names.
  static const std::regex token(R"(\$([^$]*)\$)");
  static const std::regex name(R"([A-Za-z_][A-Za-z0-9_~]*)");
  for (auto t = std::sregex_iterator(text.begin(), text.end(), token); t != std::sregex_iterator(); ++t) {
    const std::string body = (*t)[1];
    for (auto n = std::sregex_iterator(body.begin(), body.end(), name); n != std::sregex_iterator(); ++n)
      names.insert(n->str());
  }
  return names;
}

std::set<std::string> KeysOf(const CStringMap& macros) {
  std::set<std::string> out;
  for (const auto& [name, value] : macros) out.insert(name.ToStdString());
  return out;
}

// The standard protocol page's macros, with the extended address and sub code.
CStringMap StandardMacros() {
  CStringMap macros;
  standard::stCheckedValues values;
  // extAddr and subCode are set so that their macros are built as well.
  values.address = 0x45;
  values.frequency = 38;
  values.duty = 3;
  values.extAddr = 1;
  values.subCode = 1;
  standard::BuildMacros(macros, values);
  return macros;
}

// The modulation and data format pages' macros: every definition that gives
// one, and the data fields of the longest frame.
CStringMap CustomMacros() {
  CStringMap macros;
  const wxString setting = (kProtocols / "Custom" / "setting.ini").string();
  const modulation::CParamDefinitions carrier(setting);
  // Up to 64 carrier definitions; one with a positive maximum gets 560, the others 1.
  for (int n = 0; n < 64; ++n) {
    modulation::stParamDefinition definition;
    if (carrier.Read(n, definition)) macros[definition.name] = definition.max > 0 ? "560" : "1";
  }
  for (int n = 0; n < 64; ++n) {
    olv::protocol::stParamDefinition definition;
    if (!olv::protocol::ReadParamDefinition(setting, n, definition)) continue;
    // A definition with a format is an input and makes a macro only through a nonzero mask; inputs
    // get 8, the others 1.
    const bool input = !definition.format.empty();
    if (input && (!definition.hasMask || definition.mask == 0)) continue;  // an input without a macro
    macros[definition.name] = input ? "8" : "1";
  }
  macros["IR_Manchester"] = "0";
  olv::protocol::AddDataFieldMacros(
      macros, {{"CONST_CODE1"}, {"CONST_CODE2", true}, {"COMMAND"}, {"COMMAND", true}, {"CONST_CODE3"}});
  return macros;
}

// A key setup the frameworks must follow: keypad type, VSS row, REMDRV and the key LED choice.
struct stKeyVariant {
  const char* name;
  int keypad;
  int vss;
  int remDrv;
  stKeyLedChoice led;
};
// A step keypad with no VSS row, REMDRV 1 and no LED, and a matrix with the VSS row, REMDRV 0 and
// the LED on PB2. Between them, the keypad, REMDRV and the LED are each seen both ways.
const stKeyVariant kVariants[] = {
    {"step", kKeypadStep, 0, 1, {0, ""}},
    {"matrix", kKeypadMatrix, 1, 0, {1, "PB2"}},
};

CStringMap KeyMacros(CDocManage& doc, const stKeyVariant& variant) {
  CKeyLineSet lines;
  lines.Setup(variant.keypad, 4);
  for (int line = 0; line < 6; ++line) lines.PutPin(line, wxString::Format("PA%d", line));
  doc.Keypad = variant.keypad;
  doc.VssRow = variant.vss;
  doc.RemDrv = variant.remDrv;
  stGeneralKeySources input;
  input.lines = &lines;
  input.led = variant.led;
  CStringMap macros;
  WriteKeyMappingDefines(macros, doc, input);
  return macros;
}

class GeneralFrameworks : public ::testing::Test {
 protected:
  testsupport::ProgramState state;

  // The expression engine is loaded once for the suite, from the distribution folder, before any
  // framework is preprocessed.
  static void SetUpTestSuite() { ASSERT_TRUE(g_ExprEngine.Load(OLV_DIST_DIR)); }
  void SetUp() override { state.App().BuildInstallPaths(kInstall.string()); }

  // Copies the framework folder, writes the generated files into it the way
  // the pages do, and runs the output's preprocessor over it.
  fs::path Build(const fs::path& framework, const CStringMap& macros,
                 const std::vector<const char*>& templates) {
    // Each build starts from a fresh copy, so one case's generated files never reach the next.
    const fs::path out = fs::path(work.Path().ToStdString()) / "out";
    fs::remove_all(out);
    fs::copy(framework, out, fs::copy_options::recursive);
    // The macros go into the program state first, because the templates are written from them.
    state.Macros() = macros;
    for (const char* name : templates) {
      std::string output = name;
      // .temp becomes .inc and a standard_ or GenUEF_ prefix is dropped, so
      // standard_IR_Standard.temp is written as IR_Standard.inc.
      output.replace(output.find(".temp"), 5, ".inc");
      if (output.rfind("standard_", 0) == 0) output.erase(0, 9);
      if (output.rfind("GenUEF_", 0) == 0) output.erase(0, 7);
      EXPECT_TRUE(doc.WriteTemplateFile((kTemplates / name).string(), (out / output).string())) << name;
    }
    // An empty key table (matrix false, 4 and 4, one name) is written under kKeyTableFile before
    // the framework is preprocessed.
    CKeySlotTable slots;
    stKeyTableInput table{stKeypadShape{false, 4, 4}, &slots.All(), 8, "QK21A0510"};
    stKeyTableFailure failure;
    EXPECT_TRUE(WriteKeyCommandTableFile((out / kKeyTableFile).string(), table, {{0, "WIFI"}}, failure));
    // Preprocessing decides the conditions, and ExpectDecided then checks what is left.
    EXPECT_TRUE(doc.PreprocessFramework(out.string()));
    return out;
  }

  testsupport::TempDir work;
  CDocManage doc;
};

// What a decided framework must show for a key variant.
void ExpectDecided(const fs::path& out, const stKeyVariant& variant, const std::string& where) {
  // The conditional directives; none may remain in an assembly file after preprocessing.
  static const std::regex directive(R"(^\s*(IF|IFE|IFDEF|IFNDEF|ELSE|ELSEIF|ENDIF)\b)");
  for (const auto& entry : fs::directory_iterator(out)) {
    const std::string text = Read(entry.path());
    // A '$' left in any file is a token that was not replaced.
    EXPECT_EQ(text.find('$'), std::string::npos) << where << " " << entry.path().filename();
    if (!IsAssembly(entry.path())) continue;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
      EXPECT_FALSE(std::regex_search(line, directive))
          << where << " " << entry.path().filename() << ": " << line;
  }
  // The key LED lit around every frame, driven only with the LED box checked.
  const std::string send = Read(out / "IRSend.asm");
  EXPECT_EQ(send.find("CALL    LED_ON") != std::string::npos, variant.led.check == 1) << where;
  const std::string scan = Read(out / "KeyScan.asm");
  EXPECT_EQ(scan.find("CLR     LED_IO_C") != std::string::npos, variant.led.check == 1) << where;
  // A scan holding TKRCOV has no step or matrix code, so the keypad checks stop here.
  if (scan.find("TKRCOV") != std::string::npos) return;  // the touch chip scans touch keys
  const bool matrix = variant.keypad == kKeypadMatrix;
  EXPECT_EQ(scan.find("NEXT_COLUMN:") != std::string::npos, matrix) << where;
  EXPECT_EQ(scan.find("NEXT_ROW_BIT:") != std::string::npos, !matrix) << where;
  // A step keypad's first row is always tied to VSS, a matrix's row only with the VSS row.
  EXPECT_EQ(scan.find("row 0: every line released") != std::string::npos, !matrix) << where;
  EXPECT_EQ(scan.find("the VSS row: every column released") != std::string::npos, matrix && variant.vss == 1)
      << where;
  // Only the key lines in use are scanned.
  EXPECT_NE(scan.find(matrix ? "COL3" : "KEY3"), std::string::npos) << where;
  EXPECT_EQ(scan.find(matrix ? "COL4" : "KEY6"), std::string::npos) << where;
}

// One chip's standard frameworks per test: each protocol, each key variant.
class StandardFrameworksOfChip : public GeneralFrameworks,
                                 public ::testing::WithParamInterface<std::string> {};

TEST_P(StandardFrameworksOfChip, AreDecidedByTheGeneratedDefines) {
  const CStringMap standard = StandardMacros();
  for (const stKeyVariant& variant : kVariants) {
    CStringMap macros = standard;
    // Key macros go in after the standard ones and win on a shared name.
    for (const auto& [name, value] : KeyMacros(doc, variant)) macros[name] = value;
    // Each protocol folder of this chip is built once per variant.
    for (const fs::path& protocol : Folders(kStandardRoot / GetParam())) {
      const std::string where = GetParam() + "/" + protocol.filename().string() + " " + variant.name;
      const fs::path out =
          Build(protocol, macros, {"standard_IR_Standard.temp", "Key_Mapping.temp", "Driving.temp"});
      ExpectDecided(out, variant, where);
      // The second address byte and the sub code are sent by the protocols that have them.
      const std::string send = Read(out / "IRSend.asm");
      const std::string name = protocol.filename().string();
      // Both macros are set for every protocol, but only NEC_EXT sends the second address byte and
      // only NRC17 the sub code.
      EXPECT_EQ(send.find("LOW (ADDRESS_EXT)") != std::string::npos, name == "NEC_EXT") << where;
      EXPECT_EQ(send.find("LOW (SUB_CODE)") != std::string::npos, name == "NRC17") << where;
    }
  }
}

// Called when the suite is registered, so the chip folders are read before any test runs, and each
// chip name becomes a test name suffix.
std::vector<std::string> StandardChips() {
  std::vector<std::string> names;
  for (const fs::path& chip : Folders(kStandardRoot)) names.push_back(chip.filename().string());
  return names;
}

INSTANTIATE_TEST_SUITE_P(Install, StandardFrameworksOfChip, ::testing::ValuesIn(StandardChips()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

TEST_F(GeneralFrameworks, EveryChipOfTheGeneralRemoteHasItsFrameworks) {
  std::vector<std::string> chips;
  for (const auto& entry : fs::directory_iterator(kInstall / "RemoteControlSetting" / "General" / "IC"))
    if (entry.path().extension() == ".ini") chips.push_back(entry.path().stem().string());
  std::sort(chips.begin(), chips.end());
  // The chips with an .ini under IC must be exactly the standard chip folders, sorted alike, and
  // each chip needs a user-defined framework.
  EXPECT_EQ(StandardChips(), chips);
  for (const std::string& chip : chips) EXPECT_TRUE(fs::is_directory(kUserRoot / chip / "USER_DEF")) << chip;
}

TEST_F(GeneralFrameworks, EveryUserDefinedFrameworkIsDecidedByTheGeneratedDefines) {
  const CStringMap custom = CustomMacros();
  for (const stKeyVariant& variant : kVariants) {
    CStringMap macros = custom;
    for (const auto& [name, value] : KeyMacros(doc, variant)) macros[name] = value;
    for (const fs::path& chip : Folders(kUserRoot)) {
      const std::string where = chip.filename().string() + " " + variant.name;
      const fs::path out =
          Build(chip / "USER_DEF", macros, {"GenUEF_IR_UserDef.temp", "Key_Mapping.temp", "Driving.temp"});
      ExpectDecided(out, variant, where);
      // Pulse coding with boot data and a whole-frame repeat.
      const std::string send = Read(out / "IRSend.asm");
      EXPECT_NE(send.find("LOW (IR_Bit1Mark)"), std::string::npos) << where;
      EXPECT_EQ(send.find("HALF_BIT)"), std::string::npos) << where;
      EXPECT_NE(send.find("LOW (BOOT_DATA << 13)"), std::string::npos) << where << ": the boot data";
      // If either the JMP or the procedure is missing, find returns npos and the order check
      // fails.
      const std::size_t repeat = send.find("IR_SEND_REPEAT  PROC");
      EXPECT_LT(send.find("JMP     SEND_FRAME", repeat), send.find("IR_SEND_REPEAT  ENDP")) << where;
    }
  }
}

TEST_F(GeneralFrameworks, EveryMacroOfTheGeneralPagesIsUsedAndEveryTokenResolves) {
  const std::set<std::string> standard = KeysOf(StandardMacros());
  const std::set<std::string> custom = KeysOf(CustomMacros());
  // The key macros of the matrix variant stand for the key page.
  const std::set<std::string> keys = KeysOf(KeyMacros(doc, kVariants[1]));

  std::set<std::string> used;
  for (const char* name :
       {"standard_IR_Standard.temp", "GenUEF_IR_UserDef.temp", "Key_Mapping.temp", "Driving.temp"})
    for (const std::string& token : TokenNames(kTemplates / name)) used.insert(token);
  // A framework condition counts as a use when a line starts with IF, the macro name and ==.
  static const std::regex condition(R"(^IF ([A-Za-z_][A-Za-z0-9_]*) ==)");
  for (const fs::path& root : {kStandardRoot, kUserRoot}) {
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
      if (!entry.is_regular_file() || !IsAssembly(entry.path())) continue;
      std::istringstream lines(Read(entry.path()));
      std::smatch match;
      for (std::string line; std::getline(lines, line);)
        if (std::regex_search(line, match, condition)) used.insert(match[1]);
    }
  }
  // Every macro of the three pages must be a template token or such a condition.
  for (const auto* set : {&standard, &custom, &keys})
    for (const std::string& name : *set)
      EXPECT_TRUE(used.count(name)) << name << " reaches no template or condition";

  // Each flow's templates name only macros that flow writes.
  const auto expectResolved = [&](const std::vector<const char*>& templates,
                                  const std::set<std::string>& flow) {
    for (const char* name : templates)
      for (const std::string& token : TokenNames(kTemplates / name))
        EXPECT_TRUE(flow.count(token) || keys.count(token)) << name << ": " << token;
  };
  expectResolved({"standard_IR_Standard.temp", "Key_Mapping.temp", "Driving.temp"}, standard);
  expectResolved({"GenUEF_IR_UserDef.temp", "Key_Mapping.temp", "Driving.temp"}, custom);
}

}  // namespace
