/*
 * Collects problem lines for an install check: each distinct line is written once to the given
 * stream, with paths under the install root made relative, and counted. While it lives it is the
 * message-box service, so each box shown through that service becomes a log line, answered with
 * Cancel, No or OK.
 */
#include "InstallCheck.h"

#include "core/AppContext.h"
#include "core/ReadLimits.h"
#include "platform/Paths.h"
#include "platform/Profile.h"

#include <wx/filename.h>

namespace installcheck {

// The service it replaces is kept and put back by the destructor, so logs should end in the
// reverse order of their creation.
CProblemLog::CProblemLog(const wxString& installRoot, std::ostream& out)
    : m_root(installRoot), m_out(out), m_previous(platform::GetMessageBoxService()) {
  platform::InstallMessageBoxService(this);
}

CProblemLog::~CProblemLog() { platform::InstallMessageBoxService(m_previous); }

wxString CProblemLog::Relative(const wxString& path) const {
  wxFileName name(path);
  // Paths outside the install root stay as given.
  if (name.MakeRelativeTo(m_root) && !name.GetFullPath().StartsWith("..")) return name.GetFullPath();
  return path;
}

void CProblemLog::Add(const wxString& file, const wxString& rule) {
  wxString line = Relative(file) + ": " + rule;
  line.Replace("\r", "");
  line.Replace("\n", " ");
  // A rule broken in a file several checks read is told once.
  if (!m_told.insert(line).second) return;
  m_out << line.utf8_string() << "\n";
  ++m_count;
}

void CProblemLog::TakeCutValues() {
  for (const readlimits::stCutValue& cut : readlimits::TakeCutValues())
    Add(cut.file,
        "a value the program cuts when it reads it: " + (cut.place.empty() ? "the file" : cut.place));
}

int CProblemLog::Show(const platform::stMessageBoxRequest& request) {
  Add(request.text);
  // Gives the least committing answer: Cancel where offered, else No, else OK.
  switch (request.type & platform::kMbButtonMask) {
    case platform::kMbOkCancel:
    case platform::kMbYesNoCancel: return platform::kIdCancel;
    case platform::kMbYesNo: return platform::kIdNo;
    default: return platform::kIdOk;
  }
}

void UseInstall(const wxString& installRoot) {
  platform::ClearProfileCache();
  g_App.BuildInstallPaths(installRoot);
  g_App.currentLangSection = g_App.defaultLangSection = "1252";
}

}  // namespace installcheck
