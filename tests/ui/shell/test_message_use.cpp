// Every window message type defined in src/ is sent and handled somewhere in
// src/: a type with no sender or no handler is a message nobody uses.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <cctype>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The text of a C++ file without its line comments.
std::string CodeOf(const fs::path& path) {
  std::ifstream file(path);
  std::string code;
  for (std::string line; std::getline(file, line);) {
    const std::size_t comment = line.find("//");
    code += line.substr(0, comment) + '\n';
  }
  return code;
}

std::vector<std::string> SourceTexts() {
  std::vector<std::string> texts;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(OLV_SOURCE_DIR "/src")) {
    const std::string ext = entry.path().extension().string();
    if (entry.is_regular_file() && (ext == ".cpp" || ext == ".h")) texts.push_back(CodeOf(entry.path()));
  }
  return texts;
}

bool IsWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// The positions where word stands as a whole word in text.
std::vector<std::size_t> WordPositions(const std::string& text, const std::string& word) {
  std::vector<std::size_t> positions;
  for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
    const std::size_t after = at + word.size();
    if ((at == 0 || !IsWordChar(text[at - 1])) && (after == text.size() || !IsWordChar(text[after])))
      positions.push_back(at);
  }
  return positions;
}

// The name of the call whose first argument starts at position ("" when the
// word there is not a first argument).
std::string CallBefore(const std::string& text, std::size_t position) {
  std::size_t at = position;
  while (at > 0 && std::isspace(static_cast<unsigned char>(text[at - 1]))) --at;
  if (at == 0 || text[at - 1] != '(') return {};
  const std::size_t end = --at;
  while (at > 0 && IsWordChar(text[at - 1])) --at;
  return text.substr(at, end - at);
}

// The function returning a CShellMessageEvent that position lies in ("" when
// it lies in none): a packer, which makes the message for its senders.
std::string PackerAround(const std::string& text, std::size_t position) {
  const std::string head = "\nCShellMessageEvent ";
  const std::size_t start = text.rfind(head, position);
  if (start == std::string::npos || text.find("\n}", start) < position) return {};
  const std::size_t name = start + head.size();
  return text.substr(name, text.find('(', name) - name);
}

// A call of function: its name with a parenthesis after it, not declared.
bool IsCalled(const std::vector<std::string>& texts, const std::string& function) {
  for (const std::string& text : texts) {
    for (std::size_t at : WordPositions(text, function)) {
      const bool call = text.compare(at + function.size(), 1, "(") == 0;
      const bool declared = at >= 19 && text.compare(at - 19, 19, "CShellMessageEvent ") == 0;
      if (call && !declared) return true;
    }
  }
  return false;
}

struct stMessageUse {
  bool sent = false;
  bool handled = false;
};

// A type is handled where it is bound, and sent where any other code names it
// (a packer, when the packer is called).
stMessageUse UseOf(const std::vector<std::string>& texts, const std::string& type) {
  stMessageUse use;
  for (const std::string& text : texts) {
    for (std::size_t at : WordPositions(text, type)) {
      const std::string call = CallBefore(text, at);
      if (call == "wxDEFINE_EVENT" || call == "wxDECLARE_EVENT") continue;
      if (call == "Bind") {
        use.handled = true;
        continue;
      }
      const std::string packer = PackerAround(text, at);
      use.sent = use.sent || packer.empty() || IsCalled(texts, packer);
    }
  }
  return use;
}

std::set<std::string> DefinedMessageTypes(const std::vector<std::string>& texts) {
  const std::regex definition("wxDEFINE_EVENT\\(\\s*(WM_\\w+)");
  std::set<std::string> types;
  for (const std::string& text : texts) {
    if (text.find("wxDEFINE_EVENT") == std::string::npos) continue;
    for (std::sregex_iterator it(text.begin(), text.end(), definition), end; it != end; ++it)
      types.insert((*it)[1]);
  }
  return types;
}

TEST(MessageUse, EveryMessageTypeIsSentAndHandled) {
  const std::vector<std::string> texts = SourceTexts();
  const std::set<std::string> types = DefinedMessageTypes(texts);
  ASSERT_GT(types.size(), 20u) << "the scan found too few message types";
  for (const std::string& type : types) {
    const stMessageUse use = UseOf(texts, type);
    EXPECT_TRUE(use.sent) << type << " is never sent";
    EXPECT_TRUE(use.handled) << type << " has no handler";
  }
}

}  // namespace
