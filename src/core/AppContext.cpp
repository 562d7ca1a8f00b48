/*
 * Holds the program-wide application data and the helpers that fill it at start-up.
 * BuildInstallPaths resolves each folder and file under the install folder, and the per-kind
 * getters build on the remote-settings folder it sets, so it has to run first. ChooseLanguage
 * picks the language sections and then sets the 8-bit code page from the current one. The display
 * helpers turn a dpi into a scale stored in g_DisplayConfig.
 */
#include "core/AppContext.h"

#include "platform/Paths.h"
#include "platform/TextFile.h"

#include <wx/intl.h>
#include <wx/utils.h>

int g_BrandFlag = 0;
CAppContext g_App;
stDisplayConfig g_DisplayConfig;

wxString FrameworkKindName(int kind) {
  switch (kind) {
    case kFrameworkGeneral: return "General";
    case kFrameworkLcdSimple: return "LCD_Simple";
    case kFrameworkLcdStandard: return "LCD_Standard";
    default: return wxString();
  }
}

CAppContext::~CAppContext() { UnbindLibraries(); }

void CAppContext::UnbindLibraries() {
  // Each library is unloaded only if it is loaded, so this can run again from the destructor after
  // an explicit call.
  if (cipherLibrary.IsLoaded()) cipherLibrary.Unload();
  if (bootLibrary.IsLoaded()) bootLibrary.Unload();
  if (hidLibrary.IsLoaded()) hidLibrary.Unload();
}

void CAppContext::BuildInstallPaths(const wxString& folder) {
  installFolder = folder;
  // Each name is looked up case-insensitively in the folder, so "config.ini" on disk still
  // resolves for "Config.ini".
  auto in = [&](const wxString& name) { return platform::FindPathNoCase(platform::JoinPath(folder, name)); };
  remoteSettingsFolder = in("RemoteControlSetting");
  uiConfigFolder = in("UIConfig");
  imageFolder = in("Images");
  langFile = in("Lang.ini");
  docFolder = in("DOC");
  templateFolder = in("Template");
  afgFolder = in("AFG");
  configFile = in("Config.ini");
  decodeLibFolder = in("IRDECODE_LIB");
  protocolFolder = in("Protocols");
  lcdProtocolFolder = in("Protocols_LCD");
}

bool CAppContext::IsShippedExample(const wxString& path) const {
  // With an empty install folder or an empty path, nothing counts as an example.
  if (installFolder.empty() || path.empty()) return false;
  const wxString examples = platform::FindPathNoCase(platform::JoinPath(installFolder, "Example"));
  return platform::IsInsideFolder(path, examples);
}

void CAppContext::ChooseLanguage(const wxString& storedLang, int systemCodePage) {
  if (g_BrandFlag != 0) {
    currentLangSection = storedLang.empty() ? wxString::Format("%d", systemCodePage) : storedLang;
    defaultLangSection = currentLangSection;
  } else {
    defaultLangSection = "936";
    currentLangSection = defaultLangSection;
  }
  UseLanguageCodePage();
}

void CAppContext::UseLanguageCodePage() const {
  long codePage = 0;
  // A section name that does not read as a number sets code page 0.
  platform::SetEightBitCodePage(currentLangSection.ToLong(&codePage) ? static_cast<int>(codePage) : 0);
}

wxString CAppContext::GetProtocolFolder(int kind) const {
  wxString name = FrameworkKindName(kind);
  if (name.empty()) return wxString();
  return platform::FindPathNoCase(
      platform::JoinPath(platform::JoinPath(remoteSettingsFolder, name), "Protocols"));
}

wxString CAppContext::GetIcFolder(int kind) const {
  wxString name = FrameworkKindName(kind);
  if (name.empty()) return wxString();
  return platform::FindPathNoCase(platform::JoinPath(platform::JoinPath(remoteSettingsFolder, name), "IC"));
}

double ComputeDisplayScale(int dpi) {
  // Anything at or below 96 dpi gives 1.0. For example, 120 dpi gives 1 + 24 × 1.041666 / 100,
  // which is just under 1.25.
  if (dpi - 96 < 1) return 1.0;
  return 1.0 + (dpi - 96) * 1.041666 / 100.0;
}

bool InitDisplayScale(const wxString& uiFolder, int dpi) {
  g_DisplayConfig.iniPath = platform::JoinPath(uiFolder, "DisplayConfig.ini");
  g_DisplayConfig.scale = ComputeDisplayScale(dpi);
  return true;
}

int GetSystemCodePage() {
  wxString lang = wxLocale::GetLanguageCanonicalName(wxLocale::GetSystemLanguage());
  if (lang.StartsWith("zh_CN") || lang.StartsWith("zh_SG") || lang == "zh") return 936;
  if (lang.StartsWith("zh_TW") || lang.StartsWith("zh_HK") || lang.StartsWith("zh_MO")) return 950;
  return 1252;
}

double ScreenScaleForDpi(int dpi) {
  switch (dpi) {
    case 96: return 1.0;
    case 120: return 1.25;
    case 144: return 1.5;
    case 168: return 1.75;
    case 192: return 2.0;
    // 0.0 marks a dpi that is not one of the fixed steps, so a caller has to test for it before
    // scaling.
    default: return 0.0;
  }
}
