// A project file as its text stands (the NEC example, changed): 8-bit text
// that is not ASCII or UTF-8 is read in the code page the user sees it read
// in (or chooses), and its first save keeps the file as it stood beside it;
// text that no reading fits (UTF-16 without a byte-order mark, UTF-32) is
// refused with one message that says so, and the file is left as it was. A
// damaged value is named, never asked for: an empty package refuses the
// project, an address the protocol cannot hold is named as the project
// opens.
#include "core/DocManage.h"
#include "core/LangText.h"
#include "core/LegacyProjectText.h"
#include "keys/pages/KeysPages.h"
#include "platform/Format.h"
#include "platform/Paths.h"
#include "platform/Profile.h"
#include "platform/TextFile.h"
#include "platform/gui/WxMessageBoxService.h"
#include "protocol/pages/ProtocolPages.h"
#include "ui/shell/OlvantaDlg.h"
#include "BuildBrand.h"
#include "DialogAnswerer.h"
#include "MessageRecorder.h"
#include "PageTestBase.h"
#include "RealInput.h"
#include "TempDir.h"
#include "UiEvents.h"
#include "WxStringPrint.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/radiobut.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace {

using testsupport::kBrandFlag;
using testsupport::kProjectExtension;
using testsupport::ReadBytes;
using testsupport::WriteBytes;

// The example's key names in the project file.
const wchar_t kEnglishNames[] = L"0x45-Power,0x46-Mute,0x47-Menu";

// The same names as a user of each language would write them, in that
// language's code page.
struct stLegacyNames {
  int codePage;
  const wchar_t* names;
};
const stLegacyNames kGbkNames{platform::kSimplifiedChineseCodePage,
                              L"0x45-\u7535\u6E90,0x46-\u9759\u97F3,0x47-\u83DC\u5355"};  // 电源 静音 菜单
const stLegacyNames kBig5Names{platform::kTraditionalChineseCodePage,
                               L"0x45-\u96FB\u6E90,0x46-\u975C\u97F3,0x47-\u9078\u55AE"};  // 電源 靜音 選單
const stLegacyNames kWesternNames{platform::kWesternCodePage,
                                  L"0x45-Arr\u00EAt,0x46-Men\u00FC,0x47-Lautst\u00E4rke"};

// The text in UTF-32 (wchar_t holds UTF-32 here), with the byte-order mark or without.
std::string Utf32(const wxString& text, bool bigEndian, bool mark) {
  std::string bytes;
  const std::wstring wide = (mark ? wxString(wxUniChar(0xFEFF)) + text : text).ToStdWstring();
  for (const wchar_t c : wide) {
    const auto u = static_cast<std::uint32_t>(c);
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>(u >> (8 * (bigEndian ? 3 - i : i))));
  }
  return bytes;
}

// The text in UTF-16 without its byte-order mark.
std::string Utf16WithoutMark(const wxString& text, platform::TextEncoding encoding) {
  return platform::EncodeText(text, encoding).substr(2);
}

class ProjectTextTest : public testsupport::PageTestBase {
 protected:
  void SetUp() override {
    StartInstalledProgram(kBrandFlag, {RegisterProtocolPages, RegisterKeysPages});
    folder = work.File("NEC_TV_Remote");
    CopyGeneralRemoteExample("NEC_TV_Remote", folder);
    path = platform::JoinPath(folder, wxString("NEC_TV_Remote") + kProjectExtension);
    example = platform::DecodeText(ReadBytes(path));
    ASSERT_TRUE(example.Contains(kEnglishNames));
  }

  // The project file holds bytes, the program's cache forgets what it read.
  void Store(const std::string& bytes) {
    WriteBytes(path, bytes);
    platform::ForgetCachedProfile(path);
  }

  wxString Named(const char* key, const wxString& what) const {
    return platform::FormatChecked(GetLangText(key), {platform::FormatArg(what)});
  }

  std::vector<wxString> Boxes() const {
    std::vector<wxString> texts;
    for (const platform::stMessageBoxRequest& box : recorder.boxes) texts.push_back(box.text);
    return texts;
  }

