// The LCD firmware's defines as the tests read them: the #define lines of a
// generated text (its #if/#ifdef/#else/#endif decided by the defines before
// them), C's number forms, and the settings the pages write twice
// (tools/README.md, "The LCD firmware's defines"): the define the frameworks
// read and the one a test holds equal to it.
#pragma once

#include <cmath>
#include <cstdlib>
#include <map>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace testsupport {

using DefineMap = std::map<std::string, std::string>;

// A C number: 0b..., 0x..., decimal, a real (truncated); none for anything else.
inline std::optional<double> DefineNumber(const std::string& text) {
  std::string t;
  for (char c : text)
    if (c != '(' && c != ')' && c != ' ' && c != '\t') t += c;
  if (t.empty()) return std::nullopt;
  char* end = nullptr;
  double value = 0;
  if (t.size() > 2 && t[0] == '0' && (t[1] == 'b' || t[1] == 'B'))
    value = static_cast<double>(std::strtol(t.c_str() + 2, &end, 2));
  else if (t.size() > 2 && t[0] == '0' && (t[1] == 'x' || t[1] == 'X'))
    value = static_cast<double>(std::strtol(t.c_str() + 2, &end, 16));
  else
    value = std::strtod(t.c_str(), &end);
  if (!end || *end != '\0') return std::nullopt;
  return value;
}

// The defines of a text, in order (a later one replaces an earlier one), the
// conditions decided by `known` and the defines met so far; comments "//"
// and "/* */" (on one line) removed.
inline DefineMap DefinesOfText(const std::string& text, DefineMap known = {}) {
  static const std::regex define(R"(^\s*#\s*define\s+(\w+)(?:\([^)]*\))?\s*(.*?)\s*$)");
  static const std::regex condition(R"(^\s*#\s*(if|ifdef|ifndef|elif|else|endif)\b\s*(\w*).*$)");
  static const std::regex comments(R"(/\*.*?\*/|//.*$)");
  std::vector<bool> taking;  // each open condition: its branch taken
  std::vector<bool> done;    // a branch of it was taken
  const auto active = [&] {
    for (bool t : taking)
      if (!t) return false;
    return true;
  };
  const auto truth = [&](const std::string& what, const std::string& name) {
    if (what == "ifdef") return known.count(name) != 0;
    if (what == "ifndef") return known.count(name) == 0;
    const auto found = known.find(name);
    const std::optional<double> number = DefineNumber(found != known.end() ? found->second : name);
    return number && *number != 0;
  };
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    line = std::regex_replace(line, comments, "");
    std::smatch match;
    if (std::regex_match(line, match, condition)) {
      const std::string what = match[1];
      if (what == "endif") {
        if (!taking.empty()) taking.pop_back(), done.pop_back();
      } else if (what == "else" || what == "elif") {
        if (!taking.empty()) {
          const bool now = !done.back() && (what == "else" || truth("if", match[2]));
          taking.back() = now;
          done.back() = done.back() || now;
        }
      } else {
        const bool now = truth(what, match[2]);
        taking.push_back(now);
        done.push_back(now);
      }
      continue;
    }
    if (active() && std::regex_match(line, match, define)) known[match[1]] = match[2];
  }
  return known;
}

// The defines of a macro table's entries as the templates write them: an
// entry of #define lines gives those, any other its own name and text.
inline DefineMap DefinesOfEntries(const std::map<std::string, std::string>& entries) {
  DefineMap out;
  for (const auto& [name, text] : entries) {
    if (text.find("#define") == std::string::npos) {
      out[name] = text;
      continue;
    }
    for (const auto& [define, value] : DefinesOfText(text, out)) out[define] = value;
  }
  return out;
}

// Where a define the frameworks read and the one that carries the same
// setting differ (both present). A pair one side of which is missing is
// checked only where the rule says.
inline std::vector<std::string> SecondChannelProblems(const DefineMap& defines) {
  std::vector<std::string> out;
  const auto value = [&](const std::string& name) -> std::optional<double> {
    const auto found = defines.find(name);
    if (found == defines.end()) return std::nullopt;
    return DefineNumber(found->second);
  };
  const auto equal = [&](const std::string& read, const std::string& held, double absent = NAN) {
    std::optional<double> a = value(read);
    const std::optional<double> b = value(held);
    if (!a && !std::isnan(absent) && !defines.count(read)) a = absent;
    if (!a || !b) return;
    if (*a != *b)
      out.push_back(held + " " + defines.at(held) + " is not " + read + " " +
                    (defines.count(read) ? defines.at(read) : std::string("(not defined)")));
  };
  equal("ADC_BM_ON", "BAT_DETECT_ON");
  equal("LXT_RTC", "FSUB_SELECT");
  // The air header writes the timer's mode only with the time data in the frame (else 0).
  if (value("TIMER_DISPLAYMODE").value_or(0) != 0) equal("TIMER_MODE", "TIMER_DISPLAYMODE");
  equal("MODE_SWITCH_MAX", "MODE_END_POS");
  equal("LCD_TYPE", "LCD_R_TYPE");
  for (const char* part : {"MIN", "MAX", "INIT"})
    equal(std::string("UNIVERSAL_DATA_UNIT1_") + part, std::string("UNIT1_") + part);
  // The clock: without TIME_SHOW (the LIRC) it is off.
  if (defines.count("CLOCK_SHOW_ON")) {
    equal("TIME_SHOW", "CLOCK_SHOW_ON", 0);
    equal("TIME_SHOW_AMPM", "CLOCK_12HOUR", 0);
    equal("TIME_SHOWINPWRON", "CLOCK_SHOW_PWRON");
    equal("TIME_SHOWINPWROFF", "CLOCK_SHOW_PWROFF");
    equal("TIME_UNIVERSAL_DATA_SHARE_SEGMENT", "CLOCK_SHARE_SEGMENT");
  }
  // A level's threshold in millivolts, defined while the level is on.
  for (int n = 0; n < 4; ++n) {
    const std::string level = "BAT_LEVEL" + std::to_string(n);
    const std::optional<double> on = value(level + "_ON");
    if (!on || !defines.count("ADC_BM_ON")) continue;
    const std::optional<double> millivolts = value("BAT_V" + std::to_string(n));
    if ((*on != 0) != millivolts.has_value())
      out.push_back(level + "_ON " + defines.at(level + "_ON") + " but BAT_V" + std::to_string(n) +
                    (millivolts ? " defined" : " not defined"));
    const std::optional<double> volts = value(level + "_VOLT");
    if (millivolts && volts && *millivolts != std::trunc(*volts * 1000 + 1e-6))
      out.push_back(level + "_VOLT " + defines.at(level + "_VOLT") + " is not BAT_V" + std::to_string(n) +
                    " " + defines.at("BAT_V" + std::to_string(n)));
  }
  return out;
}

}  // namespace testsupport
