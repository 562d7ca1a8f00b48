/*
 * Reads language texts from a profile-format language file, turning line breaks into "#n" for the
 * lookup and back again, and checks that file. The file must be readable, within the profile size
 * limit, and in an encoding the profile functions read, and its section must hold exactly the keys
 * that all its sections hold together. LangFileNotice turns a failed check into fixed English
 * text, and LanguageFilePath chooses a per-language variant of a file when one exists.
 */
#include "core/LangText.h"

#include "core/AppContext.h"
#include "platform/Format.h"
#include "platform/Paths.h"
#include "platform/Profile.h"

#include <wx/filename.h>

#include <set>

namespace {
constexpr std::size_t kLangBufferSize = 2000;
}

wxString ReadLangText(const wxString& key, const wxString& section, const wxString& iniFile) {
  wxString lookup = key;
  // The key is escaped the same way the texts are and is also passed as the default, so a missing
  // key comes back as the key itself.
  lookup.Replace("\n", "#n");
  wxString text = platform::ReadProfileString(iniFile, section, lookup, lookup, kLangBufferSize);
  text.Replace("#n", "\n");
  return text;
}

wxString GetLangText(const wxString& key) {
  return ReadLangText(key, g_App.currentLangSection, g_App.langFile);
}

wxString GetLangTextEx(const wxString& key, bool useCurrent, const wxString& section) {
  wxString chosen =
      useCurrent ? g_App.currentLangSection : (section.empty() ? g_App.defaultLangSection : section);
  return ReadLangText(key, chosen, g_App.langFile);
}

wxString GetLangTextFromFile(const wxString& key, const wxString& iniFile) {
  return ReadLangText(key, g_App.currentLangSection, iniFile);
}

wxString GetLangTextOr(const wxString& key, const wxString& english) {
  const wxString text = GetLangText(key);
  // A missing key comes back as the key itself, which is how the fallback is detected; a text that
  // happens to equal its key also falls back.
  return text == key ? english : text;
}

std::set<wxString> ReadLangFileKeys(const wxString& iniFile) {
  std::set<wxString> all;
  if (iniFile.empty()) return all;
  for (const wxString& name : platform::ReadProfileSectionNames(iniFile)) {
    // Keys are lowered so that one key spelled in different cases in different sections counts
    // once.
    for (const wxString& key : platform::ReadProfileKeys(iniFile, name)) all.insert(key.Lower());
  }
  return all;
}

LangFileState CheckLangFile(const wxString& iniFile, const wxString& section,
                            const std::set<wxString>& allKeys) {
  if (iniFile.empty() || !wxFileName::IsFileReadable(iniFile)) return LangFileState::kMissing;
  switch (platform::CheckProfileFile(iniFile)) {
    case platform::ProfileFileFault::kTooLarge: return LangFileState::kTooLarge;
    case platform::ProfileFileFault::kUnreadable: return LangFileState::kUnreadable;
    case platform::ProfileFileFault::kNone: break;
  }
  std::set<wxString> own;
  for (const wxString& key : platform::ReadProfileKeys(iniFile, section)) own.insert(key.Lower());
  // An empty section is always damaged; otherwise the section must match the union exactly, so a
  // file cut short, whose section lacks the later keys, is damaged.
  return !own.empty() && own == allKeys ? LangFileState::kSound : LangFileState::kDamaged;
}

LangFileState CheckLangFile(const wxString& iniFile, const wxString& section) {
  return CheckLangFile(iniFile, section, ReadLangFileKeys(iniFile));
}

wxString LangFileNotice(LangFileState state, const wxString& iniFile, const wxString& section) {
  switch (state) {
    case LangFileState::kMissing:
      return platform::FormatText(
          "The language file %s is missing or cannot be read, so the program shows untranslated "
          "texts. Please reinstall the program.",
          iniFile);
    case LangFileState::kTooLarge:
      return platform::FormatText(
          "The language file %s is far larger than any language file, so it was not read and the program "
          "shows untranslated texts. Please reinstall the program.",
          iniFile);
    case LangFileState::kUnreadable:
      return platform::FormatText(
          "The text of the language file %s is in no encoding the program reads, so it was not read and the "
          "program shows untranslated texts. Please reinstall the program.",
          iniFile);
    case LangFileState::kDamaged:
      return platform::FormatText(
          "The language file %s is damaged: texts of language section %s are missing, so the program "
          "shows some texts untranslated. Please reinstall the program.",
          iniFile, section);
    case LangFileState::kSound: break;
  }
  return wxString();
}

wxString LanguageFilePath(const wxString& path, const wxString& section) {
  if (section.empty()) return path;
  const wxFileName name(path);
  wxFileName own(name);
  own.SetName(name.GetName() + "(" + section + ")");
  // The variant's name is found without regard to case; when no such file exists, the given path
  // is used unchanged.
  const wxString found = platform::FindPathNoCase(own.GetFullPath());
  return wxFileName::FileExists(found) ? found : path;
}
