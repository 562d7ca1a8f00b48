/*
 * Parses and evaluates the text forms that describe a function button without touching a window:
 * record texts, index texts, enable conditions and value formats. EvaluateEnableCondition reads
 * its terms through CombineTerms and TextInParentheses and asks about the project only through the
 * callbacks in stEnableQueries. FillValueFormat and MakeDefineLine produce the "#define" lines
 * that CFuncBtnData assembles.
 */
#include "core/FuncBtnLogic.h"

#include "core/Numbers.h"
#include "core/StringHelpers.h"
#include "platform/Format.h"

namespace {

// Length cap on a filled value, applied both to the formatted text and to a format returned
// unfilled.
constexpr std::size_t kMaxValueLength = 1024;

bool IsDigit(wxUniChar ch) { return ch >= '0' && ch <= '9'; }

// Left-to-right combination of boolean terms joined by "&" and "|". Each
// term is a number, optionally after a letter from letters; term(letter,
// number) answers it. False for any other character, an empty text, or an
// operator without a term after it.
bool CombineTerms(const wxString& text, const wxString& letters, wxUniChar letter,
                  const std::function<bool(wxUniChar, int)>& term, bool& result, std::vector<int>* numbers,
                  int* lastNumber) {
  // Terms combine as they arrive, so "1|2&3" means (1|2)&3. term is called for every number, even
  // when the result is already fixed.
  bool haveTerm = false;
  wxUniChar pending = 0;  // operator waiting for its right-hand term
  std::size_t at = 0;
  while (at < text.length()) {
    const wxUniChar ch = text[at];
    // A letter holds for all later terms until another letter comes: "P1&2" asks term('P', 2) for
    // the 2.
    if (letters.Find(ch) != wxNOT_FOUND) {
      letter = ch;
      ++at;
    } else if (ch == '&' || ch == '|') {
      if (!haveTerm || pending != 0) return false;
      pending = ch;
      ++at;
    } else if (IsDigit(ch)) {
      std::size_t end = at;
      while (end < text.length() && IsDigit(text[end])) ++end;
      long number = 0;
      text.Mid(at, end - at).ToLong(&number);
      at = end;
      // Two numbers with no operator between them, as in "P1T2", reject the text.
      if (haveTerm && pending == 0) return false;
      const bool value = term(letter, static_cast<int>(number));
      // numbers collects every term in order, and lastNumber ends as the final term, which the
      // caller needs for its GetTimeFormat part.
      if (numbers) numbers->push_back(static_cast<int>(number));
      if (lastNumber) *lastNumber = static_cast<int>(number);
      result = !haveTerm ? value : (pending == '&' ? (result && value) : (result || value));
      haveTerm = true;
      pending = 0;
    } else {
      return false;
    }
  }
  return haveTerm && pending == 0;
}

// The text between the first "(" at or after from and the next ")".
bool TextInParentheses(const wxString& text, std::size_t from, wxString& inside, std::size_t& closeAt) {
  // Parentheses do not nest: for "(a(b)c)" inside is "a(b".
  const std::size_t open = text.find('(', from);
  if (open == wxString::npos) return false;
  const std::size_t close = text.find(')', open + 1);
  if (close == wxString::npos) return false;
  inside = text.Mid(open + 1, close - open - 1);
  closeAt = close;
  return true;
}

}  // namespace

stParamRecordText SplitParamRecord(const wxString& text) {
  wxString rest = text;
  stParamRecordText parts;
  // Each GetNextToken takes the next comma-separated part off rest, in record order; whatever rest
  // holds after the third call becomes the numbers.
  parts.condition = GetNextToken(rest, ",");
  parts.defineName = GetNextToken(rest, ",");
  parts.valueFormat = GetNextToken(rest, ",");
  parts.numbers = rest.Strip(wxString::both);
  return parts;
}

