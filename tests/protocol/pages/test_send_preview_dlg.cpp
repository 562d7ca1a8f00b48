// The send preview on its own, driven as the key panels drive it, and embedded
// in the key configuration page once the protocol pages are registered.
#include "core/AppContext.h"
#include "core/DocManage.h"
#include "core/DocSections.h"
#include "core/LangText.h"
#include "keys/pages/KeyConfigDlg.h"
#include "keys/pages/KeysPages.h"
#include "platform/Format.h"
#include "platform/Paths.h"
#include "platform/Profile.h"
#include "protocol/gui/FrameDiagramPainter.h"
#include "protocol/pages/ProtocolPages.h"
#include "protocol/pages/SendPreviewDlg.h"
#include "ui/ImageTipBtn.h"
#include "ui/shell/PageMessages.h"
#include "HostFrame.h"
#include "TempDir.h"
#include "UiEvents.h"
#include "ProgramTestBase.h"

#include <gtest/gtest.h>
#include <wx/dcclient.h>

#include <functional>
#include <memory>

namespace olv::protocol {
namespace {

const wxColour kBackground(228, 236, 249);
const wxColour kBitsText(108, 174, 201);

// Each channel must differ by strictly less than the tolerance. With the default 40, (80,126,50)
// against (110,150,80) differs by 30, 24 and 30, so it passes; a difference of exactly 40 in any
// channel fails.
bool IsNear(const wxColour& a, const wxColour& b, int tolerance = 40) {
  return std::abs(a.Red() - b.Red()) < tolerance && std::abs(a.Green() - b.Green()) < tolerance &&
         std::abs(a.Blue() - b.Blue()) < tolerance;
}

// Each test starts from a reset installed program. host owns the frame the preview is parented to,
// so replacing or resetting host also takes the preview down.
class SendPreviewTest : public testsupport::ProgramTestBase {
 protected:
  void SetUp() override { ResetToInstalledProgram(); }
  // host goes first so that the frame and its preview are destroyed while the document they read
  // still exists; the pump then lets pending destroy and paint events run before the next test.
  void TearDown() override {
    host.reset();
    testsupport::PumpEvents();
  }

  // A standard protocol's frame in the document.
  void StandardFrame(const wxString& order, const wxString& mode, int addressBits, std::uint16_t address) {
    PutStandardFrame(state.Doc(), order, mode, addressBits, address);
  }
  // CodeMode 1 with CommandBits fixed at 8. The address width is narrowed to a byte, so only
  // counts up to 255 survive; the order and bit mode go into the standard section as text.
  static void PutStandardFrame(CDocManage& doc, const wxString& order, const wxString& mode, int addressBits,
                               std::uint16_t address) {
    doc.CodeMode = 1;
    doc.AddressBits = static_cast<std::uint8_t>(addressBits);
    doc.CommandBits = 8;
    doc.Address = address;
    WriteSectionField(doc, &StandardSection::sendOrder, order);
    WriteSectionField(doc, &StandardSection::sendMode, mode);
  }

  // On the program's document unless handed another.
  CSendPreviewDlg* MakePreview(const wxSize& size = wxSize(760, 240), const CDocManage* doc = nullptr) {
    // Assigning a new HostFrame destroys any previous frame together with its preview. A handed
    // doc must outlive host, because the preview is built on it.
    host = std::make_unique<testsupport::HostFrame>(size, wxPoint(30, 30), testsupport::HostContent::Empty);
    auto* preview = new CSendPreviewDlg(host->Frame(), doc ? *doc : state.Doc());
    // The size event lays the preview out in the frame, and the pump processes it, so client sizes
    // and screen pixels are final before the test reads them.
    host->Frame()->SendSizeEvent();
    testsupport::PumpEvents();
    return preview;
  }

  // Returns the window's answer to WM_SEND_PREVIEW: 1 when handled in these tests. A keyCode of -1
  // selects no key. The pump lets the repaint land before any pixel is read.
  static long Select(wxWindow* preview, wxIntPtr keyCode) {
    const long result = SendShellMessage(preview, WM_SEND_PREVIEW, keyCode);
    testsupport::PumpEvents();
    return result;
  }

