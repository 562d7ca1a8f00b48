// The blocks of page 1 of the circuit diagram.
#include "diagram/pages/DlgDiagram.h"

#include "core/AppContext.h"
#include "core/ChipModel.h"
#include "core/DocManage.h"
#include "core/LangText.h"
#include "diagram/TouchLayout.h"
#include "diagram/pages/DiagramImage.h"
#include "diagram/pages/DiagramResources.h"
#include "diagram/pages/McuDraw.h"

#include <wx/dcmemory.h>
#include <wx/settings.h>

#include <algorithm>
#include <memory>

using namespace diagram;

namespace {

// The largest canvas the key set-up's key diagram is drawn on before it is placed.
constexpr int kKeyCanvasWidth = 2400;
constexpr int kKeyCanvasHeight = 1800;

wxBitmap WhiteBitmap(int width, int height, wxMemoryDC& dc) {
  wxBitmap bitmap(std::max(1, width), std::max(1, height), 24);
  dc.SelectObject(bitmap);
  dc.SetBackground(*wxWHITE_BRUSH);
  dc.Clear();
  return bitmap;
}

}  // namespace

bool CDlgDiagram::DrawTitle(const stPdfRect& region, const wxString& title) {
  const stPdfPoint at = BlockTitlePoint(region);
  return m_canvas->BeginText() && m_canvas->SetFontSize(11) && m_canvas->TextOut(at.x, at.y, title) &&
         m_canvas->EndText();
}

bool CDlgDiagram::DrawPicture(const wxString& name, const stPdfRect& region, int num, int den,
                              stPlacedPicture& placed) {
  const std::shared_ptr<const stRgbaImage> picture = CachedDiagramPicture(ImagePath(name));
  if (!picture) {
    m_failedFile = ImagePath(name);
    return m_canvas->Fail();
  }
  const stRgbaImage& image = *picture;
  placed = PlacePicture(region, image.width, image.height, num, den);
  return m_canvas->DrawRgbImage(RgbBytes(image), image.width, image.height, placed.x, placed.y, placed.width,
                                placed.height);
}

bool CDlgDiagram::DrawLabelledPicture(const wxString& name, const wxString& section, const stPdfRect& area) {
  stLabelledPicture picture;
  {
    const std::shared_ptr<const stRgbaImage> loaded = CachedDiagramPicture(ImagePath(name));
    if (!loaded) {
      m_failedFile = ImagePath(name);
      return m_canvas->Fail();
    }
    picture.image = *loaded;  // its marks are cleared on the copy
  }
  const std::vector<stFillPoint> labels = ReadFillPoints(g_App.configFile, section);
  MeasureLabels(picture, labels, *m_canvas);
  return diagram::DrawLabelledPicture(*m_canvas, picture, labels, area);
}

// --- MCU.

wxBitmap CDlgDiagram::RenderChipPicture(int width, int height) {
  wxMemoryDC dc;
  wxBitmap bitmap = WhiteBitmap(width, height, dc);
  const wxRect inner(10, 10, std::max(0, width - 20), std::max(0, height - 20));
  CMCUDraw chip;
  chip.Init(m_sides.left, m_sides.top, wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT), true);
  for (const stPinMark& mark : m_marks.marks) chip.SetPinKind(mark.pin, mark.kind, nullptr, true);
  wxRect extent;
  const wxBitmap drawn = chip.Render(dc, extent);
  m_chipOffsetX = std::max(0, (inner.width - extent.width) / 2);
  const int offsetY = std::max(0, (inner.height - extent.height) / 2);
  dc.DrawBitmap(drawn.GetSubBitmap(wxRect(0, 0, extent.width, extent.height)), inner.x + m_chipOffsetX,
                inner.y + offsetY);
  dc.SelectObject(wxNullBitmap);
  return bitmap;
}

bool CDlgDiagram::DrawMcuBlock(const stPdfRect& region) {
  CPdfCanvas& canvas = *m_canvas;
  if (!DrawTitle(region, "MCU")) return false;
  const stPixelBox window = ToWindow(region, m_size.height);
  const int w = window.Width(), h = window.Height();
  const wxBitmap chip = RenderChipPicture(w, h);
  const stPlacedPicture pic = PlacePicture(region, w, h, 2, 3);
  if (!canvas.DrawRgbImage(BitmapRgb(chip), w, h, pic.x, pic.y, pic.width, pic.height) ||
      !canvas.BeginText() || !canvas.SetFontSize(7))
    return false;
  const stPdfRect body = ChipBodyRect(pic, h, m_sides, m_chipOffsetX, m_marks);
  const wxString caption = m_doc.GetMcuName() + "/" + m_doc.GetPackageName();
  const stPlacedText placed = PlaceChipCaption(body.left, body.right, ChipCaptionY(pic, h, m_sides, body),
                                               m_marks.AnySlot(kSlotBottom), MeasureText(canvas, caption));
  if (!canvas.Write(placed, caption) || !DrawPinNames(canvas, *m_package, m_sides, body, m_input.remdrv))
    return false;
  for (const stPinLabel& label : m_keyLabels)
    if (!DrawPinLabel(canvas, label.pin, m_sides, body, label.text, label.variant)) return false;
  for (const stPinLabel& label : PlacedFunctionLabels(m_functions, m_marks))
    if (!DrawPinLabel(canvas, label.pin, m_sides, body, label.text, label.variant)) return false;
  if (!DrawPinNumbers(canvas, m_sides, body) || !canvas.EndText()) return false;
  return DrawLabelledPicture("Power.png", "Power", {0, body.top, pic.x, body.bottom});
}

