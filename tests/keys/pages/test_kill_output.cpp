// Kills during the LCD output, the circuit-diagram export and the first save
// of a shipped example (maker brand): the project folder (for the example,
// the folder chosen for its copy) holds, after any of them, each of its
// files and folders as it was before or whole as a finished run leaves it,
// and the next run removes what the killed one left.
//
// A driver (this program's disabled test KillDriver.DISABLED_Run, started
// afresh for every run) opens a copy of the LCD_Simple_Remote example, walks
// it to its key page as a user does and then, traced by strace from that
// moment on, presses Output or exports the diagram; or it opens the example
// in place from an install folder and, traced, saves it, which copies it
// into the chosen folder and saves the copy. A first traced run lists
// the operation's calls that change files (opens for writing, writes, renames,
// removals, folder creations, permission changes, flushes); each further run
// has strace kill the driver on entering one of them
// ("-e inject=SYSCALL:signal=KILL:when=N"). Every such call is a kill point of
// the full sweep (OLV_KILL_SWEEP=all, which also runs the operation again
// after every kill that left something); by default the test takes a spread
// of the calls that change names (renames, removals, folders, creations) and
// of the others, up to a bound, and runs again once for each kind of
// leftover, so that it stays within CI's time. OLV_KILL_LIST=1 prints the
// calls.
#include "aircon/pages/AirconPages.h"
#include "core/AppContext.h"
#include "core/DocManage.h"
#include "core/UserIni.h"
#include "keys/pages/KeyConfigDlg.h"
#include "keys/pages/KeySetDlg.h"
#include "keys/pages/KeysPages.h"
#include "lcd/pages/LcdPages.h"
#include "platform/Paths.h"
#include "platform/Profile.h"
#include "platform/SystemViewer.h"
#include "platform/TextFile.h"
#include "platform/gui/FolderChooser.h"
#include "ui/shell/OlvantaDlg.h"
#include "ui/shell/ShellHooks.h"
#include "FlowWalker.h"
#include "MessageRecorder.h"
#include "PageTestBase.h"
#include "Patience.h"
#include "TempDir.h"
#include "UiEvents.h"

#include <gtest/gtest.h>
#include <wx/utils.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#ifndef _WIN32
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;
#endif

namespace fs = std::filesystem;

namespace {

#if defined(OLV_BRAND_MAKER) && !defined(_WIN32)

const char* const kExample = "LCD_Simple_Remote";
const char* const kPdfName = "Diagram.pdf";
// The calls that may change what the project folder holds.
const char* const kTracedCalls =
    "open,openat,creat,write,pwrite64,ftruncate,fallocate,copy_file_range,sendfile,rename,renameat,renameat2,"
    "unlink,unlinkat,mkdir,mkdirat,rmdir,link,linkat,symlink,symlinkat,chmod,fchmod,fchmodat,fsync,fdatasync";

// What getppid returns once strace tampers with it: no process has that id.
constexpr long kTracingSign = 1999999999;

// strace attached to this process's main thread until Stop: the calls named
// (a comma-separated list, or none) are traced, and tampered with by strace's
// further arguments, from Start on.
class CSelfTrace {
 public:
  ~CSelfTrace() { Stop(); }

  // Returns once strace sees every call the thread makes. The thread is held
  // by strace (its TracerPid set) a while before strace traces its calls: what
  // it called meanwhile went uncounted, and an injection's count was off by
  // that many. So the first getppid strace sees returns a sign, and the thread
  // asks until it gets it; getppid is no call the operations make.
  bool Start(const std::string& calls, const std::vector<std::string>& arguments) {
    ::prctl(PR_SET_PTRACER, PR_SET_PTRACER_ANY);
    std::vector<std::string> command = {
        "strace", "-qq",
        "-p",     std::to_string(::getpid()),
        "-e",     "trace=" + (calls.empty() ? std::string() : calls + ",") + "getppid",
        "-e",     "inject=getppid:retval=" + std::to_string(kTracingSign) + ":when=1"};
    command.insert(command.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& part : command) argv.push_back(part.data());
    argv.push_back(nullptr);
    if (::posix_spawnp(&m_strace, "strace", nullptr, nullptr, argv.data(), environ) != 0) return false;
    return testsupport::WaitUntil([] { return ::syscall(SYS_getppid) == kTracingSign; },
                                  std::chrono::milliseconds(1));
  }

