/*
 * Keeps the program-wide registry through which pages, the new-project dialog, the decode page and
 * the receiver link plug into the main dialog. Each slot is a function-local static, built on
 * first use, so a registration from a static initialiser in another object file finds it ready
 * whatever the order of initialisation. Register functions fill or replace a slot, and the main
 * dialog reads it back through the matching Get or Create call.
 */
#include "ui/shell/ShellHooks.h"

#include "ui/SubBaseDlg.h"

#include <map>

namespace {

// A function-local static rather than a namespace-scope map, so that static registrars running
// before this file's globals still see a constructed map.
std::map<int, ShellPageFactory>& PageFactories() {
  static std::map<int, ShellPageFactory> factories;
  return factories;
}

NewProjectRunner& NewProjectSlot() {
  static NewProjectRunner runner;
  return runner;
}

DecodePageFactory& DecodePageSlot() {
  static DecodePageFactory factory;
  return factory;
}

IShellWindow*& ShellWindowSlot() {
  static IShellWindow* window = nullptr;
  return window;
}

ReceiverLinkFactory& ReceiverSlot() {
  static ReceiverLinkFactory factory;
  return factory;
}

}  // namespace

void RegisterShellPage(int templateId, ShellPageFactory factory) {
  if (factory) {
    // A later registration under the same id replaces the earlier one.
    PageFactories()[templateId] = std::move(factory);
  } else {
    PageFactories().erase(templateId);
  }
}

bool HasShellPage(int templateId) { return PageFactories().count(templateId) != 0; }

// Returns a copy, so the caller can hold it while pages register or SetShellPages later swaps in
// another set.
std::map<int, ShellPageFactory> GetShellPages() { return PageFactories(); }

void SetShellPages(std::map<int, ShellPageFactory> pages) { PageFactories() = std::move(pages); }

CSubBaseDlg* CreateShellPage(int templateId, wxWindow* parent) {
  auto found = PageFactories().find(templateId);
  if (found == PageFactories().end()) return nullptr;
  // Passes on whatever the factory returns.
  return found->second(parent);
}

IShellWindow* GetShellWindow() { return ShellWindowSlot(); }
void SetShellWindow(IShellWindow* window) { ShellWindowSlot() = window; }

IShellPageExtras* FindPageExtras(int templateId) {
  IShellWindow* window = GetShellWindow();
  // FindPage may build the page on this first request; the cast gives null when the page does not
  // also implement IShellPageExtras.
  return window ? dynamic_cast<IShellPageExtras*>(window->FindPage(templateId)) : nullptr;
}

void RegisterNewProjectDialog(NewProjectRunner runner) { NewProjectSlot() = std::move(runner); }
// An empty function when nothing registered, so the caller must test it before calling it.
NewProjectRunner GetNewProjectDialog() { return NewProjectSlot(); }

void RegisterDecodePage(DecodePageFactory factory) { DecodePageSlot() = std::move(factory); }
DecodePageFactory GetDecodePageFactory() { return DecodePageSlot(); }

void RegisterReceiverLink(ReceiverLinkFactory factory) { ReceiverSlot() = std::move(factory); }
ReceiverLinkFactory GetReceiverLinkFactory() { return ReceiverSlot(); }
