// The linker: places the modules' sections, resolves their symbols, encodes
// their words; and the project file that names the chip and the sources.
#include <algorithm>
#include <cstdio>
#include <map>
#include <mutex>
#include <set>
#include <stdexcept>
#include <tuple>
#include <unordered_map>

#include "AsmAssembler.h"
#include "AsmExpression.h"
#include "AsmInstructions.h"
#include "Assembler.h"

namespace fw {

namespace assembler {

namespace {

// The first word a section without "at" may take: the vectors come before it.
constexpr int kFirstFreeWord = 0x010;

// A place in the project file, for the messages about what it names.
struct stProjectLine {
  std::string file;
  // 0 means no particular line; Report then leaves out the ":line" part.
  int line = 0;
};

// A source path, with the project line that names it, used for the "cannot read source file"
// message.
struct stSourceEntry {
  std::string path;
  stProjectLine where;
};

// A half-open range [start, end) of addresses that a placed section takes, with the module and
// section indexes used to name it in overlap messages.
struct stSpan {
  int start = 0;
  int end = 0;  // past the last
  int module = 0;
  int section = 0;
};

// Links modules that were assembled before it runs, writing errors into `build` and the image into
// `program`. Link must run before CheckEntry: the entry's label needs placed sections.
class CLinker {
 public:
  CLinker(stBuildContext& build, const CChipModel& chip, std::vector<stModule>& modules,
          stLinkedProgram& program)
      : m_build(build), m_chip(chip), m_modules(modules), m_program(program) {}

  // The order of steps matters. Publics come first, so EXTERNs resolve while "at" expressions are
  // evaluated. Fixed addresses come next, so they reserve space before free sections are fitted,
  // code first and then data. m_placed then turns later label failures silent. Every EQU is
  // evaluated before encoding, so each bad EQU is reported once, even if nothing uses it.
  void Link() {
    m_program.chip = m_chip.name;
    // Words that no item writes stay FFFFH; the max keeps a negative romWords from producing a
    // huge size.
    m_program.rom.assign(static_cast<std::size_t>(std::max(m_chip.romWords, 0)), 0xFFFF);
    m_program.sourceOfWord.assign(m_program.rom.size(), stSourceLine());
    CollectPublics();
    EvaluateAtAddresses();
    PlaceSections(true);
    PlaceSections(false);
    m_placed = true;
    EvaluateEveryEqu();
    EncodeItems();
    RecordSections();
    RecordLabels();
  }

  // The name is upper-cased before lookup. A failed SymbolValue returns quietly: after Link, that
  // failure was either reported already or belongs to an unplaced section that was reported. A
  // public EQU holding a plain number is refused as the entry.
  void CheckEntry(const std::string& name, const stProjectLine& where) {
    std::string upper = name;
    for (char& c : upper)
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    const auto found = m_publics.find(upper);
    if (found == m_publics.end())
      return ProjectError(where, "entry " + upper + " is not defined (it must be a public program label)");
    stValue value;
    std::string error;
    if (!SymbolValue(found->second.first, found->second.second, value, error)) return;
    if (value.kind != ValueKind::Program)
      return ProjectError(where, "entry " + upper + " is not a program label");
    m_program.entry = value.value;
  }

  // Takes a file name as text, unlike m_build.Error, which takes a source file index.
  void ProjectError(const stProjectLine& where, std::string text) {
    m_build.errors.push_back({where.file, where.line, std::move(text)});
  }

 private:
  // Binds a module index, so that the symbol indexes in that module's expression nodes are looked
  // up in that module's own symbol table.
  class CResolver : public ISymbolResolver {
   public:
    CResolver(CLinker& linker, int module) : m_linker(linker), m_module(module) {}
    bool Resolve(int symbol, stValue& value, std::string& error) override {
      return m_linker.SymbolValue(m_module, symbol, value, error);
    }

   private:
    CLinker& m_linker;
    int m_module;
  };

  stModule& Module(int index) { return m_modules[static_cast<std::size_t>(index)]; }
  stSection& SectionOf(int module, int section) {
    return Module(module).sections[static_cast<std::size_t>(section)];
  }

  bool EvaluateIn(int module, int expr, stValue& value, std::string& error) {
    CResolver resolver(*this, module);
    return Evaluate(Module(module).nodes, expr, resolver, value, error);
  }

