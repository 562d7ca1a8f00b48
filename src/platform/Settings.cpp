/*
 * Reads and writes per-user settings by opening a fresh wxConfig store on every call, named by the
 * application name and a company key kept under g_mutex. Each read or write takes the lock, opens
 * the store, and addresses the entry as "/section/key"; off Windows the store is an INI file whose
 * folder is created on opening.
 */
#include "platform/Settings.h"

#include "platform/Paths.h"

#include <wx/filename.h>

#include <memory>
#include <mutex>

#ifdef __WINDOWS__
#include <wx/msw/regconf.h>
#else
#include <wx/fileconf.h>
#endif

namespace platform {
namespace {

const wxString kAppName = "Olvanta";

std::mutex g_mutex;
wxString g_companyKey = kAppName;

std::unique_ptr<wxConfigBase> OpenStore() {
#ifdef __WINDOWS__
  return std::make_unique<wxRegConfig>(kAppName, g_companyKey);
#else
  wxString path = GetSettingsFilePath();
  // Creates every missing parent folder so that the config file can be saved on first use.
  wxFileName::Mkdir(wxFileName(path).GetPath(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
  return std::make_unique<wxFileConfig>(kAppName, g_companyKey, path, wxString(), wxCONFIG_USE_LOCAL_FILE);
#endif
}

wxString EntryPath(const wxString& section, const wxString& key) { return "/" + section + "/" + key; }

}  // namespace

void SetSettingsKey(const wxString& companyKey) {
  std::lock_guard<std::mutex> lock(g_mutex);
  g_companyKey = companyKey;
}

wxString GetSettingsKey() {
  std::lock_guard<std::mutex> lock(g_mutex);
  return g_companyKey;
}

wxString GetSettingsFilePath() {
#ifdef __WINDOWS__
  return wxString();
#else
  // Reads g_companyKey unlocked because OpenStore calls this with g_mutex held.
  return JoinPath(JoinPath(GetUserConfigFolder(), g_companyKey), kAppName + ".ini");
#endif
}

wxString ReadSetting(const wxString& section, const wxString& key, const wxString& def) {
  std::lock_guard<std::mutex> lock(g_mutex);
  auto store = OpenStore();
  return store->Read(EntryPath(section, key), def);
}

bool WriteSetting(const wxString& section, const wxString& key, const wxString& value) {
  std::lock_guard<std::mutex> lock(g_mutex);
  auto store = OpenStore();
  // True only when both writing and flushing succeed; a failed write skips the flush.
  return store->Write(EntryPath(section, key), value) && store->Flush();
}

}  // namespace platform
