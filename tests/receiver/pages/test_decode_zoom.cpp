// The decode window's zoom buttons over a decoded wave from the simulated
// receiver board, clicked as a user clicks them, in both brands: each
// "Zoom in" narrows the time axis and leaves the level axis as it was, so
// that the wave keeps its height however often it is pressed.
#include "BrandDecodeWindow.h"
#include "RealInput.h"
#include "controls/chart/BLDCChartCtrl.h"
#include "controls/chart/ChartAxis.h"
#include "controls/chart/ChartSeries.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using Id = CCodeModePage::ControlId;

namespace {

using testsupport::PumpUntil;

// The distance in rows between the highest and the lowest row of the image
// in which the wave's colour (0xD77800 as 0x00BBGGRR) runs for a tenth of the width.
int WaveHeight(const wxImage& image) {
  const auto isWave = [&](int x, int y) {
    return std::abs(image.GetRed(x, y) - 0x00) < 48 && std::abs(image.GetGreen(x, y) - 0x78) < 48 &&
           std::abs(image.GetBlue(x, y) - 0xD7) < 48;
  };
  int first = -1;
  int last = -1;
  for (int y = 0; y < image.GetHeight(); ++y) {
    int count = 0;
    for (int x = 0; x < image.GetWidth(); ++x) count += isWave(x, y);
    if (count < image.GetWidth() / 10) continue;
    if (first < 0) first = y;
    last = y;
  }
  return first < 0 ? 0 : last - first;
}

using DecodeZoomTest = decodetest::BrandDecodeWindowTest;

TEST_F(DecodeZoomTest, ZoomingInTwelveTimesKeepsTheWavesHeight) {
  WithDecodeWindow([&](CCodeModePage* page) {
    ASSERT_NO_FATAL_FAILURE(DecodeNecPress(page));
    CBLDCChartCtrl* chart = page->GetChart();
    CChartAxis* time = chart->GetBottomAxis();
    CChartAxis* level = chart->GetLeftAxis();
    const double levelMinimum = level->GetMinimum();
    const double levelMaximum = level->GetMaximum();
    const int height = WaveHeight(testsupport::WaitForScreen(chart));
    ASSERT_GT(height, 10) << "no wave with two levels before the zoom";

    wxWindow* zoomIn = page->GetClientWindow()->FindWindow(Id::kZoomInId);
    for (int click = 1; click <= 12; ++click) {
      const double span = time->GetMaximum() - time->GetMinimum();
      ASSERT_TRUE(testsupport::RealClick(zoomIn));
      ASSERT_TRUE(PumpUntil([&] { return time->GetMaximum() - time->GetMinimum() < span; })) << click;
      EXPECT_NEAR(level->GetMinimum(), levelMinimum, 1e-9) << click;
      EXPECT_NEAR(level->GetMaximum(), levelMaximum, 1e-9) << click;
    }
    EXPECT_NEAR(WaveHeight(testsupport::WaitForScreen(chart)), height, 2);
    testsupport::SaveWindowScreenshot(page, "decode_page_zoomed_in_12_en.png");
    // The periods' labels in Chinese too: high and low, not "TH" and "TL".
    // Inside the plot nothing but the labels depends on the language.
    const ChartRect& plot = chart->GetPlottingRect();
    const wxRect inside(plot.left + 1, plot.top + 1, plot.Width() - 2, plot.Height() - 2);
    const wxImage english = testsupport::WaitForScreen(chart).GetSubImage(inside);
    dialog->SwitchLanguage("936");
    testsupport::PumpEvents();
    EXPECT_EQ(wxString::FromUTF8(CChartLineSeries::MarkedPrefixes().high), wxString::FromUTF8("高"));
    EXPECT_EQ(wxString::FromUTF8(CChartLineSeries::MarkedPrefixes().low), wxString::FromUTF8("低"));
    const wxImage chinese = testsupport::WaitForScreen(chart).GetSubImage(inside);
    ASSERT_EQ(chinese.GetSize(), english.GetSize());
    EXPECT_FALSE(std::equal(english.GetData(),
                            english.GetData() + 3 * english.GetWidth() * english.GetHeight(),
                            chinese.GetData()))
        << "the labels drawn in the plot did not change with the language";
    testsupport::SaveWindowScreenshot(page, "decode_page_zoomed_in_12_zh.png");
    dialog->SwitchLanguage("1252");
    testsupport::PumpEvents();
  });
}

}  // namespace