  // Pixels of the window on the screen whose colour passes the test, in an area of its client.
  static std::vector<wxPoint> PixelsWhere(wxWindow* window, const wxRect& area,
                                          const std::function<bool(const wxColour&)>& test) {
    // The capture starts at the window's outer screen position, so offset moves client coordinates
    // past the border into image coordinates. Points falling outside the image are skipped, and
    // the result is given back in client coordinates. The area is inclusive: GetBottom is y +
    // height - 1.
    const wxImage image = testsupport::WaitForScreen(window);
    const wxPoint offset = window->ClientToScreen(wxPoint(0, 0)) - window->GetScreenPosition();
    std::vector<wxPoint> found;
    for (int y = area.y; y <= area.GetBottom(); ++y)
      for (int x = area.x; x <= area.GetRight(); ++x) {
        const wxPoint at = wxPoint(x, y) + offset;
        if (!wxRect(image.GetSize()).Contains(at)) continue;
        if (test(wxColour(image.GetRed(at.x, at.y), image.GetGreen(at.x, at.y), image.GetBlue(at.x, at.y))))
          found.emplace_back(x, y);
      }
    return found;
  }

  std::unique_ptr<testsupport::HostFrame> host;
};

// The order "ADD,~ADD,CMD,~CMD" yields the four boxes checked after the selection.
TEST_F(SendPreviewTest, PromptUntilAKeyIsSelectedThenItsFrame) {
  StandardFrame("ADD,~ADD,CMD,~CMD", "MSB", 8, 0x00);
  CSendPreviewDlg* preview = MakePreview();
  const wxSize client = preview->GetClientSize();
  EXPECT_FALSE(preview->IsFrameShown());
  ASSERT_TRUE(preview->Prompt()->IsShown());
  EXPECT_EQ(preview->Prompt()->GetId(), CSendPreviewDlg::kPromptId);
  EXPECT_EQ(preview->Prompt()->GetLabel(), GetLangText("IDS_SEND_PREVIEW"));
  // The prompt fills the client except for a 20-pixel column on the right. The 20x20 tip button
  // sits at the top of that column, so a 740-wide client gives the prompt 720 and the tip x = 720.
  EXPECT_EQ(preview->Prompt()->GetRect(), wxRect(0, 0, client.x - 20, client.y));
  EXPECT_EQ(preview->TipButton()->GetRect(), wxRect(client.x - 20, 0, 20, 20));
  EXPECT_EQ(testsupport::ScreenPixel(preview, wxPoint(4, client.y - 4)), kBackground);
  // The tip picture's round corner shows the panel, not a white square.
  EXPECT_EQ(testsupport::ScreenPixel(preview, wxPoint(client.x - 19, 1)), kBackground);
  testsupport::SaveWindowScreenshot(host->Frame(), "send_preview_prompt.png");

  EXPECT_EQ(Select(preview, 0x12), 1);
  EXPECT_TRUE(preview->IsFrameShown());
  EXPECT_FALSE(preview->Prompt()->IsShown());
  const std::vector<stPreviewBox> boxes = preview->Boxes();
  ASSERT_EQ(boxes.size(), 4u);
  // A box's x is its right edge, and its fill centre is x - 64. Four boxes 128 apart, centred on
  // client.x / 2, put the first right edge at centre - 128, e.g. 370 - 128 = 242.
  EXPECT_EQ(boxes[0].x, client.x / 2 - 128);
  EXPECT_EQ(boxes[2].caption, "Command:0x12");
  // ~CMD of 0x12 is 0xED, which is 11101101 MSB first.
  EXPECT_EQ(boxes[3].bits, "11101101");
  const int y = boxes[0].y;
  EXPECT_EQ(y, client.y * 2 / 3);
  for (int i = 0; i < 4; ++i) {
    // Below the caption, inside the hexagon: the field's colour.
    EXPECT_EQ(testsupport::ScreenPixel(preview, wxPoint(boxes[i].x - 64, y + 11)),
              ColourOfBlock(kPreviewFillColours[i]))
        << i;
    // The outline along the hexagon's top.
    EXPECT_TRUE(
        IsNear(testsupport::ScreenPixel(preview, wxPoint(boxes[i].x - 64, y - 15)), wxColour(80, 126, 50)))
        << i;
    // Bits above it, in their own colour.
    EXPECT_FALSE(PixelsWhere(preview, wxRect(boxes[i].x - 128, 2, 128, 50),
                             [](const wxColour& c) { return c == kBitsText; })
                     .empty())
        << i;
  }
  testsupport::SaveWindowScreenshot(host->Frame(), "send_preview.png");

  // The values are those of the moment the key was selected.
  WriteSectionField(state.Doc(), &StandardSection::sendMode, "LSB");
  testsupport::PumpEvents();
  EXPECT_EQ(preview->Boxes()[2].bits, "00010010");
  // No key: the frame of code 0, now LSB first.
  EXPECT_EQ(Select(preview, -1), 1);
  // Code 0 gives CMD bits 00000000 in either order and ~CMD 0xff.
  EXPECT_EQ(preview->Values().keyCode, 0);
  EXPECT_EQ(preview->Boxes()[3].caption, "Command#:0xff");
  EXPECT_EQ(preview->Boxes()[2].bits, "00000000");

  EXPECT_EQ(SendShellMessage(preview, WM_SEND_PREVIEW_CLEAR), 1);
  testsupport::PumpEvents();
  EXPECT_FALSE(preview->IsFrameShown());
  EXPECT_TRUE(preview->Prompt()->IsShown());
  // After the clear, no pixel of the first field's fill remains in the band just below the row, so
  // the frame is no longer drawn.
  EXPECT_TRUE(PixelsWhere(preview, wxRect(0, y + 10, client.x - 20, 5), [](const wxColour& c) {
                return c == ColourOfBlock(kPreviewFillColours[0]);
              }).empty());
}

// The program's document holds four fields MSB first. The handed one holds two fields LSB first at
// address 0x5A, so every value read here must come from `other`.
TEST_F(SendPreviewTest, ShowsTheDocumentItIsHanded) {
  StandardFrame("ADD,~ADD,CMD,~CMD", "MSB", 8, 0x00);
  CDocManage other;
  PutStandardFrame(other, "ADD,CMD", "LSB", 8, 0x5A);
  CSendPreviewDlg* preview = MakePreview(wxSize(760, 240), &other);
  ASSERT_EQ(Select(preview, 0x12), 1);
  EXPECT_EQ(preview->Values().address, 0x5A);
  EXPECT_TRUE(preview->Values().lsbFirst);
  ASSERT_EQ(preview->Boxes().size(), 2u);
  EXPECT_EQ(preview->Boxes()[1].caption, "Command:0x12");
  // The preview is built on `other`, a local, so the frame holding it must be destroyed before the
  // test returns.
  host.reset();  // before the document goes
  testsupport::PumpEvents();
}

TEST_F(SendPreviewTest, WideCodesAreDrawnWholeInsideTheirBoxes) {
  // ~ADD of 0xF00F is 0x0FF0. Its caption drops the leading zero (0xff0), while the bits keep all
  // 16.
  StandardFrame("ADD,~ADD", "MSB", 16, 0xF00F);
  CSendPreviewDlg* preview = MakePreview();
  Select(preview, 0x5A);
  const std::vector<stPreviewBox> boxes = preview->Boxes();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].caption, "Address:0xf00f");
  EXPECT_EQ(boxes[1].caption, "Address#:0xff0");
  EXPECT_EQ(boxes[1].bits, "0000111111110000");
  // Sixteen bits go on two lines of a byte each, inside their own box's width:
  // nothing is cut and nothing runs into the neighbour.
  const std::vector<wxPoint> bits = PixelsWhere(preview, wxRect(0, 0, preview->GetClientSize().x, 60),
                                                [](const wxColour& c) { return IsNear(c, kBitsText); });
  ASSERT_FALSE(bits.empty());
  for (const stPreviewBox& box : boxes) {
    // The extremes start inverted (left at the right edge, right at the left edge), so the first
    // bit pixel inside the box sets both.
    int left = box.x, right = box.x - kPreviewPitch, top = 60, bottom = 0;
    for (const wxPoint& p : bits) {
      // Only pixels strictly between the box's left and right edges count toward that box.
      if (p.x <= box.x - kPreviewPitch || p.x >= box.x) continue;
      left = std::min(left, p.x);
      right = std::max(right, p.x);
      top = std::min(top, p.y);
      bottom = std::max(bottom, p.y);
    }
    EXPECT_GT(left, box.x - kPreviewPitch) << box.caption;
    EXPECT_LT(right, box.x - 1) << box.caption;
    // A span over 60 wide and over 20 tall means a full byte per line on two lines, not one
    // clipped line.
    EXPECT_GT(right - left, 60) << box.caption;
    EXPECT_GT(bottom - top, 20) << box.caption;  // two lines
  }
  // No bit pixel lies within one pixel of the first box's right edge, the border it shares with
  // the second box.
  for (const wxPoint& p : bits) EXPECT_GT(std::abs(p.x - boxes[0].x), 1) << p.x;
  testsupport::SaveWindowScreenshot(host->Frame(), "send_preview_wide.png");
}

