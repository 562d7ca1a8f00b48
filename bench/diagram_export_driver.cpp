// A process's first circuit-diagram export beside its warm ones, for
// bench_diagram:
//   olv_diagram_export_driver <install folder> <project file> <output folder> <warm exports>
// runs the main window as the program does (maker brand, English), opens the
// project, walks its pages with Next to the key page and exports the diagram
// with the key set-up's command (the save dialog answered at once, the viewer
// left out), first once and then <warm exports> times, each to a new file in
// <output folder> a second after the page or the export before it, as a user
// clicks. Prints "first <wall ms> <UI thread ms>" and one such "warm" line a
// warm export; a message box on the way, a page that does not lead on or a
// failed export ends it with 1.
#include "core/AppContext.h"
#include "core/DocManage.h"
#include "core/UserIni.h"
#include "keys/pages/KeyConfigDlg.h"
#include "keys/pages/KeySetDlg.h"
#include "platform/MessageBox.h"
#include "platform/Paths.h"
#include "platform/Profile.h"
#include "platform/SystemViewer.h"
#include "ui/shell/OlvantaDlg.h"

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/utils.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

constexpr int kNextId = 1007;  // the Next button of every page of a flow
constexpr int kLingerMs = 1000;

// Any message box is a failure of the run: it is printed and answered as its default.
class CFailingBoxes : public platform::IMessageBoxService {
 public:
  int Show(const platform::stMessageBoxRequest& request) override {
    std::fprintf(stderr, "message box: %s\n", static_cast<const char*>(request.text.utf8_str()));
    shown = true;
    return platform::DefaultAnswer(request.type);
  }
  bool shown = false;
};

// Runs what the events so far have caused.
void Pump() {
  for (int round = 0; round < 50; ++round) {
    wxTheApp->ProcessPendingEvents();
    if (!wxTheApp->Pending()) {
      wxYield();
      if (!wxTheApp->Pending() && !wxTheApp->HasPendingEvents()) break;
    }
    while (wxTheApp->Pending()) wxTheApp->Dispatch();
  }
  wxTheApp->ProcessIdle();
}

// Presses Next on each page of the flow until the key page shows.
CKeySetDlg* WalkToKeySetup(COlvantaDlg& dialog) {
  wxWindow* keys = dialog.FindPage(kKeyConfigId);
  for (int step = 0; step < 8 && dialog.GetCurrentPage() != keys; ++step) {
    wxWindow* page = dialog.GetCurrentPage();
    wxWindow* next = page ? page->FindWindow(kNextId) : nullptr;
    if (!next) return nullptr;
    wxCommandEvent press(wxEVT_BUTTON, kNextId);
    press.SetEventObject(next);
    next->ProcessWindowEvent(press);
    Pump();
    if (dialog.GetCurrentPage() == page) return nullptr;
  }
  auto* page = dynamic_cast<CKeyConfigDlg*>(keys);
  return page && dialog.GetCurrentPage() == page ? dynamic_cast<CKeySetDlg*>(page->GetKeySetPanel())
                                                 : nullptr;
}

// The UI thread's processor time so far (ms): what an export costs it apart
// from waiting for a processor on a busy machine.
double ThreadCpuMs() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

// A user's moment on the page before the click: the program runs its events meanwhile.
void Linger() {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kLingerMs);
  while (std::chrono::steady_clock::now() < end) {
    Pump();
    wxMilliSleep(10);
  }
}

struct stExportTime {
  double wallMs = -1;
  double cpuMs = 0;
};

stExportTime TimeExport(CKeySetDlg& setup, const wxString& path) {
  Linger();
  setup.SetPathChooser([path] { return path; });
  const double cpu = ThreadCpuMs();
  const auto start = std::chrono::steady_clock::now();
  const bool written = setup.ExportDiagramPdf();
  stExportTime time;
  time.wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  time.cpuMs = ThreadCpuMs() - cpu;
  if (!written) time.wallMs = -1;
  return time;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: %s <install folder> <project file> <output folder> <warm exports>\n",
                 argv[0]);
    return 2;
  }
  wxApp::SetInstance(new wxApp());
  int wxArgc = 1;
  wxEntryStart(wxArgc, argv);
  wxTheApp->CallOnInit();
  delete wxLog::SetActiveTarget(new wxLogStderr);
  wxInitAllImageHandlers();

  CFailingBoxes boxes;
  platform::InstallMessageBoxService(&boxes);
  platform::SetSystemViewerLauncher([](const wxString&) { return true; });
  g_BrandFlag = 1;
  g_App.BuildInstallPaths(wxString::FromUTF8(argv[1]));
  InitDisplayScale(g_App.uiConfigFolder, 96);
  g_App.ChooseLanguage("1252", 1252);
  for (const char* prompt : {"Prompt_AirDataFormat", "Prompt_UserDef_Air", "Prompt_LCDConfig"})
    platform::WriteProfileString(GetUserIniPath(), "Olvanta", prompt, "1");
  DisarmKeyPageGuide();

  const wxString project = wxString::FromUTF8(argv[2]);
  const wxString output = wxString::FromUTF8(argv[3]);
  const int warm = std::atoi(argv[4]);
  bool done = false;
  COlvantaDlg::RunAsMainWindow(wxString(), [&](COlvantaDlg& dialog) {
    if (dialog.OpenProjectFile(project) != 2) return dialog.EndModal(wxID_CANCEL);
    Pump();
    CKeySetDlg* setup = WalkToKeySetup(dialog);
    if (!setup || boxes.shown) {
      std::fprintf(stderr, "the key page was not reached: stopped on %s\n",
                   static_cast<const char*>(COlvantaDlg::PageClassName(dialog.GetCurrentPage()).utf8_str()));
      return dialog.EndModal(wxID_CANCEL);
    }
    const stExportTime first = TimeExport(*setup, platform::JoinPath(output, "first.pdf"));
    std::printf("first %.3f %.3f\n", first.wallMs, first.cpuMs);
    done = first.wallMs >= 0;
    for (int i = 0; i < warm && done; ++i) {
      const stExportTime time =
          TimeExport(*setup, platform::JoinPath(output, wxString::Format("warm%d.pdf", i)));
      std::printf("warm %.3f %.3f\n", time.wallMs, time.cpuMs);
      done = time.wallMs >= 0;
    }
    std::fflush(stdout);
    dialog.EndModal(wxID_OK);
  });
  platform::InstallMessageBoxService(nullptr);
  return done && !boxes.shown ? 0 : 1;
}
