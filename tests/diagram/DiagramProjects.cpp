/*
 * Builds diagram-export test cases from the chip ini files of each remote type. For each case it
 * writes a project whose LCD, key and LED pins are chosen from the package's free pins, exports
 * the key page's circuit diagram to PDF and checks the PDF in the background. WriteProject fills
 * the document and the project's KeyConfig section. ExportAndRead loads that project into a new
 * key page, exports the PDF, derives the expected chip with WiringOf, and queues an asynchronous
 * DiagramProblems read in m_reads, waiting on older reads once ReadsAtOnce are running.
 * ExpectDrawnAsWired collects the results after the exports, and TearDown waits on any read still
 * pending.
 */
#include "DiagramProjects.h"

#include "core/AppContext.h"
#include "core/ChipDefinition.h"
#include "core/DocManage.h"
#include "core/ProjectKinds.h"
#include "diagram/pages/DlgDiagram.h"
#include "keys/PinPickerModel.h"
#include "keys/PinRules.h"
#include "keys/pages/KeyConfigDlg.h"
#include "keys/pages/KeySetDlg.h"
#include "keys/pages/KeysPages.h"
#include "platform/Paths.h"
#include "platform/Profile.h"

#include "HostFrame.h"
#include "MessageRecorder.h"
#include "PdfTools.h"
#include "UiEvents.h"

#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/tokenzr.h>

#include <algorithm>
#include <cctype>
#include <deque>
#include <thread>