  // Opens the file through the Open command as the user does: what it said.
  std::vector<wxString> Open() {
    recorder.boxes.clear();
    dialog->OpenProjectCommand(path);
    testsupport::PumpEvents();
    return Boxes();
  }

  // The example with its key names in a code page of old.
  std::string Legacy(const stLegacyNames& file) const {
    wxString text = example;
    text.Replace(kEnglishNames, file.names);
    EXPECT_TRUE(platform::CanEncodeText(text, platform::TextEncoding::EightBit, file.codePage));
    return platform::EncodeText(text, platform::TextEncoding::EightBit, file.codePage);
  }

  // Open, where the program asks for a code page taking the line that names
  // codePage (none when no line does).
  std::vector<wxString> OpenChoosing(int codePage) {
    recorder.chooser = [codePage](const platform::stChoiceRequest& request) {
      const wxString prefix = legacytext::CodePageName(codePage) + ": ";
      for (std::size_t i = 0; i < request.choices.size(); ++i)
        if (request.choices[i].StartsWith(prefix)) return static_cast<int>(i);
      return -1;
    };
    return Open();
  }

  wxString KeyLine() const { return platform::ReadProfileValue(path, "KeyConfig", "Item0"); }

  std::vector<wxString> ChooseInTheBox(int codePage, const wxString& screenshot);

  testsupport::TempDir work;
  testsupport::CMessageRecorder recorder;
  wxString folder, path, example;
};

// Each file in each language: the names read as the user chose (or as the
// one code page that fits reads them), the first save writes the project in
// UTF-16 with those names and keeps the file as it stood beside it.
TEST_F(ProjectTextTest, LegacyTextIsReadInTheCodePageChosenAndKeptOnTheFirstSave) {
  RunMainWindow([&] {
    for (const char* language : {"1252", "936", "950"}) {
      dialog->SwitchLanguage(language);
      for (const stLegacyNames& file : {kGbkNames, kBig5Names, kWesternNames}) {
        SCOPED_TRACE(wxString::Format("language %s, file in %d", language, file.codePage).ToStdString());
        const std::string bytes = Legacy(file);
        Store(bytes);
        std::error_code error;
        std::filesystem::remove(platform::ToFsPath(path + ".bak"), error);
        recorder.choices.clear();
        const std::vector<wxString> told = OpenChoosing(file.codePage);
        if (file.codePage == platform::kWesternCodePage) {
          EXPECT_TRUE(recorder.choices.empty());
          ASSERT_EQ(told.size(), 1u);
          EXPECT_TRUE(told[0].Contains(legacytext::CodePageName(file.codePage))) << told[0];
        } else {
          EXPECT_EQ(told, std::vector<wxString>{});
          ASSERT_EQ(recorder.choices.size(), 1u);
          // GBK does not read Big5's 音 (AD B5): Big5 names are offered in two code pages.
          EXPECT_EQ(recorder.choices[0].choices.size(), file.codePage == kBig5Names.codePage ? 2u : 3u);
        }
        ASSERT_EQ(g_DocManage.GetProjectFilePath(), path);
        EXPECT_EQ(ReadBytes(path), bytes) << "opening writes nothing";

        ASSERT_TRUE(dialog->SaveProject()) << Boxes().size();
        EXPECT_EQ(ReadBytes(path).substr(0, 2), "\xFF\xFE") << "saved as the program writes its files";
        EXPECT_TRUE(KeyLine().StartsWith(file.names)) << KeyLine();
        EXPECT_EQ(ReadBytes(path + ".bak"), bytes);
      }
    }
    dialog->SwitchLanguage("1252");
  });
}

