// The LCD configuration page (template 136), the LCD flow's step before the
// key page: the chip's and the LED digit's element panels, the base display
// functions of AirConfig.ini and the user-defined ones in their panels, the
// SEG x COM grid the user drags SEG pins and functions onto, and for LCD
// standard remotes the switch picture that chooses the power-on or
// power-off display. The rules are lcd/LcdConfigModel.h and its neighbours;
// Next checks the display and generates its files (lcd/LcdGeneration.h).
#pragma once

#include "lcd/LcdConfigModel.h"
#include "lcd/LcdFunctions.h"
#include "lcd/LcdUserFunctions.h"
#include "ui/FuncBtn.h"
#include "ui/SubBaseDlg.h"
#include "ui/shell/ShellHooks.h"

#include <wx/timer.h>

#include <memory>
#include <vector>

class CDocManage;
class CElementDlg;
class CImageTipBtn;
class CLCDGrid;
class CLCDUDFuncDlg;
class CPNGShow;
class CShellMessageEvent;
class wxStaticText;

class CLCDConfigDlg : public CSubBaseDlg {
 public:
  static constexpr int kTemplateId = 136;
  // Control ids of the page.
  static constexpr int kBack = 1006;
  static constexpr int kNext = kFlowNextId;
  static constexpr int kCancel = 1008;
  static constexpr int kTips = 1108;
  static constexpr int kFirstBaseButton = 1233;
  static constexpr int kLastBaseButton = 1296;
  static constexpr int kLedTitle = 1297;
  static constexpr int kSegCount = 1299;
  static constexpr int kUserArea = 1303;
  static constexpr int kUserCaption = 1373;
  static constexpr int kBaseCaption = 1374;
  static constexpr int kSwitchPicture = 2234;
  static constexpr int kOpenLabel = 2235;
  static constexpr int kCloseLabel = 2236;
  static constexpr int kBlinkTimer = 1;

  // The page and its element panels read and write the document they are handed.
  CLCDConfigDlg(wxWindow* parent, CDocManage& doc);
  ~CLCDConfigDlg() override;

  // The page protocol.
  void ApplyLanguage() override;
  bool LoadFromProject() override;
  bool ReloadSettings(int full) override;
  bool SaveToProject() override;
  bool CheckAndApply() override;
  void LayoutControls() override;
  void RefreshView(int flag) override;
  void OnPageShown() override;

  lcd::CLcdConfigModel& Model() { return m_model; }
  CLCDGrid* GetGrid() const { return m_grid; }
  CElementDlg* GetElements() const { return m_elements; }
  CLCDUDFuncDlg* GetUserPanel() const { return m_userPanel; }
  CPNGShow* GetSwitchPicture() const { return m_switch; }
  // The base button of a title; null when there is none.
  CFuncBtn* FindBaseButton(const wxString& title) const;
  CFuncBtn* BaseButton(std::size_t index) const;
  const std::vector<CFuncBtnData*>& GetFlaggedButtons() const { return m_flagged; }
  bool IsBlinking() const { return m_blink.IsRunning(); }
  const wxRect& GetBaseArea() const { return m_baseArea; }
  const wxRect& GetUserArea() const { return m_userArea; }
  const wxRect& GetLedArea() const { return m_ledArea; }

 private:
  // The LCD answers of the function buttons.
  class CServices : public CFuncBtnServices {
   public:
    CServices(const lcd::CLcdConfigModel& model, const CDocManage& doc) : m_model(model), m_doc(doc) {}
    bool IsTimeShowEnabled() override;
    wxString GetLCDButtonCom(CFuncBtn* button) override { return m_model.ButtonCom(button); }
    wxString GetLCDButtonSeg1(CFuncBtn* button) override { return m_model.ButtonSeg1(button); }
    wxString GetLCDButtonSeg2(CFuncBtn* button) override { return m_model.ButtonSeg2(button); }
    wxString GetLCDButtonDigitMap(CFuncBtn* button, bool userDefined) override {
      return m_model.DigitMapText(button, userDefined);
    }

   private:
    const lcd::CLcdConfigModel& m_model;
    const CDocManage& m_doc;
  };

  void CreateControls();
  void BindEvents();
  void ReportChange();
  wxString ProtocolFolder() const;

  // The base function buttons (LCDConfigFunctions.cpp).
  void BuildBaseButtons();
  void DeleteBaseButtons();
  void UpdateSwitchFlags();
  void ApplyModeAndBatteryRules();
  void SelectSwitchState(int pictureIndex);
  // The user-defined panel rebuilt from the air data format's functions.
  void RefreshUserPanel();
  lcd::stUserFuncSource UserFuncSource() const;
  bool LoadProjectSections();
  bool LoadLcdPins(const wxString& package, bool resetPattern);

  // Layout and painting (LCDConfigLayout.cpp).
  struct stAreas {
    wxRect led, base, user, grid;
  };
  void FitAreas(stAreas& areas);
  int LayoutBaseButtons(bool create);
  int BaseButtonRowStep() const;
  void PlaceGrid(const wxRect& area);
  void PlaceLedArea(wxRect area);
  void PlaceUserFuncArea(const wxRect& area);
  void PlaceCaption(wxStaticText* caption, const wxRect& area);
  void PlaceSwitchControls();
  void PlaceSegCount();
  void ShowSegCount();
  void OnPaint(wxPaintEvent& event);

  // Messages (LCDConfigMessages.cpp).
  void OnPinPick(CShellMessageEvent& event);
  void OnCellSet(CShellMessageEvent& event);
  void OnSwitchF(CShellMessageEvent& event);
  void OnConfigFunc(CShellMessageEvent& event);
  void OnGlobalSelText(CShellMessageEvent& event);
  void OnLedElement(CShellMessageEvent& event);
  void OnPictureSelect(wxCommandEvent& event);
  void OnShowPage(wxShowEvent& event);
  void OnBlink(wxTimerEvent& event);
  void StopBlinking();
  void ShowGuide();
  void RefreshGridAndPanels();

  CDocManage& m_doc;
  lcd::CLcdConfigModel m_model;
  CServices m_services;
  std::vector<lcd::stLcdFuncDef> m_defs;  // the base buttons' sections, in list order
  wxString m_airConfig;
  int m_funcWidth = lcd::kDefaultFuncWidth;
  CLCDGrid* m_grid = nullptr;
  CElementDlg* m_elements = nullptr;
  CLCDUDFuncDlg* m_userPanel = nullptr;
  CPNGShow* m_switch = nullptr;
  wxStaticText* m_openLabel = nullptr;
  wxStaticText* m_closeLabel = nullptr;
  wxStaticText* m_baseCaption = nullptr;
  wxStaticText* m_userCaption = nullptr;
  wxStaticText* m_ledTitle = nullptr;
  wxStaticText* m_segCount = nullptr;
  CImageTipBtn* m_tips = nullptr;
  wxTimer m_blink;
  int m_blinkCount = 10;
  std::vector<CFuncBtnData*> m_flagged;
  wxRect m_baseArea;
  wxRect m_userArea;
  wxRect m_ledArea;
  int m_rowsPerColumn = 11;

  wxDECLARE_ABSTRACT_CLASS(CLCDConfigDlg);
};