// --- IR driver and LED.

bool CDlgDiagram::DrawIrDriverBlock(const stPdfRect& region) {
  const wxString name = m_input.remdrv ? "REMDRV" : "REM";
  stPlacedPicture pic;
  if (!DrawTitle(region, "IR Driver") || !DrawPicture(name + "_Diagram.png", region, 1, 2, pic)) return false;
  const double x = m_input.remdrv ? region.left + region.Width() / 2 - 20 : pic.x;
  const double y = m_input.remdrv ? pic.y - 5 : pic.y + 30;
  return m_canvas->BeginText() && m_canvas->SetFontSize(11) && m_canvas->TextOut(x, y, name) &&
         m_canvas->EndText();
}

bool CDlgDiagram::DrawLedBlock(const stPdfRect& region) {
  stPlacedPicture pic;
  if (!DrawTitle(region, GetLangText(m_kind.IsLcd() ? "IDS_BACKLIGHT" : "IDS_LED")) ||
      !DrawPicture("LED output.png", region, 1, 2, pic))
    return false;
  return m_canvas->BeginText() &&
         m_canvas->TextOut(region.left + region.Width() / 2 - 20, pic.y - 5, "LED output") &&
         m_canvas->EndText();
}

bool CDlgDiagram::DrawCrystalBlock(const stPdfRect& region) {
  return DrawTitle(region, GetLangText("IDS_CRYSTALCIRCUIT")) &&
         DrawLabelledPicture("Crystal_oscillator_circuit.png", "Crystal_oscillator_circuit", region);
}

// --- Keys.

// The key set-up draws its picture once on a single pixel to tell its size,
// so the canvas it is then drawn on is no larger than the picture.
wxSize CDlgDiagram::KeyPictureSize() const {
  wxMemoryDC dc;
  const wxBitmap pixel = WhiteBitmap(1, 1, dc);
  const wxSize drawn = m_input.drawKeyPicture(dc);
  dc.SelectObject(wxNullBitmap);
  return drawn;
}

wxBitmap CDlgDiagram::RenderKeyDiagram(int width, int height) {
  wxMemoryDC dc;
  wxBitmap bitmap = WhiteBitmap(width, height, dc);
  m_keyOffsetX = m_keyOffsetY = 0;
  m_keyScaleX = m_keyScaleY = 1;
  if (!m_input.drawKeyPicture) return bitmap;
  const wxSize drawn = KeyPictureSize();
  const int ew = std::clamp(drawn.x, 0, kKeyCanvasWidth), eh = std::clamp(drawn.y, 0, kKeyCanvasHeight);
  wxMemoryDC source;
  const wxBitmap canvas = WhiteBitmap(ew, eh, source);
  m_input.drawKeyPicture(source);
  m_keyOffsetX = std::max(0, (width - ew) / 2);
  m_keyOffsetY = std::max(0, (height - eh) / 2);
  const int x = m_keyOffsetX, y = m_keyOffsetY;
  if (ew <= width && eh <= height) {
    dc.Blit(x, y, ew, eh, &source, 0, 0);
  } else if (ew > 0 && eh > 0) {
    dc.StretchBlit(x, y, width - x, height - y, &source, 0, 0, ew, eh);
    m_keyScaleY = static_cast<float>(height - y) / static_cast<float>(eh);
    m_keyScaleX = static_cast<float>(width - x) / static_cast<float>(ew);
  }
  source.SelectObject(wxNullBitmap);
  dc.SelectObject(wxNullBitmap);
  return bitmap;
}

