// The standard protocols the analyser knows against their descriptions in the
// install data: setting.ini's sections p0, p1, ... name them in the
// analyser's order, and each has a matcher that reads a press its description
// sends.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <initializer_list>
#include <map>
#include <string>

#include "AnalyserTest.h"
#include "AnalyserTestUtil.h"
#include "receiver/FixedMatchers.h"
#include "receiver/StandardProtocols.h"

using namespace capturesynth;
using namespace analysertest;

namespace {

using StandardProtocols = AnalyserTest;

const char kSettingIni[] =
    OLV_SOURCE_DIR "/install/RemoteControlSetting/General/Protocols/Standard/setting.ini";

// The "Name" of each section p<n> of a setting.ini, by n.
std::map<int, std::string> SectionNames(const std::string& path) {
  std::ifstream file(path);
  std::map<int, std::string> names;
  int section = -1;
  for (std::string line; std::getline(file, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.rfind("[p", 0) == 0 && line.size() > 3 && std::isdigit(static_cast<unsigned char>(line[2]))) {
      section = std::stoi(line.substr(2, line.size() - 3));
    } else if (line.rfind("[", 0) == 0) {
      section = -1;
    } else if (section >= 0 && line.rfind("Name=", 0) == 0) {
      names[section] = line.substr(5);
    }
  }
  return names;
}

// The widest value of a source among the protocol's press fields.
int BitsOf(const analyser::stProtocolDescription& desc, analyser::Source source) {
  int bits = 0;
  for (int f = 0; f < desc.pressCount; ++f)
    for (int i = 0; i < desc.press[f].count; ++i)
      if (desc.press[f].items[i].source == source) bits = std::max(bits, desc.press[f].items[i].bits);
  return bits;
}

std::uint32_t Cut(std::uint32_t value, int bits) { return value & ((1u << bits) - 1u); }

// Key values with both bit values in their fields; a 16-bit address whose high byte is no
// complement of its low byte (NEC_EXT's, not NEC's).
stKeyValues ValuesFor(const analyser::stProtocolDescription& desc) {
  using analyser::Source;
  stKeyValues values;
  const int addressBits = std::max(BitsOf(desc, Source::kAdd), BitsOf(desc, Source::kNotAdd));
  values.address = BitsOf(desc, Source::kAddLow) ? 0x125Au : Cut(0x15Au, addressBits);
  values.command = Cut(0xB4u, std::max(BitsOf(desc, Source::kCmd), BitsOf(desc, Source::kNotCmd)));
  values.toggle = 1;
  values.subCode = Cut(0x9u, BitsOf(desc, Source::kSub));
  return values;
}

TEST_F(StandardProtocols, AreTheSettingIniSectionsInTheirOrder) {
  const std::map<int, std::string> sections = SectionNames(kSettingIni);
  ASSERT_FALSE(sections.empty()) << kSettingIni;
  std::map<int, std::string> known;
  for (int n = 0; n < kStandardProtocolCount; ++n) known[n] = kStandardProtocolNames[n];
  EXPECT_EQ(sections, known);
}

// A protocol's outside forms are what files and projects hold: its section "p<n>" and its code
// mode n + 1, which the document stores and the analyser reports; 0 and 15 stay the others'.
TEST(StandardProtocolForms, AreTheStoredSectionAndCodeMode) {
  const struct {
    StandardProtocol protocol;
    const char* section;
    int codeMode;
  } cases[] = {{kStdNec, "p0", 1}, {kStdNecExt, "p1", 2}, {kStdSirc12, "p6", 7}, {kStdRca, "p10", 11}};
  for (const auto& c : cases) {
    EXPECT_EQ(SettingSectionOf(c.protocol), c.section);
    EXPECT_EQ(CodeModeOf(c.protocol), c.codeMode);
  }
  for (int n = 0; n < kStandardProtocolCount; ++n) {
    const auto protocol = static_cast<StandardProtocol>(n);
    EXPECT_TRUE(IsStandardCodeMode(CodeModeOf(protocol))) << n;
    EXPECT_EQ(StandardProtocolOf(CodeModeOf(protocol)), protocol);
  }
  EXPECT_EQ(kCodeModeNone, 0);
  EXPECT_EQ(kUserDefinedCodeMode, 15);
  for (int codeMode :
       std::initializer_list<int>{kCodeModeNone, kUserDefinedCodeMode, kLastStandardCodeMode + 1})
    EXPECT_FALSE(IsStandardCodeMode(codeMode)) << codeMode;
}

// A press as the description sends it (what the firmware sends) reads as its protocol and key
// values, by its own matcher and through the band table.
TEST_F(StandardProtocols, EachHasAMatcherThatReadsItsDescribedPress) {
  for (int n = 0; n < kStandardProtocolCount; ++n) {
    const auto protocol = static_cast<StandardProtocol>(n);
    const analyser::stProtocolDescription& desc = analyser::DescriptionOf(protocol);
    SCOPED_TRACE(desc.name);
    const analyser::FixedMatcher matcher = analyser::MatcherOf(protocol);
    ASSERT_NE(matcher, nullptr) << "no matcher";
    const stKeyValues values = ValuesFor(desc);
    // Marks as sent, longer by the receiver's shift, and shorter by a third of it (RECS80's 158 us
    // marks do not come out 150 us shorter).
    for (const double shiftUs : {0.0, -kReceiverMarkShiftUs, kReceiverMarkShiftUs / 3}) {
      const std::uint32_t seed = static_cast<std::uint32_t>(shiftUs + 1000);
      Load(StandardPress(protocol, values), {seed, kReceiverJitter, shiftUs});
      ClearAnalyserResults();
      ASSERT_TRUE(matcher(protocol)) << "shift " << shiftUs;
      EXPECT_EQ(AnalyserCodeMode(), CodeModeOf(protocol));
      EXPECT_EQ(AnalyserAddress(), values.address);
      EXPECT_EQ(AnalyserCommand(), values.command);
      // The band table leads the press to the same protocol.
      DecodeByCarrierBand();
      EXPECT_EQ(AnalyserCodeMode(), CodeModeOf(protocol)) << "shift " << shiftUs;
    }
  }
}

}  // namespace
