// The key panel's touch keys: their windows made, placed below one another
// in two columns and moved with the panel's scrolling, and their check.
#include "core/DocManage.h"
#include "core/LangText.h"
#include "core/MessageBoxes.h"
#include "keys/pages/KeyButton.h"
#include "keys/pages/KeyDlgEx.h"
#include "ui/LUEdit.h"
#include "ui/LUMaskEdit.h"

#include <wx/checkbox.h>
#include <wx/stattext.h>

#include <algorithm>
#include <memory>

namespace {
constexpr int kTouchValueDefault = 32;
}  // namespace

void CKeyDlgEx::CreateTouchKeys(int count) {
  DestroyKeys();
  m_touch = true;
  const int a = m_cellRect.width, b = m_cellRect.height;
  const stTouchKeyGeometry at{a, b};
  for (int i = 0; i < count; ++i) {
    auto* number =
        new wxStaticText(this, kFirstTouchNumberId + i, wxString::Format("K%d", i + 1),
                         wxPoint(at.Left(i), at.Top(i)), wxSize(a, b), wxALIGN_RIGHT | wxST_NO_AUTORESIZE);
    auto* key = new CKeyButton(this, m_doc, kFirstTouchKeyId + i, wxString(),
                               wxRect(at.KeyLeft(i), at.Top(i), a, b), CKeyButton::kRoleKey);
    // An LCD remote's touch key takes functions; a general remote's shows its code.
    key->multiSlot = IsLcd() ? 1 : 0;
    key->drawState = 2;
    if (!IsLcd()) key->Bind(wxEVT_LEFT_UP, [this, i](wxMouseEvent& event) { OnTouchKeyUp(i, event); });
    auto* trigger = new wxStaticText(this, kFirstTriggerId + i, GetLangText("IDS_TRIGGER"),
                                     wxPoint(at.TriggerLeft(i), at.Top(i)), wxSize(at.TriggerWidth(), b),
                                     wxALIGN_CENTRE_HORIZONTAL | wxST_NO_AUTORESIZE);
    auto value = std::make_unique<CLUEdit>();
    value->Create(at.ValueLeft(i), at.ValueTop(i), b, a, kFirstTouchValueId + i, this);
    value->SetMask("DDD", "___");
    value->SetRange(0, 127);
    value->EnableValueCheck(true);
    value->SetTipText("0~127");
    value->EnableWindow(false);
    m_touchNumbers.push_back(number);
    m_touchKeys.push_back(key);
    m_triggers.push_back(trigger);
    m_touchValues.push_back(std::move(value));
  }
  m_highSensitivity = new wxCheckBox(this, kHighSensitivityId, GetLangText("IDS_HIGHSENSITIVITY"),
                                     wxPoint(at.SensitivityLeft(), at.SensitivityTop()));
  FitHighSensitivityBox();
  m_touchValueDefaults.assign(static_cast<std::size_t>(count), kTouchValueDefault);
  if (!IsLcd()) CreateCodeEditor(kTouchCodeEditorId);
  UpdateScrollBars();
  Refresh();
}

// The touch keys follow the scroll offsets.
void CKeyDlgEx::PlaceTouchKeys() {
  const stTouchKeyGeometry at{m_cellRect.width, m_cellRect.height};
  const wxPoint by(-m_scrollX, -m_scrollY);
  for (std::size_t i = 0; i < m_touchKeys.size(); ++i) {
    const int key = static_cast<int>(i);
    m_touchNumbers[i]->Move(wxPoint(at.Left(key), at.Top(key)) + by);
    m_touchKeys[i]->Move(wxPoint(at.KeyLeft(key), at.Top(key)) + by);
    m_triggers[i]->Move(wxPoint(at.TriggerLeft(key), at.Top(key)) + by);
    m_touchValues[i]->GetEdit()->Move(wxPoint(at.ValueLeft(key), at.ValueTop(key)) + by);
  }
  if (m_highSensitivity) m_highSensitivity->Move(wxPoint(at.SensitivityLeft(), at.SensitivityTop()) + by);
}

// The box below the fourth row of touch keys spans three cells, or more when
// its tick and text need more: a box given less room than that is refused by
// the toolkit and drawn cut.
void CKeyDlgEx::FitHighSensitivityBox() {
  const wxSize best = m_highSensitivity->GetBestSize();
  m_highSensitivity->SetSize(
      wxSize(std::max(3 * m_cellRect.width, best.x), std::max(m_cellRect.height, best.y)));
}

bool CKeyDlgEx::CheckTouchKeys() {
  for (std::size_t i = 0; i < m_touchKeys.size(); ++i) {
    if (m_touchKeys[i]->drawState != 0) continue;
    const int number = static_cast<int>(i) + 1;
    if (m_touchKeys[i]->IsBlank()) {
      LangMessageBox("", kNoticeOk, "IDS_TOUCHPANEL_LACK_CONFIG", number);
      return false;
    }
    if (m_touchValues[i]->GetWindowText().empty()) {
      LangMessageBox("", kNoticeOk, "IDS_TOUCHPANEL_LACK_VALUE", number);
      return false;
    }
    if (!m_touchValues[i]->CheckRange()) return false;
  }
  return true;
}

CLUEdit* CKeyDlgEx::GetTouchValueEdit(int index) const {
  return index >= 0 && index < static_cast<int>(m_touchValues.size())
             ? m_touchValues[static_cast<std::size_t>(index)].get()
             : nullptr;
}