namespace diagramprojects {

namespace {

wxString IcFolder(int remoteType) {
  // remoteType indexes kinds directly, so it must be 0, 1 or 2.
  static const char* const kinds[] = {"General", "LCD_Simple", "LCD_Standard"};
  return platform::JoinPath(platform::JoinPath(OLV_SOURCE_DIR, "install/RemoteControlSetting"),
                            wxString(kinds[remoteType]) + "/IC");
}

std::vector<wxString> Tokens(const wxString& text) {
  std::vector<wxString> parts;
  wxStringTokenizer tokens(text, ",");
  while (tokens.HasMoreTokens()) parts.push_back(tokens.GetNextToken().Trim().Trim(false));
  return parts;
}

bool Listed(const std::vector<wxString>& pins, const wxString& pin) {
  // Pin names match without regard to case.
  return std::any_of(pins.begin(), pins.end(), [&pin](const wxString& p) { return p.CmpNoCase(pin) == 0; });
}

wxString Joined(const std::vector<wxString>& pins) {
  wxString text;
  for (const wxString& pin : pins) text += (text.empty() ? "" : ",") + pin;
  return text;
}

// The pins the design gives roles the keys and the LED may not take: the
// driver, the crystal and LCD-bias pins and the touch keys.
std::vector<wxString> RolePins(const CPackage& package) {
  std::vector<wxString> pins;
  std::vector<int> drivers;
  package.FindPinsWithFeatures({kFeatureConfig}, drivers);
  for (int pin = 0; pin < package.GetPinCount(); ++pin) {
    wxString onIc, outKey;
    package.GetPinNames(pin, onIc, outKey);
    // The role is the text after the first '/' of the outer name; a name without '/' gets an empty
    // role and is kept only if it is the driver.
    const wxString role = outKey.AfterFirst('/');
    const bool driver = !drivers.empty() && drivers.front() == pin;
    // The touch keys: every one is in use in these projects.
    if (driver || role == "XT1" || role == "XT2" || role == "C1" || role == "C2" || role == "V1" ||
        role == "V2" || role == "VLCD" || role.StartsWith("KEY"))
      pins.push_back(onIc);
  }
  return pins;
}

// The reads beside the exports: as many at a time as the machine has cores.
std::size_t ReadsAtOnce() { return std::max(2u, std::thread::hardware_concurrency()); }

}  // namespace

std::string stCase::Name() const {
  std::string name = (mcu + "_" + package).ToStdString();
  // Every non-alphanumeric character becomes '_', so mcu X-1 with package SOP 8 gives X_1_SOP_8,
  // usable as a file name and a test name.
  for (char& ch : name)
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return name;
}

std::vector<stCase> Cases(int remoteType, int keypad, bool touch) {
  std::vector<stCase> cases;
  wxArrayString inis;
  wxDir::GetAllFiles(IcFolder(remoteType), &inis, "*.ini", wxDIR_FILES);
  // Sorted so that the case order is stable. Only chips whose touch kind matches are kept, with
  // one case per package.
  inis.Sort();
  for (const wxString& ini : inis) {
    const wxString mcu = wxFileName(ini).GetName();
    if (IsTouchChip(mcu) != touch) continue;
    CPinPickerModel model;
    model.LoadPins(ini);
    model.LoadPackages(ini);
    for (const wxString& package : model.PackageNames()) cases.push_back({remoteType, keypad, mcu, package});
  }
  return cases;
}

testsupport::stChipWiring WiringOf(const stDiagramInput& input) {
  const CDocManage& doc = g_DocManage;
  testsupport::stChipWiring w;
  w.lcdMode = doc.RemoteType;
  w.mcu = doc.GetMcuName().utf8_string();
  w.package = doc.GetPackageName().utf8_string();
  w.remdrv = input.remdrv;
  w.touch = input.ports.touch;
  w.matrix = input.ports.matrix;
  for (const wxString& port : input.ports.ports) w.ports.push_back(port.utf8_string());
  w.columns = input.ports.columns;
  w.rows = input.ports.rows;
  w.directLines = input.ports.directLines;
  w.led = input.LedShown();
  w.ledPin = input.ledPin.utf8_string();
  // The LCD fields are filled only for LCD remotes; other remotes keep the defaults of
  // stChipWiring.
  if (IsLcdRemote(doc.RemoteType)) {
    for (const auto& [line, pin] : doc.SegMap) w.lcdPins[line.utf8_string()] = pin.utf8_string();
    w.comCount = doc.LcdComCount;
    w.segCount = doc.LcdSegCount;
    w.irOutputPin = input.irOutputPin.utf8_string();
    w.lcdRType = doc.OtherSettings.LcdRType != 0;
    w.crystal = doc.OtherSettings.SubOscillator == 1;
  }
  return w;
}

CDiagramProjectTest::CDiagramProjectTest() = default;
CDiagramProjectTest::~CDiagramProjectTest() = default;

void CDiagramProjectTest::SetUp() {
  ResetToBuiltProgram();
  RegisterKeysPages();
}

void CDiagramProjectTest::TearDown() {
  // The host goes and its pending events run before the reads still in flight are awaited.
  m_host.reset();
  testsupport::PumpEvents();
  for (stRead& read : m_reads)
    if (read.problems.valid()) read.problems.wait();
}

void CDiagramProjectTest::WriteProject(const stCase& c, const wxString& path) {
  CDocManage& doc = state.Doc();
  const bool lcd = IsLcdRemote(c.remoteType);
  const bool touch = IsTouchChip(c.mcu);
  doc.RemoteType = c.remoteType;
  doc.McuName = c.mcu;
  doc.PackageName = c.package;
  doc.Keypad = c.keypad;
  doc.CommandBits = 8;
  doc.ProjectFilePath = path;
  doc.ProjectFolder = work.Path();
  doc.SetNewProject(false);
  // LCD projects get a VSS row, the sub-oscillator and the crystal option; general projects get
  // none of them.
  doc.VssRow = lcd ? 1 : 0;
  doc.OtherSettings.SubOscillator = lcd ? 1 : 0;
  doc.OtherSettings.LcdRType = 0;
  doc.CrystalOption = lcd ? 1 : 0;
  doc.LcdOption = 1;
  for (std::int32_t& key : doc.TouchKey) key = touch ? 1 : 0;

  const wxString ini = platform::JoinPath(IcFolder(c.remoteType), c.mcu + ".ini");
  CPinPickerModel model;
  model.LoadPins(ini);
  model.LoadPackages(ini);
  CChipInfo chip;
  ASSERT_TRUE(chip.Load(c.mcu, platform::JoinPath(IcFolder(c.remoteType), c.mcu + ".afg")));
  const CPackage* package = chip.FindPackage(c.package);
  ASSERT_TRUE(package);

  // The LCD: every COM line and every SEG line of the package.
  doc.SegMap.clear();
  doc.UsedPins.clear();
  doc.LcdComCount = doc.LcdSegCount = 0;
  if (lcd) {
    const std::vector<wxString> coms = Tokens(platform::ReadProfileString(ini, "LCD", "COM", ""));
    std::vector<wxString> segs = Tokens(platform::ReadProfileString(ini, "LCD", c.package + "_SEG", ""));
    // Item 0 of each list is skipped, so "x,P1,P2" gives COM0=P1, COM1=P2 and an LcdComCount of 2.
    for (std::size_t i = 1; i < coms.size(); ++i) doc.SegMap[wxString::Format("COM%d", int(i) - 1)] = coms[i];
    for (std::size_t j = 1; j < segs.size(); ++j) doc.SegMap[wxString::Format("SEG%d", int(j) - 1)] = segs[j];
    doc.LcdComCount = static_cast<int>(coms.size()) - 1;
    doc.LcdSegCount = static_cast<int>(segs.empty() ? 0 : segs.size() - 1);
    // Every LCD pin counts as used, which keeps the keys off it.
    for (const auto& [line, pin] : doc.SegMap) doc.UsedPins.push_back(pin);
  }

  // The keys on the package's free pins, in its order, as many as the key page takes.
  stPinOptions options;
  options.mcu = c.mcu;
  options.crystalOption = doc.CrystalOption;
  options.lcdChargePump = IsLcdStandardRemote(doc.RemoteType) && doc.OtherSettings.LcdRType == 0;
  // The taken pins are the chip rule pins, the role pins and the LCD pins. The free list keeps the
  // package's pin order.
  std::vector<wxString> taken = ChipRulePins(options, ChipRuleScope::All);
  for (const wxString& pin : RolePins(*package)) taken.push_back(pin);
  for (const wxString& pin : doc.UsedPins) taken.push_back(pin);
  std::vector<wxString> free;
  for (const wxString& pin : model.GetPackagePins(c.package))
    if (!Listed(taken, pin)) free.push_back(pin);
  const int limit = KeyLineLimit(touch, c.remoteType, c.keypad);
  std::vector<wxString> lines, columns, rows;
  std::size_t next = 0;
  if (!touch && c.keypad == kKeypadMatrix) {
    // Columns take half the free pins, up to the limit; rows take what follows, up to the limit
    // less one when VssRow is set. For example, 10 free pins with limit 8 and VssRow 1 give 5
    // columns and min(7, 5) = 5 rows, so next is 10 and no LED pin is left.
    const std::size_t half = std::min<std::size_t>(limit, free.size() / 2);
    columns.assign(free.begin(), free.begin() + static_cast<std::ptrdiff_t>(half));
    const std::size_t rowPins = std::min<std::size_t>(limit - (doc.VssRow ? 1 : 0), free.size() - half);
    rows.assign(free.begin() + static_cast<std::ptrdiff_t>(half),
                free.begin() + static_cast<std::ptrdiff_t>(half + rowPins));
    next = half + rowPins;
    platform::WriteProfileString(path, "KeyConfig", "IOColCount",
                                 wxString::Format("%d", int(columns.size())));
    // The row count written includes the VSS row, which has no pin in the list.
    platform::WriteProfileString(path, "KeyConfig", "IORowCount",
                                 wxString::Format("%d", int(rows.size()) + (doc.VssRow ? 1 : 0)));
    // An empty item separates the columns from the rows.
    platform::WriteProfileString(path, "KeyConfig", "IOConfigItem", Joined(columns) + ",," + Joined(rows));
  } else if (!touch) {
    // A step keypad's lines leave one pin for the LED.
    const std::size_t count = std::min<std::size_t>(limit, free.size() > 1 ? free.size() - 1 : 0);
    lines.assign(free.begin(), free.begin() + static_cast<std::ptrdiff_t>(count));
    next = count;
    platform::WriteProfileString(path, "KeyConfig", "IOCount", wxString::Format("%d", int(lines.size())));
    platform::WriteProfileString(path, "KeyConfig", "IOConfigItem", Joined(lines));
  }
  // The LED: a general step keypad keeps its first key pin for it; else the next free pin.
  const wxString led = !lcd && !touch && c.keypad == kKeypadStep && !lines.empty()
                           ? lines.front()
                           : (next < free.size() ? free[next] : wxString());
  platform::WriteProfileString(path, "KeyConfig", "LEDSetting", led);
  platform::WriteProfileString(path, "KeyConfig", "REMDRV", lcd ? "0" : "1");
  platform::WriteProfileString(path, "KeyConfig", "REMPin", "");
}

void CDiagramProjectTest::ExportAndRead(const stCase& c, const std::string& artifact) {
  const std::string name = c.Name();
  const wxString project = work.File(wxString::FromUTF8(name) + ".lmirprj");
  const wxString pdf = work.File(wxString::FromUTF8(name) + ".pdf");
  WriteProject(c, project);
  // A failed ASSERT inside WriteProject returns only from WriteProject, so the failure is checked
  // here before going on.
  if (HasFatalFailure()) return;
  testsupport::CMessageRecorder recorder;
  // The previous host is freed before the new one is built, so two frames never exist at once.
  m_host.reset();
  m_host = std::make_unique<testsupport::HostFrame>(wxSize(1400, 900), wxPoint(20, 20),
                                                    testsupport::HostContent::Empty);
  // The page is a child of the host frame, which deletes it along with itself.
  auto* page = new CKeyConfigDlg(m_host->Frame(), g_DocManage);
  m_host->Frame()->SendSizeEvent();
  testsupport::PumpEvents();
  ASSERT_TRUE(page->LoadFromProject()) << name;
  page->OnPageShown();
  testsupport::PumpEvents();
  // The front box is read only when the check fails, since gtest builds the message only then.
  ASSERT_TRUE(recorder.boxes.empty()) << name << ": " << recorder.boxes.front().text;
  auto* setup = dynamic_cast<CKeySetDlg*>(page->GetKeySetPanel());
  ASSERT_TRUE(setup);
  const stDiagramInput input = setup->DiagramInput();
  ASSERT_EQ(ExportDiagramPdf(pdf, input, g_DocManage).status, DiagramExportStatus::kWritten) << name;
  if (!artifact.empty()) {
    // The picture of page 1 is made only when an artifact path is given, and its failure does not
    // stop the wiring check.
    EXPECT_TRUE(testsupport::RenderPdfPage(pdf, 1, wxString::FromUTF8(artifact), 90));
  }

  // The chip is loaded again because WriteProject's copy was local to it.
  CChipInfo chip;
  ASSERT_TRUE(chip.Load(c.mcu, platform::JoinPath(IcFolder(c.remoteType), c.mcu + ".afg")));
  const testsupport::stChipExpectation expected =
      testsupport::ExpectedChip(*chip.FindPackage(c.package), WiringOf(input));
  // Reads run beside the next exports, a few at a time.
  std::size_t running = 0;
  // Counts the reads that are still running.
  for (stRead& read : m_reads)
    if (read.problems.valid() && read.problems.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
      ++running;
  // While the count is at the limit, waits on unfinished reads in queue order, lowering the count
  // after each one.
  for (stRead& read : m_reads)
    if (running >= ReadsAtOnce() && read.problems.valid() &&
        read.problems.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
      read.problems.wait(), --running;
  // std::async copies the PDF path and the expectation, so the read does not depend on this
  // frame's locals.
  m_reads.push_back(
      {name, std::async(std::launch::async, testsupport::DiagramProblems, pdf.ToStdString(), expected)});
}

void CDiagramProjectTest::ExpectDrawnAsWired() {
  for (stRead& read : m_reads) {
    // get() blocks until each read is done and works only once per future, which is why m_reads is
    // cleared afterwards.
    const std::vector<std::string> problems = read.problems.get();
    std::string text;
    // At most 25 problems are listed: 30 give 25 lines and "... 5 more".
    for (std::size_t i = 0; i < problems.size() && i < 25; ++i) text += "\n  " + problems[i];
    if (problems.size() > 25) text += "\n  ... " + std::to_string(problems.size() - 25) + " more";
    EXPECT_TRUE(problems.empty()) << read.name << ":" << text;
  }
  m_reads.clear();
}

}  // namespace diagramprojects
