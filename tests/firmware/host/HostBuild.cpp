#include "HostBuild.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <stdexcept>

#include <unistd.h>

namespace fw {

namespace fs = std::filesystem;

namespace {

// The folder's problem: the build stops with it.
struct stRefused : std::runtime_error {
  using std::runtime_error::runtime_error;
};

std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw stRefused("cannot read " + path.string());
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void WriteText(const fs::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  if (!out) throw stRefused("cannot write " + path.string());
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

std::string Trim(const std::string& text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

struct stProject {
  std::string chip;
  std::string entry;
  std::vector<std::string> sources;
};

// Remote.prj: [Project] Chip and Entry, [Sources] n=file in the order of n.
stProject ReadProject(const fs::path& folder) {
  stProject project;
  std::map<int, std::string> sources;
  std::string section;
  for (const std::string& raw : Lines(ReadText(folder / "Remote.prj"))) {
    const std::string line = Trim(raw);
    if (line.empty() || line[0] == ';') continue;
    if (line.front() == '[' && line.back() == ']') {
      section = line.substr(1, line.size() - 2);
      continue;
    }
    const auto equals = line.find('=');
    if (equals == std::string::npos) continue;
    const std::string key = Trim(line.substr(0, equals));
    const std::string value = Trim(line.substr(equals + 1));
    if (section == "Project" && key == "Chip") project.chip = value;
    if (section == "Project" && key == "Entry") project.entry = value;
    if (section == "Sources") sources[std::stoi(key)] = value;
  }
  for (const auto& [number, source] : sources) project.sources.push_back(source);
  if (project.chip.empty() || project.entry.empty() || project.sources.empty())
    throw stRefused("Remote.prj names no chip, entry or source");
  return project;
}

const std::regex kFixedDeclaration(
    R"(^\s*static\s+volatile\s+(.+?)\s+([A-Za-z_]\w*)\s*(\[\s*\w*\s*\])?\s*__attribute__\s*\(\(\s*at\s*\(\s*(0[xX][0-9A-Fa-f]+|[0-9]+)\s*\)\s*\)\)\s*;\s*$)");
const std::regex kAtAttribute(R"(__attribute__\s*\(\(\s*at\s*\()");
const std::regex kInlineAssembly(R"(\b(__asm__|__asm|asm)\b)");
const std::regex kInstruction(R"re(__asm__\s*\(\s*"([^"]*)"\s*\))re");
const std::regex kPragma(R"(^\s*#\s*pragma\s+(.*)$)");
const std::regex kVectorPragma(R"(^vector\s+([A-Za-z_]\w*)\s*@\s*(.+?)\s*$)");

const std::map<std::string, std::string> kInstructions = {
    {"CLR WDT", "olv_host_clear_wdt()"}, {"HALT", "olv_host_halt()"}, {"NOP", "olv_host_nop()"}};

constexpr const char* kHostHeader = "olv_host.h";

std::string HostHeader() {
  return "/* Written by the host build: what the fixed-address objects and the instructions become. */\n"
         "#ifndef OLV_HOST_H\n#define OLV_HOST_H\n"
         "extern unsigned char olv_host_data[];\n"
         "void olv_host_nop(void);\nvoid olv_host_clear_wdt(void);\nvoid olv_host_halt(void);\n"
         "void olv_host_register_vector(int vector, void (*routine)(void));\n#endif\n";
}

std::string Where(const fs::path& file, std::size_t line) {
  return file.filename().string() + ":" + std::to_string(line + 1) + ": ";
}

// A fixed-address declaration as the macro of its lvalue (or its array).
std::string FixedObject(const std::smatch& match, const std::string& where) {
  const std::string type = Trim(match[1]);
  const std::string name = match[2];
  const bool array = match[3].matched;
  const long address = std::stol(match[4], nullptr, 0);
  if (address < 0 || address >= 1024) throw stRefused(where + name + " at an address beyond the data memory");
  const std::string at = "(olv_host_data + " + std::to_string(address) + ")";
  if (array) return "#define " + name + " ((volatile " + type + " *)" + at + ")";
  return "#define " + name + " (*(volatile " + type + " *)" + at + ")";
}

std::string Instructions(const std::string& line, const std::string& where) {
  std::string out;
  std::string rest = line;
  std::smatch match;
  while (std::regex_search(rest, match, kInstruction)) {
    const auto found = kInstructions.find(match[1]);
    if (found == kInstructions.end()) throw stRefused(where + "the instruction \"" + match[1].str() + "\"");
    out += match.prefix().str() + found->second;
    rest = match.suffix();
  }
  out += rest;
  if (std::regex_search(out, kInlineAssembly))
    throw stRefused(where + "inline assembly the host build does not take");
  return out;
}

bool NeedsHostForm(const std::string& text) {
  return std::regex_search(text, kAtAttribute) || std::regex_search(text, kInlineAssembly);
}

// A header's host form: its fixed-address objects and instructions replaced.
std::string HostForm(const fs::path& file, const std::string& text) {
  std::string out = std::string("#include \"") + kHostHeader + "\"\n";
  const std::vector<std::string> lines = Lines(text);
  for (std::size_t n = 0; n < lines.size(); ++n) {
    const std::string where = Where(file, n);
    std::smatch match;
    if (std::regex_match(lines[n], match, kFixedDeclaration))
      out += FixedObject(match, where);
    else if (std::regex_search(lines[n], kAtAttribute))
      throw stRefused(where + "a fixed-address declaration the host build does not read");
    else
      out += Instructions(lines[n], where);
    out += "\n";
  }
  return out;
}

struct stVector {
  std::string routine;
  std::string vector;
};

// The folder's "#pragma vector" lines of each source; any other pragma but "once" is refused, and so
// is a vector pragma outside the project's sources.
std::map<std::string, std::vector<stVector>> Vectors(const fs::path& copy, const stProject& project) {
  std::map<std::string, std::vector<stVector>> vectors;
  for (const auto& entry : fs::recursive_directory_iterator(copy)) {
    const std::string extension = entry.path().extension().string();
    if (!entry.is_regular_file() || (extension != ".c" && extension != ".h")) continue;
    const std::string name = fs::relative(entry.path(), copy).generic_string();
    const bool source =
        std::find(project.sources.begin(), project.sources.end(), name) != project.sources.end();
    const std::vector<std::string> lines = Lines(ReadText(entry.path()));
    for (std::size_t n = 0; n < lines.size(); ++n) {
      std::smatch pragma, vector;
      if (!std::regex_match(lines[n], pragma, kPragma)) continue;
      const std::string what = Trim(pragma[1]);
      if (what == "once") continue;
      if (!source || !std::regex_match(what, vector, kVectorPragma))
        throw stRefused(Where(entry.path(), n) + "the pragma \"" + what + "\"");
      vectors[name].push_back({vector[1], vector[2]});
    }
  }
  return vectors;
}

std::string VectorWrapper(const std::string& source, const std::vector<stVector>& vectors) {
  std::string out = std::string("#include \"src/") + kHostHeader + "\"\n#include \"src/" + source + "\"\n\n";
  out += "static void olv_host_register_vectors(void) __attribute__((constructor));\n";
  out += "static void olv_host_register_vectors(void)\n{\n";
  for (const stVector& vector : vectors)
    out += "\tolv_host_register_vector((" + vector.vector + "), " + vector.routine + ");\n";
  return out + "}\n";
}

std::string Quoted(const std::string& text) {
  std::string out = "'";
  for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

struct stCommand {
  explicit stCommand(std::string commandLine) : line(std::move(commandLine)) {}
  std::string line;
  FILE* pipe = nullptr;
  std::string output;
  int status = -1;
};

// Runs the commands side by side; true when every one succeeded. Their output goes to `log`.
bool RunAll(std::vector<stCommand>& commands, std::string& log) {
  for (stCommand& command : commands) command.pipe = popen((command.line + " 2>&1").c_str(), "r");
  bool ok = true;
  for (stCommand& command : commands) {
    if (!command.pipe) {
      ok = false;
      log += "cannot run: " + command.line + "\n";
      continue;
    }
    char buffer[4096];
    while (const std::size_t read = fread(buffer, 1, sizeof buffer, command.pipe))
      command.output.append(buffer, read);
    command.status = pclose(command.pipe);
    log += command.output;
    if (command.status != 0) {
      ok = false;
      if (command.output.empty()) log += "failed: " + command.line + "\n";
    }
  }
  return ok;
}

const char* const kWarnings = " -Wall -Wextra";
const char* const kFirmwareFlags =
    " -std=gnu99 -O1 -fPIC -fexceptions -fsanitize=thread --param=tsan-instrument-func-entry-exit=0"
    " -Wno-unknown-pragmas";
const char* const kLinkFlags = " -shared -Wl,-z,defs -Wl,-z,norelro";

// FNV-1a of a text: the key of a compiled object.
std::uint64_t Fingerprint(const std::string& text) {
  std::uint64_t hash = 14695981039346656037ull;
  for (const unsigned char c : text) hash = (hash ^ c) * 1099511628211ull;
  return hash;
}

std::string Hex(std::uint64_t key) {
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(key));
  return text;
}

// Writes `path` whole or not at all, for processes reading it side by side: a
// copy of its own renamed into place.
void Publish(const fs::path& path, const std::string& text) {
  static std::atomic<unsigned> written{0};
  const fs::path part =
      path.string() + "." + std::to_string(::getpid()) + "." + std::to_string(++written) + ".part";
  WriteText(part, text);
  fs::rename(part, path);
}

// What the build has compiled and linked, shared by every test process of the
// build folder (OLV_FW_HOST_CACHE; the environment's OLV_FW_HOST_CACHE names
// another, and empty keeps it to this process, removed when it ends):
// - each object by the fingerprint of its flags and preprocessed text (without
//   line markers: the same source in another folder is the same object), with
//   the compiler's messages; a folder whose sources preprocess the same as
//   another's takes its objects;
// - each firmware by the fingerprint of the compiler, the runtime, the flags
//   and every file of its prepared copy, with the build's messages: a folder
//   built before is not built again.
// A file is written under a name of its own and renamed into place; the messages
// before the object, so that an object found has its messages.
class CBuildCache {
 public:
  CBuildCache() {
    const char* chosen = std::getenv("OLV_FW_HOST_CACHE");
    const std::string folder = chosen ? chosen : OLV_FW_HOST_CACHE;
    m_private = folder.empty();
    m_folder = m_private ? fs::temp_directory_path() / ("olv_fw_host_objects_" + std::to_string(::getpid()))
                         : fs::path(folder);
    fs::create_directories(m_folder);
  }
  ~CBuildCache() {
    std::error_code ignored;
    if (m_private) fs::remove_all(m_folder, ignored);
  }
  bool Shared() const { return !m_private; }
  fs::path Object(std::uint64_t key) const { return m_folder / (Hex(key) + ".o"); }
  fs::path Messages(std::uint64_t key) const { return m_folder / (Hex(key) + ".log"); }
  fs::path Firmware(std::uint64_t key) const { return m_folder / (Hex(key) + ".so"); }
  bool Has(const fs::path& file, std::uint64_t key) const {
    return fs::exists(file) && fs::exists(Messages(key));
  }
  // Keeps what was made, or nothing when the folder cannot take it (the build goes on without).
  void Keep(std::uint64_t key, const fs::path& file, const fs::path& made,
            const std::string& messages) const {
    try {
      Publish(Messages(key), messages);
      Publish(file, ReadText(made));
    } catch (const std::exception&) {
    }
  }

 private:
  fs::path m_folder;
  bool m_private = false;
};

CBuildCache& BuildCache() {
  static CBuildCache cache;
  return cache;
}

// The compiler's version and the runtime object: a firmware built by another is another.
const std::string& Toolchain() {
  static const std::string toolchain = [] {
    std::vector<stCommand> version;
    version.emplace_back(std::string(OLV_HOST_GCC) + " -dumpfullversion");
    std::string ignored;
    RunAll(version, ignored);
    return version[0].output + ReadText(OLV_FW_HOST_RUNTIME_OBJECT);
  }();
  return toolchain;
}

// The fingerprint of a prepared build: the toolchain, the flags, and each file
// under `work` by its name and text.
std::uint64_t FirmwareKey(const fs::path& work, const std::string& flags) {
  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(work))
    if (entry.is_regular_file()) files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  std::string all = Toolchain() + "\n" + flags + "\n";
  for (const fs::path& file : files) {
    const std::string text = ReadText(file);
    all += fs::relative(file, work).generic_string() + "\n" + std::to_string(text.size()) + "\n" + text;
  }
  return Fingerprint(all);
}

// The compiler's warnings of a build's messages.
std::vector<std::string> Warnings(const std::string& log) {
  static const std::regex warning(R"(^.*: warning: .*$)");
  std::vector<std::string> warnings;
  std::istringstream lines(log);
  for (std::string line; std::getline(lines, line);)
    if (std::regex_match(line, warning)) warnings.push_back(line);
  return warnings;
}

// Compiles the sources (each preprocessed first: one that preprocesses as a
// source compiled before takes its object) and links them with the runtime into
// build.library; the compiler's messages go to build.log.
void CompileAndLink(const std::vector<fs::path>& sources, const fs::path& objects, const std::string& flags,
                    stHostBuild& build) {
  std::vector<stCommand> preprocessing;
  for (const fs::path& source : sources)
    preprocessing.emplace_back(std::string(OLV_HOST_GCC) + flags + " -E -P " + Quoted(source.string()));
  std::string ignored;
  RunAll(preprocessing, ignored);
  const CBuildCache& cache = BuildCache();
  std::vector<stCommand> commands;
  std::vector<std::uint64_t> keys;
  std::vector<std::size_t> compiling;
  std::vector<std::string> linked;
  for (std::size_t n = 0; n < sources.size(); ++n) {
    const std::uint64_t key = Fingerprint(flags + "\n" + preprocessing[n].output);
    keys.push_back(key);
    linked.push_back(cache.Object(key).string());
    if (preprocessing[n].status == 0 && cache.Has(cache.Object(key), key)) {
      build.log += ReadText(cache.Messages(key));
      continue;
    }
    const std::string object = (objects / (std::to_string(n) + ".o")).string();
    commands.emplace_back(std::string(OLV_HOST_GCC) + flags + " -c " + Quoted(sources[n].string()) + " -o " +
                          Quoted(object));
    compiling.push_back(n);
    linked.back() = object;
  }
  const bool compiledAll = RunAll(commands, build.log);
  for (std::size_t c = 0; c < compiling.size(); ++c) {
    const std::size_t n = compiling[c];
    if (commands[c].status == 0 && preprocessing[n].status == 0)
      cache.Keep(keys[n], cache.Object(keys[n]), linked[n], commands[c].output);
  }
  if (!compiledAll) throw stRefused("the firmware does not compile");
  linked.push_back(OLV_FW_HOST_RUNTIME_OBJECT);

  std::string link = std::string(OLV_HOST_GCC) + kLinkFlags + " -o " + Quoted(build.library);
  for (const std::string& object : linked) link += " " + Quoted(object);
  std::vector<stCommand> linking;
  linking.emplace_back(link);
  if (!RunAll(linking, build.log)) throw stRefused("the firmware does not link");
}

}  // namespace

std::string HostCompiler() { return OLV_HOST_GCC; }

stHostBuild BuildForHost(const std::string& folder, const std::string& work) {
  const auto start = std::chrono::steady_clock::now();
  stHostBuild build;
  try {
    const fs::path copy = fs::path(work) / "src";
    const fs::path objects = fs::path(work) / "obj";
    fs::remove_all(work);
    fs::create_directories(objects);
    fs::copy(folder, copy, fs::copy_options::recursive);
    const stProject project = ReadProject(copy);
    build.chip = project.chip;
    const auto vectors = Vectors(copy, project);
    WriteText(copy / kHostHeader, HostHeader());
    for (const auto& entry : fs::recursive_directory_iterator(copy)) {
      if (!entry.is_regular_file()) continue;
      const std::string text = ReadText(entry.path());
      if (!NeedsHostForm(text)) continue;
      if (entry.path().extension() != ".h")
        throw stRefused(entry.path().filename().string() +
                        ": fixed-address objects or inline assembly outside a header");
      WriteText(entry.path(), HostForm(entry.path(), text));
    }

    const std::string firmwareFlags =
        std::string(kFirmwareFlags) + kWarnings + " -D" + project.entry + "=olv_firmware_main";
    std::vector<fs::path> compiled;
    for (std::size_t n = 0; n < project.sources.size(); ++n) {
      const std::string& source = project.sources[n];
      const auto found = vectors.find(source);
      if (found == vectors.end()) {
        compiled.push_back(copy / source);
        continue;
      }
      compiled.push_back(fs::path(work) / ("olv_vectors_" + std::to_string(n) + ".c"));
      WriteText(compiled.back(), VectorWrapper(source, found->second));
    }
    build.library = (fs::path(work) / "firmware.so").string();
    const CBuildCache& cache = BuildCache();
    const std::uint64_t key = cache.Shared() ? FirmwareKey(work, firmwareFlags + kLinkFlags) : 0;
    if (cache.Shared() && cache.Has(cache.Firmware(key), key)) {
      fs::copy_file(cache.Firmware(key), build.library);
      build.log = ReadText(cache.Messages(key));
      build.reused = true;
    } else {
      CompileAndLink(compiled, objects, firmwareFlags, build);
      if (cache.Shared()) cache.Keep(key, cache.Firmware(key), build.library, build.log);
    }
    build.warnings = Warnings(build.log);
    build.ok = true;
  } catch (const stRefused& refused) {
    build.log = std::string(refused.what()) + (build.log.empty() ? "" : "\n" + build.log);
  } catch (const fs::filesystem_error& error) {
    build.log = error.what();
  }
  build.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return build;
}

}  // namespace fw