// The file is never replaced when it cannot be kept first: every name a copy
// could take is taken.
TEST_F(ProjectTextTest, LegacyTextThatCannotBeKeptIsNotSavedOver) {
  const std::string bytes = Legacy(kBig5Names);
  Store(bytes);
  WriteBytes(path + ".bak", "other");
  for (int copy = 2; copy <= 99; ++copy) WriteBytes(path + wxString::Format(".bak%d", copy), "other");
  RunMainWindow([&] {
    OpenChoosing(platform::kTraditionalChineseCodePage);
    ASSERT_EQ(g_DocManage.GetProjectFilePath(), path);
    recorder.boxes.clear();
    EXPECT_FALSE(dialog->SaveProject());
    EXPECT_EQ(Boxes(), std::vector<wxString>{platform::FormatChecked(
                           GetLangText("IDS_ORIGINAL_NOT_KEPT"),
                           {platform::FormatArg(path), platform::FormatArg(path + ".bak99")})});
    EXPECT_EQ(ReadBytes(path), bytes);
    EXPECT_EQ(ReadBytes(path + ".bak99"), "other");
  });
}

// As the user does it: a project of old opened in English shows its names as
// each code page reads them, every reading in view; the reading of `codePage`
// taken with the pointer and OK clicked. The readings offered, in order.
std::vector<wxString> ProjectTextTest::ChooseInTheBox(int codePage, const wxString& screenshot) {
  platform::CWxMessageBoxService boxes;
  platform::InstallMessageBoxService(&boxes);
  std::vector<wxString> lines;
  bool taken = false;
  testsupport::CDialogAnswerer answerer([&](wxDialog* shown) {
    wxTheApp->CallAfter([&, shown] {
      std::vector<wxRadioButton*> readings;
      for (wxWindow* child : shown->GetChildren())
        if (auto* found = dynamic_cast<wxRadioButton*>(child)) readings.push_back(found);
      if (readings.empty() || !testsupport::Activate(shown)) {
        ADD_FAILURE() << "no choice came up";
        shown->EndModal(wxID_CANCEL);
        return;
      }
      const wxRect client(shown->GetClientSize());
      wxRadioButton* chosen = nullptr;
      for (wxRadioButton* reading : readings) {
        lines.push_back(reading->GetLabel());
        EXPECT_TRUE(reading->IsShownOnScreen() && client.Contains(reading->GetRect())) << reading->GetLabel();
        if (reading->GetLabel().StartsWith(legacytext::CodePageName(codePage) + ": ")) chosen = reading;
      }
      testsupport::SaveWindowScreenshot(shown, screenshot);
      taken = chosen && testsupport::RealClick(chosen) &&
              testsupport::PumpUntil([&] { return chosen->GetValue(); }) &&
              testsupport::RealClick(shown->FindWindow(wxID_OK));
      if (!taken) shown->EndModal(wxID_CANCEL);
    });
  });
  dialog->OpenProjectCommand(path);
  testsupport::PumpEvents();
  platform::InstallMessageBoxService(&recorder);
  EXPECT_EQ(answerer.shown, 1);
  EXPECT_TRUE(taken);
  return lines;
}

TEST_F(ProjectTextTest, LegacyTextChoiceMadeInTheBox) {
  const std::string bytes = Legacy(kBig5Names);
  Store(bytes);
  RunMainWindow([&] {
    const std::vector<wxString> lines =
        ChooseInTheBox(platform::kTraditionalChineseCodePage, "legacy_text_choice.png");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0],
              legacytext::CodePageName(platform::kWesternCodePage) +
                  wxString(L": \u00B9q\u00B7\u00BD / \u00C0R\u00AD\u00B5 / \u00BF\u00EF\u00B3\u00E6"));
    EXPECT_EQ(lines[1], legacytext::CodePageName(platform::kTraditionalChineseCodePage) +
                            wxString(L": \u96FB\u6E90 / \u975C\u97F3 / \u9078\u55AE"));
    ASSERT_EQ(g_DocManage.GetProjectFilePath(), path);
    EXPECT_TRUE(KeyLine().StartsWith(kBig5Names.names)) << KeyLine();

    ASSERT_TRUE(dialog->SaveProject());
    EXPECT_EQ(ReadBytes(path + ".bak"), bytes);
    EXPECT_TRUE(KeyLine().StartsWith(kBig5Names.names)) << KeyLine();
    EXPECT_EQ(ReadBytes(path).substr(0, 2), "\xFF\xFE");
  });
}

