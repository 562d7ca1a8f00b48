// Project files cut short, opened as a user opens them: each shipped example
// of the brand cut at points across it (before each section every save of
// its kind writes, inside a record of each and of the later pages' sections,
// inside a character, inside its key pins, after 3,000 bytes, inside its
// [Project] values). Cut before its later pages' sections, it is the file a
// new project's save writes before the user reached those pages: it opens
// without a word. Each cut file is named at
// its opening in one message, in the user's language, with where it ends and
// what it lacks; the user opens it with the defaults in place of what is
// missing, or not at all, which leaves the project open before as it was.
// Key pins cut short are then told as pins the keypad does not match. One cut
// inside the [Project] values is refused: nothing stands in for them. The
// first save keeps the file as it stood beside it, byte for byte, and writes
// it whole.
#include "BuildBrand.h"
#include "core/DocManage.h"
#include "core/LangText.h"
#include "core/ProjectFile.h"
#include "platform/Format.h"
#include "platform/Paths.h"
#include "platform/Profile.h"
#include "platform/TextFile.h"
#include "ui/shell/OlvantaDlg.h"
#include "MessageRecorder.h"
#include "PageTestBase.h"
#include "ShippedExamples.h"
#include "TempDir.h"
#include "UiEvents.h"
#include "WxStringPrint.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using testsupport::ReadBytes;

// The brand's shipped examples' project files.
std::vector<fs::path> Examples() {
  std::vector<fs::path> files;
  for (const testsupport::stExampleFile& example : testsupport::ShippedExamples())
    if (example.brand == testsupport::kBrandFlag) files.emplace_back(example.path);
  return files;
}

// A point the example is cut at: its bytes up to there, and what the message
// names of it (where the file ends, what it lacks); then: what the notice
// after it names of what the defaults left (none when there is none). A
// whole one is as a save writes it, which opens without a word.
struct stCut {
  std::string what;
  std::size_t bytes = 0;
  std::vector<wxString> named;
  std::vector<wxString> then;
  bool whole = false;
};

// The sections of the pages after the first, which a save writes only once
// the user has reached them.
const wxString kLaterPagesSections[] = {projectfile::section::kLcdConfig, projectfile::section::kGridConfig,
                                        projectfile::section::kKeyConfig};

// The example's text, a line a character of it, with where each line starts
// in the file's bytes (UTF-16LE after its byte-order mark).
struct stLines {
  std::vector<wxString> lines;
  std::vector<std::size_t> starts;
};

stLines LinesOf(const std::string& bytes) {
  stLines text;
  const wxString whole = platform::DecodeText(bytes);
  std::size_t at = 2;
  for (wxString rest = whole; !rest.empty();) {
    const wxString line = rest.BeforeFirst('\n');
    text.lines.push_back(wxString(line).Trim());
    text.starts.push_back(at);
    at += 2 * (line.length() + 1);
    rest = rest.length() > line.length() ? rest.Mid(line.length() + 1) : wxString();
  }
  return text;
}