  // Evaluates one symbol lazily and caches the result. Labels are recomputed from their section on
  // each call and are never cached. An EQU's or EXTERN's value is stored in the symbol with its
  // state. For A EQU B and B EQU A: A becomes Busy, then B becomes Busy and reaches A while it is
  // still Busy. B fails and its error is reported at B's line; A then fails with an empty error,
  // so no second message appears.
  bool SymbolValue(int module, int index, stValue& value, std::string& error) {
    stSymbol& symbol = Module(module).symbols[static_cast<std::size_t>(index)];
    switch (symbol.kind) {
      case SymbolKind::Undefined: error = std::string(symbol.name) + " is not defined"; return false;
      case SymbolKind::Label: return LabelValue(Module(module), symbol, value, error);
      case SymbolKind::Equ: break;
      case SymbolKind::Extern:
        // Reported where it is used, like a name used but not defined.
        if (!m_publics.count(symbol.name)) {
          error = std::string(symbol.name) + " is not defined (EXTERN, and public in no module)";
          return false;
        }
        break;
    }
    switch (symbol.state) {
      case EvalState::Done: value = symbol.value; return true;
      case EvalState::Failed: error.clear(); return false;
      case EvalState::Busy: error = std::string(symbol.name) + " is defined through itself"; return false;
      case EvalState::NotYet: break;
    }
    // Busy is set before the expression is evaluated, so a chain that leads back to this symbol
    // meets Busy rather than recursing forever.
    symbol.state = EvalState::Busy;
    std::string own;
    const bool ok = symbol.kind == SymbolKind::Equ ? EvaluateIn(module, symbol.expr, value, own)
                                                   : ExternValue(module, index, value, own);
    // The vector may have grown meanwhile: no new symbols are added while linking, but be exact.
    stSymbol& same = Module(module).symbols[static_cast<std::size_t>(index)];
    if (ok) {
      same.state = EvalState::Done;
      same.value = value;
      return true;
    }
    same.state = EvalState::Failed;
    // A failure is reported at the symbol's own definition, and the caller gets an empty error, so
    // each use of a bad symbol does not repeat the message.
    if (!own.empty()) m_build.Error(same.file, same.line, own);
    error.clear();
    return false;
  }

  // Before placement, a label in a section without an address gets a message, since only an "at"
  // expression can ask for it then. After placement, such a section failed to be placed and was
  // reported already, so the error stays empty.
  bool LabelValue(const stModule& module, const stSymbol& symbol, stValue& value, std::string& error) {
    const stSection& section = module.sections[static_cast<std::size_t>(symbol.section)];
    if (section.address < 0) {
      if (!m_placed)
        error = std::string(symbol.name) + " has no address yet: a section's address cannot depend on it";
      return false;
    }
    value.kind = section.code ? ValueKind::Program : ValueKind::Data;
    value.value = section.address + symbol.offset;
    value.bit = 0;
    return true;
  }

  // The m_publics lookup is not checked against end(): SymbolValue returns before calling this
  // when the name is not public. A "near" EXTERN also accepts a plain number, so a public EQU can
  // supply a code address. kTypes is indexed by the ValueKind's value.
  bool ExternValue(int module, int index, stValue& value, std::string& error) {
    const stSymbol& symbol = Module(module).symbols[static_cast<std::size_t>(index)];
    const auto found = m_publics.find(symbol.name);
    if (!SymbolValue(found->second.first, found->second.second, value, error)) return false;
    const ValueKind wanted = Module(module).symbols[static_cast<std::size_t>(index)].externKind;
    const bool fits =
        value.kind == wanted || (wanted == ValueKind::Program && value.kind == ValueKind::Number);
    if (fits) return true;
    static const char* const kTypes[] = {"near", "near", "byte", "bit"};
    error = std::string("wrong kind of value: EXTERN ") + std::string(symbol.name) + " : " +
            kTypes[static_cast<int>(wanted)] + ", but " + Module(found->second.first).name + " makes it " +
            KindName(value.kind);
    return false;
  }