std::vector<int> ParseParamIndexes(const wxString& text) {
  std::vector<int> indexes;
  wxString run;
  wxUniChar letterBefore = 0;
  auto append = [&] { indexes.push_back(static_cast<int>(ParseNumber(run))); };
  // Trace of "12p3": the "p" ends the run "12", which counts even with no letter before it. The
  // end of the text then closes "3", which counts because "p" came before it. The result is {12,
  // 3}.
  for (const wxUniChar ch : text) {
    if (ch != 'p' && ch != 'm') {
      run += ch;
      continue;
    }
    if (ch == 'p' && !run.empty()) append();
    if (ch == 'm' && letterBefore == 'p' && !run.empty()) append();
    run.clear();
    letterBefore = ch;
  }
  if (!run.empty() && letterBefore == 'p') append();
  return indexes;
}

stEnableOutcome EvaluateEnableCondition(const wxString& condition, const stEnableQueries& queries) {
  stEnableOutcome outcome;
  // Checked before any parentheses are looked for, so this name needs no argument list. A missing
  // callback counts as disabled.
  if (condition == "GetTimeEnable") {
    outcome.accepted = true;
    outcome.enabled = queries.isTimeShowEnabled && queries.isTimeShowEnabled();
    return outcome;
  }
  if (condition == "0" || condition == "1") {
    outcome.accepted = outcome.constant = true;
    outcome.enabled = condition == "1";
    return outcome;
  }

  wxString terms;
  std::size_t close = 0;
  // Only the first parenthesized text is read as the button terms; a condition without one is not
  // accepted.
  if (!TextInParentheses(condition, 0, terms, close)) return outcome;
  // A missing callback makes its terms false.
  auto buttonTerm = [&](wxUniChar letter, int number) {
    if (letter == 'T') return queries.isReserveTwo && queries.isReserveTwo(number);
    return queries.isInSendData && queries.isInSendData(number);
  };
  bool first = false;
  int lastNumber = 0;
  std::vector<int> numbers;
  // For "GetButtonEnable(P3&T4)&GetTimeFormat(1|2)", first is isInSendData(3) && isReserveTwo(4),
  // numbers is {3, 4} and lastNumber is 4.
  if (!CombineTerms(terms, "PT", 'P', buttonTerm, first, &numbers, &lastNumber)) return outcome;

  bool result = first;
  // The search starts after the first ")", so the name is never found among the button terms.
  const std::size_t timeFormat = condition.find("GetTimeFormat", close + 1);
  if (timeFormat != wxString::npos) {
    wxString values;
    std::size_t valuesClose = 0;
    if (!TextInParentheses(condition, timeFormat, values, valuesClose)) return outcome;
    // Without getReserve the reserve is -1, which no written value of digits equals, so every
    // value term is false.
    const int reserve = queries.getReserve ? queries.getReserve(lastNumber) : -1;
    bool second = false;
    auto valueTerm = [&](wxUniChar, int value) { return reserve == value; };
    if (!CombineTerms(values, wxString(), 0, valueTerm, second, nullptr, nullptr)) return outcome;
    // Only the character just before "GetTimeFormat" joins the two parts. Any other character
    // leaves the result as the button part alone.
    const wxUniChar joint = timeFormat > 0 ? condition[timeFormat - 1] : wxUniChar(0);
    if (joint == '&') result = first && second;
    if (joint == '|') result = first || second;
  }
  outcome.accepted = true;
  outcome.enabled = result;
  outcome.numbers = std::move(numbers);
  return outcome;
}

wxString FillValueFormat(const wxString& format, const std::vector<wxString>& values) {
  // Values are padded to three, so a format with up to three "%s" always has arguments. Counts are
  // tried from the full list down to none, and the first that FormatFits accepts is used.
  std::vector<platform::FormatArg> args(values.begin(), values.end());
  while (args.size() < 3) args.emplace_back(wxString());
  // Like printf, arguments beyond the format's conversions are ignored.
  for (std::size_t count = args.size() + 1; count-- > 0;) {
    std::vector<platform::FormatArg> used(args.begin(), args.begin() + count);
    if (platform::FormatFits(format, used))
      return platform::FormatChecked(format, used).Left(kMaxValueLength);
  }
  // No count fits, so the format comes back unfilled.
  return format.Left(kMaxValueLength);
}

wxString MakeDefineLine(const wxString& name, const wxString& value) {
  // An empty value leaves the line ending in a space after the name.
  return "#define\t" + name + " " + value;
}