  // strace lets go of the thread and ends.
  void Stop() {
    if (m_strace <= 0) return;
    ::kill(m_strace, SIGINT);
    ::waitpid(m_strace, nullptr, 0);
    m_strace = 0;
  }

 private:
  pid_t m_strace = 0;
};

std::vector<std::string> SplitWords(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// --- The driver.

class KillDriver : public testsupport::PageTestBase {
 protected:
  void SetUp() override {
    ResetToBuiltProgram();
    state.Doc().Modified = 0;
    state.BrandFlag() = 1;
    RegisterAirconPages(g_DocManage);
    RegisterLcdPages();
    RegisterKeysPages();
    for (const char* prompt : {"Prompt_AirDataFormat", "Prompt_UserDef_Air", "Prompt_LCDConfig"})
      platform::WriteProfileString(GetUserIniPath(), "Olvanta", prompt, "1");
    DisarmKeyPageGuide();
    platform::SetSystemViewerLauncher([](const wxString&) { return true; });
  }

  // The save of the shipped example opened in place from the install folder
  // OLV_KILL_INSTALL, traced: its copy goes into folder.
  void SaveExampleTraced(const wxString& folder, const wxString& calls, const wxString& strace) {
    wxString install;
    ASSERT_TRUE(wxGetEnv("OLV_KILL_INSTALL", &install));
    state.App().BuildInstallPaths(install);
    const wxString example = platform::JoinPath(
        platform::JoinPath(platform::JoinPath(install, "Example"), "LCD type remote controller"), kExample);
    ASSERT_EQ(dialog->OpenProjectFile(platform::JoinPath(example, wxString(kExample) + ".ovirprj")), 2);
    platform::InstallFolderChooser([folder](wxWindow*, const wxString&, const wxString&) { return folder; });
    state.Doc().Modified = 1;
    CSelfTrace trace;
    ASSERT_TRUE(trace.Start(calls.ToStdString(), SplitWords(strace.ToStdString())));
    const bool saved = dialog->SaveProject();
    trace.Stop();
    platform::InstallFolderChooser(nullptr);
    // Saved, or refused as a copy of that name is there already (a rerun).
    if (!saved) {
      ASSERT_EQ(recorder.boxes.size(), 1u);
      EXPECT_NE(recorder.boxes[0].text.Find("already"), wxNOT_FOUND) << recorder.boxes[0].text;
    }
    std::printf("kill-driver: finished\n");
  }

  testsupport::CMessageRecorder recorder;
};

// Started by the kill test with OLV_KILL_FOLDER (the project's folder),
// OLV_KILL_OPERATION ("output", "diagram" or "example"), OLV_KILL_CALLS (the
// calls strace traces during the operation) and OLV_KILL_STRACE (strace's
// further arguments).
TEST_F(KillDriver, DISABLED_Run) {
  wxString folder, operation, calls, strace;
  ASSERT_TRUE(wxGetEnv("OLV_KILL_FOLDER", &folder));
  ASSERT_TRUE(wxGetEnv("OLV_KILL_OPERATION", &operation));
  ASSERT_TRUE(wxGetEnv("OLV_KILL_CALLS", &calls));
  ASSERT_TRUE(wxGetEnv("OLV_KILL_STRACE", &strace));
  if (operation == "example") {
    RunMainWindow([&] { SaveExampleTraced(folder, calls, strace); }, ExpressionLibrary::kBuilt);
    return;
  }
  RunMainWindow(
      [&] {
        ASSERT_EQ(dialog->OpenProjectFile(platform::JoinPath(folder, wxString(kExample) + ".ovirprj")), 2);
        auto* keys = dynamic_cast<CKeyConfigDlg*>(dialog->FindPage(kKeyConfigId));
        ASSERT_NO_FATAL_FAILURE(testsupport::CFlowWalker(*dialog, recorder).WalkTo(kKeyConfigId));
        ASSERT_EQ(dialog->GetCurrentPage(), keys);
        auto* setup = dynamic_cast<CKeySetDlg*>(keys->GetKeySetPanel());
        ASSERT_TRUE(setup);
        const wxString pdf = platform::JoinPath(folder, kPdfName);
        setup->SetPathChooser([pdf] { return pdf; });
        // The diagram replaces the earlier one; the output leaves its folder closed.
        recorder.answers = {operation == "diagram" ? platform::kIdOk : platform::kIdCancel};

        CSelfTrace trace;
        ASSERT_TRUE(trace.Start(calls.ToStdString(), SplitWords(strace.ToStdString())));
        if (operation == "diagram") {
          EXPECT_TRUE(setup->ExportDiagramPdf());
        } else {
          // The click alone: no events run while the trace counts.
          wxWindow* button = keys->FindWindow(CKeyConfigDlg::kOutputId);
          wxCommandEvent click(wxEVT_BUTTON, button->GetId());
          click.SetEventObject(button);
          button->ProcessWindowEvent(click);
        }
        trace.Stop();
        testsupport::PumpEvents();
        // The question before the diagram replaces a file, or the output's success.
        ASSERT_EQ(recorder.boxes.size(), 1u);
        const wxString named = operation == "diagram" ? pdf : g_DocManage.GetOutputFolder();
        EXPECT_NE(recorder.boxes[0].text.Find(named), wxNOT_FOUND) << recorder.boxes[0].text;
        std::printf("kill-driver: finished\n");
      },
      ExpressionLibrary::kBuilt);
}

// --- The kill test.

// A file's bytes, or a folder's files and their bytes, by path below the project folder.
using Tree = std::map<std::string, std::string>;

Tree ReadTree(const fs::path& root) {
  Tree tree;
  for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
    const std::string relative = fs::relative(it->path(), root).generic_string();
    if (it->is_directory()) {
      tree[relative + "/"] = "";
    } else {
      std::ifstream in(it->path(), std::ios::binary);
      std::ostringstream bytes;
      bytes << in.rdbuf();
      tree[relative] = bytes.str();
    }
  }
  return tree;
}

// The part of a tree below one of its top-level entries, named from there.
Tree Below(const Tree& tree, const std::string& top) {
  Tree part;
  for (const auto& [path, bytes] : tree)
    if (path.rfind(top + "/", 0) == 0) part[path.substr(top.size() + 1)] = bytes;
  return part;
}

std::set<std::string> TopEntries(const fs::path& root) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(root)) names.insert(entry.path().filename().string());
  return names;
}

