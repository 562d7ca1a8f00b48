#include "ProgramSetup.h"

#include "core/AppContext.h"
#include "core/ExprEngine.h"
#include "platform/Paths.h"

namespace fw {

namespace {

// The paths are looked up once: a run only copies them.
const stAppData& SourceInstallPaths() {
  static const stAppData paths = [] {
    CAppContext app;
    app.BuildInstallPaths(platform::JoinPath(OLV_SOURCE_DIR, "install"));
    app.currentLangSection = app.defaultLangSection = "1252";
    app.protocolFolder = app.GetProtocolFolder(kRemoteGeneral);
    app.icFolder = app.GetIcFolder(kRemoteGeneral);
    return static_cast<stAppData>(app);
  }();
  return paths;
}

}  // namespace

void UseSourceInstall() { static_cast<stAppData&>(g_App) = SourceInstallPaths(); }

bool BindExpressionLibrary() { return g_ExprEngine.IsLoaded() || g_ExprEngine.Load(OLV_FW_PROGRAM_FOLDER); }

CBoxLog::CBoxLog() : m_previous(platform::GetMessageBoxService()) {
  platform::InstallMessageBoxService(this);
}

CBoxLog::~CBoxLog() { platform::InstallMessageBoxService(m_previous); }

int CBoxLog::Show(const platform::stMessageBoxRequest& request) {
  m_texts.push_back(std::string(request.text.utf8_str()));
  switch (request.type & platform::kMbButtonMask) {
    case platform::kMbOkCancel:
    case platform::kMbYesNoCancel: return platform::kIdCancel;
    case platform::kMbYesNo: return platform::kIdNo;
    default: return platform::kIdOk;
  }
}

std::string CBoxLog::Texts() const {
  std::string all;
  for (const std::string& text : m_texts) all += (all.empty() ? "" : "\n") + text;
  return all;
}

}  // namespace fw
