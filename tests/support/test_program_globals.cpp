// Every object with state that the program's libraries define (globals,
// file-scope and function-scope statics) is put back by ProgramState or named
// in its list as left alone, with a reason: one added without a word fails
// here. The objects are read from the built libraries with nm; what the
// source declares const, what the compiler and the libraries under the
// program make, and wxWidgets' class records are not state of the program.
#include "ProgramGlobals.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

namespace {

// An object file of the program's libraries and the source it is built from.
struct stObject {
  std::string path;
  std::string source;
};

// The source an object is built from: CMake names an object after its
// source's path in the library's folder, ".." spelled "__".
std::string SourceOf(const std::string& sourceDir, const std::string& object) {
  const std::string::size_type dir = object.find(".dir/");
  std::string relative = object.substr(dir + 5, object.size() - dir - 5 - 2);
  for (std::string::size_type up; (up = relative.find("__/")) != std::string::npos;)
    relative.replace(up, 2, "..");
  return std::filesystem::path(sourceDir + "/" + relative).lexically_normal().string();
}

std::vector<stObject> ProgramObjects() {
  std::ifstream list(OLV_PROGRAM_OBJECTS);
  std::vector<stObject> objects;
  std::string sourceDir;
  for (std::string line; std::getline(list, line);) {
    if (line.empty()) continue;
    if (line[0] == '>')
      sourceDir = line.substr(1);
    else
      objects.push_back({line, SourceOf(sourceDir, line)});
  }
  return objects;
}

std::string Trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return std::string();
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// A symbol of nm's System V listing ("name|value|class|type|size|line|section");
// a name may hold '|' itself (operator|), so the fields are counted from the end.
struct stSymbol {
  std::string name, symbolClass, section;
};

bool ParseSymbol(const std::string& line, stSymbol& symbol) {
  std::vector<std::string::size_type> bars;
  for (auto at = line.rfind('|'); at != std::string::npos && bars.size() < 6; at = line.rfind('|', at - 1)) {
    bars.push_back(at);
    if (at == 0) break;
  }
  if (bars.size() < 6) return false;
  symbol.name = Trimmed(line.substr(0, bars[5]));
  symbol.symbolClass = Trimmed(line.substr(bars[4] + 1, bars[3] - bars[4] - 1));
  symbol.section = Trimmed(line.substr(bars[0] + 1));
  return true;
}

bool StartsWith(const std::string& text, const std::string& start) { return text.rfind(start, 0) == 0; }

bool InWritableData(const stSymbol& symbol) {
  static const std::regex objectClass("[bBdDuV]");
  static const std::regex writable(R"(\.(bss|data|tbss|tdata)(\..*)?)");
  return std::regex_match(symbol.symbolClass, objectClass) && std::regex_match(symbol.section, writable) &&
         !StartsWith(symbol.section, ".data.rel.ro");
}

// What the compiler makes, what the libraries under the program keep, and
// wxWidgets' fixed class records.
bool MadeForTheProgram(const std::string& name) {
  for (const char* start : {"vtable for ", "typeinfo for ", "typeinfo name for ", "guard variable for ",
                            "VTT for ", "construction vtable for ", "DW.ref.", "std::", "__gnu_cxx::"}) {
    if (StartsWith(name, start)) return true;
  }
  for (const char* end :
       {"::ms_classInfo", "::sm_eventTable", "::sm_eventHashTable", "::sm_eventTableEntries"}) {
    const std::string tail = end;
    if (name.size() >= tail.size() && name.compare(name.size() - tail.size(), tail.size(), tail) == 0)
      return true;
  }
  return false;
}

// The name without its scopes: "g_x" of "a::(anonymous namespace)::F(int)::g_x".
std::string LastName(const std::string& name) {
  const std::string::size_type colon = name.rfind("::");
  return colon == std::string::npos ? name : name.substr(colon + 2);
}

std::string ReadSource(const std::string& path) {
  static std::map<std::string, std::string> read;
  auto found = read.find(path);
  if (found == read.end()) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    found = read.emplace(path, text.str()).first;
  }
  return found->second;
}

// The headers of the program, which define some constants for every file
// that includes them.
const std::string& ProgramHeaders() {
  static const std::string headers = [] {
    std::string text;
    for (const char* folder : {OLV_SOURCE_DIR "/src", OLV_SOURCE_DIR "/libs"}) {
      for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.path().extension() == ".h") text += ReadSource(entry.path().string());
      }
    }
    return text;
  }();
  return headers;
}

// Whether a definition's words between "const" and the name leave the object
// itself constant: "const char* name" is a pointer the program may point
// elsewhere, "const char* const name" and "const char name[]" are not.
bool ConstObject(const std::string& keyword, const std::string& between) {
  if (keyword == "constexpr") return true;
  const std::string::size_type star = between.rfind('*');
  if (star == std::string::npos) return true;
  static const std::regex constAfterStar("^[ \t]*const\\b");
  return std::regex_search(between.substr(star + 1), constAfterStar);
}

