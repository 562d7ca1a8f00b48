// What the block editors of the air data-format page share: a parameter
// panel (white, rounded, the used names and the tip button) that the page
// places on its parameter area, with its language-keyed texts, its header
// (caption, description, tip) and its reports to the page: the change
// message and the project marked modified in the page's name.
#pragma once

#include "aircon/pages/AirFuncEditors.h"
#include "ui/ImageTipBtn.h"
#include "ui/ParamBaseDlg.h"

#include <cstdint>
#include <utility>
#include <vector>

class CLUMaskEdit;
class CValueRows;
class wxSizer;
class wxStaticText;

class CAirEditorPanel : public CParamBaseDlg, public IAirFuncEditor {
 public:
  // Ids every editor shares.
  static constexpr int kDescriptionId = 1142;
  // The widest bit count a one-byte field takes.
  static constexpr double kMaxBits = 8.0;

  CAirEditorPanel(int templateId, wxWindow* parent);

  wxWindow* GetWindow() override { return this; }
  void SetUsedNames(const wxString& group1, const wxString& group2) override {
    CParamBaseDlg::SetUsedNames(group1, group2);
  }
  // The keyed texts in the current language; the content laid out again.
  void ApplyLanguage() override;
  // The record's description (control 1142) beside the caption.
  wxStaticText* GetDescription() const { return m_description; }

 protected:
  // The window shows the language text of key, now and after each switch.
  template <typename Window>
  Window* Keyed(Window* window, const wxString& key) {
    m_keyed.emplace_back(window, key);
    return window;
  }
  // A static text showing key's language text, on parent (the panel when null).
  wxStaticText* Label(int id, const wxString& key, wxWindow* parent = nullptr);
  // The caption (id, key), the description beside it and the tip button at the right.
  wxSizer* HeaderRow(int captionId, const wxString& captionKey);
  // A label and its field on one row.
  wxSizer* FieldRow(wxWindow* label, wxWindow* field, int fieldWidth);
  // The panel laid out again after its texts or shown parts changed.
  void Relayout();
  // The value rows that give up rows to a short panel; none by default.
  virtual CValueRows* FittedRows() { return nullptr; }

  // WM_FUNC_CONFIG_CHANGED to the page: bit 0 a placed function changed the
  // frame's shape, bit 1 a width or data were committed.
  void TellPage(int flags);
  // The project is marked modified in the name of the page.
  void MarkProjectChanged();
  // The count a bits field holds once left: a value outside the field's
  // range is clamped into it (and shown so), then read, cut to 16 bits.
  std::uint16_t CommitCount(CLUMaskEdit& field);
  // The flag of bit 0: the value changed and the name stands in a send order.
  int ShapeFlag(bool changed, const wxString& name) const { return changed && IsInNameList(name) ? 1 : 0; }

  // A one-digit bits field of 0 to 8 that checks its range.
  CLUMaskEdit* BitsField(int id, int width);
  // The count left in a bits field into record (and into copy, the editor's
  // working copy, when given); the page told, the project marked modified.
  void StoreBits(CLUMaskEdit& field, stFuncRecord& record, stFuncRecord* copy = nullptr);
  // A power box's state into record's open (power on) or close enable, and
  // into copy when given; the page told, the project marked modified.
  void StorePowerState(bool open, bool checked, stFuncRecord& record, stFuncRecord* copy = nullptr);

 private:
  // As many value rows shown as the panel's height holds with the rest of
  // its content, at least the rows' least, so that a short page area
  // reaches every control without scrolling.
  void FitRowsToHeight();

  std::vector<std::pair<wxWindow*, wxString>> m_keyed;
  wxStaticText* m_caption = nullptr;
  wxStaticText* m_description = nullptr;
};

// Gaps between the editors' controls, in pixels at 96 dots per inch.
constexpr int kEditorMargin = 10;
constexpr int kEditorGap = 6;
