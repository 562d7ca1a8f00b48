// The standard protocols the analyser knows against their descriptions in the
// install data: setting.ini's sections p0, p1, ... name them in the
// analyser's order, and each has a matcher that reports it for a frame of its
// format.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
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

// A frame of each protocol's format.
std::map<int, stSignal> FrameOfEachProtocol() {
  return {
      {kStdNec, Kind1Frame(0x5A, 0xA5, 0x3C)}, {kStdNecExt, Kind1Frame(0x34, 0x12, 0x81)},
      {kStdRc5, Kind3Frame(1, 0x15, 0x2A)},    {kStdRc6, Kind4Frame(0, 1, 0x1E, 0x0C)},
      {kStdJvc, Kind5Frame(0x03, 0x17)},       {kStdSharp, Kind6Frame(0x11, 0x5B)},
      {kStdSirc12, Kind7Frame(0x01, 0x15)},    {kStdNrc17, Kind8Frame(0x9, 0x6, 0xB4)},
      {kStdM50560, Kind9Frame(0x23, 0x8E)},    {kStdRecs80, Kind10Frame(5, 0x2D)},
      {kStdRca, Kind11Frame(0xA, 0x6C)},
  };
}

TEST_F(StandardProtocols, AreTheSettingIniSectionsInTheirOrder) {
  const std::map<int, std::string> sections = SectionNames(kSettingIni);
  ASSERT_FALSE(sections.empty()) << kSettingIni;
  std::map<int, std::string> known;
  for (int protocol = 0; protocol < kStandardProtocolCount; ++protocol) {
    known[protocol] = kStandardProtocolNames[protocol];
  }
  EXPECT_EQ(sections, known);
}

TEST_F(StandardProtocols, EachHasAMatcherThatReportsIt) {
  const std::map<int, stSignal> frames = FrameOfEachProtocol();
  for (int n = 0; n < kStandardProtocolCount; ++n) {
    const auto protocol = static_cast<StandardProtocol>(n);
    const std::string name = kStandardProtocolNames[n];
    const analyser::FixedMatcher matcher = analyser::MatcherOf(protocol);
    ASSERT_NE(matcher, nullptr) << name << " has no matcher";
    ASSERT_EQ(frames.count(n), 1u) << name << " has no frame in this test";
    Load(frames.at(n), {1, 0.0, 0.0});
    ClearAnalyserResults();
    EXPECT_TRUE(matcher()) << name;
    EXPECT_EQ(AnalyserFrameKind(), FrameKindOf(protocol)) << name;
    // The band table leads the frame to the same matcher.
    DecodeByCarrierBand();
    EXPECT_EQ(AnalyserFrameKind(), FrameKindOf(protocol)) << name;
  }
}

}  // namespace