bool CDlgDiagram::DrawKeyBlock(const stPdfRect& region) {
  CPdfCanvas& canvas = *m_canvas;
  if (!DrawTitle(region, "Key")) return false;
  if (m_input.ports.touch) {
    stPdfRect area = region;
    area.top -= 40;
    CTouchLayout layout;
    const std::size_t keys = std::min(m_input.touchNames.size(), m_input.touchLabels.size());
    for (std::size_t i = 0; i < keys; ++i)
      layout.AddElement(m_input.touchNames[i], wxString::Format("%d", static_cast<int>(i) + 1),
                        m_input.touchLabels[i]);
    return layout.DrawPdf(canvas, area);
  }
  const stPixelBox box = KeyRenderBox(ToWindow(region, m_size.height), m_kind);
  const int w = std::max(1, box.Width()), h = std::max(1, box.Height());
  const wxBitmap keys = RenderKeyDiagram(w, h);
  const bool matrix = m_input.ports.matrix;
  const stPlacedPicture pic = PlacePicture(region, w, h, matrix ? 2 : 1, matrix ? 3 : 1);
  if (!canvas.DrawRgbImage(BitmapRgb(keys), w, h, pic.x, pic.y, pic.width, pic.height) ||
      !canvas.SetFontSize(10))
    return false;
  if (!m_input.drawKeyTexts) return true;
  stKeyPicturePlacement at;
  at.originX = static_cast<float>(pic.x);
  at.originY = static_cast<float>(pic.y + pic.height);
  at.dx = m_keyOffsetX;
  at.dy = m_keyOffsetY;
  at.scaleX = m_keyScaleX;
  at.scaleY = m_keyScaleY;
  return m_input.drawKeyTexts(canvas.Doc(), canvas.Page(), canvas.Font(), at) || canvas.Fail();
}

// --- LCD panel.

wxBitmap CDlgDiagram::RenderLcdGlass(int width, int height, int glassWidth) const {
  wxMemoryDC dc;
  wxBitmap bitmap = WhiteBitmap(width, height, dc);
  const stPixelBox glass = LcdGlassBox(width, height, glassWidth);
  dc.SetPen(wxPen(*wxBLACK, 2));
  dc.SetBrush(*wxTRANSPARENT_BRUSH);
  dc.DrawRoundedRectangle(glass.left, glass.top, glass.Width(), glass.Height(), 5);
  for (std::size_t t = 0; t < m_functions.lcdLines.size(); ++t) {
    const int x = LcdGlassLineX(glass, static_cast<int>(t));
    dc.DrawLine(x, glass.top, x, glass.top - 30);
  }
  dc.SelectObject(wxNullBitmap);
  return bitmap;
}

bool CDlgDiagram::DrawLcdPanelBlock(const stPdfRect& region) {
  CPdfCanvas& canvas = *m_canvas;
  if (!DrawTitle(region, GetLangText("IDS_LCDPANNEL"))) return false;
  const int glassWidth = LcdGlassWidth(m_functions.comLabels, m_functions.segLabels);
  const int w = region.Width(), h = region.Height();
  const wxBitmap glass = RenderLcdGlass(w, h, glassWidth);
  const bool lcdType = m_kind.lcdMode == 2 && !m_doc.OtherSettings.LcdRType;
  int shift = 0;
  if (lcdType) {
    const std::shared_ptr<const stRgbaImage> type = CachedDiagramPicture(ImagePath("LCD_Type.png"));
    if (!type) {
      m_failedFile = ImagePath("LCD_Type.png");
      return canvas.Fail();
    }
    shift = type->width / 2 + 80;
  }
  const stLcdPanelLayout layout = LayoutLcdPanel(region, w, h, glassWidth, shift);
  if (!canvas.DrawRgbImage(BitmapRgb(glass), w, h, layout.glass.x, layout.glass.y, layout.glass.width,
                           layout.glass.height) ||
      !canvas.StrokeCircle(layout.pinOne.x, layout.pinOne.y, 2, 1))
    return false;
  if (lcdType &&
      !DrawLabelledPicture("LCD_Type.png", "LCD_Type", {0, region.top, layout.glass.x, region.bottom}))
    return false;
  if (!canvas.BeginText() || !canvas.SetFontSize(11)) return false;
  for (const stLcdLine& line : m_functions.lcdLines) {
    const int slot = line.com ? line.number : m_doc.LcdComCount + line.number;
    const int x = LcdLabelX(region, glassWidth, shift, kScreenLineHeight, slot);
    const wxString name = wxString::Format(line.com ? "COM%d" : "SEG%d", line.number);
    const wxString prefix = wxString::Format(line.com ? "CM%d" : "SG%d", line.number);
    const bool withPin = line.com ? !line.pin.empty() : line.pin.Contains("P");
    const wxString wired = withPin ? wxString::Format("%s(%s)", prefix, line.pin) : prefix;
    if (!canvas.RotatedText(x, layout.labelBaseY - 3 * canvas.TextWidthUp(name) / 2, name) ||
        !canvas.RotatedText(x, layout.labelBaseY + 24, wired))
      return false;
  }
  return canvas.EndText();
}
