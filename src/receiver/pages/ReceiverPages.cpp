/*
 * Creates the decode page as a shown modeless window and gives the shell a handle that passes
 * board state, button refreshes, key saves and text updates on to it. The handle holds the page
 * through a weak reference, so each call first checks that the window still exists and is not
 * being deleted. Once the window is gone these calls do nothing, and key saving reports success.
 * Deleting the handle destroys a page that is still live.
 */
#include "receiver/pages/ReceiverPages.h"

#include "platform/gui/ModelessWindow.h"
#include "receiver/pages/CodeModePage.h"
#include "ui/shell/ShellHooks.h"

#include <wx/weakref.h>

namespace {

class CDecodePageHandle : public IDecodePage {
 public:
  explicit CDecodePageHandle(CCodeModePage* page) : m_page(page) {}
  // Destroy is skipped when the window is already gone or being torn down, so the handle never
  // destroys it a second time.
  ~CDecodePageHandle() override {
    if (m_page && !m_page->IsBeingDeleted()) m_page->Destroy();
  }

  wxWindow* GetWindow() override { return Page(); }
  void OnBoardState(int state, int version) override {
    if (CCodeModePage* page = Page()) page->ShowBoardState(state, version);
  }
  void OnBoardButtonState(int version, int) override {
    if (CCodeModePage* page = Page()) page->RefreshButtons(version);
  }
  bool SaveDecodedKeys() override {
    CCodeModePage* page = Page();
    // With no page there is nothing to save, so true lets the caller go on.
    return !page || page->SaveDecodedKeys();
  }
  void UpdateTexts() override {
    if (CCodeModePage* page = Page()) page->UpdateTexts();
  }
  // The weak reference turns null once the window is deleted. IsBeingDeleted also covers a window
  // that is scheduled for destruction but still allocated.
  CCodeModePage* Page() const { return m_page && !m_page->IsBeingDeleted() ? m_page.get() : nullptr; }

 private:
  wxWeakRef<CCodeModePage> m_page;
};

}  // namespace

IDecodePage* CreateDecodePageHandle(int mode, CDocManage& doc) {
  auto* page = new CCodeModePage(mode, doc);
  // Modeless beside the modal main window: the user works in both.
  platform::KeepInputWhileOthersAreModal(page);
  page->Show();
  return new CDecodePageHandle(page);
}

CCodeModePage* PageOfHandle(IDecodePage* handle) {
  // Only handles made by CreateDecodePageHandle are recognised; any other IDecodePage gives null.
  auto* known = dynamic_cast<CDecodePageHandle*>(handle);
  return known ? known->Page() : nullptr;
}

void RegisterReceiverPages() { RegisterDecodePage(&CreateDecodePageHandle); }
