/*
 * Routes message boxes and choice boxes through one installed service, kept in an atomic pointer.
 * Without a service, each box is printed to standard error and answered without asking.
 */
#include "platform/MessageBox.h"

#include <atomic>
#include <cstdio>

namespace platform {
namespace {
std::atomic<IMessageBoxService*> g_service{nullptr};
}

void InstallMessageBoxService(IMessageBoxService* service) { g_service = service; }

IMessageBoxService* GetMessageBoxService() { return g_service; }

int DefaultAnswer(unsigned type) {
  // Only the button bits decide; kMbYesNoCancel | kMbIconQuestion (0x23) gives kIdYes.
  switch (type & kMbButtonMask) {
    case kMbYesNo:
    case kMbYesNoCancel: return kIdYes;
    default: return kIdOk;
  }
}

int ShowMessageBox(const stMessageBoxRequest& request) {
  // The pointer is read once into a local, so a concurrent install cannot change it between the
  // test and the call.
  if (IMessageBoxService* service = g_service) return service->Show(request);
  std::fprintf(stderr, "%s: %s\n", request.caption.utf8_str().data(), request.text.utf8_str().data());
  return DefaultAnswer(request.type);
}

int ShowChoice(const stChoiceRequest& request) {
  if (IMessageBoxService* service = g_service) return service->Choose(request);
  std::fprintf(stderr, "%s: %s\n", request.caption.utf8_str().data(), request.text.utf8_str().data());
  for (const wxString& choice : request.choices) std::fprintf(stderr, "  %s\n", choice.utf8_str().data());
  // The marked index is returned as given, without a check against the number of choices.
  return request.selected;
}

}  // namespace platform
