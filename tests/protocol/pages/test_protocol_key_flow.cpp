// The protocol pages and the key page in one flow over copies of the shipped
// general examples, as a user walks them with the pointer: a walk that
// changes nothing leaves the project unmodified, a click on a page's
// background leaves no field with the focus and no range tip on the screen,
// a constant code that is off greys its palette block on every visit, and
// key codes cut to a narrower command are the codes the keys show.
#include "controls/grid/IRGridCtrl.h"
#include "core/DocManage.h"
#include "core/LangText.h"
#include "keys/pages/KeyConfigDlg.h"
#include "keys/pages/KeyDlgEx.h"
#include "keys/pages/KeysPages.h"
#include "platform/Format.h"
#include "platform/Paths.h"
#include "protocol/DataFormatModel.h"
#include "protocol/pages/DataFormat.h"
#include "protocol/pages/ModulationParam.h"
#include "protocol/pages/ProtocolPages.h"
#include "protocol/pages/StandardModePage.h"
#include "ui/LUEdit.h"
#include "ui/ToolTip2.h"
#include "ui/shell/OlvantaDlg.h"
#include "ui/shell/ShellCommands.h"
#include "BuildBrand.h"
#include "FlowWalker.h"
#include "MessageRecorder.h"
#include "PageTestBase.h"
#include "RealInput.h"
#include "TempDir.h"
#include "UiEvents.h"
#include "WxStringPrint.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/textctrl.h>

#include <vector>

namespace {

using testsupport::kBrandFlag;
using testsupport::kProjectExtension;

// The Previous button every page of the flow places under this id.
constexpr int kBack = 1006;
using testsupport::kNextId;
using Messages = testsupport::CFlowWalker::Messages;

// The page's labelled inputs whose range tip is on the screen.
std::vector<int> InputsShowingTips(const std::vector<CLUEdit*>& inputs) {
  std::vector<int> shown;
  for (CLUEdit* input : inputs) {
    const CToolTip2* tip = input->GetEditTip();
    if (tip && tip->IsTipShown() && tip->IsShown()) shown.push_back(input->GetDlgCtrlID());
  }
  return shown;
}

// A point of the page's background: no shown control within 6 pixels.
wxPoint BackgroundPoint(wxWindow* page) {
  const wxSize size = page->GetClientSize();
  for (int y = size.y - 20; y > 20; y -= 5) {
    for (int x = size.x - 20; x > 20; x -= 5) {
      bool free = true;
      for (wxWindow* child : page->GetChildren())
        if (child->IsShown() && child->GetRect().Inflate(6).Contains(x, y)) free = false;
      if (free) return wxPoint(x, y);
    }
  }
  ADD_FAILURE() << "no background left on the page";
  return wxPoint();
}

bool FocusInTextOf(wxWindow* page) {
  wxWindow* focus = wxWindow::FindFocus();
  return focus && dynamic_cast<wxTextCtrl*>(focus) && page->IsDescendant(focus);
}

class ProtocolKeyFlowTest : public testsupport::PageTestBase {
 protected:
  void SetUp() override { StartInstalledProgram(kBrandFlag, {RegisterProtocolPages, RegisterKeysPages}); }

  // The main window with a copy of the example open.
  void WithExample(const wxString& name, const std::function<void()>& body) {
    const wxString folder = work.File(name);
    CopyGeneralRemoteExample(name, folder);
    RunMainWindow(
        [&] {
          ASSERT_EQ(dialog->OpenProjectFile(platform::JoinPath(folder, name + kProjectExtension)), 2);
          testsupport::PumpEvents();
          ASSERT_EQ(g_DocManage.Modified, 0);
          recorder.boxes.clear();
          body();
        },
        ExpressionLibrary::kBuilt);
  }

  CModulationParam* Modulation() const {
    return dynamic_cast<CModulationParam*>(dialog->FindPage(kModulationParamId));
  }
  CDataFormat* DataFormat() const { return dynamic_cast<CDataFormat*>(dialog->FindPage(kDataFormatId)); }
  CStandardModePage* Standard() const {
    return dynamic_cast<CStandardModePage*>(dialog->FindPage(kStandardModePageId));
  }
  CKeyConfigDlg* KeyPage() const { return dynamic_cast<CKeyConfigDlg*>(dialog->FindPage(kKeyConfigId)); }

