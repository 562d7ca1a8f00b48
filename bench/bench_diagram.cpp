// The circuit-diagram export: the largest layout (an LCD_Standard remote on
// the 52-pin chip: two pages, every block, 36 LCD lines, a key table of 40
// rows) against the smallest (a general remote on the 8-pin chip), timed
// alternately in one run; and the size of the larger PDF in each language
// (each embeds the subset of its font it needs). Goal: the largest export
// within 300 ms. Needs a display (Xvfb will do).
#include "PairedRatio.h"
#include "StartWx.h"
#include "TempDir.h"

#include "core/AppContext.h"
#include "core/DocManage.h"
#include "diagram/pages/DlgDiagram.h"

#include <benchmark/benchmark.h>

#include <wx/filename.h>

namespace {

void Start() {
  benchwx::StartWx();
  g_App.BuildInstallPaths(OLV_DIST_DIR);
}

void LargestProject() {
  CDocManage& doc = g_DocManage;
  doc.RemoteType = kRemoteLcdStandard;
  doc.McuName = "QK52A150";
  doc.PackageName = "52 LQFP";
  doc.SegMap.clear();
  for (int com = 0; com < 4; ++com)
    doc.SegMap[wxString::Format("COM%d", com)] = wxString::Format("PC%d", com + 3);
  doc.SegMap["SEG0"] = "PC7";
  for (int seg = 1; seg < 32; ++seg)
    doc.SegMap[wxString::Format("SEG%d", seg)] =
        wxString::Format("P%c%d", 'D' + (seg - 1) / 8, (seg - 1) % 8);
  doc.LcdComCount = 4;
  doc.LcdSegCount = 32;
  doc.OtherSettings.SubOscillator = 1;
  doc.OtherSettings.LcdRType = 0;
}

stDiagramInput LargestKeys() {
  stDiagramInput input;
  input.ports.matrix = true;
  input.ports.ports = {"PA0", "PA1", "PA2", "PA3", "PB0", "PB1", "PB2"};
  input.ports.columns = 4;
  input.ports.rows = 3;
  input.ledCheck = 1;
  input.ledPin = "PA5";
  input.irOutputPin = "PA4";
  input.hold = input.twoKeys = true;
  for (int key = 0; key < 20; ++key)
    input.keyRecords.push_back(wxString::Format("S%d,2,IDS_SWITCH,IDS_MODE,IDS_SWITCH;;IDS_MODE;;;", key));
  input.drawKeyPicture = [](wxDC& dc) {
    for (int row = 0; row < 3; ++row)
      for (int column = 0; column < 4; ++column) dc.DrawRectangle(110 + 60 * column, 35 + 50 * row, 40, 25);
    return wxSize(400, 200);
  };
  return input;
}

void SmallestProject() {
  CDocManage& doc = g_DocManage;
  doc.RemoteType = kRemoteGeneral;
  doc.McuName = "QK21C0510";
  doc.PackageName = "8SOP";
}

stDiagramInput SmallestKeys() {
  stDiagramInput input;
  input.ports.ports = {"PA0", "PA1"};
  input.ports.directLines = 2;
  return input;
}

void BM_LargestExportAgainstSmallest(benchmark::State& state) {
  Start();
  g_App.currentLangSection = "1252";
  testsupport::TempDir dir;
  const stDiagramInput largest = LargestKeys(), smallest = SmallestKeys();
  bool written = true;
  benchpair::RunPaired(
      state,
      [&] {
        LargestProject();
        written &= ExportDiagramPdf(dir.File("largest.pdf"), largest, g_DocManage).status ==
                   DiagramExportStatus::kWritten;
      },
      [&] {
        SmallestProject();
        written &= ExportDiagramPdf(dir.File("smallest.pdf"), smallest, g_DocManage).status ==
                   DiagramExportStatus::kWritten;
      });
  if (!written) state.SkipWithError("an export failed");
}
BENCHMARK(BM_LargestExportAgainstSmallest)->Unit(benchmark::kMillisecond)->Iterations(15);

// The largest diagram's PDF in each language, in kilobytes.
void BM_PdfSizePerLanguage(benchmark::State& state) {
  Start();
  testsupport::TempDir dir;
  LargestProject();
  const stDiagramInput input = LargestKeys();
  for (auto _ : state) {
    for (const char* language : {"1252", "936", "950"}) {
      g_App.currentLangSection = language;
      const wxString pdf = dir.File(wxString::Format("%s.pdf", language));
      if (ExportDiagramPdf(pdf, input, g_DocManage).status != DiagramExportStatus::kWritten) {
        state.SkipWithError("an export failed");
        return;
      }
      state.counters[std::string("kb_") + language] =
          static_cast<double>(wxFileName::GetSize(pdf).ToDouble()) / 1024;
    }
  }
}
BENCHMARK(BM_PdfSizePerLanguage)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
