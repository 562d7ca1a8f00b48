// The touch keys of a key page as a user reaches them at the program's own
// window size: every touch key ticked on in the touch-key dialog with the
// pointer and a trigger typed into K8's box; then, in English and the brand's
// Chinese, each touch key with its number, its trigger label and box, and the
// high-sensitivity box whole in view and in the language, no text cut and
// nothing overlapping.
#pragma once

#include "core/LangText.h"
#include "keys/pages/KeyButton.h"
#include "keys/pages/KeyConfigDlg.h"
#include "keys/pages/KeyDlg.h"
#include "keys/pages/KeyDlgEx.h"
#include "ui/LUEdit.h"
#include "ui/LUMaskEdit.h"
#include "ui/shell/OlvantaDlg.h"
#include "BuildBrand.h"
#include "LayoutChecks.h"
#include "RealInput.h"
#include "UiEvents.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/textctrl.h>

#include <string>
#include <vector>

namespace touchpanel {

// The part of window that shows: its screen rectangle cut by the client area
// of each window it lies in.
inline wxRect ShownPart(wxWindow* window) {
  wxRect shown = testsupport::PlacedScreenRect(window);
  for (wxWindow* parent = window->GetParent(); parent; parent = parent->GetParent()) {
    shown.Intersect(wxRect(parent->ClientToScreen(wxPoint(0, 0)), parent->GetClientSize()));
    if (parent->IsTopLevel()) break;
  }
  return shown;
}

// An empty text when window shows whole, else what of it is hidden.
inline std::string OutOfView(wxWindow* window, const std::string& name) {
  if (!window) return name + " missing";
  if (!window->IsShownOnScreen()) return name + " hidden";
  const wxRect whole = testsupport::PlacedScreenRect(window), shown = ShownPart(window);
  if (shown == whole) return {};
  return name + " shows " + std::to_string(shown.width) + "x" + std::to_string(shown.height) + " of " +
         std::to_string(whole.width) + "x" + std::to_string(whole.height);
}

inline std::string TouchPanelOutOfView(CKeyDlgEx* panel) {
  std::string faults;
  auto check = [&](wxWindow* window, const std::string& name) {
    const std::string fault = OutOfView(window, name);
    if (!fault.empty()) faults += "\n  " + fault;
  };
  for (int i = 0; i < 8; ++i) {
    const std::string key = "K" + std::to_string(i + 1);
    check(panel->FindWindow(CKeyDlgEx::kFirstTouchNumberId + i), key + " number");
    check(panel->GetKeyButton(i, true), key);
    check(panel->FindWindow(CKeyDlgEx::kFirstTriggerId + i), key + " trigger label");
    CLUEdit* value = panel->GetTouchValueEdit(i);
    check(value ? value->GetEdit() : nullptr, key + " trigger box");
  }
  check(panel->FindWindow(CKeyDlgEx::kHighSensitivityId), "high-sensitivity box");
  return faults;
}

// Ticks each touch key not yet in use in the touch-key dialog, with the
// pointer, and types a trigger into K8's box.
inline void TickEveryTouchKeyAndTypeK8(CKeyConfigDlg* page, CKeyDlgEx* panel) {
  CKeyDlg* choices = page->GetTouchKeyDialog();
  ASSERT_TRUE(choices && choices->IsShownOnScreen());
  for (int i = 0; i < 8; ++i) {
    auto* box = dynamic_cast<wxCheckBox*>(choices->FindWindow(CKeyDlg::kFirstCheckId + i));
    ASSERT_TRUE(box);
    if (box->GetValue()) continue;
    ASSERT_EQ(OutOfView(box, "KEY" + std::to_string(i + 1)), "");
    ASSERT_TRUE(testsupport::RealClick(box, wxPoint(6, box->GetSize().y / 2)));
    testsupport::PumpEvents();
    ASSERT_TRUE(box->GetValue()) << "KEY" << i + 1;
    EXPECT_TRUE(panel->GetTouchValueEdit(i)->GetEdit()->IsEnabled()) << "K" << i + 1;
  }
  wxTextCtrl* k8 = panel->GetTouchValueEdit(7)->GetEdit()->GetTextCtrl();
  ASSERT_EQ(OutOfView(panel->GetTouchValueEdit(7)->GetEdit(), "K8 trigger box"), "");
  ASSERT_TRUE(testsupport::RealClick(k8));
  ASSERT_TRUE(testsupport::RealType(k8, "57"));
  testsupport::PumpEvents();
  EXPECT_EQ(k8->GetValue(), "57");
}

// In English and the brand's Chinese: the touch panel whole in view, its
// texts whole, nothing overlapping; a screenshot of the key set-up in each.
inline void ExpectTouchPanelInView(COlvantaDlg* dialog, CKeyConfigDlg* page, CKeyDlgEx* panel,
                                   const wxString& screenshot) {
  const char* chinese = testsupport::ByBrand("950", "936");
  for (const char* language : {"1252", chinese}) {
    SCOPED_TRACE(language);
    dialog->SwitchLanguage(language);
    testsupport::PumpEvents();
    EXPECT_EQ(TouchPanelOutOfView(panel), "");
    for (int i = 0; i < 8; ++i)
      EXPECT_EQ(panel->FindWindow(CKeyDlgEx::kFirstTriggerId + i)->GetLabel(), GetLangText("IDS_TRIGGER"))
          << i;
    EXPECT_EQ(panel->GetHighSensitivityCheck()->GetLabel(), GetLangText("IDS_HIGHSENSITIVITY"));
    EXPECT_EQ(testsupport::ClippedTexts(panel), "");
    EXPECT_EQ(testsupport::OverlappingControls(panel), "");
    testsupport::SaveWindowScreenshot(page->GetKeySetPanel()->GetWindow(),
                                      wxString::Format("%s_%s.png", screenshot, language));
  }
  dialog->SwitchLanguage("1252");
  testsupport::PumpEvents();
}

}  // namespace touchpanel
