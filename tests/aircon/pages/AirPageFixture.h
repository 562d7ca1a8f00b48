// The air-conditioner data-format page in the main window for the page's
// tests (maker brand): an LCD-standard project made through the new-project
// dialog reaches the page from the carrier page on the installed air
// protocol; the fixture's helpers act on the page as the user does.
#pragma once

#include "aircon/pages/AirDataFormat.h"
#include "aircon/pages/AirFuncEditors.h"
#include "aircon/pages/AirModulation.h"
#include "aircon/pages/AirconPages.h"
#include "core/AppContext.h"
#include "core/DocManage.h"
#include "core/FuncRecords.h"
#include "core/LangText.h"
#include "core/ProjectFile.h"
#include "core/UserIni.h"
#include "keys/pages/FuncDlg.h"
#include "keys/pages/KeyButton.h"
#include "keys/pages/KeyConfigDlg.h"
#include "keys/pages/KeysPages.h"
#include "platform/Format.h"
#include "platform/Profile.h"
#include "ui/MaskWndDlg.h"
#include "ui/shell/OlvantaDlg.h"
#include "ui/shell/PageMessages.h"
#include "DocParamAccess.h"
#include "LayoutChecks.h"
#include "MakerPageTestBase.h"
#include "RealInput.h"
#include "UiEvents.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/tglbtn.h>

namespace airpagetest {

using namespace aircon;
using namespace aircon::airformat_id;
using olv::protocol::BlockRect;
using olv::protocol::FrameItem;
using olv::protocol::stListBlock;

// Function numbers of the LCD-standard remote's air protocol.
enum : int {
  kSwitch = 0,
  kMode = 1,
  kTemp = 2,
  kWind = 3,
  kTime = 4,
  kSwing = 5,
  kSleep = 6,
  kTurbo = 7,
  kLight = 8,
  kVerify = 11,
  kVerify2 = 12,
  kFixCode1 = 13,
  kFixCode3 = 15,
  kFixCode4 = 16,
  kFirstUserFunction = 18,  // after the list's last function, the timer minutes (17)
};

inline wxPoint Centre(const BlockRect& r) { return wxPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2); }

class AirDataFormatPageTest : public testsupport::MakerPageTestBase {
 protected:
  // The data-format page's Next leads to the key page.
  void RegisterPages() override {
    RegisterAirconPages(g_DocManage);
    RegisterKeysPages();
  }

  // The main window with an LCD-standard project made from the start page,
  // on the data-format page after the carrier page took scheme 0's values.
  void WithProject(const std::function<void()>& body) {
    RunMainWindow(
        [&] {
          ASSERT_NO_FATAL_FAILURE(CreateProjectOnCarrierPage("Air Remote", kLcdStandardMode));
          ASSERT_EQ(g_DocManage.RemoteType, kRemoteLcdStandard);
          ASSERT_NO_FATAL_FAILURE(Walker().WalkTo(kAirDataFormatId));
          testsupport::PumpEvents();
          recorder.boxes.clear();
          body();
        },
        ExpressionLibrary::kBuilt);  // Next expands the air templates
  }

  CAirDataFormat* Page() const { return dynamic_cast<CAirDataFormat*>(dialog->FindPage(kAirDataFormatId)); }
  CAirDataFormatModel& Model() const { return Page()->Model(); }
  CAirSendFormat& Group1() const { return Model().Group1(); }
  CAirSendFormat& Group2() const { return Model().Group2(); }
  stListBlock& Function(int number) const { return *Model().FunctionList()[number]; }
  FrameItem* Item(int number) const { return Function(number).item.get(); }
  stListBlock& User(int j) const { return *Model().UserList()[j]; }
  stListBlock& Pure(int k) const { return *Model().PureDataList()[k]; }

  // Points of the page the pointer goes to.
  wxPoint InGrid(const stListBlock& entry) const { return Centre(entry.block.Rect()); }
  wxPoint InPlace(CAirSendFormat& format, const FrameItem* item) const {
    const int at = format.FindWnd(item);
    EXPECT_GE(at, 0);
    return at < 0 ? wxPoint() : Centre(format.Place(at).Rect());
  }
  // The free place after a diagram's last block.
  wxPoint AtEnd(CAirSendFormat& format) const {
    return Centre(format.Place(format.LastBoundIndex() + 1).Rect());
  }
  // A point of the page off the rows and the grid.
  wxPoint OffTheRows() const { return wxPoint(Page()->GetClientSize().x - 100, 320); }

  void Drag(const wxPoint& from, const wxPoint& to) {
    ASSERT_TRUE(testsupport::RealDrag(Page(), from, to));
    testsupport::PumpEvents();
  }
  void ClickAt(const wxPoint& point) {
    ASSERT_TRUE(testsupport::RealClick(Page(), point));
    testsupport::PumpEvents();
  }
  void ClickControl(int id) {
    ASSERT_TRUE(testsupport::RealClick(Page()->FindWindow(id)));
    testsupport::PumpEvents();
  }
  void ShowView(int id) {
    ClickControl(id);
    EXPECT_TRUE(static_cast<wxToggleButton*>(Page()->FindWindow(id))->GetValue());
  }
  bool Group2Checked() const {
    return static_cast<wxCheckBox*>(Page()->FindWindow(kGroup2Check))->GetValue();
  }
  bool Shown(int id) const { return Page()->FindWindow(id)->IsShown(); }

  // A name proposed for a user-defined or pure-data function, as its editor
  // sends it; the page's answer (1: taken).
  long ProposeName(int index, bool pure, const wxString& name) {
    stFuncRecord record;
    record.FuncNo = index;
    record.PureData = pure ? 1 : 0;
    CShellMessageEvent event = AirFuncRecordMessage(name, record);
    Page()->ProcessWindowEvent(event);
    testsupport::PumpEvents();
    return event.GetResult();
  }
  // Adds a function with the pointer from the "+" block of the user-defined
  // (or pure-data) view, and names it.
  void AddFunction(bool pure, const wxString& name) {
    ShowView(pure ? kPureDataView : kUserView);
    const auto& list = pure ? Model().PureDataList() : Model().UserList();
    const std::size_t before = list.size();
    ClickAt(InGrid(*list.back()));
    ASSERT_EQ(list.size(), before + 1);
    ASSERT_EQ(ProposeName(static_cast<int>(before) - 1, pure, name), 1);
  }

  // Types a value into the interval as the user does.
  void TypeInterval(const wxString& text) {
    wxTextCtrl* entry = Page()->GetEditById(kInterval)->GetEdit()->GetTextCtrl();
    wxWindow* next = Page()->FindWindow(kNext);
    entry->SetFocus();
    testsupport::MoveFocus(next, entry);
    entry->SetInsertionPointEnd();
    for (std::size_t n = entry->GetValue().length(); n > 0; --n) testsupport::TypeKey(entry, WXK_BACK);
    testsupport::TypeText(entry, text);
    testsupport::MoveFocus(entry, next);
  }

  wxString Param(DocParam param) const { return testsupport::ParamText(g_DocManage, param); }
  std::vector<wxString> Section(const wxString& name) const {
    return platform::ReadProfileSection(project, name);
  }
};

}  // namespace airpagetest