TEST_F(SendPreviewTest, SevenFieldsInANarrowPreviewWrapAndCycleTheColours) {
  // Seven fields from the order string must wrap into several rows in a 300-wide client.
  StandardFrame("ADD,~ADD,CMD,~CMD,ADDL,ADDH,CMD", "MSB", 8, 0x12);
  CSendPreviewDlg* preview = MakePreview(wxSize(300, 400));
  Select(preview, 0x34);
  const std::vector<stPreviewBox> boxes = preview->Boxes();
  ASSERT_EQ(boxes.size(), 7u);
  const wxSize client = preview->GetClientSize();
  for (int i = 0; i < 7; ++i) {
    const stPreviewBox& box = boxes[i];
    EXPECT_GE(box.x - kPreviewPitch, 0) << i;
    EXPECT_LE(box.x, client.x) << i;
    // The fill colours repeat every five fields, so field 5 takes colour 0 and field 6 takes
    // colour 1.
    EXPECT_EQ(testsupport::ScreenPixel(preview, wxPoint(box.x - 64, box.y + 11)),
              ColourOfBlock(kPreviewFillColours[i % 5]))
        << i;
  }
  // The last row's bottom (y + 15) stays inside the client.
  EXPECT_LT(boxes.back().y + 15, client.y);
  testsupport::SaveWindowScreenshot(host->Frame(), "send_preview_narrow.png");
}

