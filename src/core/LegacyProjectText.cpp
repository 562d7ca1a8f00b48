#include "core/LegacyProjectText.h"

#include "core/KeptOriginal.h"
#include "core/LangText.h"
#include "core/MessageBoxes.h"
#include "platform/Profile.h"
#include "platform/TextFile.h"

#include <algorithm>

namespace legacytext {
namespace {

struct stOfferedCodePage {
  int codePage;
  const char* nameKey;
};
// The code pages offered, in the order they are offered after the language's.
const stOfferedCodePage kOffered[] = {
    {platform::kSimplifiedChineseCodePage, "IDS_CODE_PAGE_GBK"},
    {platform::kTraditionalChineseCodePage, "IDS_CODE_PAGE_BIG5"},
    {platform::kWesternCodePage, "IDS_CODE_PAGE_WESTERN"},
};

constexpr std::size_t kSampleNames = 3;
constexpr std::size_t kSampleNameLength = 24;  // characters of a name shown

// No byte of a double-byte character of GBK or Big5 is below 0x40: names
// split at such bytes (blanks, digits, punctuation, line ends) split no
// character in any of the code pages.
bool EndsName(unsigned char byte) { return byte < 0x40; }

bool HasByteBeyondAscii(const std::string& bytes) {
  return std::any_of(bytes.begin(), bytes.end(),
                     [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

// The first distinct names of the bytes that hold a byte beyond ASCII.
std::vector<std::string> NamesBeyondAscii(const std::string& bytes) {
  std::vector<std::string> names;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= bytes.size() && names.size() < kSampleNames; ++i) {
    if (i < bytes.size() && !EndsName(static_cast<unsigned char>(bytes[i]))) continue;
    const std::string name = bytes.substr(start, i - start);
    if (HasByteBeyondAscii(name) && std::find(names.begin(), names.end(), name) == names.end())
      names.push_back(name);
    start = i + 1;
  }
  return names;
}

wxString SampleIn(const std::vector<std::string>& names, int codePage) {
  wxString sample;
  for (const std::string& name : names) {
    std::wstring text;
    platform::DecodeCodePageText(name, codePage, text);
    if (!sample.empty()) sample += " / ";
    sample += wxString(text).Left(kSampleNameLength);
  }
  return sample;
}

}  // namespace

bool IsLegacyText(const std::string& bytes) {
  if (bytes.find('\0') != std::string::npos) return false;
  platform::TextEncoding encoding;
  platform::DecodeWideTextIn(bytes, platform::kWesternCodePage, &encoding);
  return encoding == platform::TextEncoding::EightBit || encoding == platform::TextEncoding::Unreadable;
}

std::vector<stReading> ReadingsOf(const std::string& bytes, int languageCodePage) {
  std::vector<stReading> readings;
  if (!IsLegacyText(bytes)) return readings;
  std::vector<int> order{languageCodePage};
  for (const stOfferedCodePage& offered : kOffered)
    if (offered.codePage != languageCodePage) order.push_back(offered.codePage);
  const std::vector<std::string> names = NamesBeyondAscii(bytes);
  std::wstring text;
  for (const int codePage : order) {
    if (platform::DecodeCodePageText(bytes, codePage, text))
      readings.push_back({codePage, SampleIn(names, codePage)});
  }
  return readings;
}

wxString CodePageName(int codePage) {
  for (const stOfferedCodePage& offered : kOffered)
    if (offered.codePage == codePage) return GetLangText(offered.nameKey);
  return wxString::Format("%d", codePage);
}

bool ChooseProjectCodePage(const wxString& path) {
  std::string bytes;
  // A file that cannot be read, or one far too large, is told of as it is opened.
  if (!platform::ReadFileBytes(path, bytes, platform::kMaxProfileFileBytes)) return true;
  const std::vector<stReading> readings = ReadingsOf(bytes, platform::EightBitCodePage());
  if (readings.empty()) {
    platform::SetProfileCodePage(path, 0);
    return true;
  }
  const wxString kept = keptoriginal::KeptOriginalPath(path, bytes);
  int chosen = 0;
  if (readings.size() == 1) {
    LangMessageBox("", kNoticeOk, "IDS_LEGACY_TEXT_ONE_READING", path, CodePageName(readings[0].codePage),
                   readings[0].sample, kept);
  } else {
    std::vector<wxString> choices;
    for (const stReading& reading : readings)
      choices.push_back(CodePageName(reading.codePage) + ": " + reading.sample);
    chosen = LangChoiceBox(choices, 0, "IDS_LEGACY_TEXT_CHOOSE", path, kept);
    if (chosen < 0 || chosen >= static_cast<int>(readings.size())) return false;
  }
  platform::SetProfileCodePage(path, readings[static_cast<std::size_t>(chosen)].codePage);
  return true;
}

}  // namespace legacytext
