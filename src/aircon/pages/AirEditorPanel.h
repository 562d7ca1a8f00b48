// What the block editors of the air data-format page share: a parameter
// panel (white, rounded, the used names and the tip button) that the page
// places on its parameter area, with its language-keyed texts, its header
// (caption, description, tip) and its reports to the page: the change
// message and the project marked modified in the page's name. The record an
// editor shows is held by its place in the store (its kind and number) and
// looked up on each use, so that an editor never reads a record the store
// has dropped or replaced since (another project, a reload).
#pragma once

#include "aircon/pages/AirFuncEditors.h"
#include "aircon/pages/ModeBoxes.h"
#include "aircon/pages/ValueRows.h"
#include "core/FuncRecords.h"
#include "ui/ImageTipBtn.h"
#include "ui/ParamBaseDlg.h"

#include <cstdint>
#include <utility>
#include <vector>

class CDocManage;
class CLUMaskEdit;
class wxCheckBox;
class wxSizer;
class wxStaticText;

class CAirEditorPanel : public CParamBaseDlg, public IAirFuncEditor {
 public:
  // Ids every editor shares.
  static constexpr int kDescriptionId = 1142;
  // The widest bit count a one-byte field takes.
  static constexpr double kMaxBits = 8.0;

  // doc: the document whose project the editor's changes mark modified.
  CAirEditorPanel(int templateId, wxWindow* parent, CDocManage& doc);

  wxWindow* GetWindow() override { return this; }
  void SetUsedNames(const wxString& group1, const wxString& group2) override {
    CParamBaseDlg::SetUsedNames(group1, group2);
  }
  // The keyed texts in the current language; the content laid out again.
  void ApplyLanguage() override;
  // The record's description (control 1142) beside the caption.
  wxStaticText* GetDescription() const { return m_description; }
  // The editor holds no record any more, nor a working copy of one.
  void ReleaseRecord() final;

 protected:
  // The record shown from now on: the store's function record, constant-code
  // record or verify setting (one of its two) of that number; false, holding
  // none, when the store has no such record.
  bool HoldFuncRecord(int number);
  bool HoldConstRecord(int number);
  bool HoldVerifyItem(const stVerifyItem& item);
  // The store's verify setting 1 or 2; null for another number.
  static stVerifyItem* VerifySetting(int which);
  // The record held, as the store has it now; null when none is held or the
  // store no longer has it.
  stFuncRecord* HeldRecord() const;
  stConstCodeFunc* HeldConstRecord() const;
  stVerifyItem* HeldVerifyItem() const;
  // What an editor drops besides the record it held (its working copy).
  virtual void DropWorkingCopy() {}

  // The window shows the language text of key, now and after each switch.
  template <typename Window>
  Window* Keyed(Window* window, const wxString& key) {
    m_keyed.emplace_back(window, key);
    return window;
  }
  CDocManage& Doc() const { return m_doc; }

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
  // scrolls as little as it can.
  void FitRowsToHeight();

  CDocManage& m_doc;
  enum class HeldKind { kNone, kFunction, kConstCode, kVerify };
  HeldKind m_heldKind = HeldKind::kNone;
  int m_heldNumber = -1;  // the function number; 1 or 2 for a verify setting
  std::vector<std::pair<wxWindow*, wxString>> m_keyed;
  wxStaticText* m_caption = nullptr;
  wxStaticText* m_description = nullptr;
};

// What the function and user-defined editors share: a function record
// edited in a working copy (the value rows show its values), the power boxes,
// the bits field and the mode boxes.
class CAirValuesEditor : public CAirEditorPanel {
 public:
  // The ids both editors' templates give the controls they share.
  enum : int {
    kCaptionId = 1177,
    kChecksLabelId = 1178,
    kOpenId = 1179,
    kCloseId = 1180,
    kNameLabelId = 1181,
    kBitsLabelId = 1182,
    kBitsId = 1176,
    kContentId = 1194,
  };

  using CAirEditorPanel::CAirEditorPanel;

  wxCheckBox* OpenCheck() const { return m_open; }
  wxCheckBox* CloseCheck() const { return m_close; }
  CLUMaskEdit* BitsEdit() const { return m_bits; }

  // The mode names as tooltips, then the function record of the request's number.
  void Edit(const aircon::stEditorRequest& request) override;
  void SetModeTipTexts(const std::vector<wxString>& names) { m_modes.SetModeNames(names); }
  // Shows the store's function record of number; false when it has none.
  bool SetFuncRecord(int number);

  stFuncRecord* Record() const { return HeldRecord(); }
  const stFuncRecord& WorkingCopy() const { return m_copy; }
  const CModeBoxes& Modes() const { return m_modes; }
  const CValueRows& Rows() const { return m_rows; }

 protected:
  // The controls show record, of which the working copy is a fresh copy.
  virtual void ShowRecord(stFuncRecord& record) = 0;
  // The mode and row texts in the current language, and the values' names
  // (the store renamed them) in the working copy and the rows.
  void ApplyValuesLanguage();
  void DropWorkingCopy() override { m_copy = stFuncRecord(); }
  CValueRows* FittedRows() override { return &m_rows; }

  // The power boxes, the mode boxes and the bits field to their handlers.
  void BindSharedControls();
  // A power box's or the bits field's value into the record and the working copy.
  void OnEnableClicked(bool open);
  void OnBitsChanged();
  virtual void OnModeClicked(int mode) = 0;

  wxCheckBox* m_open = nullptr;
  wxCheckBox* m_close = nullptr;
  CLUMaskEdit* m_bits = nullptr;
  stFuncRecord m_copy;
  CModeBoxes m_modes;
  CValueRows m_rows;
  int m_quiet = 0;  // nonzero while the controls are being filled
};

// Gaps between the editors' controls, in pixels at 96 dots per inch.
constexpr int kEditorMargin = 10;
constexpr int kEditorGap = 6;
