// Language texts: every text the user sees is looked up by key ("IDS_", "S_",
// "ERR_") in "Lang.ini" under the current language section. "#n" in a text is
// a line break; a missing key yields the key itself.
#pragma once

#include <wx/string.h>

#include <set>

wxString GetLangText(const wxString& key);

// useCurrent: the current section; else section, or the default language
// section when section is empty.
wxString GetLangTextEx(const wxString& key, bool useCurrent, const wxString& section);

// Like GetLangText, reading the given file.
wxString GetLangTextFromFile(const wxString& key, const wxString& iniFile);

// The text of key in section of iniFile, "#n" turned into line breaks.
wxString ReadLangText(const wxString& key, const wxString& section, const wxString& iniFile);

// The text of key, or english when the language file has no text for it (a
// missing or damaged language file).
wxString GetLangTextOr(const wxString& key, const wxString& english);

// kTooLarge: larger than the profile functions read (platform::kMaxProfileFileBytes),
// so not read at all.
enum class LangFileState { kSound, kMissing, kTooLarge, kUnreadable, kDamaged };

// The key names of every section of iniFile together, in lower case: what
// CheckLangFile compares a section with. Any thread may read them.
std::set<wxString> ReadLangFileKeys(const wxString& iniFile);

// Whether iniFile can be read (it is there, kMissing, and no larger than the
// profile functions read, kTooLarge, and in an encoding they read,
// kUnreadable) and its section holds every key that any of its sections
// holds (a cut-off file lacks the keys after the cut). allKeys are
// the file's ReadLangFileKeys, read beforehand; without them they are read here.
LangFileState CheckLangFile(const wxString& iniFile, const wxString& section,
                            const std::set<wxString>& allKeys);
LangFileState CheckLangFile(const wxString& iniFile, const wxString& section);

// The English notice for a language file that is not sound (a fixed text:
// the file cannot tell it); empty when it is. A file refused for its size or
// its text is told of once, so: the readers that met it
// (readlimits::ReportCutValues) leave it unsaid.
wxString LangFileNotice(LangFileState state, const wxString& iniFile, const wxString& section);

// A picture or file of its own for a language: path with "(section)" put
// before its extension ("KeyGuide1(936).png") when that file exists, else
// path itself.
wxString LanguageFilePath(const wxString& path, const wxString& section);
