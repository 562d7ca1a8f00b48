#include "LayoutChecks.h"

#include "ui/LUStatic.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/dcclient.h>
#include <wx/scrolbar.h>
#include <wx/scrolwin.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/window.h>

#include <sstream>
#include <vector>

namespace testsupport {
namespace {

// Room a push button's frame takes beside its text.
constexpr int kButtonFrame = 8;

// What a drop-down list's frame and arrow take beside the item's text, as
// the toolkit sizes a list to a text.
int ChoiceFrameWidth(wxWindow* parent) {
  auto* probe = new wxChoice(parent, wxID_ANY);
  const wxString text = "Simple LCD remote";
  probe->Append(text);
  const int frame = probe->GetBestSize().x - probe->GetTextExtent(text).x;
  probe->Destroy();
  return frame;
}

int TextWidth(wxWindow* control, const wxString& text) {
  wxClientDC dc(control);
  dc.SetFont(control->GetFont());
  return dc.GetMultiLineTextExtent(text).x;
}

// Every shown control under window whose text is wider than the control, one line each.
void CollectClippedTexts(wxWindow* window, int choiceFrame, ListItems items, std::ostringstream& out) {
  for (wxWindow* child : window->GetChildren()) {
    if (!child->IsShown() || child->IsTopLevel()) continue;
    const int width = child->GetSize().x;
    if (auto* choice = dynamic_cast<wxChoice*>(child)) {
      wxArrayString texts = choice->GetStrings();
      if (items == ListItems::kShown) {
        texts.clear();
        if (choice->GetSelection() != wxNOT_FOUND) texts.push_back(choice->GetStringSelection());
      }
      for (const wxString& item : texts) {
        const int needed = TextWidth(choice, item) + choiceFrame;
        if (needed > width) {
          out << "list " << choice->GetId() << " '" << item.utf8_string() << "' needs " << needed << ", has "
              << width << "\n";
        }
      }
    } else if (auto* control = dynamic_cast<wxControl*>(child);
               control && !dynamic_cast<wxTextCtrl*>(child)) {
      const wxString text = control->GetLabelText();
      const int frame = dynamic_cast<wxButton*>(child) ? kButtonFrame : 0;
      if (!text.empty() && TextWidth(control, text) + frame > width) {
        out << "control " << control->GetId() << " '" << text.utf8_string() << "' needs "
            << TextWidth(control, text) + frame << ", has " << width << "\n";
      }
    }
    CollectClippedTexts(child, choiceFrame, items, out);
  }
}

// The window as a failure names it: its class, id and text.
std::string Describe(wxWindow* window) {
  std::ostringstream out;
  out << wxString(window->GetClassInfo()->GetClassName()).utf8_string() << " " << window->GetId();
  const wxString label = window->GetLabel();
  if (!label.empty()) out << " '" << label.utf8_string() << "'";
  const wxRect rect = window->GetRect();
  out << " (" << rect.x << "," << rect.y << " " << rect.width << "x" << rect.height << ")";
  return out.str();
}

// A shown child that shows anything: not a one-pixel focus holder, not a
// text that is empty for now.
bool ShowsSomething(wxWindow* window) {
  if (!window->IsShown() || window->IsTopLevel()) return false;
  const wxSize size = window->GetSize();
  if (size.x <= 1 || size.y <= 1) return false;
  if (dynamic_cast<wxStaticText*>(window) || dynamic_cast<CLUStatic*>(window))
    return !window->GetLabel().empty();
  return true;
}

// The row of a group box that its caption takes, along its top frame line.
wxRect CaptionRow(wxStaticBox* box) {
  const wxRect rect = box->GetRect();
  const int height = box->GetLabel().empty() ? 0 : box->GetTextExtent(box->GetLabel()).y;
  return wxRect(rect.x, rect.y, rect.width, height);
}

// Two siblings that the user sees one over the other. A control wholly inside
// a group box lies in the group; only its caption row is the box's own.
bool Overlap(wxWindow* a, wxWindow* b) {
  const wxRect ra = a->GetRect();
  const wxRect rb = b->GetRect();
  if (!ra.Intersects(rb)) return false;
  if (auto* box = dynamic_cast<wxStaticBox*>(a); box && ra.Contains(rb))
    return CaptionRow(box).Intersects(rb);
  if (auto* box = dynamic_cast<wxStaticBox*>(b); box && rb.Contains(ra))
    return CaptionRow(box).Intersects(ra);
  return true;
}

// A window that moves its content along an axis (wxHORIZONTAL, wxVERTICAL)
// under its client area: what lies outside that area there is scrolled to,
// not lost.
bool ScrollsAlong(wxWindow* window, int orientation) {
  if (dynamic_cast<wxScrollHelperBase*>(window)) return true;
  if (window->HasFlag(orientation == wxVERTICAL ? wxVSCROLL : wxHSCROLL) &&
      window->GetScrollRange(orientation) > window->GetScrollThumb(orientation))
    return true;
  for (wxWindow* child : window->GetChildren()) {
    auto* bar = dynamic_cast<wxScrollBar*>(child);
    if (bar && bar->IsVertical() == (orientation == wxVERTICAL)) return true;
  }
  return false;
}

// The client area of window on the screen.
wxRect ScreenClientArea(wxWindow* window) {
  return wxRect(window->ClientToScreen(wxPoint(0, 0)), window->GetClientSize());
}

// What the user sees of view on the screen: its client area as far as the
// windows it lies in show it, up to the whole of its top-level window.
wxRect VisibleArea(wxWindow* view) {
  wxRect visible = ScreenClientArea(view);
  for (wxWindow* parent = view->GetParent(); parent && !view->IsTopLevel(); parent = parent->GetParent()) {
    if (parent->IsTopLevel()) {
      visible.Intersect(parent->GetScreenRect());
      break;
    }
    visible.Intersect(ScreenClientArea(parent));
  }
  return visible;
}

// The overlaps in window and under it, and the shown controls that lie
// outside visible (screen coordinates), one line each.
void CollectHiddenControls(wxWindow* window, const wxRect& visible, std::ostringstream& out) {
  const std::string overlaps = OverlappingControls(window);
  if (!overlaps.empty()) out << "in " << Describe(window) << ", over one another:\n" << overlaps;
  for (wxWindow* child : window->GetChildren()) {
    if (!ShowsSomething(child)) continue;
    const wxRect rect = child->GetScreenRect();
    if (!visible.Contains(rect)) {
      out << Describe(child) << " in " << Describe(window) << " lies out of sight: " << rect.x << ","
          << rect.y << " " << rect.width << "x" << rect.height << " on the screen, of which " << visible.x
          << "," << visible.y << " " << visible.width << "x" << visible.height << " shows\n";
    }
    // Along an axis it scrolls, its content is in reach wherever it lies.
    wxRect inView = visible.Intersect(ScreenClientArea(child));
    constexpr int kEndless = 1 << 20;
    if (ScrollsAlong(child, wxHORIZONTAL)) inView = wxRect(-kEndless, inView.y, 2 * kEndless, inView.height);
    if (ScrollsAlong(child, wxVERTICAL)) inView = wxRect(inView.x, -kEndless, inView.width, 2 * kEndless);
    CollectHiddenControls(child, inView, out);
  }
}

// The scrolled panels that do not show their start, in window and under it.
void CollectScrolledWindows(wxWindow* window, std::ostringstream& out) {
  if (!window->IsShown()) return;
  if (auto* scrolled = dynamic_cast<wxScrollHelperBase*>(window)) {
    const wxPoint start = scrolled->GetViewStart();
    if (start != wxPoint(0, 0))
      out << Describe(window) << " shows from " << start.x << "," << start.y << "\n";
    // Its content starts where the panel's scroll position puts it, not above.
    const wxPoint origin = scrolled->CalcScrolledPosition(wxPoint(0, 0));
    for (wxWindow* child : window->GetChildren()) {
      const wxRect rect = child->GetRect();
      if (ShowsSomething(child) && (rect.y < origin.y || rect.x < origin.x))
        out << Describe(child) << " lies above the start of " << Describe(window) << "\n";
    }
  }
  for (wxWindow* child : window->GetChildren()) {
    if (!child->IsTopLevel()) CollectScrolledWindows(child, out);
  }
}

}  // namespace

std::string ClippedTexts(wxWindow* window, ListItems items) {
  std::ostringstream out;
  CollectClippedTexts(window, ChoiceFrameWidth(window), items, out);
  return out.str();
}

std::string OverlappingControls(wxWindow* window) {
  std::ostringstream out;
  std::vector<wxWindow*> shown;
  for (wxWindow* child : window->GetChildren()) {
    if (ShowsSomething(child) && !dynamic_cast<wxScrollBar*>(child)) shown.push_back(child);
  }
  for (std::size_t i = 0; i < shown.size(); ++i) {
    for (std::size_t j = i + 1; j < shown.size(); ++j) {
      if (Overlap(shown[i], shown[j])) out << Describe(shown[i]) << " and " << Describe(shown[j]) << "\n";
    }
  }
  return out.str();
}

std::string HiddenControls(wxWindow* view) {
  std::ostringstream out;
  CollectHiddenControls(view, VisibleArea(view), out);
  return out.str();
}

std::string ScrolledFromTheStart(wxWindow* view) {
  std::ostringstream out;
  CollectScrolledWindows(view, out);
  return out.str();
}

}  // namespace testsupport