// The cut points of an example: before each section every save of its kind
// writes, inside the last record of each and of the later pages' sections
// (between two characters, and inside one), and after 3,000 bytes; whole:
// before the first of the later pages' sections.
std::vector<stCut> CutsOf(const std::string& bytes, int remoteType, int protocolType) {
  const stLines text = LinesOf(bytes);
  const auto isLater = [](const wxString& section) {
    return std::find(std::begin(kLaterPagesSections), std::end(kLaterPagesSections), section) !=
           std::end(kLaterPagesSections);
  };
  std::vector<wxString> sections;
  for (const wxString& section : projectfile::SectionsEverySaveWrites(remoteType, protocolType))
    if (section != projectfile::section::kProject && !isLater(section)) sections.push_back(section);
  for (const wxString& section : kLaterPagesSections)
    if (std::find(text.lines.begin(), text.lines.end(), "[" + section + "]") != text.lines.end())
      sections.push_back(section);
  std::vector<stCut> cuts;
  std::size_t laterPages = text.lines.size();
  for (const wxString& section : sections) {
    const auto header = std::find(text.lines.begin(), text.lines.end(), "[" + section + "]");
    if (header == text.lines.end()) {
      ADD_FAILURE() << "the example lacks " << section;
      continue;
    }
    const std::size_t first = static_cast<std::size_t>(header - text.lines.begin());
    if (isLater(section))
      laterPages = std::min(laterPages, first);
    else
      cuts.push_back(
          {"before [" + section.utf8_string() + "]", text.starts[first], {"[" + section + "]"}, {}});
    std::size_t last = first + 1;
    while (last + 1 < text.lines.size() && !text.lines[last + 1].StartsWith("[")) ++last;
    const wxString& record = text.lines[last];
    const std::size_t half = record.length() / 2;
    const wxString place = "[" + section + "] " + record.Left(half);
    cuts.push_back({"inside [" + section.utf8_string() + "] " + record.utf8_string(),
                    text.starts[last] + 2 * half,
                    {place},
                    {}});
    cuts.push_back({"inside a character of [" + section.utf8_string() + "] " + record.utf8_string(),
                    text.starts[last] + 2 * half + 1,
                    {place},
                    {}});
  }
  // Inside the key pins, which the keypad size beside them no longer matches.
  const auto pins = std::find_if(text.lines.begin(), text.lines.end(),
                                 [](const wxString& line) { return line.StartsWith("IOConfigItem="); });
  if (pins != text.lines.end()) {
    const std::size_t line = static_cast<std::size_t>(pins - text.lines.begin());
    const std::size_t end = wxString("IOConfigItem=PA0,P").length();
    cuts.push_back({"inside [KeyConfig] IOConfigItem",
                    text.starts[line] + 2 * end,
                    {"[KeyConfig] " + pins->Left(end)},
                    {"[KeyConfig] IOConfigItem"}});
  }
  if (bytes.size() > 3000) cuts.push_back({"after 3000 bytes", 3000, {}, {}});
  if (laterPages < text.lines.size())
    cuts.push_back({"before " + text.lines[laterPages].utf8_string(), text.starts[laterPages], {}, {}, true});
  return cuts;
}

class CutProjectTest : public testsupport::PageTestBase {
 protected:
  void SetUp() override { StartBuiltProgram(testsupport::kBrandFlag, {}); }

  // The example's folder copied, its project file cut to bytes.
  wxString CutCopy(const fs::path& example, const std::string& bytes) {
    const fs::path folder = example.parent_path();
    const fs::path target =
        platform::ToFsPath(work.File(wxString::Format("cut%d", ++copies))) / folder.filename();
    fs::create_directories(target.parent_path());
    fs::copy(folder, target, fs::copy_options::recursive);
    const wxString path = platform::FromFsPath(target / example.filename());
    testsupport::WriteBytes(path, bytes);
    return path;
  }

  wxString Asked(const wxString& path, const std::vector<wxString>& named) const {
    if (recorder.boxes.empty()) return "no message";
    const platform::stMessageBoxRequest& box = recorder.boxes[0];
    wxString problems;
    if (!box.text.StartsWith(path + "\n")) problems += "the file is not named first; ";
    for (const wxString& part : named)
      if (!box.text.Contains(part)) problems += part + " is not named; ";
    if (box.okLabel != GetLangText("S_OPEN_WITH_DEFAULTS") || box.cancelLabel != GetLangText("S_DO_NOT_OPEN"))
      problems += "the buttons do not say what they do; ";
    return problems.empty() ? wxString() : problems + "\n" + box.text;
  }

  testsupport::TempDir work;
  testsupport::CMessageRecorder recorder;
  int copies = 0;
};

