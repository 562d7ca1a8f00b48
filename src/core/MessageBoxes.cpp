/*
 * Builds the program's notice, choice, confirm and error boxes, with captions and button labels
 * taken from the current language file. Each box begins as a request from LangRequest, through
 * NoticeRequest for notices, and is handed to the platform layer. Formatted texts go through
 * FormatNotice: text arguments are shortened in the middle before FormatChecked fills them in, and
 * the result is cut to kNoticeTextLimit. ErrorMessageText checks that the key's "%s" count matches
 * the non-empty arguments before formatting, and ShowErrorMessage shows nothing when that check
 * fails.
 */
#include "core/MessageBoxes.h"

#include "core/AppContext.h"
#include "core/LangText.h"
#include "core/StringHelpers.h"

#include <algorithm>

namespace {

// The caption in the current language; the English word when the language
// file lacks the key.
wxString CaptionText(const wxString& key, const wxString& english) {
  // A lookup that returns nothing or echoes the key back counts as missing, so the English word is
  // used.
  const wxString text = GetLangTextFromFile(key, g_App.langFile);
  return text.empty() || text == key ? english : text;
}

// A box whose caption and buttons are in the current language.
platform::stMessageBoxRequest LangRequest(const wxString& text, unsigned type, const wxString& captionKey,
                                          const wxString& caption) {
  platform::stMessageBoxRequest request;
  request.text = text;
  request.caption = CaptionText(captionKey, caption);
  request.type = type;
  // All four labels are set whatever the box type; the platform layer uses those its buttons need.
  request.yesLabel = GetLangTextFromFile("S_YES", g_App.langFile);
  request.noLabel = GetLangTextFromFile("S_NO", g_App.langFile);
  request.cancelLabel = GetLangTextFromFile("S_CANCEL", g_App.langFile);
  request.okLabel = GetLangTextFromFile("S_OK", g_App.langFile);
  return request;
}

platform::stMessageBoxRequest NoticeRequest(const wxString& text, unsigned type) {
  return LangRequest(text, type, "S_NOTICE", "Notice");
}

// The text values shortened in the middle, each to at most
// kNoticeValueLimit characters and all together to what the format leaves
// of kNoticeTextLimit, so that the box shows the sentence whole.
std::vector<platform::FormatArg> ShortenedValues(const wxString& format,
                                                 const std::vector<platform::FormatArg>& args) {
  using Kind = platform::FormatArg::Kind;
  // Only text arguments are shortened; numbers and other kinds pass through whole.
  const auto texts = static_cast<std::size_t>(std::count_if(
      args.begin(), args.end(), [](const platform::FormatArg& arg) { return arg.GetKind() == Kind::Text; }));
  if (texts == 0) return args;
  // Room left by the format; zero when the format alone already reaches the limit.
  const std::size_t room = kNoticeTextLimit > format.length() ? kNoticeTextLimit - format.length() : 0;
  // Example: a 100-character format with two text values leaves 924, 462 each, capped at 160; a
  // 1020-character format with four leaves 4, 1 each, raised to 16.
  const std::size_t each =
      std::max<std::size_t>(std::min(kNoticeValueLimit, room / texts), kNoticeValueLeast);
  std::vector<platform::FormatArg> shortened;
  for (const platform::FormatArg& arg : args)
    shortened.push_back(
        arg.GetKind() == Kind::Text ? platform::FormatArg(ShortenInMiddle(arg.GetText(), each)) : arg);
  return shortened;
}

wxString FormatNotice(const wxString& format, const std::vector<platform::FormatArg>& args) {
  // Left is a final cap, since the format and non-text values themselves are never shortened.
  return platform::FormatChecked(format, ShortenedValues(format, args)).Left(kNoticeTextLimit);
}

}  // namespace

