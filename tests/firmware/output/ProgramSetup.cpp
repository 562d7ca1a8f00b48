/*
 * Points the held application state at an install folder's paths, binds the expression engine, and
 * swaps in a message-box service for a run. InstallFolder holds the folder, and UseInstallFolder
 * can replace it. InstallPaths rebuilds the path set through a temporary CAppContext only when
 * that folder differs from the one it last built for. UseSourceInstall copies the result into
 * g_App's stAppData part. CBoxLog installs itself as the message-box service when constructed and
 * puts the previous one back when destroyed, so instances must nest.
 */
#include "ProgramSetup.h"

#include "core/AppContext.h"
#include "core/ExprEngine.h"
#include "platform/Paths.h"

namespace fw {

namespace {

wxString& InstallFolder() {
  // A function-local static, built on first use; UseInstallFolder assigns through the returned
  // reference.
  static wxString folder = platform::JoinPath(OLV_SOURCE_DIR, "install");
  return folder;
}

// The paths are looked up once an install folder: a run only copies them.
const stAppData& InstallPaths() {
  static wxString builtFor;
  static stAppData paths;
  if (builtFor != InstallFolder()) {
    CAppContext app;
    app.BuildInstallPaths(InstallFolder());
    app.currentLangSection = app.defaultLangSection = "1252";
    app.protocolFolder = app.GetProtocolFolder(kRemoteGeneral);
    app.icFolder = app.GetIcFolder(kRemoteGeneral);
    // Only the context's stAppData part is kept; the rest of the temporary CAppContext is dropped
    // with it.
    paths = static_cast<stAppData>(app);
    builtFor = InstallFolder();
  }
  return paths;
}

}  // namespace

void UseInstallFolder(const std::string& folder) { InstallFolder() = wxString::FromUTF8(folder); }

// Assigns only g_App's stAppData base, so the rest of g_App is left as it was.
void UseSourceInstall() { static_cast<stAppData&>(g_App) = InstallPaths(); }

// Short-circuits, so Load runs only while the engine is not yet loaded.
bool BindExpressionLibrary() { return g_ExprEngine.IsLoaded() || g_ExprEngine.Load(OLV_FW_PROGRAM_FOLDER); }

CBoxLog::CBoxLog() : m_previous(platform::GetMessageBoxService()) {
  platform::InstallMessageBoxService(this);
}

CBoxLog::~CBoxLog() { platform::InstallMessageBoxService(m_previous); }

int CBoxLog::Show(const platform::stMessageBoxRequest& request) {
  m_texts.push_back(std::string(request.text.utf8_str()));
  // Only the button bits decide the answer: a box offering cancel is cancelled, a yes/no box gets
  // no, and any other box gets OK.
  switch (request.type & platform::kMbButtonMask) {
    case platform::kMbOkCancel:
    case platform::kMbYesNoCancel: return platform::kIdCancel;
    case platform::kMbYesNo: return platform::kIdNo;
    default: return platform::kIdOk;
  }
}

std::string CBoxLog::Texts() const {
  std::string all;
  // Joins the texts with newlines only between them, so one text gives no newline and none gives
  // an empty string.
  for (const std::string& text : m_texts) all += (all.empty() ? "" : "\n") + text;
  return all;
}

}  // namespace fw