// A GBK project has three readings: all of them in view, none cut, in each
// language; the toolkit warns of nothing as the box comes up.
TEST_F(ProjectTextTest, EveryReadingOfAGbkProjectIsInView) {
  Store(Legacy(kGbkNames));
  RunMainWindow([&] {
    for (const char* language : {"1252", "936", "950"}) {
      SCOPED_TRACE(language);
      dialog->SwitchLanguage(language);
      Store(Legacy(kGbkNames));
      const std::vector<wxString> lines = ChooseInTheBox(
          platform::kSimplifiedChineseCodePage, wxString::Format("legacy_text_choice_gbk_%s.png", language));
      EXPECT_EQ(lines.size(), 3u);
      EXPECT_TRUE(KeyLine().StartsWith(kGbkNames.names)) << KeyLine();
    }
    dialog->SwitchLanguage("1252");
  });
}

TEST_F(ProjectTextTest, TextNoReadingFitsIsRefusedAsTextThatCannotBeRead) {
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"UTF-16LE without a byte-order mark", Utf16WithoutMark(example, platform::TextEncoding::Utf16LE)},
      {"UTF-16BE without a byte-order mark", Utf16WithoutMark(example, platform::TextEncoding::Utf16BE)},
      {"UTF-32LE", Utf32(example, false, true)},
      {"UTF-32BE", Utf32(example, true, true)},
      {"UTF-32LE without a byte-order mark", Utf32(example, false, false)},
  };
  RunMainWindow([&] {
    for (const char* language : {"1252", "936"}) {
      dialog->SwitchLanguage(language);
      for (const auto& c : cases) {
        SCOPED_TRACE(std::string(language) + " " + c.what);
        Store(c.bytes);
        EXPECT_EQ(Open(), std::vector<wxString>{Named("IDS_FILE_UNREADABLE", path)});
        EXPECT_TRUE(g_DocManage.GetProjectFilePath().empty());
        EXPECT_EQ(ReadBytes(path), c.bytes);
      }
    }
    dialog->SwitchLanguage("1252");
  });
}

TEST_F(ProjectTextTest, DamagedValuesAreNamedNotAskedFor) {
  RunMainWindow([&] {
    // No package: the project is refused in one message naming the file.
    wxString noPackage = example;
    noPackage.Replace("Package=", "Package=\r\nOld=");
    Store(platform::EncodeText(noPackage, platform::TextEncoding::Utf16LE));
    ASSERT_EQ(platform::ReadProfileValue(path, "Project", "Package"), "");
    EXPECT_EQ(Open(), std::vector<wxString>{Named("IDS_PROJECT_NO_PACKAGE", path)});
    EXPECT_TRUE(g_DocManage.GetProjectFilePath().empty());

    // An address wider than the protocol's: opened, the value named.
    wxString wideAddress = example;
    ASSERT_TRUE(wideAddress.Replace("[Standard]\r\nProtocol=NEC\r\nAddress=0\r\n",
                                    "[Standard]\r\nProtocol=NEC\r\nAddress=0x1FFFFF\r\n"));
    Store(platform::EncodeText(wideAddress, platform::TextEncoding::Utf16LE));
    EXPECT_EQ(Open(), std::vector<wxString>{platform::FormatChecked(
                          GetLangText("IDS_VALUES_CUT"),
                          {platform::FormatArg(path), platform::FormatArg(wxString("[Standard] Address"))})});
    EXPECT_EQ(g_DocManage.GetProjectFilePath(), path);
  });
}

// The refusal as the program's own message box shows it over the main window
// (build/artifacts), in English and Simplified Chinese.
TEST_F(ProjectTextTest, UnreadableTextRefusalScreenshots) {
  Store(Utf16WithoutMark(example, platform::TextEncoding::Utf16LE));
  RunMainWindow([&] {
    for (const char* language : {"1252", "936"}) {
      dialog->SwitchLanguage(language);
      EXPECT_FALSE(ScreenshotWithMessageBox(wxString::Format("notice_unreadable_text_%s.png", language), [&] {
                     dialog->OpenProjectCommand(path);
                   }).empty());
    }
    dialog->SwitchLanguage("1252");
  });
}

}  // namespace