// LSB order gives IDS_USER_TIPS47. Under the user-defined mode, LsbFirst 0 gives IDS_USER_TIPS46.
TEST_F(SendPreviewTest, TipFollowsTheBitOrderOnHover) {
  StandardFrame("ADD,CMD", "LSB", 8, 0);
  CSendPreviewDlg* preview = MakePreview();
  CImageTipBtn* tip = preview->TipButton();
  // A resize sets the tip from the protocol's bit order.
  testsupport::MouseEnter(tip, wxPoint(5, 5));
  testsupport::MouseMove(tip, wxPoint(6, 6));
  ASSERT_TRUE(tip->GetTip());
  EXPECT_TRUE(tip->GetTip()->IsTipShown());
  EXPECT_EQ(GetLangText(tip->GetTip()->GetText()), GetLangText("IDS_USER_TIPS47"));
  testsupport::MouseLeave(tip);

  // The user-defined framework: the data-format page's byte decides.
  state.Doc().CodeMode = kUserDefinedCodeMode;
  state.Doc().LsbFirst = 0;
  // Changing the document alone leaves the tip as the resize set it; RefreshTip makes it read the
  // bit order again.
  preview->RefreshTip();
  testsupport::MouseEnter(tip, wxPoint(5, 5));
  testsupport::MouseMove(tip, wxPoint(6, 6));
  EXPECT_EQ(GetLangText(tip->GetTip()->GetText()), GetLangText("IDS_USER_TIPS46"));
  testsupport::MouseLeave(tip);
}

