// Project files of 8-bit text written in a code page the bytes do not name:
// which code pages are offered and how each reads the names, the user's
// choice (or the one reading that fits) read from then on, and the file kept
// as it stands before it is replaced.
#include "core/AppContext.h"
#include "core/KeptOriginal.h"
#include "core/LangText.h"
#include "core/LegacyProjectText.h"
#include "platform/Format.h"
#include "platform/Paths.h"
#include "platform/Profile.h"
#include "platform/TextFile.h"
#include "MessageRecorder.h"
#include "ProgramState.h"
#include "FileSizeLimit.h"
#include "TempDir.h"
#include "WxStringPrint.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace {

using testsupport::ReadBytes;
using testsupport::WriteBytes;
constexpr int kWestern = platform::kWesternCodePage;
constexpr int kGbk = platform::kSimplifiedChineseCodePage;
constexpr int kBig5 = platform::kTraditionalChineseCodePage;

// The key names of a project, as a user of each language would write them.
struct stNames {
  int codePage;
  const wchar_t* names[3];
};
const stNames kGbkNames{kGbk, {L"\u7535\u6E90", L"\u9759\u97F3", L"\u83DC\u5355"}};    // 电源 静音 菜单
const stNames kBig5Names{kBig5, {L"\u96FB\u6E90", L"\u975C\u97F3", L"\u9078\u55AE"}};  // 電源 靜音 選單
const stNames kWesternNames{kWestern,
                            {L"Arr\u00EAt", L"Men\u00FC", L"Lautst\u00E4rke"}};  // Arrêt Menü Lautstärke

wxString Joined(const stNames& names) {
  return wxString(names.names[0]) + " / " + names.names[1] + " / " + names.names[2];
}

// A project file's text with the names in its key line, in the names' code page.
std::string ProjectBytes(const stNames& names) {
  const wxString text = wxString("[Project]\r\nName=Remote\r\n[KeyConfig]\r\nItem0=0x45-") + names.names[0] +
                        ",0x46-" + names.names[1] + ",0x47-" + names.names[2] + ",0x45-" + names.names[0] +
                        "\r\n";
  return platform::EncodeText(text, platform::TextEncoding::EightBit, names.codePage);
}

std::vector<int> CodePagesOf(const std::vector<legacytext::stReading>& readings) {
  std::vector<int> codePages;
  for (const auto& reading : readings) codePages.push_back(reading.codePage);
  return codePages;
}

TEST(LegacyProjectText, EachCodePageThatFitsIsOfferedTheLanguagesFirstWithTheNamesAsItReadsThem) {
  const struct {
    const stNames& file;
    int language;
    std::vector<int> offered;
  } cases[] = {
      // GBK names read as text in Big5 and in Windows-1252 too.
      {kGbkNames, kWestern, {kWestern, kGbk, kBig5}},
      {kGbkNames, kGbk, {kGbk, kBig5, kWestern}},
      {kGbkNames, kBig5, {kBig5, kGbk, kWestern}},
      // Big5's 音 (AD B5) lies in GBK's user-defined area, which GBK does not read.
      {kBig5Names, kWestern, {kWestern, kBig5}},
      {kBig5Names, kGbk, {kBig5, kWestern}},
      {kBig5Names, kBig5, {kBig5, kWestern}},
      // "ü," is no double-byte character: only Windows-1252 fits.
      {kWesternNames, kWestern, {kWestern}},
      {kWesternNames, kGbk, {kWestern}},
      {kWesternNames, kBig5, {kWestern}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.file.codePage << " file, language " << c.language);
    const std::vector<legacytext::stReading> readings =
        legacytext::ReadingsOf(ProjectBytes(c.file), c.language);
    EXPECT_EQ(CodePagesOf(readings), c.offered);
    for (const auto& reading : readings) {
      if (reading.codePage == c.file.codePage) {
        EXPECT_EQ(reading.sample, Joined(c.file));
      }
    }
  }
  // The garble a Big5 file showed read in Windows-1252 is what that reading offers.
  const auto big5InWestern = legacytext::ReadingsOf(ProjectBytes(kBig5Names), kWestern);
  ASSERT_FALSE(big5InWestern.empty());
  EXPECT_EQ(big5InWestern[0].sample,
            wxString(L"\u00B9q\u00B7\u00BD / \u00C0R\u00AD\u00B5 / \u00BF\u00EF\u00B3\u00E6"));
}