// Whether a line of text that names `last` matches definition: its first
// group the keyword, its second the words up to the name.
bool AnyLineMatches(const std::string& text, const std::string& last, const std::regex& definition) {
  for (auto at = text.find(last); at != std::string::npos; at = text.find(last, at + last.size())) {
    const auto begin = text.rfind('\n', at);
    const auto lineStart = begin == std::string::npos ? 0 : begin + 1;
    const std::string line = text.substr(lineStart, text.find('\n', at) - lineStart);
    std::smatch match;
    if (std::regex_search(line, match, definition) && ConstObject(match[1], match[2])) return true;
  }
  return false;
}

// Constants the compiler cannot place in read-only data (built at start-up):
// a definition that starts with const or constexpr (a function's own with
// static before it, others at the start of the line), or an event type.
bool DeclaredConstant(const std::string& source, const std::string& name) {
  const std::string last = LastName(name);
  if (last.empty() || !std::regex_match(last, std::regex("[A-Za-z_][A-Za-z_0-9]*"))) return false;
  std::string scopes = name;
  static const std::string kAnonymous = "(anonymous namespace)";
  for (std::string::size_type at; (at = scopes.find(kAnonymous)) != std::string::npos;)
    scopes.erase(at, kAnonymous.size());
  const bool inFunction = scopes.find('(') != std::string::npos;
  const std::string start = inFunction ? "^[ \\t]*static[ \\t]+" : "^(?:(?:static|inline)[ \\t]+)*";
  const std::regex definition(start + "(const|constexpr)\\b([^=;({]*)\\b" + last +
                              "\\b|^wxDEFINE_EVENT\\([ \\t]*" + last + "\\b");
  return AnyLineMatches(ReadSource(source), last, definition) ||
         AnyLineMatches(ProgramHeaders(), last, definition);
}

std::string FileName(const std::string& path) { return path.substr(path.rfind('/') + 1); }

// file name and symbol -> where it is defined, for each object with state.
using Found = std::map<std::pair<std::string, std::string>, std::string>;

Found ObjectsWithState(const std::vector<stObject>& objects) {
  std::map<std::string, std::string> sources;
  std::string command = std::string(OLV_NM) + " -f sysv -C --defined-only";
  for (const stObject& object : objects) {
    command += " '" + object.path + "'";
    sources[object.path] = object.source;
  }
  FILE* pipe = popen(command.c_str(), "r");
  EXPECT_NE(pipe, nullptr) << command;
  Found found;
  if (!pipe) return found;
  std::string source;
  char buffer[8192];
  while (std::fgets(buffer, sizeof buffer, pipe)) {
    std::string line(buffer);
    if (!line.empty() && line.back() == '\n') line.pop_back();
    static const std::string kHeader = "Symbols from ";
    if (StartsWith(line, kHeader)) {
      source = sources[line.substr(kHeader.size(), line.size() - kHeader.size() - 1)];
      continue;
    }
    stSymbol symbol;
    if (!ParseSymbol(line, symbol) || !InWritableData(symbol) || MadeForTheProgram(symbol.name)) continue;
    if (DeclaredConstant(source, symbol.name)) continue;
    found[{FileName(source), symbol.name}] = source;
  }
  EXPECT_EQ(pclose(pipe), 0) << command;
  return found;
}

// What a definition leaves constant: a pointer to constant text is itself state.
TEST(ProgramGlobalsTest, ADefinitionIsConstantOnlyWhereTheObjectItselfIs) {
  const struct {
    const char* line;
    const char* name;
    bool constant;
  } cases[] = {
      {"const int zqCount = 3;", "zqCount", true},
      {"constexpr const char* zqText = \"a\";", "zqText", true},
      {"const char* const zqFixed = \"a\";", "zqFixed", true},
      {"static const char zqArray[] = \"a\";", "zqArray", true},
      {"const char* zqPointer = \"a\";", "zqPointer", false},
      {"static const wchar_t *zqWide = L\"a\";", "zqWide", false},
      {"const char** zqTable = nullptr;", "zqTable", false},
      {"int zqPlain = 1;", "zqPlain", false},
  };
  // One file a case: the sources read are kept.
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("olv_globals_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  for (const auto& test : cases) {
    const std::string path = (folder / (std::string(test.name) + ".cpp")).string();
    std::ofstream(path) << test.line << "\n";
    EXPECT_EQ(DeclaredConstant(path, test.name), test.constant) << test.line;
  }
  std::filesystem::remove_all(folder);
}

TEST(ProgramGlobalsTest, EachObjectWithStateIsRestoredOrLeftAloneForAReason) {
  const std::vector<stObject> objects = ProgramObjects();
  ASSERT_GT(objects.size(), 100u) << OLV_PROGRAM_OBJECTS;
  const Found found = ObjectsWithState(objects);
  std::set<std::pair<std::string, std::string>> listed;
  for (const testsupport::stProgramGlobal& global : testsupport::ProgramGlobals()) {
    listed.insert({global.file, global.name});
    EXPECT_TRUE(found.count({global.file, global.name}))
        << global.file << " defines no " << global.name << " any more: take it out of ProgramGlobals.cpp";
  }
  for (const auto& [key, source] : found) {
    EXPECT_TRUE(listed.count(key)) << source << " defines " << key.second
                                   << ", which ProgramState neither puts back nor names as left alone "
                                      "(ProgramState.cpp or WindowState.cpp, and ProgramGlobals.cpp)";
  }
}

}  // namespace
