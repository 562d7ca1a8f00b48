// Projects made for the circuit-diagram read-back tests: on a chip and
// package of a framework kind, a keypad wired on the package's free pins as
// far as the key page allows, the LED (backlight) on a pin, and for the LCD
// remotes every COM and SEG line of the package wired, the crystal and the
// bias capacitors. Each is opened on the key page, exported through the key
// set-up's diagram input in this process, and read back with poppler beside
// the next export.
#pragma once

#include "DiagramReadBack.h"
#include "PageTestBase.h"
#include "TempDir.h"

#include <wx/string.h>

#include <future>
#include <memory>
#include <string>
#include <vector>

struct stDiagramInput;
namespace testsupport {
class HostFrame;
}

namespace diagramprojects {

struct stCase {
  int remoteType = 0;
  int keypad = 0;  // step or matrix; the touch chip has touch keys
  wxString mcu, package;
  std::string Name() const;
};

// Every chip and package of the framework kind; with touch, only the touch
// chip's, else every other chip's.
std::vector<stCase> Cases(int remoteType, int keypad, bool touch);

// The chip wiring the read-back checks the drawing against: the key set-up's
// diagram input and the document.
testsupport::stChipWiring WiringOf(const stDiagramInput& input);

class CDiagramProjectTest : public testsupport::PageTestBase {
 protected:
  CDiagramProjectTest();
  ~CDiagramProjectTest() override;
  void SetUp() override;
  void TearDown() override;

  // Opens the case's project on the key page, exports its diagram and
  // starts reading it back; artifact: also renders page 1 to
  // build/artifacts/<artifact>.png.
  void ExportAndRead(const stCase& c, const std::string& artifact = std::string());
  // Waits for every read and reports what it found.
  void ExpectDrawnAsWired();

  testsupport::TempDir work;

 private:
  struct stRead {
    std::string name;
    std::future<std::vector<std::string>> problems;
  };
  void WriteProject(const stCase& c, const wxString& path);
  std::unique_ptr<testsupport::HostFrame> m_host;
  std::vector<stRead> m_reads;
};

}  // namespace diagramprojects
