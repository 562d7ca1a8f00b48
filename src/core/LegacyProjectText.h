// Project files of 8-bit text that is neither ASCII nor UTF-8, as older
// programs wrote them in the code page of their user's language. The bytes do
// not tell which one: much Big5 text reads as GBK text too, and
// Windows-1252 reads almost every byte. So the user chooses, seeing the names
// as each code page reads them, and the file as it stands is kept beside it
// before a save writes the project in UTF-16.
#pragma once

#include <wx/string.h>

#include <string>
#include <vector>

namespace legacytext {

// One code page's reading of a file's 8-bit text.
struct stReading {
  int codePage = 0;
  // The first names holding characters beyond ASCII, as this code page
  // reads them, joined by " / ".
  wxString sample;
};

// Whether bytes are 8-bit text that is neither ASCII nor UTF-8 (no
// byte-order mark, no zero byte).
bool IsLegacyText(const std::string& bytes);

// Each code page the program reads 8-bit text in (GBK, Big5, Windows-1252)
// that defines every byte of such text: languageCodePage first, the others
// in that order. Empty for bytes that are not such text.
std::vector<stReading> ReadingsOf(const std::string& bytes, int languageCodePage);

// The code page's name in the current language.
wxString CodePageName(int codePage);

// Before a project file is opened. When its text is such text: with one
// code page that fits, tells the user that it is read in that one; with
// more, asks which (the names shown as each reads them, the language's
// first). Either way names the file the first save keeps
// (core/KeptOriginal.h), and the file is read in that code page from then
// on. False when the user chose none.
bool ChooseProjectCodePage(const wxString& path);

}  // namespace legacytext
