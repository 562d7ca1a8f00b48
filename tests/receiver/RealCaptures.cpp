/*
 * Reads every .txt file of the capture folder, in sorted name order, into capture records: a
 * "capture: " line starts a record named by file and value, and the "key: value" lines after it
 * fill that record. The expect value is parsed by its first word into the kind of check and its
 * numbers or bit strings. BoardRecords turns a record's alternating mark and space durations into
 * the board's carrier and wave records.
 */
#include "RealCaptures.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace realcaptures {

namespace {

void ParseExpectation(const std::string& text, stRealCapture& capture) {
  std::istringstream in(text);
  std::string word;
  in >> word;
  if (word == "kind") {
    capture.expect = EExpect::Kind;
    std::string key;
    in >> capture.codeMode;
    while (in >> key) {
      std::string value;
      in >> value;
      // Base 0 lets values be written as "0x1F" (hex), "017" (octal) or "12"; a value that is not
      // a number makes stoi throw.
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
    // Any coding word but "bi-phase" gives style 1.
    capture.style = coding == "bi-phase" ? 2 : 1;
    capture.segments.push_back(bits);
  } else if (word == "segments") {
    capture.expect = EExpect::Segments;
    std::string bits;
    while (in >> bits) capture.segments.push_back(bits);
  } else if (word == "relearn") {
    capture.expect = EExpect::Relearn;
  } else {
    // An unknown first word, or an empty expect text, falls back to NoFixedKind.
    capture.expect = EExpect::NoFixedKind;
  }
}

void ReadFile(const std::filesystem::path& path, std::vector<stRealCapture>& captures) {
  std::ifstream file(path);
  std::string line;
  bool inFile = false;  // a capture of this file has begun
  while (std::getline(file, line)) {
    const std::size_t colon = line.find(": ");
    // Blank lines, lines starting with '#' and lines without ": " are skipped.
    if (line.empty() || line[0] == '#' || colon == std::string::npos) continue;
    const std::string key = line.substr(0, colon);
    const std::string value = line.substr(colon + 2);
    if (key == "capture") {
      captures.emplace_back();
      captures.back().where = path.filename().string() + ", " + value;
      inFile = true;
    } else if (!inFile) {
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

}  // namespace

std::vector<stRealCapture> LoadCaptures() {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(OLV_CAPTURE_DIR)) {
    if (entry.path().extension() == ".txt") files.push_back(entry.path());
  }
  // directory_iterator gives no fixed order; sorting keeps captures in file-name order.
  std::sort(files.begin(), files.end());
  std::vector<stRealCapture> captures;
  for (const auto& path : files) ReadFile(path, captures);
  return captures;
}

capturesynth::stCapture BoardRecords(const stRealCapture& capture) {
  using namespace capturesynth;
  std::vector<stPulse> pulses;
  for (std::size_t i = 0; i < capture.durationsUs.size(); i += 2) {
    // An odd count leaves the last mark with space 0: durations 9000 4500 560 give pulses {9000,
    // 4500} and {560, 0}.
    const double space = i + 1 < capture.durationsUs.size() ? capture.durationsUs[i + 1] : 0.0;
    pulses.push_back({capture.durationsUs[i], space});
  }
  return {BuildCarrierRecord(capture.carrierHz, 1.0 / 3, 0x4D21), BuildWaveRecord(pulses)};
}

}  // namespace realcaptures