// The fields come from the DATAn macros, not from the send order. Type 1 shows CONST_CODE1 with
// ConstValue[0], and type 0 shows the command.
TEST_F(SendPreviewTest, UserDefinedFrameFromTheDataFormatMacros) {
  state.Doc().CodeMode = kUserDefinedCodeMode;
  state.Doc().CommandBits = 8;
  state.Doc().ConstBits[0] = 8;
  state.Doc().ConstValue[0] = 0x80;
  WriteSectionField(state.Doc(), &StandardSection::sendOrder, "ADD,ADD,ADD");
  state.Macros() = {{"DATA1", "1"}, {"DATA1_TYPE", "1"}, {"DATA1_Complement", "0"},
                    {"DATA2", "1"}, {"DATA2_TYPE", "0"}, {"DATA2_Complement", "0"}};
  CSendPreviewDlg* preview = MakePreview();
  Select(preview, 0x01);
  const std::vector<stPreviewBox> boxes = preview->Boxes();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].caption, "CONST_CODE1:0x80");
  EXPECT_EQ(boxes[1].caption, "Command:0x01");
  // A single field is centred, not drawn off the left edge.
  state.Macros()["DATA1"] = "0";
  Select(preview, 0x01);
  ASSERT_EQ(preview->Boxes().size(), 1u);
  // With one box 128 wide centred on the client, its right edge is centre + 64 and its fill centre
  // is the centre itself.
  EXPECT_EQ(preview->Boxes()[0].x, preview->GetClientSize().x / 2 + 64);
  EXPECT_EQ(
      testsupport::ScreenPixel(preview, wxPoint(preview->Boxes()[0].x - 64, preview->Boxes()[0].y + 11)),
      ColourOfBlock(kPreviewFillColours[0]));
}

// The pulse-width project whose frames (here 49.8 ms) are longer than their 45 ms period: a notice
// under the frame, in the page's language; none once the period holds the frame and its gap.
TEST_F(SendPreviewTest, FrameLongerThanItsPeriodIsNoticed) {
  state.Doc().CodeMode = kUserDefinedCodeMode;
  state.Doc().CommandBits = 8;
  for (int i = 0; i < 3; ++i) state.Doc().ConstBits[i] = 8;
  state.Doc().ConstValue[0] = 0x5A, state.Doc().ConstValue[1] = 0xC3, state.Doc().ConstValue[2] = 0x0F;
  state.Doc().LsbFirst = 1;
  state.Macros() = {{"DATA1", "1"},          {"DATA1_TYPE", "1"},      {"DATA1_Complement", "0"},
                    {"DATA2", "1"},          {"DATA2_TYPE", "2"},      {"DATA2_Complement", "0"},
                    {"DATA3", "1"},          {"DATA3_TYPE", "3"},      {"DATA3_Complement", "0"},
                    {"DATA4", "1"},          {"DATA4_TYPE", "0"},      {"DATA4_Complement", "0"},
                    {"IR_Manchester", "0"},  {"IR_Bit0Mark", "600"},   {"IR_Bit0Space", "600"},
                    {"IR_Bit1Mark", "1200"}, {"IR_Bit1Space", "600"},  {"IR_BootCode", "1"},
                    {"IR_BootMark", "2400"}, {"IR_BootSpace", "600"},  {"IR_RepeatCode", "1"},
                    {"IR_RepeatWhole", "1"}, {"IR_RepeatPeriod", "45"}};
  CSendPreviewDlg* preview = MakePreview();
  // 0x5A, 0xC3, 0x0F and 0x03 hold 4 + 4 + 4 + 2 = 14 ones. The frame is then 2400 + 600 boot,
  // plus 14 × 1800 for ones, plus 18 × 1200 for zeros, which is 3000 + 25200 + 21600 = 49800 µs =
  // 49.8 ms, above the 45 ms period.
  Select(preview, 0x03);  // 14 ones in the 32 data bits
  const wxString expected =
      platform::FormatChecked(GetLangText("IDS_PERIOD_SHORT_PREVIEW"),
                              {platform::FormatArg(45), platform::FormatArg(49.8), platform::FormatArg(10)});
  EXPECT_EQ(preview->Notice(), expected);
  const wxSize client = preview->GetClientSize();
  const auto noticeText = [](const wxColour& c) { return IsNear(c, wxColour(160, 40, 30), 30); };
  // The notice is drawn in the bottom 44 pixels, and every box bottom (y + 15) must stay above
  // that band.
  EXPECT_FALSE(PixelsWhere(preview, wxRect(0, client.y - 44, client.x, 44), noticeText).empty());
  for (const stPreviewBox& box : preview->Boxes()) EXPECT_LT(box.y + 15, client.y - 44) << box.caption;
  testsupport::SaveWindowScreenshot(host->Frame(), "send_preview_period_notice.png");
  // The language comes from currentLangSection, and ApplyLanguage redraws the notice with the same
  // numbers in Chinese text.
  state.App().currentLangSection = "936";
  preview->ApplyLanguage();
  testsupport::PumpEvents();
  EXPECT_EQ(preview->Notice(), platform::FormatChecked(GetLangText("IDS_PERIOD_SHORT_PREVIEW"),
                                                       {platform::FormatArg(45), platform::FormatArg(49.8),
                                                        platform::FormatArg(10)}));
  EXPECT_NE(preview->Notice(), expected);
  testsupport::SaveWindowScreenshot(host->Frame(), "send_preview_period_notice_zh.png");
  // English is restored so that the period check below and later tests read English texts.
  state.App().currentLangSection = "1252";

  // A period of 60 is above both 45 and 49.8 + 10, so the notice and its pixels go.
  state.Macros()["IR_RepeatPeriod"] = "60";
  Select(preview, 0x03);
  EXPECT_TRUE(preview->Notice().empty());
  EXPECT_TRUE(PixelsWhere(preview, wxRect(0, client.y - 44, client.x, 44), noticeText).empty());
}

