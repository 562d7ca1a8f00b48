// The message-box service on wxWidgets dialogs.
#pragma once

#include "platform/MessageBox.h"

class wxWindow;

namespace platform {

// While one lives, the boxes shown stand over window (the modeless window
// whose command shows them) and give the keyboard back to it when they close,
// whatever window the toolkit reports active: right after a dialog of the
// window has closed it reports none, and the box would stand over the main
// window. GUI thread only.
class CScopedBoxOwner {
 public:
  explicit CScopedBoxOwner(wxWindow* window);
  ~CScopedBoxOwner();
  CScopedBoxOwner(const CScopedBoxOwner&) = delete;
  CScopedBoxOwner& operator=(const CScopedBoxOwner&) = delete;

 private:
  wxWindow* m_previous;
};

class CWxMessageBoxService : public IMessageBoxService {
 public:
  int Show(const stMessageBoxRequest& request) override;
  // A dialog of the toolkit's controls: the text wrapped, a radio button per
  // choice (every one in view), OK and Cancel.
  int Choose(const stChoiceRequest& request) override;
};

}  // namespace platform
