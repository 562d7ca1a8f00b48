/*
 * Builds and shows a top-level frame, optionally holding a white panel, and waits until it is
 * placed; HostFrameTest makes a fresh one for each test and drops it afterwards.
 */
#include "HostFrame.h"

#include "RealInput.h"
#include "UiEvents.h"

namespace testsupport {

HostFrame::HostFrame(const wxSize& size, const wxPoint& position, HostContent content)
    : m_frame(new wxFrame(nullptr, wxID_ANY, "test", position, size)), m_page(nullptr) {
  if (content == HostContent::WhitePage) {
    m_page = new wxPanel(m_frame);
    m_page->SetBackgroundColour(*wxWHITE);
  }
  m_frame->Show();
  // The panel is what tests draw in, so its placement is awaited when it exists.
  WaitUntilPlaced(m_page ? static_cast<wxWindow*>(m_page) : m_frame);
}

HostFrame::~HostFrame() {
  m_frame->Destroy();
  // Destroy deletes later, so events are pumped to complete the deletion now.
  PumpEvents();
}

void HostFrameTest::SetUp() {
  m_host = std::make_unique<HostFrame>(m_size, m_position, m_content);
  frame = m_host->Frame();
  page = m_host->Page();
}

void HostFrameTest::TearDown() {
  m_host.reset();
  frame = nullptr;
  page = nullptr;
}

}  // namespace testsupport