// The key page's preview (as wide as it is there) with 16-bit constant codes,
// a frame of three rows and the notice that it is longer than its period, in
// English and Chinese: each field's bits stay above its box, clear of its
// caption, however low the rows' bands.
TEST_F(SendPreviewTest, SixteenBitCodesStayAboveTheirCaptionsInTheKeyPagesPreview) {
  // The fields are CONST_CODE1 16 bits, the command, CONST_CODE2 16 bits, CONST_CODE3 8 bits and
  // the complemented command: five boxes.
  state.Doc().CodeMode = kUserDefinedCodeMode;
  state.Doc().CommandBits = 8;
  state.Doc().ConstBits[0] = 16, state.Doc().ConstBits[1] = 16, state.Doc().ConstBits[2] = 8;
  state.Doc().ConstValue[0] = 0xA55A, state.Doc().ConstValue[1] = 0x1234, state.Doc().ConstValue[2] = 0x0F;
  state.Macros() = {{"DATA1", "1"},          {"DATA1_TYPE", "1"},      {"DATA1_Complement", "0"},
                    {"DATA2", "1"},          {"DATA2_TYPE", "0"},      {"DATA2_Complement", "0"},
                    {"DATA3", "1"},          {"DATA3_TYPE", "2"},      {"DATA3_Complement", "0"},
                    {"DATA4", "1"},          {"DATA4_TYPE", "3"},      {"DATA4_Complement", "0"},
                    {"DATA5", "1"},          {"DATA5_TYPE", "0"},      {"DATA5_Complement", "1"},
                    {"IR_Manchester", "0"},  {"IR_Bit0Mark", "600"},   {"IR_Bit0Space", "600"},
                    {"IR_Bit1Mark", "1200"}, {"IR_Bit1Space", "600"},  {"IR_BootCode", "1"},
                    {"IR_BootMark", "9000"}, {"IR_BootSpace", "4500"}, {"IR_RepeatCode", "1"},
                    {"IR_RepeatWhole", "1"}, {"IR_RepeatPeriod", "30"}};
  // A 270 x 300 client forces three rows of boxes.
  CSendPreviewDlg* preview = MakePreview(wxSize(270, 300));
  for (const char* language : {"1252", "936"}) {
    state.App().currentLangSection = language;
    preview->ApplyLanguage();
    Select(preview, 0x03);
    ASSERT_FALSE(preview->Notice().empty()) << language;
    const std::vector<stPreviewBox> boxes = preview->Boxes();
    ASSERT_EQ(boxes.size(), 5u);
    ASSERT_EQ(boxes[0].bits.length(), 16u);
    for (const stPreviewBox& box : boxes) {
      const auto bits = [](const wxColour& c) { return IsNear(c, kBitsText, 30); };
      // Each box's body is the 31-pixel band from y - 15 to y + 15; no bit-coloured pixel may fall
      // in it.
      EXPECT_TRUE(
          PixelsWhere(preview, wxRect(box.x - kPreviewPitch, box.y - 15, kPreviewPitch, 31), bits).empty())
          << language << ": the bits of " << box.caption << " run into its box";
      // Between bitsTop and the box's top there must be bit pixels, so the bits were drawn above
      // the box rather than dropped.
      EXPECT_FALSE(
          PixelsWhere(preview,
                      wxRect(box.x - kPreviewPitch, box.bitsTop, kPreviewPitch, box.y - 15 - box.bitsTop),
                      bits)
              .empty())
          << language << ": no bits over " << box.caption;
    }
    testsupport::SaveWindowScreenshot(host->Frame(),
                                      wxString::Format("send_preview_key_page_16bit_%s.png", language));
  }
  state.App().currentLangSection = "1252";
}