TEST_F(CutProjectTest, ACutExampleIsNamedAndOpensWithDefaultsOrNotAtAllAndItsFirstSaveKeepsIt) {
  RunMainWindow([&] {
    for (const char* language : {"1252", "936"}) {
      dialog->SwitchLanguage(language);
      for (const fs::path& example : Examples()) {
        const wxString installed = platform::FromFsPath(example);
        const std::string name = example.stem().string();
        const std::string whole = ReadBytes(installed);
        const projectfile::stProjectSection kind = CProjectFile(installed).ReadProject();
        bool saved = false;
        for (const stCut& cut : CutsOf(whole, kind.remoteType, kind.protocolType)) {
          SCOPED_TRACE(std::string(language) + " " + name + ": " + cut.what);
          const std::string bytes = whole.substr(0, cut.bytes);
          const wxString path = CutCopy(example, bytes);

          // As a save writes it: it opens without a word.
          if (cut.whole) {
            g_DocManage.Modified = 0;
            recorder.boxes.clear();
            dialog->OpenProjectCommand(path);
            testsupport::PumpEvents();
            EXPECT_TRUE(recorder.boxes.empty()) << recorder.Texts();
            EXPECT_EQ(g_DocManage.GetProjectFilePath(), path);
            continue;
          }

          // Not opened: the project open before stays, the file as it was.
          const wxString before = g_DocManage.GetProjectFilePath();
          g_DocManage.Modified = 0;
          recorder.boxes.clear();
          recorder.answers = {platform::kIdCancel};
          dialog->OpenProjectCommand(path);
          testsupport::PumpEvents();
          EXPECT_EQ(recorder.boxes.size(), 1u) << recorder.Texts();
          EXPECT_EQ(Asked(path, cut.named), "");
          EXPECT_EQ(g_DocManage.GetProjectFilePath(), before);

          // Opened with the defaults: one message, and the project is open;
          // key pins cut short are then told as pins the keypad size does
          // not match, the keypad left unsized.
          recorder.boxes.clear();
          recorder.answers.clear();
          dialog->OpenProjectCommand(path);
          testsupport::PumpEvents();
          EXPECT_EQ(Asked(path, cut.named), "");
          ASSERT_EQ(recorder.boxes.size(), cut.then.empty() ? 1u : 2u) << recorder.Texts();
          if (!cut.then.empty()) {
            EXPECT_TRUE(recorder.boxes[1].text.StartsWith(path + "\n")) << recorder.boxes[1].text;
            for (const wxString& part : cut.then)
              EXPECT_TRUE(recorder.boxes[1].text.Contains(part)) << part << "\n" << recorder.boxes[1].text;
          }
          EXPECT_EQ(g_DocManage.GetProjectFilePath(), path);
          EXPECT_EQ(ReadBytes(path), bytes);
          if (saved || g_DocManage.GetProjectFilePath() != path) continue;

          // A file of its [Project] section alone (as the new-project dialog
          // writes it) holds nothing the save does not write again: no copy.
          if (platform::ReadProfileSectionNames(path).size() == 1) {
            ASSERT_TRUE(dialog->SaveProject());
            EXPECT_FALSE(wxFileExists(path + ".bak"));
            continue;
          }

          // The first save keeps the file as it stood; the file is whole
          // again, and opens without a word.
          saved = true;
          ASSERT_TRUE(dialog->SaveProject());
          EXPECT_EQ(ReadBytes(path + ".bak"), bytes);
          recorder.boxes.clear();
          dialog->OpenProjectCommand(path);
          testsupport::PumpEvents();
          EXPECT_TRUE(recorder.boxes.empty()) << recorder.Texts();
          EXPECT_EQ(g_DocManage.GetProjectFilePath(), path);
          ASSERT_TRUE(dialog->SaveProject());
          EXPECT_EQ(ReadBytes(path + ".bak"), bytes);
          EXPECT_FALSE(wxFileExists(path + ".bak2"));
        }

        // Cut inside a [Project] value: refused, naming where; the project
        // open before stays.
        SCOPED_TRACE(std::string(language) + " " + name + ": inside [Project] MCU");
        const stLines text = LinesOf(whole);
        const std::size_t mcu = static_cast<std::size_t>(
            std::find_if(text.lines.begin(), text.lines.end(),
                         [](const wxString& line) { return line.StartsWith("MCU="); }) -
            text.lines.begin());
        ASSERT_LT(mcu, text.lines.size());
        const std::size_t end = text.starts[mcu] + 2 * 6;
        const wxString path = CutCopy(example, whole.substr(0, end));
        const wxString before = g_DocManage.GetProjectFilePath();
        recorder.boxes.clear();
        dialog->OpenProjectCommand(path);
        testsupport::PumpEvents();
        ASSERT_EQ(recorder.boxes.size(), 1u) << recorder.Texts();
        EXPECT_TRUE(recorder.boxes[0].text.StartsWith(path + "\n")) << recorder.boxes[0].text;
        EXPECT_TRUE(recorder.boxes[0].text.Contains("[Project] " + text.lines[mcu].Left(6)))
            << recorder.boxes[0].text;
        EXPECT_EQ(g_DocManage.GetProjectFilePath(), before);
      }
    }
    dialog->SwitchLanguage("1252");
  });
}

}  // namespace
