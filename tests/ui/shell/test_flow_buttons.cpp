// The buttons that lead through a flow stand in one place on every page of it,
// as the install's layout files place them: a button clicked again where it
// was on the page before does what it did there, and never meets another one.
#include "ui/shell/FlowTable.h"
#include "ui/shell/ShellHooks.h"

#include "MessageRecorder.h"
#include "core/ProjectKinds.h"
#include "platform/Paths.h"
#include "ui/PageButtons.h"
#include "ui/UILayout.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// A page area of the given client size; texts and pictures are not measured
// by the button rows.
class CPageArea : public ILayoutMeasure {
 public:
  explicit CPageArea(wxSize client) : m_client(client) {}
  bool WindowSize(wxSize& size) override {
    size = m_client;
    return true;
  }
  bool ClientRect(wxRect& rect) override {
    rect = wxRect(wxPoint(0, 0), m_client);
    return true;
  }
  wxSize TextExtent(const wxString& text, const CFontEx&) override {
    return wxSize(7 * static_cast<int>(text.length()), 14);
  }
  wxSize ImageSize(const wxString&) override { return wxSize(32, 24); }

 private:
  wxSize m_client;
};

// What a button does; the key page's Output leads on as Next does.
enum class Role { kForward, kBack, kCancel };

const char* RoleName(Role role) {
  switch (role) {
    case Role::kForward: return "forward";
    case Role::kBack: return "back";
    default: return "cancel";
  }
}

const std::map<int, const char*> kPageLayouts = {
    {kHomePageId, "HomePage.ini"},
    {kExamplePageId, "ExamplePage.ini"},
    {kStandardModePageId, "StandardPage.ini"},
    {kModulationParamId, "UserDefPage_Modulation.ini"},
    {kDataFormatId, "UserDefPage_DataFormat.ini"},
    {kAirModulationId, "UserDefAirPage_Modulation.ini"},
    {kAirDataFormatId, "UserDefAirPage_DataFormat.ini"},
    {kOtherPageId, "OtherPage.ini"},
    {kLcdConfigId, "LCDConfigPage.ini"},
    {kKeyConfigId, "KeyConfigPage.ini"},
};

struct PageButtons {
  std::string page;
  std::map<Role, wxRect> buttons;
};

PageButtons ButtonsOf(int templateId, wxSize client) {
  const wxString install = platform::JoinPath(OLV_SOURCE_DIR, "install");
  PageButtons result;
  result.page = kPageLayouts.at(templateId);
  CUILayout layout;
  layout.SetSource(platform::JoinPath(platform::JoinPath(install, "UIConfig"), result.page),
                   platform::JoinPath(install, "Images"));
  layout.LoadElements("A", nullptr);
  layout.ApplyFonts(0);
  CPageArea area(client);
  EXPECT_TRUE(layout.ResolveAll(area)) << result.page;
  const std::pair<const char*, Role> names[] = {{"Next_Button", Role::kForward},
                                                {"Output_Button", Role::kForward},
                                                {"Previous_Button", Role::kBack},
                                                {"Cancel_Button", Role::kCancel}};
  for (const auto& [name, role] : names) {
    wxRect rect;
    if (layout.GetElementRect(name, rect)) result.buttons[role] = rect;
  }
  return result;
}

// Every remote kind with every protocol type: the flows of both brands, and
// those without pages of their own (the example page alone).
std::vector<std::pair<int, int>> AllKinds() {
  std::vector<std::pair<int, int>> kinds;
  for (int remote : {kRemoteGeneral, kRemoteLcdSimple, kRemoteLcdStandard})
    for (int protocol : {kProtocolCodeWave, kProtocolStandard, kProtocolCustom})
      kinds.push_back({remote, protocol});
  return kinds;
}

// On every page after the example page each button has the place it has on
// the others; and between two pages a user goes from one to the other by a
// button (the start page to the example page, each flow page to the next),
// no button of one stands on a button of another role of the other.
TEST(FlowButtons, EachButtonKeepsItsPlaceAcrossTheFlowAndNeverMeetsAnother) {
  testsupport::CMessageRecorder boxes;
  for (const wxSize client : {wxSize(1192, 622), wxSize(900, 520)}) {
    for (const auto& [remote, protocol] : AllKinds()) {
      std::vector<stFlowStep> steps;
      GetFlowSteps(remote, protocol, steps);
      std::vector<PageButtons> pages{ButtonsOf(kHomePageId, client)};
      for (const stFlowStep& step : steps) pages.push_back(ButtonsOf(step.templateId, client));
      SCOPED_TRACE(testing::Message() << "remote " << remote << ", protocol " << protocol << ", page area "
                                      << client.x << " x " << client.y);

      std::map<Role, std::pair<std::string, wxRect>> first;
      for (std::size_t i = 2; i < pages.size(); ++i) {
        EXPECT_TRUE(pages[i].buttons.count(Role::kForward)) << pages[i].page;
        for (const auto& [role, rect] : pages[i].buttons) {
          const auto known = first.emplace(role, std::make_pair(pages[i].page, rect)).first->second;
          EXPECT_EQ(rect, known.second)
              << RoleName(role) << " of " << pages[i].page << " and of " << known.first;
        }
      }
      for (std::size_t i = 0; i + 1 < pages.size(); ++i) {
        if (i == 1) continue;  // the example page leads on by its own New and Open
        for (const auto& [role, rect] : pages[i].buttons) {
          for (const auto& [otherRole, otherRect] : pages[i + 1].buttons) {
            EXPECT_TRUE(role == otherRole || !rect.Intersects(otherRect))
                << RoleName(role) << " of " << pages[i].page << " on " << RoleName(otherRole) << " of "
                << pages[i + 1].page;
          }
        }
      }
    }
  }
  EXPECT_TRUE(boxes.boxes.empty());
}

// A page whose layout cannot be read places its buttons as the layout files
// do: Next at the bottom right, Previous left of it, Cancel left of that.
TEST(FlowButtons, APageWithoutItsLayoutPlacesItsButtonsAsTheLayoutsDo) {
  const wxSize client(1192, 622);
  const PageButtons data = ButtonsOf(kDataFormatId, client);
  EXPECT_EQ(PageButtonPlace(kNextButtonId, client), data.buttons.at(Role::kForward));
  EXPECT_EQ(PageButtonPlace(kPreviousButtonId, client), data.buttons.at(Role::kBack));
  EXPECT_EQ(PageButtonPlace(kCancelButtonId, client), data.buttons.at(Role::kCancel));
}

}  // namespace
