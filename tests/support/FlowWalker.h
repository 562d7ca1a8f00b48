// The open project's flow walked in the main window as a user walks it: Next
// clicked through the X server on the page shown, each page leading on to the
// next page of the main window's own flow table.
#pragma once

#include "ui/shell/ShellHooks.h"

#include <wx/string.h>

#include <cstddef>
#include <functional>
#include <vector>

class COlvantaDlg;
class wxWindow;

namespace testsupport {

class CMessageRecorder;

// The Next button of every page of a flow.
constexpr int kNextId = kFlowNextId;

class CFlowWalker {
 public:
  // What a page may tell while it leads on: nothing since the walker was
  // made (a message fails the walk), or anything (a refusal names the
  // messages of its own Next).
  enum class Messages { kNone, kAllowed };

  CFlowWalker(COlvantaDlg& dialog, const CMessageRecorder& recorder, Messages messages = Messages::kNone);

  // The pages of the open project's flow after the example page, in the
  // flow table's order, the key page last; a page the program has not
  // registered is left out, as the navigation bar leaves it out.
  std::vector<int> Pages() const;

  // Next clicked on the page shown; whether another page shows after it. A
  // page that leads on must lead to the flow's next page.
  bool PressNext();

  // Next on the page shown, which leads on (with no message, unless allowed)
  // to the flow's next page.
  void Next();

  // Next on each page from the one shown until the page `target` shows; visit
  // runs on each page shown, the target's too, before its Next.
  void WalkTo(int target = kKeyConfigId, const std::function<void(wxWindow*)>& visit = {});

  // Next on each page from the one shown until the page `target` shows, or a
  // page refuses or tells something; whether `target` shows. A page that
  // leads on must lead to the flow's next page.
  bool WalkTowards(int target = kKeyConfigId);

 private:
  // The flow's page after page; 0 when none follows.
  int PageAfter(wxWindow* page) const;
  // Next of page clicked; the page shown after it.
  wxWindow* ClickNext(wxWindow* page);
  wxString MessagesSince(std::size_t count) const;

  COlvantaDlg& m_dialog;
  const CMessageRecorder& m_recorder;
  Messages m_messages;
  std::size_t m_messagesBefore;
};

}  // namespace testsupport