  // Clicks the current page's Back as the user does; true when the page
  // shown then is the one expected.
  bool BackTo(wxWindow* expected) {
    wxWindow* page = dialog->GetCurrentPage();
    if (!testsupport::RealClick(page->FindWindow(kBack))) return false;
    return testsupport::PumpUntil([&] { return dialog->GetCurrentPage() == expected; });
  }
  // The open project's flow walked from the page shown.
  testsupport::CFlowWalker Walker(Messages messages = Messages::kNone) const {
    return testsupport::CFlowWalker(*dialog, recorder, messages);
  }

  std::vector<CLUEdit*> DataFormatInputs() const {
    std::vector<CLUEdit*> inputs;
    for (int id : {olv::protocol::dataformat_id::kAddressBits, olv::protocol::dataformat_id::kAddress,
                   olv::protocol::dataformat_id::kCommandBits2, olv::protocol::dataformat_id::kCommandBits})
      inputs.push_back(DataFormat()->GetEditById(id));
    for (int k = 0; k < 4; ++k) {
      inputs.push_back(DataFormat()->GetEditById(olv::protocol::dataformat_id::kConstBits[k]));
      inputs.push_back(DataFormat()->GetEditById(olv::protocol::dataformat_id::kConstValue[k]));
    }
    return inputs;
  }

  // Whether the palette block of constant code k (3 or 4) is greyed, as a
  // code that is off shows it.
  bool ConstBlockGreyed(int k) const {
    for (const auto& entry : DataFormat()->Model().DataBlocks()) {
      if (entry && entry->block.GetText() == wxString::Format("CONST_CODE%d", k))
        return entry->block.IsFixed();
    }
    ADD_FAILURE() << "no palette block of constant code " << k;
    return false;
  }

  bool TitleMarked() const { return dialog->GetTitle().EndsWith("*"); }