int LangMessageBoxArgs(const wxString& key, unsigned type, const wxString& formatKey,
                       const std::vector<platform::FormatArg>& args) {
  wxString text;
  // Without formatKey the key's text is shown as it stands and args is not used.
  if (formatKey.empty()) {
    text = GetLangText(key);
  } else {
    text = FormatNotice(GetLangText(formatKey), args);
  }
  return platform::ShowMessageBox(NoticeRequest(text, type));
}

int LangChoiceBoxArgs(const std::vector<wxString>& choices, int selected, const wxString& formatKey,
                      const std::vector<platform::FormatArg>& args) {
  // Built only to borrow the localised caption and the OK and Cancel labels.
  const platform::stMessageBoxRequest notice = NoticeRequest(wxString(), kNoticeOkCancel);
  platform::stChoiceRequest request;
  request.text = FormatNotice(GetLangText(formatKey), args);
  request.caption = notice.caption;
  request.choices = choices;
  request.selected = selected;
  request.okLabel = notice.okLabel;
  request.cancelLabel = notice.cancelLabel;
  return platform::ShowChoice(request);
}

namespace {

// An OK and Cancel box whose buttons say what each does: true for OK.
bool Confirm(const wxString& text, unsigned icon, const wxString& okLabelKey,
             const wxString& cancelLabelKey) {
  platform::stMessageBoxRequest request = NoticeRequest(text, kNoticeOkCancel | icon);
  // Replaces the default OK and Cancel labels NoticeRequest set.
  request.okLabel = GetLangTextFromFile(okLabelKey, g_App.langFile);
  request.cancelLabel = GetLangTextFromFile(cancelLabelKey, g_App.langFile);
  // Any answer other than OK counts as false.
  return platform::ShowMessageBox(request) == kNoticeAnswerOk;
}

}  // namespace

bool LangConfirmBoxArgs(const wxString& okLabelKey, const wxString& cancelLabelKey, const wxString& formatKey,
                        const std::vector<platform::FormatArg>& args) {
  return Confirm(FormatNotice(GetLangText(formatKey), args), platform::kMbIconQuestion, okLabelKey,
                 cancelLabelKey);
}

bool ConfirmKeyCodeCut(const wxString& text, const wxString& cancelLabelKey) {
  // The same confirm box, with a warning icon and a fixed OK label key.
  return Confirm(text, platform::kMbIconWarning, "S_CUT_CODES", cancelLabelKey);
}

int PlainMessageBox(const wxString& text, unsigned type) {
  return platform::ShowMessageBox(NoticeRequest(text, type));
}

wxString ErrorMessageText(const wxString& key, const wxString& first, const wxString& second,
                          const wxString& third) {
  // The bools add up as integers, giving how many arguments are non-empty.
  const int given = !first.empty() + !second.empty() + !third.empty();
  const wxString format = GetLangText(key);
  // A missing text or a mismatched "%s" count yields an empty string, which ShowErrorMessage
  // treats as nothing to show.
  if (format.empty() || CountOccurrences(format, "%s") != given) return wxString();

  std::vector<platform::FormatArg> args;
  switch (given) {
    case 3: args = {first, second, third}; break;
    // With two arguments, each is itself a language key and is looked up before formatting.
    case 2: args = {GetLangText(first), GetLangText(second)}; break;
    case 1: args = {first}; break;
    default: break;
  }
  // With no arguments the text is returned as it stands, without shortening or the
  // kNoticeTextLimit cut.
  return given == 0 ? format : FormatNotice(format, args);
}

void ShowErrorText(const wxString& text) {
  // Error boxes always have an OK button only, captioned "S_ERROR" or "Error".
  platform::ShowMessageBox(LangRequest(text, platform::kMbOk, "S_ERROR", "Error"));
}

void ShowErrorMessage(const wxString& key, const wxString& first, const wxString& second,
                      const wxString& third) {
  const wxString text = ErrorMessageText(key, first, second, third);
  if (!text.empty()) ShowErrorText(text);
}