// In a preview the size the key page gives it at the window's least size, the
// bits of the field under the tip button stop short of it: an NEC frame's last
// byte, and a user-defined frame of a 16-bit and an 8-bit constant code.
TEST_F(SendPreviewTest, TheTipButtonCoversNoBits) {
  // Each box's laid-out bits must miss the tip button. under counts boxes whose bits begin above
  // the tip's bottom and whose right edge passes the tip's left edge, so the check is not passed
  // by having no box near the tip.
  const auto expectBitsClearOfTheTip = [](CSendPreviewDlg* preview) {
    wxClientDC dc(preview);
    const wxRect tip = preview->TipButton()->GetRect();
    int under = 0;
    for (const stPreviewBox& box : preview->Boxes()) {
      const wxRect bits = preview->LayOutBits(dc, box).rect;
      EXPECT_FALSE(bits.Intersects(tip))
          << box.caption << ": bits " << bits.x << "+" << bits.width << ", tip from " << tip.x;
      under += box.bitsTop < tip.GetBottom() && box.x > tip.x;
    }
    EXPECT_GE(under, 1) << "a box stands under the tip";
  };
  StandardFrame("ADD,~ADD,CMD,~CMD", "LSB", 8, 0x00);
  CSendPreviewDlg* preview = MakePreview(wxSize(270, 150));
  Select(preview, 0x45);
  ASSERT_EQ(preview->Boxes().size(), 4u);
  // ~ADD of address 0x00 is 0xFF, all ones, which gives the widest digits.
  ASSERT_EQ(preview->Boxes()[1].bits, "11111111");
  expectBitsClearOfTheTip(preview);
  testsupport::SaveWindowScreenshot(host->Frame(), "send_preview_tip_nec.png");

  // The same preview switches to the user-defined mode; the next Select reads the document again.
  state.Doc().CodeMode = kUserDefinedCodeMode;
  state.Doc().CommandBits = 8;
  state.Doc().ConstBits[0] = 16, state.Doc().ConstBits[1] = 8;
  // All ones in a 16-bit and an 8-bit constant give the widest bit text.
  state.Doc().ConstValue[0] = 0xFFFF, state.Doc().ConstValue[1] = 0xFF;
  state.Macros() = {{"DATA1", "1"}, {"DATA1_TYPE", "1"}, {"DATA1_Complement", "0"},
                    {"DATA2", "1"}, {"DATA2_TYPE", "2"}, {"DATA2_Complement", "0"},
                    {"DATA3", "1"}, {"DATA3_TYPE", "0"}, {"DATA3_Complement", "1"}};
  Select(preview, 0x45);
  ASSERT_EQ(preview->Boxes().size(), 3u);
  ASSERT_EQ(preview->Boxes()[0].bits.length(), 16u);
  expectBitsClearOfTheTip(preview);
  testsupport::SaveWindowScreenshot(host->Frame(), "send_preview_tip_user_defined.png");
}

