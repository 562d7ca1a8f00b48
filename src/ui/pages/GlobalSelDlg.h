// The global-selection strip (template 143) above the main window's pages:
// development mode, MCU and package. A change asks first, then resets the
// project for the new choice and tells the main window, which rebuilds its
// pages.
#pragma once

#include "ui/SubBaseDlg.h"
#include "ui/pages/ChipChooser.h"
#include "ui/shell/ShellHooks.h"

class CDocManage;
class wxChoice;

class CGlobalSelDlg : public CSubBaseDlg, public IGlobalSelection {
 public:
  static constexpr int kTemplateId = 143;
  enum ControlId {
    kCenterId = 1018,
    kSizeControlId = 1374,
  };

  // Works on doc, which outlives it.
  CGlobalSelDlg(wxWindow* parent, CDocManage& doc);

  void ApplyLanguage() override;
  void LayoutControls() override;

  // With flag 0 the mode and MCU lists show the document's choices first;
  // then the packages of the selected MCU and the document's package.
  bool LoadSelection(int flag);
  void FollowRemoteType() override;
  void EnableDevelopMode();

  // IGlobalSelection.
  void RefreshSelection(int flag) override { LoadSelection(flag); }
  void EnableSelection(bool enable) override;

  // The handlers of a changed choice (as the user's pick runs them).
  void OnDevelopModeChanged();
  void OnMcuChanged();
  void OnPackageChanged();
  void MarkChanged();

  wxChoice* GetModeList() const { return m_chooser.ModeList(); }
  wxChoice* GetMcuList() const { return m_chooser.McuList(); }
  wxChoice* GetPackageList() const { return m_chooser.PackageList(); }

 private:
  void FillDevelopModes();
  bool FillPackages();
  bool SelectDocDevelopMode();
  bool SelectDocMcu();
  bool SelectDocPackage();
  bool ChipHasPackage(const wxString& mcu, const wxString& package) const;
  void RestoreDocumentChoices();
  bool OfferPackageToPage(int pageId, const wxString& package);

  CDocManage& m_doc;
  CChipChooser m_chooser;
  int m_templateModeWidth = 0;

  wxDECLARE_ABSTRACT_CLASS(CGlobalSelDlg);
};
