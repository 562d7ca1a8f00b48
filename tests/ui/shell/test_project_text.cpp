// A project file as its text stands (the NEC example, changed): 8-bit text
// is read in the code page of the program's language, so that a GBK project
// keeps its Chinese key names through an opening and a save; text that no
// reading fits (8-bit bytes the code page does not define, UTF-16 without a
// byte-order mark, UTF-32) is refused with one message that says so, and the
// file is left as it was. A damaged value is named, never asked for: an empty
// package refuses the project, an address the protocol cannot hold is
// named as the project opens.
#include "core/DocManage.h"
#include "core/LangText.h"
#include "keys/pages/KeysPages.h"
#include "platform/Format.h"
#include "platform/Paths.h"
#include "platform/Profile.h"
#include "platform/TextFile.h"
#include "protocol/pages/ProtocolPages.h"
#include "ui/shell/OlvantaDlg.h"
#include "BuildBrand.h"
#include "MessageRecorder.h"
#include "PageTestBase.h"
#include "TempDir.h"
#include "UiEvents.h"
#include "WxStringPrint.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using testsupport::kBrandFlag;
using testsupport::kProjectExtension;
using testsupport::ReadBytes;
using testsupport::WriteBytes;

// The example's key names in the project file, and the same names in Chinese.
const wchar_t kEnglishNames[] = L"0x45-Power,0x46-Mute,0x47-Menu";
const wchar_t kChineseNames[] = L"0x45-\u7535\u6E90,0x46-\u6A21\u5F0F,0x47-\u97F3\u91CF\u52A0";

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

  testsupport::TempDir work;
  testsupport::CMessageRecorder recorder;
  wxString folder, path, example;
};

TEST_F(ProjectTextTest, EightBitTextReadsInTheCodePageOfTheLanguageAndIsSavedWhole) {
  wxString chinese = example;
  chinese.Replace(kEnglishNames, kChineseNames);
  const std::string gbk =
      platform::EncodeText(chinese, platform::TextEncoding::EightBit, platform::kSimplifiedChineseCodePage);
  ASSERT_TRUE(platform::CanEncodeText(chinese, platform::TextEncoding::EightBit,
                                      platform::kSimplifiedChineseCodePage));
  RunMainWindow([&] {
    dialog->SwitchLanguage("936");
    Store(gbk);
    ASSERT_EQ(Open(), std::vector<wxString>{});
    ASSERT_EQ(g_DocManage.GetProjectFilePath(), path);
    ASSERT_TRUE(dialog->SaveProject());
    EXPECT_EQ(ReadBytes(path).substr(0, 2), "\xFF\xFE") << "saved as the program writes its files";
    EXPECT_TRUE(platform::ReadProfileValue(path, "KeyConfig", "Item0").StartsWith(kChineseNames))
        << platform::ReadProfileValue(path, "KeyConfig", "Item0");

    // Bytes that are no GBK text: refused, and the file stays as it is; in
    // the Western code page the same bytes are text.
    wxString western = example;
    western.Replace(L"0x45-Power", L"0x45-Caf\u00E9");
    const std::string latin1 =
        platform::EncodeText(western, platform::TextEncoding::EightBit, platform::kWesternCodePage);
    Store(latin1);
    EXPECT_EQ(Open(), std::vector<wxString>{Named("IDS_FILE_UNREADABLE", path)});
    EXPECT_TRUE(g_DocManage.GetProjectFilePath().empty());
    EXPECT_EQ(ReadBytes(path), latin1);
    dialog->SwitchLanguage("1252");
    EXPECT_EQ(Open(), std::vector<wxString>{});
    ASSERT_TRUE(dialog->SaveProject());
    EXPECT_TRUE(platform::ReadProfileValue(path, "KeyConfig", "Item0").StartsWith(L"0x45-Caf\u00E9,"));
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