  // Only public labels and EQUs enter the table. When a name is public twice, the first module
  // keeps it. The later one is reported at its own PUBLIC line, and the message names the first
  // one's place. The keys are views of the modules' symbol names, so m_modules must not be resized
  // during linking.
  void CollectPublics() {
    for (int m = 0; m < static_cast<int>(m_modules.size()); ++m) {
      const stModule& module = Module(m);
      for (int s = 0; s < static_cast<int>(module.symbols.size()); ++s) {
        const stSymbol& symbol = module.symbols[static_cast<std::size_t>(s)];
        if (!symbol.isPublic || (symbol.kind != SymbolKind::Label && symbol.kind != SymbolKind::Equ))
          continue;
        const auto [it, added] = m_publics.try_emplace(symbol.name, m, s);
        if (added) continue;
        const stSymbol& first = Module(it->second.first).symbols[static_cast<std::size_t>(it->second.second)];
        m_build.Error(symbol.publicFile, symbol.publicLine,
                      std::string(symbol.name) + " is defined twice: public in " +
                          Module(it->second.first).name + " (" + Where(first.publicFile, first.publicLine) +
                          ") and in " + module.name);
      }
    }
  }

  std::string Where(int file, int line) const {
    return m_build.sources.File(file).path + ":" + std::to_string(line);
  }

  // atExpr -1 means the section has no "at" and is fitted later. A value >= 0 marks a fixed
  // address. -2 marks a failed one, and neither loop in PlaceSections takes such a section. The
  // value may be a plain number, or the address kind that matches the section: program for code,
  // data for RAM.
  void EvaluateAtAddresses() {
    for (int m = 0; m < static_cast<int>(m_modules.size()); ++m) {
      for (stSection& section : Module(m).sections) {
        if (section.atExpr < 0) continue;
        stValue value;
        std::string error;
        if (!EvaluateIn(m, section.atExpr, value, error)) {
          if (!error.empty()) m_build.Error(section.file, section.line, error);
          section.atExpr = -2;  // not placed
          continue;
        }
        const bool fits = value.kind == ValueKind::Number ||
                          value.kind == (section.code ? ValueKind::Program : ValueKind::Data);
        if (!fits) {
          m_build.Error(section.file, section.line,
                        std::string("wrong kind of value: a section's address is a number, not ") +
                            KindName(value.kind));
          section.atExpr = -2;
          continue;
        }
        section.address = value.value;
      }
    }
  }

  std::string SectionName(const stSpan& span) {
    const stSection& section = SectionOf(span.module, span.section);
    return std::string(section.name) + " (" + m_build.sources.File(section.file).path + ")";
  }

  // HexText is padded with zeros to 4 digits for ROM and 3 for RAM, plus "H": 10H becomes "0010H"
  // in code, and 40H stays "040H" in data.
  std::string AddressText(int address, bool code) const {
    std::string text = HexText(address);
    const std::size_t digits = code ? 4 : 3;  // 0300H, 040H
    while (text.size() < digits + 1) text.insert(text.begin(), '0');
    return text;
  }

  // "3 words", "1 byte".
  static std::string Units(int size, bool code) {
    return std::to_string(size) + (code ? " word" : " byte") + (size == 1 ? "" : "s");
  }

  // Fixed sections are checked against the memory and kept even when they lie outside it; only
  // sections with a size go into `taken`. Free sections are then fitted in module and section
  // order, starting at 010H in ROM. With no bank-0 RAM, low = high = 0, so every data section with
  // a size lies outside or overflows. A free section that overflows is reported and given no
  // address.
  void PlaceSections(bool code) {
    int low = 0, high = 0;  // the memory: [low, high)
    const char* memory = code ? "the ROM" : "bank 0's RAM";
    if (code) {
      high = m_chip.romWords;
    } else if (!m_chip.bankRam.empty() && m_chip.bankRam[0]) {
      low = m_chip.bankRam[0]->first;
      high = m_chip.bankRam[0]->last + 1;
    }
    std::vector<stSpan> taken;
    for (int m = 0; m < static_cast<int>(m_modules.size()); ++m) {
      for (int s = 0; s < static_cast<int>(Module(m).sections.size()); ++s) {
        stSection& section = SectionOf(m, s);
        if (section.code != code || section.atExpr < 0) continue;
        if (section.address < low || section.address + section.size > high) {
          m_build.Error(section.file, section.line,
                        "section " + std::string(section.name) + " (" + Units(section.size, code) + " at " +
                            AddressText(section.address, code) + ") lies outside " + memory + " (" +
                            AddressText(low, code) + ".." + AddressText(std::max(high - 1, low), code) + ")");
        }
        if (section.size > 0) taken.push_back({section.address, section.address + section.size, m, s});
      }
    }
    ReportOverlaps(taken, code);
    const int start = code ? std::max(low, kFirstFreeWord) : low;
    for (int m = 0; m < static_cast<int>(m_modules.size()); ++m) {
      for (int s = 0; s < static_cast<int>(Module(m).sections.size()); ++s) {
        stSection& section = SectionOf(m, s);
        if (section.code != code || section.atExpr != -1) continue;
        const int address = FirstFit(taken, start, section.size);
        if (address + section.size > high) {
          m_build.Error(section.file, section.line,
                        std::string(code ? "ROM" : "RAM") + " overflow: section " +
                            std::string(section.name) + " (" + Units(section.size, code) + ") does not fit");
          continue;
        }
        section.address = address;
        if (section.size > 0) {
          taken.push_back({address, address + section.size, m, s});
          // `taken` is re-sorted after each addition, because FirstFit relies on spans in start
          // order.
          std::sort(taken.begin(), taken.end(),
                    [](const stSpan& a, const stSpan& b) { return a.start < b.start; });
        }
      }
    }
  }

