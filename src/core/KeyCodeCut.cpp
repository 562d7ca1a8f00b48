/*
 * Groups saved keys by the code each holds after the cut to find codes the cut makes shared, and
 * builds the question asked before cutting, with a line for each shared code naming its keys.
 */
#include "core/KeyCodeCut.h"

#include "core/LangText.h"
#include "platform/Format.h"

#include <map>

std::vector<stSharedCode> FindCodesSharedAfterCut(const std::vector<stKeyCodeCut>& keys) {
  std::vector<stSharedCode> groups;
  std::map<std::uint16_t, std::size_t> groupOf;
  for (const stKeyCodeCut& key : keys) {
    // groupOf maps a cut code to its group's index, so groups keep the order of their first key;
    // e.g. 0x145 cut to 0x45 and a key already at 0x45 join one group.
    const auto [at, added] = groupOf.emplace(key.cut, groups.size());
    if (added) groups.push_back({key.cut, {}});
    groups[at->second].keys.push_back(key);
  }
  std::vector<stSharedCode> shared;
  for (stSharedCode& group : groups) {
    bool anyCut = false;
    // A group is reported only if it has two or more keys and at least one was changed by the cut;
    // keys that were already equal are left out.
    for (const stKeyCodeCut& key : group.keys) anyCut |= key.code != key.cut;
    if (group.keys.size() > 1 && anyCut) shared.push_back(std::move(group));
  }
  return shared;
}

namespace {

wxString HexCode(std::uint16_t code) { return wxString::Format("0x%X", static_cast<unsigned>(code)); }

// "Power (0x45)", or the code alone for a key without a text.
wxString KeyWithCode(const stKeyCodeCut& key) {
  return key.text.empty() ? HexCode(key.code) : wxString::Format("%s (%s)", key.text, HexCode(key.code));
}

}  // namespace

wxString KeyCodeCutQuestion(const wxString& questionKey, int commandBits,
                            const std::vector<stSharedCode>& shared) {
  wxString text = platform::FormatText(GetLangText(questionKey), commandBits, commandBits);
  if (shared.empty()) return text;
  text += "\n\n" + GetLangText("IDS_CUT_SHARED_CODES");
  for (const stSharedCode& code : shared) {
    wxString keys;
    for (const stKeyCodeCut& key : code.keys) keys += (keys.empty() ? "" : ", ") + KeyWithCode(key);
    text += "\n" + platform::FormatText(GetLangText("IDS_CUT_SHARED_CODE_LINE"), keys, HexCode(code.code));
  }
  return text;
}