TEST(LegacyProjectText, TextWithAnEncodingOfItsOwnIsNotAsked) {
  const wxString chinese = L"[KeyConfig]\r\nItem0=0x45-\u7535\u6E90\r\n";
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"UTF-16LE", platform::EncodeText(chinese, platform::TextEncoding::Utf16LE)},
      {"UTF-8", platform::EncodeText(chinese, platform::TextEncoding::Utf8)},
      {"UTF-8 with a mark", platform::EncodeText(chinese, platform::TextEncoding::Utf8Bom)},
      {"ASCII", "[KeyConfig]\r\nItem0=0x45-Power\r\n"},
      {"empty", ""},
      {"a zero byte", std::string("Item0=\xB5\xE7\0", 9)},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(legacytext::IsLegacyText(c.bytes)) << c.what;
    EXPECT_TRUE(legacytext::ReadingsOf(c.bytes, kGbk).empty()) << c.what;
  }
  // Such text that no code page reads: nothing to offer.
  EXPECT_TRUE(legacytext::IsLegacyText("k=\x81\x20"));
  EXPECT_TRUE(legacytext::ReadingsOf("k=\x81\x20", kWestern).empty());
}

class LegacyProjectOpeningTest : public ::testing::Test {
 protected:
  void SetUp() override {
    state.App().langFile = platform::JoinPath(platform::JoinPath(OLV_SOURCE_DIR, "install"), "Lang.ini");
    UseLanguage(kWestern);
  }

  void UseLanguage(int codePage) {
    state.App().currentLangSection = wxString::Format("%d", codePage);
    g_App.UseLanguageCodePage();
  }

  wxString Store(const std::string& bytes) {
    WriteBytes(path, bytes);
    platform::ForgetCachedProfile(path);
    return path;
  }

  wxString KeyLine() const { return platform::ReadProfileValue(path, "KeyConfig", "Item0"); }

  testsupport::ProgramState state;
  testsupport::TempDir dir;
  testsupport::CMessageRecorder boxes;
  wxString path = dir.File("Remote.ovirprj");
};

TEST_F(LegacyProjectOpeningTest, TheCodePageChosenReadsTheFileAndNoneChosenOpensNothing) {
  Store(ProjectBytes(kBig5Names));
  boxes.choiceAnswers = {-1, 1};
  EXPECT_FALSE(legacytext::ChooseProjectCodePage(path));
  EXPECT_FALSE(KeyLine().Contains(kBig5Names.names[0])) << "read in the language's code page";
  EXPECT_TRUE(platform::ProfileCodePages().empty());

  EXPECT_TRUE(legacytext::ChooseProjectCodePage(path));
  ASSERT_EQ(boxes.choices.size(), 2u);
  const platform::stChoiceRequest& choice = boxes.choices[1];
  EXPECT_EQ(choice.text,
            platform::FormatChecked(GetLangText("IDS_LEGACY_TEXT_CHOOSE"),
                                    {platform::FormatArg(path), platform::FormatArg(path + ".bak")}));
  ASSERT_EQ(choice.choices.size(), 2u);
  EXPECT_EQ(choice.selected, 0);
  EXPECT_TRUE(choice.choices[0].StartsWith(GetLangText("IDS_CODE_PAGE_WESTERN") + ": "));
  EXPECT_EQ(choice.choices[1], GetLangText("IDS_CODE_PAGE_BIG5") + ": " + Joined(kBig5Names));
  EXPECT_TRUE(boxes.boxes.empty());
  EXPECT_TRUE(KeyLine().StartsWith(wxString("0x45-") + kBig5Names.names[0] + ",0x46-" + kBig5Names.names[1]))
      << KeyLine();
  EXPECT_EQ(ReadBytes(path), ProjectBytes(kBig5Names)) << "opening writes nothing";
}

TEST_F(LegacyProjectOpeningTest, TheOneReadingThatFitsIsToldAndTaken) {
  UseLanguage(kGbk);
  Store(ProjectBytes(kWesternNames));
  EXPECT_TRUE(legacytext::ChooseProjectCodePage(path));
  EXPECT_TRUE(boxes.choices.empty());
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text,
            platform::FormatChecked(
                GetLangText("IDS_LEGACY_TEXT_ONE_READING"),
                {platform::FormatArg(path), platform::FormatArg(GetLangText("IDS_CODE_PAGE_WESTERN")),
                 platform::FormatArg(Joined(kWesternNames)), platform::FormatArg(path + ".bak")}));
  EXPECT_TRUE(KeyLine().StartsWith(wxString("0x45-") + kWesternNames.names[0])) << KeyLine();

  // Saved in UTF-16 since, the file asks nothing and reads as it stands.
  boxes.boxes.clear();
  Store(platform::EncodeText("[KeyConfig]\r\nItem0=0x45-Power\r\n", platform::TextEncoding::Utf16LE));
  EXPECT_TRUE(legacytext::ChooseProjectCodePage(path));
  EXPECT_TRUE(boxes.boxes.empty());
  EXPECT_TRUE(platform::ProfileCodePages().empty());
  EXPECT_EQ(KeyLine(), "0x45-Power");
}