// What a killed run may leave beside the project's files, for the next run to
// remove: hidden work folders and the temporary files of atomic writes
// ("<file>.<12 hex digits>.tmp").
bool IsLeftoverName(const std::string& name) {
  static const std::regex temporary(R"(.+\.[0-9a-f]{12}\.tmp)");
  return name[0] == '.' || std::regex_match(name, temporary);
}

// The kind of a leftover: its name without the part that differs from run to run.
std::string LeftoverKind(const std::string& name) {
  static const std::regex varying(R"([0-9a-f]{8,}|[0-9]+)");
  return std::regex_replace(name, varying, "#");
}

bool FullSweep() {
  const char* sweep = std::getenv("OLV_KILL_SWEEP");
  return sweep && std::string(sweep) == "all";
}

bool IsOutputFolderName(const std::string& name) {
  static const std::regex pattern(std::string(kExample) + "_[0-9]{8}_[0-9]{6}");
  return std::regex_match(name, pattern);
}

// One call of the traced operation: its name and its number among the calls of that name.
struct stKillPoint {
  std::string call;
  int number = 0;
  std::string line;  // as strace printed it
};

// The calls of a trace that change the project folder's files; a write to
// anything but a file, and an open for reading only, changes nothing.
std::vector<stKillPoint> KillPoints(const std::string& log) {
  std::vector<stKillPoint> points;
  std::map<std::string, int> counts;
  std::istringstream in(log);
  static const std::regex call(R"(^([a-z0-9_]+)\((.*)$)");
  for (std::string line; std::getline(in, line);) {
    std::smatch match;
    if (!std::regex_match(line, match, call)) continue;
    const std::string name = match[1];
    if (name == "getppid") continue;  // the trace's start (CSelfTrace)
    const int number = ++counts[name];
    const std::string arguments = match[2];
    if ((name == "open" || name == "openat") && arguments.find("O_WRONLY") == std::string::npos &&
        arguments.find("O_RDWR") == std::string::npos && arguments.find("O_CREAT") == std::string::npos)
      continue;
    if ((name == "write" || name == "pwrite64" || name == "fsync" || name == "fdatasync") &&
        arguments.find("</") == std::string::npos)
      continue;  // a pipe, an event counter, a socket
    points.push_back({name, number, line});
  }
  return points;
}

