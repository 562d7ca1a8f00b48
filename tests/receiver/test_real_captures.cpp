// Captures of real remotes (tests/receiver/captures, sources in its README)
// turned into the board's records and run through the analyser. Each capture
// carries the decode known from its source: the kind with its address and
// command, the bits and coding of a generic frame, "no fixed kind" for
// protocols without one, a relearn request for frames no result can hold, or
// for air-conditioner captures the bits of each frame part.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "AnalyserTestUtil.h"
#include "AnalyserTest.h"

using namespace capturesynth;
using namespace analysertest;

namespace {

using RealCaptures = AnalyserTest;

enum class EExpect { Kind, Generic, NoFixedKind, Segments, Relearn };

struct stRealCapture {
  std::string where;  // file and capture name
  std::string protocol;
  bool airConditioner = false;
  double carrierHz = 0;
  EExpect expect = EExpect::NoFixedKind;
  int kind = 0;
  int address = 0;
  int command = 0;
  int toggle = -1;                    // -1: not checked
  int style = 0;                      // generic: 1 pulse-distance or pulse-width, 2 bi-phase
  std::vector<std::string> segments;  // of a generic frame: its bits
  std::vector<double> durationsUs;    // mark, space, mark, ...
};

void ParseExpectation(const std::string& text, stRealCapture& capture) {
  std::istringstream in(text);
  std::string word;
  in >> word;
  if (word == "kind") {
    capture.expect = EExpect::Kind;
    std::string key;
    in >> capture.kind;
    while (in >> key) {
      std::string value;
      in >> value;
      const int number = std::stoi(value, nullptr, 0);
      if (key == "address") capture.address = number;
      if (key == "command") capture.command = number;
      if (key == "toggle") capture.toggle = number;
    }
  } else if (word == "generic") {
    capture.expect = EExpect::Generic;
    std::string coding;
    std::string bits;
    in >> coding >> bits;
    capture.style = coding == "bi-phase" ? 2 : 1;
    capture.segments.push_back(bits);
  } else if (word == "segments") {
    capture.expect = EExpect::Segments;
    std::string bits;
    while (in >> bits) capture.segments.push_back(bits);
  } else if (word == "relearn") {
    capture.expect = EExpect::Relearn;
  } else {
    capture.expect = EExpect::NoFixedKind;
  }
}

std::vector<stRealCapture> LoadCaptures() {
  std::vector<stRealCapture> captures;
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(OLV_CAPTURE_DIR)) {
    if (entry.path().extension() == ".txt") files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  for (const auto& path : files) {
    std::ifstream file(path);
    std::string line;
    while (std::getline(file, line)) {
      const std::size_t colon = line.find(": ");
      if (line.empty() || line[0] == '#' || colon == std::string::npos) continue;
      const std::string key = line.substr(0, colon);
      const std::string value = line.substr(colon + 2);
      if (key == "capture") {
        captures.emplace_back();
        captures.back().where = path.filename().string() + ", " + value;
      } else if (captures.empty()) {
        continue;
      } else if (key == "protocol") {
        captures.back().protocol = value;
      } else if (key == "analyser") {
        captures.back().airConditioner = value == "air";
      } else if (key == "carrier") {
        captures.back().carrierHz = std::stod(value);
      } else if (key == "expect") {
        ParseExpectation(value, captures.back());
      } else if (key == "data") {
        std::istringstream in(value);
        double duration = 0;
        while (in >> duration) captures.back().durationsUs.push_back(duration);
      }
    }
  }
  return captures;
}

// The records the board would deliver for the capture (the last mark gets
// period 0; the record holds at most 150 pulses).
void LoadIntoAnalyser(const stRealCapture& capture) {
  std::vector<stPulse> pulses;
  for (std::size_t i = 0; i < capture.durationsUs.size(); i += 2) {
    const double space = i + 1 < capture.durationsUs.size() ? capture.durationsUs[i + 1] : 0.0;
    pulses.push_back({capture.durationsUs[i], space});
  }
  const stCapture records{BuildCarrierRecord(capture.carrierHz, 1.0 / 3, 0x4D21), BuildWaveRecord(pulses)};
  capturesynth::LoadIntoAnalyser(records);
}

bool IsFixedKind(int kind) { return kind >= 1 && kind <= 11; }

bool HasExpectedFields(const stRealCapture& capture) {
  return AnalyserFrameKind() == capture.kind && AnalyserAddress() == capture.address &&
         AnalyserCommand() == capture.command && (capture.toggle < 0 || AnalyserToggle() == capture.toggle);
}

bool HasExpectedBits(const stRealCapture& capture) {
  const std::string& bits = capture.segments.front();
  const int count = static_cast<int>(bits.size());
  return AnalyserFrameKind() == kFrameKindGeneric && !AnalyserRelearnFlag() &&
         AnalyserDataBitCount() == count && g_IrCapture.result.generic.style == capture.style &&
         LastReceivedBits(count) == bits;
}

std::string Result() {
  std::ostringstream text;
  text << "kind " << AnalyserFrameKind() << " address 0x" << std::hex << AnalyserAddress() << " command 0x"
       << AnalyserCommand() << std::dec << " bits " << AnalyserDataBitCount() << " "
       << LastReceivedBits(std::min<int>(AnalyserDataBitCount(), kBitRegisterBits))
       << (AnalyserRelearnFlag() ? " (relearn)" : "");
  return text.str();
}

struct stTally {
  int right = 0;
  int wrong = 0;
  int relearn = 0;
  int other = 0;       // "no fixed kind": any result but a fixed kind
  int unholdable = 0;  // relearns of frames the record cannot hold
};

// Every capture of a general remote with a known decode reads right or asks
// for a relearn, never for a wrong result; at least 95 % read right.
TEST_F(RealCaptures, GeneralRemotesReadRightOrAskForARelearnNeverWrong) {
  const std::vector<stRealCapture> captures = LoadCaptures();
  std::map<std::string, stTally> byProtocol;
  for (const stRealCapture& capture : captures) {
    if (capture.airConditioner) continue;
    LoadIntoAnalyser(capture);
    DecodeByCarrierBand();
    stTally& tally = byProtocol[capture.protocol];
    const bool relearn = AnalyserFrameKind() == 0 && AnalyserDataBitCount() == 0 && AnalyserRelearnFlag();
    switch (capture.expect) {
      case EExpect::Kind:
      case EExpect::Generic: {
        const bool right =
            capture.expect == EExpect::Kind ? HasExpectedFields(capture) : HasExpectedBits(capture);
        if (right) {
          ++tally.right;
        } else if (relearn) {
          ++tally.relearn;
        } else {
          ++tally.wrong;
          ADD_FAILURE() << capture.where << " (" << capture.protocol << "): a wrong result " << Result();
        }
        break;
      }
      case EExpect::Relearn:
        // Frames the record cannot hold: the relearn is their right answer.
        if (relearn) {
          ++tally.relearn;
          ++tally.unholdable;
        } else {
          ++tally.wrong;
          ADD_FAILURE() << capture.where << " (" << capture.protocol << "): " << Result();
        }
        break;
      default:
        ++tally.other;
        EXPECT_FALSE(IsFixedKind(AnalyserFrameKind()))
            << capture.where << " (" << capture.protocol << "): " << Result();
        break;
    }
  }
  int known = 0;
  int right = 0;
  for (const auto& [protocol, tally] : byProtocol) {
    std::cout << protocol << ": " << tally.right << " right, " << tally.wrong << " wrong, " << tally.relearn
              << " relearn";
    if (tally.other) std::cout << ", " << tally.other << " without a fixed kind";
    std::cout << "\n";
    known += tally.right + tally.wrong + tally.relearn - tally.unholdable;
    right += tally.right;
  }
  ASSERT_GT(known, 0);
  EXPECT_GE(right * 100, known * 95) << right << " of " << known
                                     << " captures with a decode the record holds read right";
}

std::string RegisterBits(int count) { return LastReceivedBits(count); }

TEST_F(RealCaptures, AirConditionerFramesGiveTheirBitsOrARelearnRequest) {
  int checked = 0;
  for (const stRealCapture& capture : LoadCaptures()) {
    if (!capture.airConditioner) continue;
    ++checked;
    LoadIntoAnalyser(capture);
    DecodeSignalGeneric();
    if (capture.expect == EExpect::Relearn) {
      EXPECT_TRUE(AnalyserRelearnFlag()) << capture.where;
      EXPECT_EQ(AnalyserDataBitCount(), 0) << capture.where;
      EXPECT_FALSE(AnalyserDataFlag()) << capture.where;
      continue;
    }
    ASSERT_EQ(capture.expect, EExpect::Segments) << capture.where;
    EXPECT_FALSE(AnalyserRelearnFlag()) << capture.where;
    if (capture.segments.size() == 1) {
      EXPECT_FALSE(AnalyserDataFlag()) << capture.where;  // one frame without a gap: no split
      const int bits = static_cast<int>(capture.segments[0].size());
      EXPECT_EQ(AnalyserDataBitCount(), bits) << capture.where;
      EXPECT_EQ(RegisterBits(std::min(bits, kBitRegisterBits)),
                capture.segments[0].substr(capture.segments[0].size() - std::min(bits, kBitRegisterBits)))
          << capture.where;
      continue;
    }
    EXPECT_TRUE(AnalyserDataFlag()) << capture.where;
    for (std::size_t s = 0; s < capture.segments.size(); ++s) {
      EXPECT_EQ(FieldBits(static_cast<int>(s)), capture.segments[s]) << capture.where << ", part " << s + 1;
    }
  }
  EXPECT_GT(checked, 0);
}

}  // namespace
