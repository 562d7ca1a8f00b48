// The notice box and the error box, both showing language texts.
#pragma once

#include "platform/Format.h"
#include "platform/MessageBox.h"

#include <wx/string.h>

#include <vector>

// Notice box types that callers use, and the answer they test for.
constexpr unsigned kNoticeOk = platform::kMbOk;
constexpr unsigned kNoticeOkCancel = platform::kMbOkCancel;
constexpr int kNoticeAnswerOk = platform::kIdOk;

// Longest text a formatted notice shows. A value longer than
// kNoticeValueLimit characters, or than its share of what the format leaves
// (kNoticeValueLeast at the least), is shortened in the middle, so that the
// sentence around it shows whole.
constexpr std::size_t kNoticeTextLimit = 1024;
constexpr std::size_t kNoticeValueLimit = 160;
constexpr std::size_t kNoticeValueLeast = 16;

// Every box is captioned and its buttons labelled in the current language:
// "S_NOTICE" (the error box "S_ERROR"; the English word when the language file
// lacks the key), "S_YES", "S_NO", "S_CANCEL" and "S_OK".

// Shows the text of key (or, with formatKey, the text of formatKey formatted
// with the arguments) in a notice box. Returns the answer.
int LangMessageBoxArgs(const wxString& key, unsigned type, const wxString& formatKey,
                       const std::vector<platform::FormatArg>& args);

inline int LangMessageBox(const wxString& key, unsigned type = kNoticeOk) {
  return LangMessageBoxArgs(key, type, wxString(), {});
}

template <class... Args>
int LangMessageBox(const wxString& key, unsigned type, const wxString& formatKey, const Args&... args) {
  return LangMessageBoxArgs(key, type, formatKey,
                            std::vector<platform::FormatArg>{platform::FormatArg(args)...});
}

// Asks for one of the choices in a notice box that shows the text of
// formatKey formatted with the arguments above them; the choice at selected
// is marked at first. Returns the index of the choice taken, or -1 for none.
int LangChoiceBoxArgs(const std::vector<wxString>& choices, int selected, const wxString& formatKey,
                      const std::vector<platform::FormatArg>& args);

template <class... Args>
int LangChoiceBox(const std::vector<wxString>& choices, int selected, const wxString& formatKey,
                  const Args&... args) {
  return LangChoiceBoxArgs(choices, selected, formatKey,
                           std::vector<platform::FormatArg>{platform::FormatArg(args)...});
}

// Asks, with the text of formatKey formatted with the arguments, in an OK
// and Cancel box whose buttons read the texts of okLabelKey and
// cancelLabelKey. True for OK.
bool LangConfirmBoxArgs(const wxString& okLabelKey, const wxString& cancelLabelKey, const wxString& formatKey,
                        const std::vector<platform::FormatArg>& args);

template <class... Args>
bool LangConfirmBox(const wxString& okLabelKey, const wxString& cancelLabelKey, const wxString& formatKey,
                    const Args&... args) {
  return LangConfirmBoxArgs(okLabelKey, cancelLabelKey, formatKey,
                            std::vector<platform::FormatArg>{platform::FormatArg(args)...});
}

// The question before the saved keys' codes wider than the command bits are
// cut to them (its text from KeyCodeCutQuestion, a warning): OK reads
// "S_CUT_CODES", Cancel the language text of cancelLabelKey. True for OK.
bool ConfirmKeyCodeCut(const wxString& text, const wxString& cancelLabelKey = "S_CANCEL");

// Shows the text of key in an error box, with the non-empty arguments in
// its "%s" conversions. With two arguments both are language keys. Nothing is
// shown when the text is empty or its "%s" count differs from the count of
// non-empty arguments.
void ShowErrorMessage(const wxString& key, const wxString& first = wxString(),
                      const wxString& second = wxString(), const wxString& third = wxString());
// The text ShowErrorMessage shows; empty where it shows nothing.
wxString ErrorMessageText(const wxString& key, const wxString& first = wxString(),
                          const wxString& second = wxString(), const wxString& third = wxString());
// A text as it stands in the error box.
void ShowErrorText(const wxString& text);

// A notice box with a text as it stands (no language lookup).
int PlainMessageBox(const wxString& text, unsigned type = kNoticeOk);