// A traced call as a run shows it, without what differs from run to run:
// its result, and the numbers and random or dated parts of names.
std::string CallShape(const std::string& line) {
  static const std::regex varying(R"([0-9a-f]{8,}|[0-9]+)");
  return std::regex_replace(line.substr(0, line.rfind(" = ")), varying, "#");
}

// Whether the call a run was killed on is the listed call: strace printed the
// killed one unfinished, with what it was given on entry.
bool IsKilledCall(const std::string& killed, const std::string& listed) {
  // strace prints a call the kill ended as unfinished, or with no result ("= ?").
  std::size_t end = killed.find(" <unfinished ...>");
  if (end == std::string::npos) end = killed.rfind(" = ?");
  if (killed.empty() || end == std::string::npos) return false;
  const std::string entered = CallShape(killed.substr(0, end));
  return CallShape(listed).rfind(entered, 0) == 0;
}

// The call a traced run was killed on, as strace printed it; empty when it was not killed.
std::string KilledCall(const std::string& log) {
  std::istringstream in(log);
  std::string last;
  for (std::string line; std::getline(in, line);) {
    if (line.find("+++ killed by SIGKILL +++") != std::string::npos) return last;
    if (!line.empty() && line.rfind("getppid(", 0) != 0) last = line;
  }
  // The trace may end with the killed call itself, without strace's last word.
  const bool ended = last.find(" <unfinished ...>") != std::string::npos ||
                     (last.size() >= 4 && last.compare(last.size() - 4, 4, " = ?") == 0);
  return ended ? last : std::string();
}

// All points, or those that change names (and creations) and an even spread
// of the rest, bound in number.
std::vector<stKillPoint> Sample(const std::vector<stKillPoint>& points, std::size_t bound) {
  if (FullSweep() || points.size() <= bound) return points;
  auto isName = [](const stKillPoint& point) {
    return point.call.find("rename") == 0 || point.call.find("unlink") == 0 ||
           point.call.find("mkdir") == 0 || point.call == "rmdir" ||
           point.line.find("O_CREAT") != std::string::npos;
  };
  std::vector<stKillPoint> names, rest, chosen;
  for (const stKillPoint& point : points) (isName(point) ? names : rest).push_back(point);
  const std::size_t nameBound = bound * 2 / 3;
  for (std::size_t i = 0; i < std::min(names.size(), nameBound); ++i)
    chosen.push_back(names[i * names.size() / std::min(names.size(), nameBound)]);
  const std::size_t restBound = bound - chosen.size();
  for (std::size_t i = 0; i < std::min(rest.size(), restBound); ++i)
    chosen.push_back(rest[i * rest.size() / std::min(rest.size(), restBound)]);
  return chosen;
}

// The shipped example's folder.
fs::path ShippedExample() {
  return fs::path(OLV_SOURCE_DIR) / "install/Example/LCD type remote controller" / kExample;
}

class KillTest : public ::testing::Test {
 protected:
  // The example's folder copied afresh, with a diagram from an earlier export;
  // every run works at the same place, which the saved project file names.
  // For the example's save: the empty folder its copy goes to.
  fs::path FreshProject() {
    fs::create_directories(fs::path(work.File("tmp").utf8_string()));
    if (operation == "example") {
      const fs::path folder = fs::path(work.File("copies").utf8_string());
      fs::remove_all(folder);
      fs::create_directories(folder);
      return folder;
    }
    const fs::path folder = fs::path(work.File("project").utf8_string()) / kExample;
    fs::remove_all(folder);
    fs::create_directories(folder.parent_path());
    fs::copy(ShippedExample(), folder, fs::copy_options::recursive);
    std::ofstream(folder / kPdfName, std::ios::binary) << "%PDF-1.3\n% an earlier diagram\n%%EOF\n";
    return folder;
  }