TEST_F(SendPreviewTest, ChinesePromptAndCaptions) {
  CSendPreviewDlg* preview = MakePreview();
  state.App().currentLangSection = "936";
  preview->ApplyLanguage();
  testsupport::PumpEvents();
  const wxString text = GetLangText("IDS_SEND_PREVIEW");
  // This rules out the id itself coming back as the Chinese text.
  EXPECT_NE(text, "IDS_SEND_PREVIEW");
  EXPECT_EQ(preview->Prompt()->GetLabel(), text);
  // Grey prompt text in the middle of the preview.
  const wxSize client = preview->GetClientSize();
  // The prompt is drawn in grey: equal channels below 180, inside a 30-pixel band at mid height.
  EXPECT_FALSE(PixelsWhere(preview, wxRect(0, client.y / 2 - 15, client.x - 20, 30), [](const wxColour& c) {
                 return c.Red() < 180 && c.Red() == c.Green() && c.Green() == c.Blue();
               }).empty());
  testsupport::SaveWindowScreenshot(host->Frame(), "send_preview_zh.png");

  // A key's frame: the captions in the language too, drawn whole in their boxes.
  StandardFrame("ADD,~ADD,CMD,~CMD", "MSB", 8, 0x00);
  EXPECT_EQ(Select(preview, 0x12), 1);
  std::vector<wxString> captions;
  for (const stPreviewBox& box : preview->Boxes()) captions.push_back(box.caption);
  // ~ADD of 0x00 is 0xff and ~CMD of 0x12 is 0xed, as in the English test, now with the Chinese
  // captions.
  EXPECT_EQ(captions, (std::vector<wxString>{
                          wxString::FromUTF8("地址码：0x00"), wxString::FromUTF8("地址反码：0xff"),
                          wxString::FromUTF8("命令码：0x12"), wxString::FromUTF8("命令反码：0xed")}));
  testsupport::SaveWindowScreenshot(host->Frame(), "send_preview_frame_zh.png");
}

// The key configuration page embeds the preview once the protocol pages are registered.
TEST_F(SendPreviewTest, KeyPageEmbedsThePreview) {
  // Both page sets are registered before the key page is built, since the preview is embedded only
  // once the protocol pages are registered.
  RegisterProtocolPages();
  RegisterKeysPages();
  StandardFrame("ADD,~ADD,CMD,~CMD", "MSB", 8, 0x00);
  state.App().protocolFolder = g_App.GetProtocolFolder(0);
  state.App().icFolder = g_App.GetIcFolder(0);
  state.Doc().RemoteType = kRemoteGeneral;
  state.Doc().McuName = "QK37A0640";
  state.Doc().PackageName = "20SSOP";
  // The project is marked new here and unmarked at the end, so the next test does not inherit the
  // flag.
  state.Doc().SetNewProject(true);
  host = std::make_unique<testsupport::HostFrame>(wxSize(1200, 760), wxPoint(20, 20),
                                                  testsupport::HostContent::Empty);
  auto* page = new CKeyConfigDlg(host->Frame(), g_DocManage);
  host->Frame()->SendSizeEvent();
  testsupport::PumpEvents();
  // The page is loaded from the project first, then told it is shown, before the preview is looked
  // for.
  ASSERT_TRUE(page->LoadFromProject());
  page->OnPageShown();
  testsupport::PumpEvents();

  auto* preview = dynamic_cast<CSendPreviewDlg*>(page->GetSendPreviewArea());
  ASSERT_TRUE(preview);
  EXPECT_TRUE(preview->IsShownOnScreen());
  wxRect area;
  // The preview's rectangle must match the layout's Send_Preview_Area exactly.
  ASSERT_TRUE(page->GetLayout().GetElementRect("Send_Preview_Area", area));
  EXPECT_EQ(preview->GetRect(), area);
  EXPECT_TRUE(preview->Prompt()->IsShown());

  EXPECT_EQ(Select(preview, 0x45), 1);
  EXPECT_EQ(preview->Boxes()[2].caption, "Command:0x45");
  // The page's area is narrow: the four fields take two rows, all on screen.
  const std::vector<stPreviewBox> boxes = preview->Boxes();
  ASSERT_EQ(boxes.size(), 4u);
  for (int i = 0; i < 4; ++i) {
    EXPECT_GE(boxes[i].x - kPreviewPitch, 0) << i;
    // With the narrow area, the four fields wrap into two rows, and every box must fit between 0
    // and the area's width.
    EXPECT_LE(boxes[i].x, area.width) << i;
    EXPECT_EQ(testsupport::ScreenPixel(preview, wxPoint(boxes[i].x - 64, boxes[i].y + 11)),
              ColourOfBlock(kPreviewFillColours[i]))
        << i;
  }

  // The page passes a language change on to it.
  state.App().currentLangSection = "950";
  page->ApplyLanguage();
  EXPECT_EQ(preview->Prompt()->GetLabel(), GetLangText("IDS_SEND_PREVIEW"));
  state.App().currentLangSection = "1252";
  page->ApplyLanguage();
  testsupport::SaveWindowScreenshot(host->Frame(), "key_page_send_preview.png");
  state.Doc().SetNewProject(false);
}

}  // namespace
}  // namespace olv::protocol
