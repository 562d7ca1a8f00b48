// The buttons pages make at run time take their ids from one counter: a
// window that holds data-item blocks beside function buttons (the air
// data-format and LCD pages) never has two children with the same id. The
// blocks' ids are the pages' (CBlockControlIds), not the model's.
#include "core/AppContext.h"
#include "keys/pages/FuncDlg.h"
#include "keys/pages/KeyButton.h"
#include "platform/Paths.h"
#include "protocol/BaseDataFormat.h"
#include "protocol/gui/BlockControlIds.h"
#include "HostFrame.h"
#include "TempDir.h"
#include "ProgramState.h"

#include <gtest/gtest.h>
#include <wx/button.h>

#include <set>
#include <string>

namespace {

using olv::protocol::CBaseDataFormat;
using olv::protocol::CBlockControlIds;

const wxString kDefinitions =
    platform::JoinPath(OLV_SOURCE_DIR, "install/RemoteControlSetting/General/Protocols/Custom/setting.ini");

class ControlIdsTest : public testsupport::HostFrameTest {
 protected:
  testsupport::ProgramState state;

  ControlIdsTest() : HostFrameTest(wxSize(600, 400)) {}
  void SetUp() override {
    HostFrameTest::SetUp();
    state.App().BuildInstallPaths(platform::JoinPath(OLV_SOURCE_DIR, "install"));
    state.App().currentLangSection = "1252";
  }
  // Two functions for the panel to make buttons of.
  wxString FunctionList() {
    const std::string colours =
        "TextColor=0xFF0000,0x00FF00\r\nBkColor=0xF5E229,0xCCCCCC,0xE8E8FF\r\nEnable=1\r\n";
    testsupport::WriteBytes(dir.File("KeyConfig.ini"), "[Fun0]\r\nTitle=IDS_SWITCH\r\n" + colours +
                                                           "[Fun1]\r\nTitle=IDS_MODE\r\n" + colours);
    return dir.File("KeyConfig.ini");
  }
  testsupport::TempDir dir;
};

TEST_F(ControlIdsTest, DataItemBlocksAndFunctionButtonsInOneWindowHaveDistinctIds) {
  auto* panel = new CFuncDlg(page, g_DocManage);
  CBaseDataFormat model(g_DocManage);
  CBlockControlIds blockIds;
  blockIds.Watch(model);
  ASSERT_TRUE(model.BuildDataBlocks(kDefinitions));
  ASSERT_EQ(panel->LoadFunctions(CFuncDlg::kTop, CFuncDlg::kLeft, CFuncDlg::kButtonWidth,
                                 CFuncDlg::kButtonHeight, FunctionList()),
            2);
  // Each block's hidden button goes into the same window as the functions.
  std::set<int> blockIdSet;
  for (const auto& entry : model.DataBlocks()) {
    if (!entry) continue;
    const int id = blockIds.IdOf(entry->item.get());
    ASSERT_NE(id, 0);
    blockIdSet.insert(id);
    (new wxButton(panel, id, entry->item->caption))->Hide();
  }
  ASSERT_FALSE(blockIdSet.empty());

  std::set<int> ids;
  for (wxWindow* child : panel->GetChildren()) {
    EXPECT_TRUE(ids.insert(child->GetId()).second) << "two children have id " << child->GetId();
    const bool isBlock = blockIdSet.count(child->GetId()) != 0;
    EXPECT_EQ(isBlock, dynamic_cast<CKeyButton*>(child) == nullptr) << "id " << child->GetId();
    EXPECT_EQ(panel->FindWindow(child->GetId()), child);
  }
  EXPECT_EQ(ids.size(), blockIdSet.size() + 2);
}

TEST_F(ControlIdsTest, BlocksTakeIdsInTheOrderTheyAreMadeAndKeepThemWhenRebuilt) {
  CBaseDataFormat model(g_DocManage);
  CBlockControlIds blockIds;
  blockIds.Watch(model);
  ASSERT_TRUE(model.SetDefinitionFile(kDefinitions));
  ASSERT_TRUE(model.BuildDataBlocks(kDefinitions));
  const auto& palette = model.DataBlocks();
  ASSERT_GE(palette.size(), 2u);
  const int firstId = blockIds.IdOf(palette[0]->item.get());
  EXPECT_GT(blockIds.IdOf(palette[1]->item.get()), firstId);

  model.BuildFrameBlocks(true, "");
  model.BuildFrameBlocks(false, "Mine");
  const auto& frame = model.FirstFrameBlocks();
  ASSERT_EQ(frame.size(), 2u);
  EXPECT_GT(blockIds.IdOf(frame[0]->item.get()), blockIds.IdOf(palette.back()->item.get()));
  EXPECT_GT(blockIds.IdOf(frame[1]->item.get()), blockIds.IdOf(frame[0]->item.get()));

  // A rebuilt palette keeps its blocks, and so their ids.
  ASSERT_TRUE(model.BuildDataBlocks(kDefinitions));
  EXPECT_EQ(blockIds.IdOf(palette[0]->item.get()), firstId);

  // A model the page does not watch gives its blocks no id.
  CBaseDataFormat unwatched(g_DocManage);
  ASSERT_TRUE(unwatched.BuildDataBlocks(kDefinitions));
  EXPECT_EQ(blockIds.IdOf(unwatched.DataBlocks()[0]->item.get()), 0);
}

}  // namespace