  // An install folder whose examples are its own: the built program's data
  // linked, its examples copied.
  std::string MakeInstall() {
    const fs::path install = fs::path(work.File("install").utf8_string());
    if (fs::exists(install)) return install.string();
    fs::create_directories(install);
    for (const auto& entry : fs::directory_iterator(fs::path(OLV_DIST_DIR))) {
      if (entry.path().filename() == "Example")
        fs::copy(entry.path(), install / "Example", fs::copy_options::recursive);
      else
        fs::create_symlink(entry.path(), install / entry.path().filename());
    }
    return install.string();
  }

  // Runs the driver over folder with the calls strace traces and its
  // further arguments; its wait status.
  int RunDriver(const fs::path& folder, const std::string& calls, const std::string& strace) {
    const std::map<std::string, std::string> overrides = {{"OLV_KILL_FOLDER", folder.string()},
                                                          {"OLV_KILL_OPERATION", operation},
                                                          {"OLV_KILL_CALLS", calls},
                                                          {"OLV_KILL_STRACE", strace},
                                                          {"OLV_KILL_INSTALL", MakeInstall()},
                                                          {"TMPDIR", work.File("tmp").utf8_string()}};
    std::vector<std::string> variables;
    for (char** variable = environ; *variable; ++variable) {
      const std::string text = *variable;
      if (!overrides.count(text.substr(0, text.find('=')))) variables.push_back(text);
    }
    for (const auto& [name, value] : overrides) variables.push_back(name + "=" + value);
    std::vector<std::string> arguments = {fs::read_symlink("/proc/self/exe").string(),
                                          "--gtest_also_run_disabled_tests",
                                          "--gtest_filter=KillDriver.DISABLED_Run"};
    std::vector<char*> argv, envp;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    for (std::string& variable : variables) envp.push_back(variable.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int spawned = ::posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    int status = 0;
    ::waitpid(child, &status, 0);
    return status;
  }

  // The operation traced once to its end: the new state, and the points to kill at.
  void TraceWholeRun() {
    const fs::path folder = FreshProject();
    old = ReadTree(folder);
    const wxString log = work.File("trace.log");
    const int status = RunDriver(folder, kTracedCalls, "-y -o " + log.utf8_string());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the driver failed: " << status;
    whole = ReadTree(folder);
    std::string text;
    ASSERT_TRUE(platform::ReadFileBytes(log, text));
    points = KillPoints(text);
    ASSERT_FALSE(points.empty()) << text;
    if (std::getenv("OLV_KILL_LIST"))
      for (const stKillPoint& point : points)
        std::printf("%s #%d: %s\n", point.call.c_str(), point.number, point.line.c_str());
    for (const std::string& name : TopEntries(folder)) {
      EXPECT_FALSE(IsLeftoverName(name)) << name << " was left by a whole run";
      if (IsOutputFolderName(name)) wholeOutput = Below(whole, name);
    }
    EXPECT_EQ(operation == "output", !wholeOutput.empty());
  }

  // Each top-level entry of folder as it was before the operation or as a
  // whole run leaves it; leftovers of a killed run aside.
  void ExpectOldOrWhole(const fs::path& folder, bool leftoversAllowed) {
    const Tree now = ReadTree(folder);
    for (const std::string& name : TopEntries(folder)) {
      SCOPED_TRACE(name);
      if (IsLeftoverName(name)) {
        EXPECT_TRUE(leftoversAllowed) << "left behind";
        continue;
      }
      if (IsOutputFolderName(name)) {
        EXPECT_TRUE(Below(now, name) == wholeOutput) << "a half-made output folder";
        continue;
      }
      if (operation == "example") {
        ExpectWholeCopy(Below(now, name), Below(whole, name));
        continue;
      }
      const auto before = old.find(name);
      const auto after = whole.find(name);
      const auto current = now.find(name);
      ASSERT_NE(current, now.end());
      const bool asBefore = before != old.end() && before->second == current->second;
      const bool asWhole = after != whole.end() && after->second == current->second;
      EXPECT_TRUE(asBefore || asWhole) << "neither as before nor whole";
    }
    for (const auto& [path, bytes] : old) {
      if (path.find('/') == std::string::npos && !fs::exists(folder / path))
        ADD_FAILURE() << path << " is gone";
    }
  }

  // The example's copy under its own name: every file of the example, each as
  // shipped or as the whole run saved it; what a killed save of the copy left
  // inside it aside (the copy is the user's project already).
  static void ExpectWholeCopy(const Tree& copy, const Tree& whole) {
    const Tree shipped = ReadTree(ShippedExample());
    std::set<std::string> files, wholeFiles;
    for (const auto& [path, bytes] : copy) {
      if (path[0] == '.') continue;
      files.insert(path);
      const auto saved = whole.find(path);
      const auto original = shipped.find(path);
      EXPECT_TRUE((saved != whole.end() && saved->second == bytes) ||
                  (original != shipped.end() && original->second == bytes))
          << path << " is neither as shipped nor as saved";
    }
    for (const auto& entry : whole) wholeFiles.insert(entry.first);
    EXPECT_EQ(files, wholeFiles) << "a half-made copy";
  }

  // Kills the operation at each sampled point; after each, the next whole run
  // leaves the whole new state and nothing of the killed one.
  void KillAtEveryPoint(const std::string& kind, std::size_t bound) {
    operation = kind;
    // A system that lets no process be traced (a container without ptrace) cannot run this.
    if (std::system("strace -qq -o /dev/null -e trace=none true") != 0)
      GTEST_SKIP() << "strace cannot trace a process here";
    ASSERT_NO_FATAL_FAILURE(TraceWholeRun());
    const std::vector<stKillPoint> chosen = Sample(points, bound);
    const auto start = std::chrono::steady_clock::now();
    int killed = 0, rerun = 0;
    std::set<std::string> triedKinds;
    for (std::size_t i = 0; i < chosen.size(); ++i) {
      const stKillPoint& point = chosen[i];
      SCOPED_TRACE(point.call + " #" + std::to_string(point.number) + ": " + point.line);
      const fs::path folder = FreshProject();
      const wxString log = work.File("kill.log");
      const int status =
          RunDriver(folder, point.call,
                    "-y -e inject=" + point.call + ":signal=KILL:when=" + std::to_string(point.number) +
                        " -o " + log.utf8_string());
      EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "not killed: " << status;
      killed += WIFSIGNALED(status) ? 1 : 0;
      // The kill lands on the call it names, whatever the machine's load.
      std::string text;
      ASSERT_TRUE(platform::ReadFileBytes(log, text));
      const std::string landed = KilledCall(text);
      EXPECT_TRUE(IsKilledCall(landed, point.line)) << "killed on " << landed;
      ExpectOldOrWhole(folder, true);
      // What the killed run left goes with the next whole run: tried for each
      // kind of leftover (all of them in the full sweep).
      std::set<std::string> kinds;
      for (const std::string& name : TopEntries(folder))
        if (IsLeftoverName(name)) kinds.insert(LeftoverKind(name));
      const std::size_t before = triedKinds.size();
      triedKinds.insert(kinds.begin(), kinds.end());
      if (kinds.empty() || (triedKinds.size() == before && !FullSweep())) continue;
      ++rerun;
      const int again = RunDriver(folder, "", "-o /dev/null");
      ASSERT_TRUE(WIFEXITED(again) && WEXITSTATUS(again) == 0) << "the run after the kill failed: " << again;
      ExpectOldOrWhole(folder, false);
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%s: %zu calls that change files; killed at %zu (%d killed, %d run again after) in %.1f s\n",
                operation.c_str(), points.size(), chosen.size(), killed, rerun, seconds);
  }

  testsupport::TempDir work;
  std::string operation;
  Tree old, whole, wholeOutput;
  std::vector<stKillPoint> points;
};

TEST_F(KillTest, AKilledLcdOutputLeavesTheOldStateOrTheWholeNewOne) { KillAtEveryPoint("output", 16); }

TEST_F(KillTest, AKilledDiagramExportLeavesTheOldFileOrTheWholeNewOne) { KillAtEveryPoint("diagram", 12); }

// A kill during the copy left a folder named like the example holding a
// 0-byte project file, and the next save refused: "already exists".
TEST_F(KillTest, AKilledFirstSaveOfAnExampleLeavesNoCopyOrAWholeOne) { KillAtEveryPoint("example", 12); }

#else

TEST(KillTest, RunsInTheMakerBrandOnLinux) { GTEST_SKIP() << "the LCD remotes are the maker brand's"; }

#endif

}  // namespace