  testsupport::TempDir work;
  testsupport::CMessageRecorder recorder;
};

// Next from page to page with the pointer, a field entered and left on the
// way, changes no value: the project stays unmodified, with no "*" in the
// title. A constant code that is off (3 and 4 of the example) greys its
// palette block on the first visit as on the next.
TEST_F(ProtocolKeyFlowTest, WalkingTheSavedExampleToTheKeyPageLeavesItUnmodified) {
  WithExample("Custom_Protocol_Remote", [&] {
    ASSERT_EQ(dialog->GetCurrentPage(), Modulation());
    ASSERT_TRUE(testsupport::RealClick(Modulation()->GetEditById(modulation::kFreqEditId)->GetEdit()));
    ASSERT_NO_FATAL_FAILURE(Walker().Next());
    ASSERT_EQ(dialog->GetCurrentPage(), DataFormat());
    EXPECT_TRUE(ConstBlockGreyed(3));
    EXPECT_TRUE(ConstBlockGreyed(4));
    EXPECT_TRUE(InputsShowingTips(DataFormatInputs()).empty()) << "a tip shows before any field was entered";
    EXPECT_FALSE(FocusInTextOf(DataFormat()));
    testsupport::SaveWindowScreenshot(DataFormat(), "data_format_first_visit.png");
    ASSERT_TRUE(testsupport::RealClick(
        DataFormat()->GetEditById(olv::protocol::dataformat_id::kConstBits[0])->GetEdit()));
    ASSERT_NO_FATAL_FAILURE(Walker().Next());
    ASSERT_EQ(dialog->GetCurrentPage(), KeyPage());
    EXPECT_EQ(g_DocManage.Modified, 0);
    EXPECT_FALSE(TitleMarked()) << dialog->GetTitle();

    ASSERT_TRUE(BackTo(DataFormat()));
    EXPECT_TRUE(ConstBlockGreyed(3));
    EXPECT_TRUE(ConstBlockGreyed(4));
    EXPECT_EQ(g_DocManage.Modified, 0);
  });
}

// A click on the background after a field was entered: the field reports
// its value and gives up the focus, no other field takes it, and no range
// tip stays on the screen over the fields around it.
TEST_F(ProtocolKeyFlowTest, BackgroundClickLeavesNoFieldFocusedAndNoTipShown) {
  WithExample("Custom_Protocol_Remote", [&] {
    ASSERT_NO_FATAL_FAILURE(Walker().Next());
    ASSERT_EQ(dialog->GetCurrentPage(), DataFormat());
    CLUEdit* bits = DataFormat()->GetEditById(olv::protocol::dataformat_id::kConstBits[0]);
    ASSERT_TRUE(testsupport::RealClick(bits->GetEdit()));
    ASSERT_TRUE(testsupport::PumpUntil([&] { return !InputsShowingTips(DataFormatInputs()).empty(); }));
    ASSERT_TRUE(testsupport::RealClick(DataFormat(), BackgroundPoint(DataFormat())));
    testsupport::PumpEvents();
    EXPECT_TRUE(InputsShowingTips(DataFormatInputs()).empty());
    EXPECT_FALSE(FocusInTextOf(DataFormat()));
    testsupport::SaveWindowScreenshot(DataFormat(), "data_format_background_click.png");

    ASSERT_TRUE(BackTo(Modulation()));
    CLUEdit* frequency = Modulation()->GetEditById(modulation::kFreqEditId);
    ASSERT_TRUE(testsupport::RealClick(frequency->GetEdit()));
    ASSERT_TRUE(testsupport::RealClick(Modulation(), BackgroundPoint(Modulation())));
    testsupport::PumpEvents();
    std::vector<CLUEdit*> inputs;
    for (int id : {modulation::kFreqEditId, modulation::kBit0MarkEditId, modulation::kBit0SpaceEditId,
                   modulation::kBit1MarkEditId, modulation::kBit1SpaceEditId, modulation::kBootMarkEditId,
                   modulation::kBootSpaceEditId, modulation::kRepeatPeriodEditId})
      inputs.push_back(Modulation()->GetEditById(id));
    EXPECT_TRUE(InputsShowingTips(inputs).empty());
    EXPECT_FALSE(FocusInTextOf(Modulation()));
  });
  WithExample("NEC_TV_Remote", [&] {
    ASSERT_EQ(dialog->GetCurrentPage(), Standard());
    CLUEdit& address = Standard()->GetAddressInput();
    ASSERT_TRUE(testsupport::RealClick(address.GetEdit()));
    ASSERT_TRUE(testsupport::PumpUntil([&] { return !InputsShowingTips({&address}).empty(); }));
    ASSERT_TRUE(testsupport::RealClick(Standard(), BackgroundPoint(Standard())));
    testsupport::PumpEvents();
    EXPECT_TRUE(InputsShowingTips({&address}).empty());
    EXPECT_FALSE(FocusInTextOf(Standard()));
  });
}

// The data-format page asks only for the fields of the chosen send type, and
// a value box is usable as soon as its bit count is typed. Three codes turn
// code 3 on; typing its count "8" lets the click that follows reach its value
// ("5C" goes there, not into the count); two codes turn code 3 off again, and
// the frame, which sends no address, asks for no address. A command wider
// than a key's one-byte code is refused with the range "1~8". In English and
// in Simplified Chinese.
TEST_F(ProtocolKeyFlowTest, DataFormatAsksOnlyForTheSendTypesFields) {
  using namespace olv::protocol::dataformat_id;
  WithExample("Custom_Protocol_Remote", [&] {
    ASSERT_NO_FATAL_FAILURE(Walker().Next());
    ASSERT_EQ(dialog->GetCurrentPage(), DataFormat());
    CDataFormat* page = DataFormat();
    const auto input = [&](int id) { return page->GetEditById(id); };
    const auto enabled = [&](int id) { return input(id)->GetEdit()->IsEnabled(); };
    const auto ticked = [&](int id) { return static_cast<wxCheckBox*>(page->FindWindow(id))->GetValue(); };
    auto* sendType = static_cast<wxChoice*>(page->FindWindow(kSendType));
    ASSERT_EQ(sendType->GetSelection(), 0);
    EXPECT_FALSE(enabled(kAddressBits)) << "the frame sends no address";
    EXPECT_FALSE(enabled(kAddress));

    ASSERT_TRUE(testsupport::RealChoose(sendType, 3));
    ASSERT_TRUE(ticked(kConstEnable[2]));
    ASSERT_TRUE(enabled(kConstBits[2]));
    EXPECT_FALSE(enabled(kConstValue[2])) << "no count, no value";
    wxTextCtrl* bits = input(kConstBits[2])->GetEdit()->GetTextCtrl();
    wxTextCtrl* value = input(kConstValue[2])->GetEdit()->GetTextCtrl();
    ASSERT_TRUE(testsupport::RealClick(bits));
    ASSERT_TRUE(testsupport::RealType(bits, "8"));
    ASSERT_TRUE(testsupport::PumpUntil([&] { return bits->GetValue() == "8"; }));
    EXPECT_TRUE(enabled(kConstValue[2])) << "usable while the count is still being typed";
    ASSERT_TRUE(testsupport::RealClick(value));
    ASSERT_TRUE(testsupport::PumpUntil([&] { return wxWindow::FindFocus() == value; }));
    ASSERT_TRUE(testsupport::RealType(value, "5C"));
    ASSERT_TRUE(testsupport::PumpUntil([&] { return value->GetValue() == "5C"; }));
    EXPECT_EQ(bits->GetValue(), "8");

    ASSERT_TRUE(testsupport::RealChoose(sendType, 0));
    EXPECT_FALSE(ticked(kConstEnable[2])) << "two codes send no third";
    EXPECT_FALSE(enabled(kConstBits[2]));
    EXPECT_FALSE(enabled(kConstValue[2]));
    EXPECT_FALSE(enabled(kAddressBits));
    EXPECT_TRUE(ConstBlockGreyed(3));

    // The command carries a key's code: one byte.
    TypeInto(input(kCommandBits), page->FindWindow(kNextId), "9");
    EXPECT_FALSE(Walker(Messages::kAllowed).PressNext());
    // Refused: the focus on the count with its range in the tip.
    const CToolTip2* tip = input(kCommandBits)->GetEditTip();
    ASSERT_TRUE(testsupport::PumpUntil([&] { return tip && tip->IsTipShown(); }));
    EXPECT_EQ(tip->GetText(), "1~8");
    EXPECT_EQ(dialog->GetCurrentPage(), page);
    EXPECT_TRUE(recorder.boxes.empty());
    EXPECT_EQ(input(kCommandBits)->GetUnit()->GetLabel(), "*");
    testsupport::SaveWindowScreenshot(dialog, "data_format_send_type_fields_en.png");
    wxCommandEvent chinese(wxEVT_MENU, ID_LANG_SIMPLIFIED);
    chinese.SetEventObject(dialog);
    dialog->ProcessWindowEvent(chinese);
    testsupport::PumpEvents();
    EXPECT_FALSE(enabled(kAddressBits));
    EXPECT_FALSE(enabled(kConstBits[2]));
    testsupport::SaveWindowScreenshot(dialog, "data_format_send_type_fields_zh.png");

    TypeInto(input(kCommandBits), page->FindWindow(kNextId), "8");
    EXPECT_NO_FATAL_FAILURE(Walker().Next());
    EXPECT_EQ(dialog->GetCurrentPage(), KeyPage());
    EXPECT_TRUE(recorder.boxes.empty());
  });
}

// The example's keys hold 45H (S0) and other codes wider than RECS80's 6
// command bits. Answered with OK, the question cuts them all: the list of
// saved codes and the keys show the same codes, and the key table takes them.
TEST_F(ProtocolKeyFlowTest, CodesCutToANarrowerCommandAreTheCodesTheKeysShow) {
  WithExample("NEC_TV_Remote", [&] {
    wxChoice* protocols = Standard()->GetProtocolList();
    const int recs80 = protocols->FindString("RECS80");
    ASSERT_NE(recs80, wxNOT_FOUND);
    Pick(protocols, recs80);
    TypeInto(&Standard()->GetAddressInput(), protocols, "5");  // another protocol empties the address
    recorder.answers = {platform::kIdOk};
    ASSERT_NO_FATAL_FAILURE(Walker(Messages::kAllowed).Next());
    ASSERT_EQ(dialog->GetCurrentPage(), KeyPage());
    ASSERT_EQ(recorder.boxes.size(), 1u);
    EXPECT_TRUE(recorder.boxes[0].text.StartsWith(
        platform::FormatText(GetLangText("IDS_MODIFY_COMMAND_BIT_WARNING"), 6, 6)))
        << recorder.boxes[0].text;
    ASSERT_EQ(g_DocManage.CommandBits, 6);

    EXPECT_EQ(KeyPage()->GetGrid()->GetItemText(1, CIRGridCtrl::kCodeColumn), "0x5");
    auto* keys = dynamic_cast<CKeyDlgEx*>(KeyPage()->GetKeyPanel());
    ASSERT_TRUE(keys);
    EXPECT_EQ(keys->Slots().Get(0), 0x05) << "S0";
    EXPECT_FALSE(keys->Slots().HasCodeTooWide(6));
    testsupport::SaveWindowScreenshot(KeyPage(), "key_page_codes_cut_to_recs80.png");
    recorder.boxes.clear();
    EXPECT_TRUE(KeyPage()->CheckAndApply());
    EXPECT_TRUE(recorder.boxes.empty()) << recorder.boxes.front().text;
  });
}

}  // namespace
