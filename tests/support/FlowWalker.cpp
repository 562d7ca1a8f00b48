/*
 * Walks the dialog's flow by clicking Next on the page it shows and checking that the page that
 * follows is the one after it in the flow table for the open project's remote and protocol types.
 * Pages builds that order, PageAfter picks the expected successor, and ClickNext clicks and pumps
 * events. PressNext and WalkTowards report a refusal through their return value, while Next and
 * WalkTo fail the test fatally. Message boxes are counted by position in the recorder, from its
 * size when the walker was made or when Next was pressed.
 */
#include "FlowWalker.h"

#include "core/DocManage.h"
#include "ui/LUMaskEdit.h"
#include "ui/SubBaseDlg.h"
#include "ui/shell/FlowTable.h"
#include "ui/shell/OlvantaDlg.h"
#include "MessageRecorder.h"
#include "RealInput.h"
#include "UiEvents.h"
#include "WxStringPrint.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace testsupport {
namespace {

// Where a refusing page put the focus: the input, and whether it shows its red frame.
wxString FocusedInput() {
  wxWindow* focus = wxWindow::FindFocus();
  // The window holding the focus is taken as a child of the masked input, so its parent is what
  // gets cast.
  auto* edit = focus ? dynamic_cast<CLUMaskEdit*>(focus->GetParent()) : nullptr;
  if (!edit) return "the focus is on no input";
  return wxString::Format("the focus is on input %d%s", edit->GetId(),
                          edit->ShowsError() ? " (red frame)" : "");
}

}  // namespace

CFlowWalker::CFlowWalker(COlvantaDlg& dialog, const CMessageRecorder& recorder, Messages messages)
    : m_dialog(dialog), m_recorder(recorder), m_messages(messages), m_messagesBefore(recorder.boxes.size()) {}

std::vector<int> CFlowWalker::Pages() const {
  std::vector<stFlowStep> steps;
  GetFlowSteps(g_DocManage.RemoteType, g_DocManage.ProtocolType, steps);
  std::vector<int> pages;
  for (const stFlowStep& step : steps) {
    // The example page is never part of the walk, and a step whose page the dialog never
    // registered is dropped as well.
    if (step.templateId != kExamplePageId && m_dialog.FindPage(step.templateId))
      pages.push_back(step.templateId);
  }
  return pages;
}

int CFlowWalker::PageAfter(wxWindow* page) const {
  const std::vector<int> pages = Pages();
  const auto at =
      std::find_if(pages.begin(), pages.end(), [&](int id) { return m_dialog.FindPage(id) == page; });
  // Yields 0 both when page is not among Pages() and when it is the last one; for pages {a, b, c},
  // b gives c and c gives 0.
  return at == pages.end() || at + 1 == pages.end() ? 0 : *(at + 1);
}

wxString CFlowWalker::MessagesSince(std::size_t count) const {
  wxString texts;
  for (std::size_t n = count; n < m_recorder.boxes.size(); ++n)
    texts += "\n  \"" + m_recorder.boxes[n].text + "\"";
  return texts;
}

wxWindow* CFlowWalker::ClickNext(wxWindow* page) {
  wxWindow* next = page->FindWindow(kNextId);
  if (!next) {
    ADD_FAILURE() << COlvantaDlg::PageClassName(page) << " has no Next";
    // Returning the same page is how callers learn that nothing moved on.
    return page;
  }
  if (!RealClick(next)) {
    ADD_FAILURE() << "Next of " << COlvantaDlg::PageClassName(page) << " could not be clicked";
    return page;
  }
  // Events are pumped so that the page switch has taken effect before the current page is read.
  PumpEvents();
  return m_dialog.GetCurrentPage();
}

bool CFlowWalker::PressNext() {
  wxWindow* page = m_dialog.GetCurrentPage();
  if (!page) {
    ADD_FAILURE() << "no page shows";
    return false;
  }
  const int expected = PageAfter(page);
  wxWindow* shown = ClickNext(page);
  // A refusal is reported by the return value alone, without the order check below.
  if (shown == page) return false;
  // An expected value of 0 fails here too, because a page past the end of the flow is never a
  // valid successor.
  EXPECT_TRUE(expected && shown == m_dialog.FindPage(expected))
      << COlvantaDlg::PageClassName(page) << " led to " << COlvantaDlg::PageClassName(shown)
      << ", not to the flow's next page";
  return true;
}

void CFlowWalker::Next() {
  wxWindow* page = m_dialog.GetCurrentPage();
  ASSERT_TRUE(page) << "no page shows";
  const wxString name = COlvantaDlg::PageClassName(page);
  const int expected = PageAfter(page);
  const std::size_t before = m_recorder.boxes.size();
  wxWindow* shown = ClickNext(page);
  ASSERT_NE(shown, page) << name << " refused Next; " << FocusedInput()
                         << "; messages:" << MessagesSince(before);
  if (m_messages == Messages::kNone) {
    // Counted from the press when the test emptied the recorder since.
    const std::size_t since = std::min(m_messagesBefore, before);
    ASSERT_EQ(m_recorder.boxes.size(), since) << name << " led on with messages:" << MessagesSince(since);
  }
  ASSERT_TRUE(expected && shown == m_dialog.FindPage(expected))
      << name << " led to " << COlvantaDlg::PageClassName(shown) << ", not to the flow's next page";
}

void CFlowWalker::WalkTo(int target, const std::function<void(wxWindow*)>& visit) {
  wxWindow* last = m_dialog.FindPage(target);
  ASSERT_TRUE(last) << "the program has no page " << target;
  // More Next presses than the flow has pages means the flow loops or skips the target, and the
  // assertion below ends the walk.
  const std::size_t pages = Pages().size();
  for (std::size_t passed = 0;; ++passed) {
    wxWindow* page = m_dialog.GetCurrentPage();
    if (visit) {
      // The trace names the page in any failure raised inside visit.
      SCOPED_TRACE(COlvantaDlg::PageClassName(page).utf8_string());
      ASSERT_NO_FATAL_FAILURE(visit(page));
    }
    // The target's visit has already run by this point, and no Next is pressed on it.
    if (page == last) return;
    ASSERT_LT(passed, pages) << "the flow does not reach " << COlvantaDlg::PageClassName(last);
    ASSERT_NO_FATAL_FAILURE(Next());
  }
}

bool CFlowWalker::WalkTowards(int target) {
  wxWindow* last = m_dialog.FindPage(target);
  if (!last) {
    ADD_FAILURE() << "the program has no page " << target;
    return false;
  }
  for (std::size_t passed = 0, pages = Pages().size(); passed < pages; ++passed) {
    if (m_dialog.GetCurrentPage() == last) return true;
    const std::size_t before = m_recorder.boxes.size();
    // Any new message box stops the walk, even when its page did lead on.
    if (!PressNext() || m_recorder.boxes.size() != before) break;
  }
  return m_dialog.GetCurrentPage() == last;
}

}  // namespace testsupport
