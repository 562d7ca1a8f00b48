// Saved key codes wider than the command bits, cut to them: which codes the
// cut would make equal, and the question asked before it.
#pragma once

#include <wx/string.h>

#include <cstdint>
#include <vector>

// A saved key's code before and after the cut, and its text.
struct stKeyCodeCut {
  std::uint16_t code = 0;
  std::uint16_t cut = 0;  // equal to code for a code left as it is
  wxString text;
};

// A code that two or more keys would hold after the cut, at least one of them
// cut to it; its keys in list order.
struct stSharedCode {
  std::uint16_t code = 0;
  std::vector<stKeyCodeCut> keys;
};

// The shared codes in the order their first key comes in the list.
std::vector<stSharedCode> FindCodesSharedAfterCut(const std::vector<stKeyCodeCut>& keys);

// The question's text: the language text of questionKey formatted with the
// command's bit count (twice), then, when the cut makes codes equal,
// "IDS_CUT_SHARED_CODES" and a line per shared code naming its keys with
// their codes ("IDS_CUT_SHARED_CODE_LINE").
wxString KeyCodeCutQuestion(const wxString& questionKey, int commandBits,
                            const std::vector<stSharedCode>& shared);
