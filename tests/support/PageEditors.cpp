#include "PageEditors.h"

#include "aircon/pages/AirDataFormat.h"
#include "core/DocManage.h"
#include "core/ProjectKinds.h"
#include "keys/pages/FuncDlg.h"
#include "keys/pages/KeyButton.h"
#include "keys/pages/KeyConfigDlg.h"
#include "keys/pages/KeyDlgEx.h"
#include "lcd/pages/ElementDlg.h"
#include "lcd/pages/LCDConfigDlg.h"
#include "lcd/pages/LCDUDFuncDlg.h"
#include "ui/FuncBtn.h"
#include "RealInput.h"
#include "UiEvents.h"

#include <gtest/gtest.h>
#include <wx/notebook.h>

#include <iterator>
#include <set>
#include <utility>
#include <vector>

namespace testsupport {
namespace {

using olv::protocol::BlockRect;
using olv::protocol::FrameItem;
using Opened = std::function<void(wxWindow*)>;

wxPoint Centre(const BlockRect& r) { return wxPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2); }
wxPoint Centre(const wxWindow* window) {
  const wxSize size = window->GetClientSize();
  return wxPoint(size.x / 2, size.y / 2);
}

// A click on the point of the window, where the window shows it; whether it clicked.
bool ClickIfShown(wxWindow* window, const wxPoint& point) {
  if (!wxRect(window->GetClientSize()).Contains(point)) return false;
  EXPECT_TRUE(RealClick(window, point));
  PumpEvents();
  return true;
}

void Report(const Opened& opened, wxWindow* shown) {
  if (opened) opened(shown);
}

// The air data-format page: a block of each kind, from the send orders
// first and then, for kinds they lack, from the views of the grid, opens
// its editor.
void OpenAirEditors(CAirDataFormat* page, const Opened& opened) {
  aircon::CAirDataFormatModel& model = page->Model();
  std::set<int> kinds;
  const auto allOpened = [&] { return kinds.size() == std::size(kAirEditorIds); };
  const auto open = [&](const FrameItem* item, const BlockRect& rect) {
    const int kind = model.BlockKind(model.FindBlockByWnd(item));
    IAirFuncEditor* editor = page->GetEditor(AirEditorIdOfKind(kind));
    if (!editor || kinds.count(kind)) return;
    ClickIfShown(page, Centre(rect));
    if (page->ShownEditor() != editor) return;
    kinds.insert(kind);
    Report(opened, editor->GetWindow());
  };
  for (aircon::CAirSendFormat* format : {&model.Group1(), &model.Group2()}) {
    if (format == &model.Group2() && !model.HasGroup2()) continue;
    for (int i = 0; i < format->PlaceCount(); ++i) {
      if (!format->Place(i).IsBound()) continue;
      ASSERT_NO_FATAL_FAILURE(open(format->Place(i).GetWnd(), format->Place(i).Rect()));
    }
  }
  using namespace aircon::airformat_id;
  const std::pair<int, const olv::protocol::BlockList*> views[] = {{kFunctionsView, &model.FunctionList()},
                                                                   {kUserView, &model.UserList()},
                                                                   {kPureDataView, &model.PureDataList()}};
  for (const auto& [view, list] : views) {
    if (allOpened()) break;
    ASSERT_TRUE(RealClick(page->FindWindow(view)));
    PumpEvents();
    for (const auto& entry : *list) {
      if (!entry || !entry->block.IsVisible() || entry->block.IsAddPlace()) continue;
      ASSERT_NO_FATAL_FAILURE(open(entry->item.get(), entry->block.Rect()));
    }
  }
  EXPECT_GE(kinds.size(), 5u) << "editor kinds opened";
}

// The LCD page: the element panel's other tab (the chip's and the LED
// digit's in turn), and a base and a user-defined function button taken up
// and put down where they were.
void OpenLcdEditors(CLCDConfigDlg* page, const Opened& opened) {
  wxNotebook* tabs = page->GetElements()->GetTabs();
  const int wanted = page->GetElements()->GetSelectedTab() == CElementDlg::kLedTab ? CElementDlg::kMcuTab
                                                                                   : CElementDlg::kLedTab;
  for (int x = 2; x < tabs->GetSize().x; x += 2) {
    if (tabs->HitTest(wxPoint(x, 10)) != wanted) continue;
    ASSERT_TRUE(RealClick(tabs, wxPoint(x + 6, 10)));
    ASSERT_TRUE(PumpUntil([&] { return page->GetElements()->GetSelectedTab() == wanted; }));
    Report(opened, tabs);
    break;
  }
  std::vector<wxWindow*> buttons;
  for (std::size_t i = 0; CFuncBtn* button = page->BaseButton(i); ++i) {
    if (button->IsShownOnScreen() && button->IsEnabled()) {
      buttons.push_back(button);
      break;
    }
  }
  for (const auto& [slot, data] : page->GetUserPanel()->Functions().Slots()) {
    auto* button = static_cast<CFuncBtn*>(data);
    if (button->IsShownOnScreen() && button->IsEnabled()) {
      buttons.push_back(button);
      break;
    }
  }
  for (wxWindow* button : buttons) {
    if (ClickIfShown(button, Centre(button))) Report(opened, page);
  }
}

// The key page: an LCD remote's free function dragged onto its first key;
// a general remote's first key code opened in the code editor, which shows
// the key's frame in the send preview.
void OpenKeyEditors(CKeyConfigDlg* page, const Opened& opened) {
  auto* keys = dynamic_cast<CKeyDlgEx*>(page->GetKeyPanel());
  ASSERT_TRUE(keys);
  if (g_DocManage.RemoteType == kRemoteGeneral) {
    if (keys->IsTouch() || !keys->GetCodeEditor()) return;
    if (ClickIfShown(keys, keys->CellBoxRect(0).GetPosition() + wxSize(4, 4))) Report(opened, keys);
    return;
  }
  CKeyButton* key = keys->GetKeyButton(0, keys->IsTouch());
  ASSERT_TRUE(key);
  for (CKeyButton* function : page->GetFuncPanel()->Functions()) {
    if (function->IsAssigned() || !function->IsShownOnScreen() || !function->IsEnabled()) continue;
    ASSERT_TRUE(WaitUntilPlaced(function));
    const wxPoint target = function->ScreenToClient(PlacedScreenRect(key).GetPosition() + Centre(key));
    ASSERT_TRUE(RealDrag(function, Centre(function), target));
    PumpEvents();
    Report(opened, keys);
    return;
  }
}

}  // namespace

void OpenEachEditor(wxWindow* page, const Opened& opened) {
  if (auto* air = dynamic_cast<CAirDataFormat*>(page)) {
    OpenAirEditors(air, opened);
  } else if (auto* lcd = dynamic_cast<CLCDConfigDlg*>(page)) {
    OpenLcdEditors(lcd, opened);
  } else if (auto* keys = dynamic_cast<CKeyConfigDlg*>(page)) {
    OpenKeyEditors(keys, opened);
  }
}

}  // namespace testsupport