  // The first address from `start` where `size` units are free; `taken` sorted by start.
  static int FirstFit(const std::vector<stSpan>& taken, int start, int size) {
    // Taken [10H,20H) and [25H,30H), start 10H: size 4 gives 20H, and size 8 gives 30H. Because
    // spans come in start order, `address` only moves forward, so one pass is enough.
    int address = start;
    for (const stSpan& span : taken)
      if (span.start < address + size && span.end > address) address = std::max(address, span.end);
    return address;
  }

  // Sorting here also readies `taken` for FirstFit. `reaching` tracks the span that extends
  // furthest, so with [0,10), [2,4) and [5,8) the third span is still found to overlap the first.
  // Each overlap is reported at the later-starting section.
  void ReportOverlaps(std::vector<stSpan>& taken, bool code) {
    std::stable_sort(taken.begin(), taken.end(),
                     [](const stSpan& a, const stSpan& b) { return a.start < b.start; });
    const stSpan* reaching = nullptr;  // the span that reaches furthest so far
    for (const stSpan& span : taken) {
      if (reaching && span.start < reaching->end) {
        const stSection& section = SectionOf(span.module, span.section);
        m_build.Error(section.file, section.line,
                      "sections " + SectionName(*reaching) + " and " + SectionName(span) + " overlap at " +
                          AddressText(span.start, code));
      }
      if (!reaching || span.end > reaching->end) reaching = &span;
    }
  }

  // Runs after placement, so labels have addresses. `count` is read once, since evaluation adds no
  // symbols.
  void EvaluateEveryEqu() {
    for (int m = 0; m < static_cast<int>(m_modules.size()); ++m) {
      const int count = static_cast<int>(Module(m).symbols.size());
      for (int s = 0; s < count; ++s) {
        if (Module(m).symbols[static_cast<std::size_t>(s)].kind != SymbolKind::Equ) continue;
        stValue value;
        std::string error;
        SymbolValue(m, s, value, error);
      }
    }
  }

  // Items in unplaced sections are skipped, because their section was reported. An item without an
  // operand (expr < 0) encodes from a default stValue. An empty evaluation error means the
  // symbol's own line was reported already; an encoding error always has text. Each written word
  // also records its source line, which FirstDifference prints.
  void EncodeItems() {
    const int romWords = static_cast<int>(m_program.rom.size());
    std::string error;
    for (int m = 0; m < static_cast<int>(m_modules.size()); ++m) {
      for (const stItem& item : Module(m).items) {
        const stSection& section = SectionOf(m, item.section);
        if (section.address < 0) continue;
        stValue value;
        error.clear();
        if (item.expr >= 0 && !EvaluateIn(m, item.expr, value, error)) {
          if (!error.empty()) m_build.Error(item.file, item.line, error);
          continue;
        }
        std::uint16_t word = 0;
        const bool encoded = item.syntax == Syntax::Word
                                 ? EncodeWord(value, word, error)
                                 : Encode(Instruction(item.mnemonic), item.syntax, value, word, error);
        if (!encoded) {
          m_build.Error(item.file, item.line, error);
          continue;
        }
        const int address = section.address + item.offset;
        // An address outside the ROM is skipped without a message here; PlaceSections reports a
        // section that lies outside.
        if (address < 0 || address >= romWords) continue;
        m_program.rom[static_cast<std::size_t>(address)] = word;
        stSourceLine& source = m_program.sourceOfWord[static_cast<std::size_t>(address)];
        source.file = m_build.sources.File(item.file).path;
        source.line = item.line;
      }
    }
  }

