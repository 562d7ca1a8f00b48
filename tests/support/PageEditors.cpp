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

wxPoint Centre(const BlockRect& r) { return wxPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2); }
wxPoint Centre(const wxWindow* window) {
  const wxSize size = window->GetClientSize();
  return wxPoint(size.x / 2, size.y / 2);
}

// A click on the point of the window, where the window shows it.
void ClickIfShown(wxWindow* window, const wxPoint& point) {
  if (!wxRect(window->GetClientSize()).Contains(point)) return;
  ASSERT_TRUE(RealClick(window, point));
  PumpEvents();
}

void Tell(const EditorShown& shown, wxWindow* editor) {
  if (shown) shown(editor);
}

}  // namespace

void OpenAirEditors(CAirDataFormat* page, const EditorShown& shown) {
  aircon::CAirDataFormatModel& model = page->Model();
  std::set<int> opened;
  const auto allOpened = [&] { return opened.size() == std::size(kAirEditorIds); };
  const auto open = [&](const FrameItem* item, const BlockRect& rect) {
    const int kind = model.BlockKind(model.FindBlockByWnd(item));
    IAirFuncEditor* editor = page->GetEditor(AirEditorIdOfKind(kind));
    if (!editor || opened.count(kind)) return;
    ASSERT_NO_FATAL_FAILURE(ClickIfShown(page, Centre(rect)));
    if (page->ShownEditor() != editor) return;
    opened.insert(kind);
    ASSERT_NO_FATAL_FAILURE(Tell(shown, editor->GetWindow()));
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
  EXPECT_GE(opened.size(), 5u) << "editor kinds opened";
}

void OpenLcdEditors(CLCDConfigDlg* page, const EditorShown& shown) {
  wxNotebook* tabs = page->GetElements()->GetTabs();
  const int wanted = page->GetElements()->GetSelectedTab() == CElementDlg::kLedTab ? CElementDlg::kMcuTab
                                                                                   : CElementDlg::kLedTab;
  for (int x = 2; x < tabs->GetSize().x; x += 2) {
    if (tabs->HitTest(wxPoint(x, 10)) != wanted) continue;
    ASSERT_TRUE(RealClick(tabs, wxPoint(x + 6, 10)));
    ASSERT_TRUE(PumpUntil([&] { return page->GetElements()->GetSelectedTab() == wanted; }));
    ASSERT_NO_FATAL_FAILURE(Tell(shown, page->GetElements()));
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
  for (wxWindow* button : buttons) ASSERT_NO_FATAL_FAILURE(ClickIfShown(button, Centre(button)));
  if (!buttons.empty()) ASSERT_NO_FATAL_FAILURE(Tell(shown, page));
}

void OpenKeyEditors(CKeyConfigDlg* page, const EditorShown& shown) {
  auto* keys = dynamic_cast<CKeyDlgEx*>(page->GetKeyPanel());
  ASSERT_TRUE(keys);
  if (g_DocManage.RemoteType == kRemoteGeneral) {
    if (keys->IsTouch() || !keys->GetCodeEditor()) return;
    ASSERT_NO_FATAL_FAILURE(ClickIfShown(keys, keys->CellBoxRect(0).GetPosition() + wxSize(4, 4)));
    ASSERT_NO_FATAL_FAILURE(Tell(shown, page));
    return;
  }
  CKeyButton* key = keys->GetKeyButton(0, keys->IsTouch());
  ASSERT_TRUE(key);
  for (CKeyButton* function : page->GetFuncPanel()->Functions()) {
    if (function->IsAssigned() || !function->IsShownOnScreen() || !function->IsEnabled()) continue;
    const wxPoint target = function->ScreenToClient(key->GetScreenRect().GetPosition() + Centre(key));
    ASSERT_TRUE(RealDrag(function, Centre(function), target));
    PumpEvents();
    ASSERT_NO_FATAL_FAILURE(Tell(shown, page));
    return;
  }
}

void OpenEditorsOf(wxWindow* page, const EditorShown& shown) {
  if (auto* air = dynamic_cast<CAirDataFormat*>(page)) {
    OpenAirEditors(air, shown);
  } else if (auto* lcd = dynamic_cast<CLCDConfigDlg*>(page)) {
    OpenLcdEditors(lcd, shown);
  } else if (auto* keys = dynamic_cast<CKeyConfigDlg*>(page)) {
    OpenKeyEditors(keys, shown);
  }
}

}  // namespace testsupport