TEST_F(LegacyProjectOpeningTest, TheOriginalIsKeptUnderAFreeNameBeforeItIsReplaced) {
  const std::string original = ProjectBytes(kGbkNames);
  wxString keptAs;
  // Text with an encoding of its own is replaced as it stands.
  Store(platform::EncodeText("[s]\r\nk=v\r\n", platform::TextEncoding::Utf16LE));
  EXPECT_TRUE(keptoriginal::KeepOriginal(path, keptAs));
  EXPECT_TRUE(keptAs.empty());
  EXPECT_FALSE(platform::PathExists(path + ".bak"));

  Store(original);
  EXPECT_TRUE(keptoriginal::KeepOriginal(path, keptAs));
  EXPECT_EQ(keptAs, path + ".bak");
  EXPECT_EQ(ReadBytes(path + ".bak"), original);
  // Kept already: the same copy serves.
  EXPECT_TRUE(keptoriginal::KeepOriginal(path, keptAs));
  EXPECT_EQ(keptAs, path + ".bak");

  // A name taken by anything else, a link to nothing too, is passed over.
  WriteBytes(path + ".bak", "older");
  std::error_code error;
  std::filesystem::create_symlink("missing", platform::ToFsPath(path + ".bak2"), error);
  ASSERT_FALSE(error);
  EXPECT_EQ(keptoriginal::KeptOriginalPath(path, original), path + ".bak3");
  EXPECT_TRUE(keptoriginal::KeepOriginal(path, keptAs));
  EXPECT_EQ(keptAs, path + ".bak3");
  EXPECT_EQ(ReadBytes(path + ".bak3"), original);
  EXPECT_EQ(ReadBytes(path + ".bak"), "older");

  // With every name taken it cannot be kept: nothing is written over.
  for (int copy = 3; copy <= 99; ++copy) WriteBytes(path + ".bak" + wxString::Format("%d", copy), "other");
  EXPECT_FALSE(keptoriginal::KeepOriginal(path, keptAs));
  EXPECT_EQ(keptAs, path + ".bak99");
  EXPECT_EQ(ReadBytes(path + ".bak99"), "other");
}

// A save killed between making the copy's name and writing it left a file
// of no bytes: it is no copy, and the next save keeps the original whole
// under that name rather than passing it over.
TEST_F(LegacyProjectOpeningTest, AnEmptyCopyAKilledSaveLeftIsNoCopyAndIsWrittenWhole) {
  const std::string original = ProjectBytes(kGbkNames);
  Store(original);
  WriteBytes(path + ".bak", "");
  EXPECT_EQ(keptoriginal::KeptOriginalPath(path, original), path + ".bak");
  wxString keptAs;
  EXPECT_TRUE(keptoriginal::KeepOriginal(path, keptAs));
  EXPECT_EQ(keptAs, path + ".bak");
  EXPECT_EQ(ReadBytes(path + ".bak"), original);
  EXPECT_FALSE(platform::PathExists(path + ".bak2"));
}

#ifndef _WIN32
// A copy that cannot be written whole is not there at all: no name holds
// part of it (or nothing) as though it were one.
TEST_F(LegacyProjectOpeningTest, ACopyThatCannotBeWrittenWholeLeavesNothingUnderItsName) {
  Store(ProjectBytes(kGbkNames));
  wxString keptAs;
  {
    const testsupport::CFileSizeLimit full(0);
    EXPECT_FALSE(keptoriginal::KeepOriginal(path, keptAs));
  }
  EXPECT_EQ(keptAs, path + ".bak");
  EXPECT_FALSE(platform::PathExists(path + ".bak"));
  std::vector<std::string> left;
  for (const auto& entry : std::filesystem::directory_iterator(platform::ToFsPath(dir.Path())))
    left.push_back(entry.path().filename().string());
  EXPECT_EQ(left, std::vector<std::string>{"Remote.ovirprj"});
}
#endif

}  // namespace