  void RecordSections() {
    for (const stModule& module : m_modules) {
      for (const stSection& section : module.sections) {
        if (section.address < 0) continue;
        stPlacedSection placed;
        placed.module = module.name;
        placed.file = m_build.sources.File(section.file).path;
        placed.name = std::string(section.name);
        placed.code = section.code;
        placed.address = section.address;
        placed.size = section.size;
        m_program.sections.push_back(std::move(placed));
      }
    }
  }

  // Every placed label is stored under "module:name", and a public label is also stored under its
  // bare name. Code labels go to programLabels and data labels to dataAddresses.
  void RecordLabels() {
    for (const stModule& module : m_modules) {
      for (const stSymbol& symbol : module.symbols) {
        if (symbol.kind != SymbolKind::Label) continue;
        const stSection& section = module.sections[static_cast<std::size_t>(symbol.section)];
        if (section.address < 0) continue;
        auto& labels = section.code ? m_program.programLabels : m_program.dataAddresses;
        const int address = section.address + symbol.offset;
        std::string name(symbol.name);
        labels[module.name + ":" + name] = address;
        if (symbol.isPublic) labels[std::move(name)] = address;
      }
    }
  }

  stBuildContext& m_build;
  const CChipModel& m_chip;
  std::vector<stModule>& m_modules;
  stLinkedProgram& m_program;
  std::unordered_map<std::string_view, std::pair<int, int>> m_publics;  // name -> module, symbol
  bool m_placed = false;
};

// The messages without the repeats that an include file taken by several modules gives.
std::vector<stBuildMessage> WithoutRepeats(std::vector<stBuildMessage> messages) {
  std::set<std::tuple<std::string, int, std::string>> seen;
  std::vector<stBuildMessage> kept;
  for (stBuildMessage& message : messages)
    if (seen.insert({message.file, message.line, message.text}).second) kept.push_back(std::move(message));
  return kept;
}

// Each source becomes the module at its own index. An unreadable source is reported at the project
// line that lists it, and linking still goes ahead. The entry is checked only when one is named.
stBuildResult Build(const CChipModel& chip, const std::string& folder,
                    const std::vector<stSourceEntry>& sources, const std::string& entry,
                    const stProjectLine& entryLine) {
  stBuildResult result;
  stBuildContext build(folder);
  std::vector<stModule> modules(sources.size());
  for (std::size_t i = 0; i < sources.size(); ++i) {
    if (!AssembleModule(build, sources[i].path, modules[i]))
      build.errors.push_back(
          {sources[i].where.file, sources[i].where.line, "cannot read source file " + sources[i].path});
  }
  CLinker linker(build, chip, modules, result.program);
  linker.Link();
  if (!entry.empty()) linker.CheckEntry(entry, entryLine);
  result.errors = WithoutRepeats(std::move(build.errors));
  result.conditions = build.conditions;
  return result;
}

// Carriage returns are trimmed too, so lines from CRLF files compare cleanly; an all-blank text
// gives "".
std::string Trim(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) return "";
  const auto last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

std::string Upper(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

struct stProjectFile {
  std::string chip;
  stProjectLine chipLine;
  std::string entry;
  stProjectLine entryLine;
  std::vector<stSourceEntry> sources;
};

constexpr const char* kProjectFile = "Remote.prj";

// Reads Remote.prj; the errors go to `errors`.
stProjectFile ReadProjectFile(const std::string& folder, std::vector<stBuildMessage>& errors) {
  stProjectFile project;
  std::string text;
  if (!ReadWholeFile(folder + "/" + kProjectFile, text)) {
    errors.push_back({kProjectFile, 0, "cannot be read"});
    return project;
  }
  std::string section;
  std::vector<std::pair<long, stSourceEntry>> numbered;
  std::size_t begin = 0;
  // `number` counts every line from 1, blank and comment lines included. A final line without '\n'
  // ends at text.size(), and a trailing '\n' adds no empty line.
  for (int number = 1; begin < text.size(); ++number) {
    std::size_t end = text.find('\n', begin);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(begin, end - begin);
    begin = end + 1;
    const std::size_t comment = line.find(';');
    if (comment != std::string::npos) line.erase(comment);
    line = Trim(line);
    if (line.empty()) continue;
    const stProjectLine where{kProjectFile, number};
    if (line.front() == '[' && line.back() == ']') {
      section = Upper(Trim(line.substr(1, line.size() - 2)));
      continue;
    }
    const std::size_t equals = line.find('=');
    if (equals == std::string::npos) {
      errors.push_back({where.file, where.line, "not a key=value line: " + line});
      continue;
    }
    const std::string key = Upper(Trim(line.substr(0, equals)));
    const std::string value = Trim(line.substr(equals + 1));
    if (section == "PROJECT" && key == "CHIP") {
      project.chip = value;
      project.chipLine = where;
    } else if (section == "PROJECT" && key == "ENTRY") {
      project.entry = value;
      project.entryLine = where;
    } else if (section == "SOURCES") {
      // At most 8 digits, so std::stol always fits the key and cannot throw.
      const bool numeric =
          !key.empty() && key.find_first_not_of("0123456789") == std::string::npos && key.size() < 9;
      if (!numeric || value.empty()) {
        errors.push_back({where.file, where.line, "a source is n=file: " + line});
        continue;
      }
      const long n = std::stol(key);
      for (const auto& [other, source] : numbered)
        if (other == n)
          errors.push_back({where.file, where.line,
                            "source " + key + " is listed twice (first at line " +
                                std::to_string(source.where.line) + ")"});
      numbered.push_back({n, {value, where}});
    }
  }
  std::stable_sort(numbered.begin(), numbered.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (auto& [n, source] : numbered) project.sources.push_back(std::move(source));
  if (project.chip.empty()) errors.push_back({kProjectFile, 0, "no [Project] Chip="});
  if (project.entry.empty()) errors.push_back({kProjectFile, 0, "no [Project] Entry="});
  if (project.sources.empty()) errors.push_back({kProjectFile, 0, "no [Sources]"});
  return project;
}

// The chips' descriptions, read once per process.
const CChipModel& ChipByName(const std::string& name) {
  static std::mutex mutex;
  static std::map<std::string, CChipModel> chips;
  std::lock_guard<std::mutex> lock(mutex);
  const auto found = chips.find(name);
  if (found != chips.end()) return found->second;
  return chips.emplace(name, CChipModel::ByName(name)).first->second;
}

}  // namespace

}  // namespace assembler

std::string stBuildResult::Report() const {
  std::string report;
  for (const stBuildMessage& error : errors) {
    if (!error.file.empty())
      report += error.file + (error.line > 0 ? ":" + std::to_string(error.line) : "") + ": ";
    report += error.text + "\n";
  }
  return report;
}

// Returns "" when the images match. Otherwise it names a size mismatch, or the first differing
// word, such as "word 0012H: 2123H (main.asm:7), not 2124H", with each word's source line when one
// is recorded.
std::string FirstDifference(const stLinkedProgram& image, const stLinkedProgram& expected) {
  const auto word = [](const stLinkedProgram& program, std::size_t address) {
    char text[8];
    std::snprintf(text, sizeof text, "%04XH", program.rom[address]);
    const stSourceLine& source = program.sourceOfWord[address];
    return std::string(text) +
           (source.file.empty() ? "" : " (" + source.file + ":" + std::to_string(source.line) + ")");
  };
  if (image.rom.size() != expected.rom.size())
    return std::to_string(image.rom.size()) + " words, not " + std::to_string(expected.rom.size());
  for (std::size_t address = 0; address < image.rom.size(); ++address) {
    if (image.rom[address] == expected.rom[address]) continue;
    char at[24];
    std::snprintf(at, sizeof at, "%04zXH", address);
    return std::string("word ") + at + ": " + word(image, address) + ", not " + word(expected, address);
  }
  return std::string();
}

stBuildResult BuildSources(const CChipModel& chip, const std::string& folder,
                           const std::vector<std::string>& sources, const std::string& entry) {
  std::vector<assembler::stSourceEntry> entries;
  for (const std::string& source : sources) entries.push_back({source, {source, 0}});
  return assembler::Build(chip, folder, entries, entry, {});
}

// Any project-file error stops the build before assembling, a repeated source number included. A
// chip that cannot be loaded is reported at its Chip= line.
stBuildResult BuildProject(const std::string& folder) {
  stBuildResult result;
  const assembler::stProjectFile project = assembler::ReadProjectFile(folder, result.errors);
  if (!result.errors.empty()) return result;
  const CChipModel* chip = nullptr;
  try {
    chip = &assembler::ChipByName(project.chip);
  } catch (const std::exception& error) {
    result.errors.push_back({project.chipLine.file, project.chipLine.line,
                             "chip " + project.chip + " has no description: " + error.what()});
    return result;
  }
  return assembler::Build(*chip, folder, project.sources, project.entry, project.entryLine);
}

}  // namespace fw
