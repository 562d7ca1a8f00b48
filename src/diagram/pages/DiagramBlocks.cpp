// The blocks of page 1 of the circuit diagram.
#include "diagram/pages/DlgDiagram.h"

#include "core/AppContext.h"
#include "core/ChipDefinition.h"
#include "core/DocManage.h"
#include "core/LangText.h"
#include "core/PinParts.h"
#include "core/ProjectKinds.h"
#include "diagram/DriverCircuits.h"
#include "diagram/TouchLayout.h"
#include "diagram/pages/DiagramImage.h"
#include "diagram/pages/DiagramResources.h"
#include "diagram/pages/McuDraw.h"

#include <wx/dcmemory.h>
#include <wx/settings.h>

#include <algorithm>
#include <cmath>
#include <memory>

using namespace diagram;

namespace {

// The largest canvas the key set-up's key diagram is drawn on before it is placed.
constexpr int kKeyCanvasWidth = 2400;
constexpr int kKeyCanvasHeight = 1800;

// Makes a bitmap of at least 1 by 1 pixel, selects it into dc and fills it white. It stays
// selected, so the caller draws through dc and must select wxNullBitmap before the bitmap is used.
wxBitmap WhiteBitmap(int width, int height, wxMemoryDC& dc) {
  wxBitmap bitmap(std::max(1, width), std::max(1, height), 24);
  dc.SelectObject(bitmap);
  dc.SetBackground(*wxWHITE_BRUSH);
  dc.Clear();
  return bitmap;
}

}  // namespace

// Each step is chained with &&, so the first canvas call that fails stops the rest and makes the
// block fail.
bool CDlgDiagram::DrawTitle(const stPdfRect& region, const wxString& title) {
  const stPdfPoint at = BlockTitlePoint(region);
  return m_canvas->BeginText() && m_canvas->SetFontSize(11) && m_canvas->TextOut(at.x, at.y, title) &&
         m_canvas->EndText();
}

bool CDlgDiagram::DrawPicture(const wxString& name, const stPdfRect& region, int num, int den,
                              stPlacedPicture& placed) {
  // A picture that cannot be read is recorded in m_failedFile. ExportPdf reports that file as
  // missing, ahead of the plain draw failure.
  const std::shared_ptr<const stRgbaImage> picture = CachedDiagramPicture(ImagePath(name));
  if (!picture) {
    m_failedFile = ImagePath(name);
    return m_canvas->Fail();
  }
  const stRgbaImage& image = *picture;
  // placed is filled before drawing, so callers can position their texts from it.
  placed = PlacePicture(region, image.width, image.height, num, den);
  return m_canvas->DrawRgbImage(RgbBytes(image), image.width, image.height, placed.x, placed.y, placed.width,
                                placed.height);
}

bool CDlgDiagram::DrawLabelledPicture(const wxString& name, const wxString& section, const stPdfRect& area) {
  stLabelledPicture picture;
  {
    // The cached picture is shared and const, so it is copied into picture before being handed on.
    // The cache keeps the unchanged image for later exports.
    const std::shared_ptr<const stRgbaImage> loaded = CachedDiagramPicture(ImagePath(name));
    if (!loaded) {
      m_failedFile = ImagePath(name);
      return m_canvas->Fail();
    }
    picture.image = *loaded;  // its marks are cleared on the copy
  }
  // The label positions come from the config file's section named by section, read again on each
  // call.
  const std::vector<stFillPoint> labels = ReadFillPoints(g_App.configFile, section);
  MeasureLabels(picture, labels, *m_canvas);
  return diagram::DrawLabelledPicture(*m_canvas, picture, labels, area);
}

// --- MCU.

namespace {

// The package drawing's picture at two thirds of its pixels beside 7-point
// pin texts; the supply picture at two thirds of its own, with its labels.
constexpr double kChipPictureScale = 2.0 / 3.0;
constexpr double kChipMargin = 6;
// Room in page units added to the supply picture's width when the chip is fitted.
constexpr double kSupplyRoom = 40;

// The chip frame of the laid-out package drawing whose pixel (0, 0) lands on
// the page at (x, y), scale page units a pixel.
stChipFrame FrameOf(const CMCUDraw& chip, double x, double y, double scale) {
  // Pixel x grows right and pixel y grows down while page y grows up, so px adds and py subtracts.
  // With x 100, y 400 and scale 0.5, pixel (20, 40) lands at (110, 380).
  const wxRect& b = chip.Body();
  const auto px = [&](double v) { return x + v * scale; };
  const auto py = [&](double v) { return y - v * scale; };
  stChipFrame frame;
  frame.body = {px(b.x), py(b.y), px(b.x + b.width), py(b.y + b.height)};
  const auto lineOf = [&](int side, const wxRect& r) {
    // A left or right pin is located by the y of its rectangle's middle row, a top or bottom pin
    // by the x of its middle column. The integer halving plus 0.5 puts a rectangle at y 10 with
    // height 7 on 13.5.
    return IsLeftOrRight(side) ? py(r.y + r.height / 2 + 0.5) : px(r.x + r.width / 2 + 0.5);
  };
  const auto endOf = [&](int side, const wxRect& r) {
    // Gives how far the pin's rectangle reaches past the body on its side, in page units. Any side
    // other than left, right or top is measured as the bottom.
    switch (side) {
      case kSideLeft: return (b.x - r.x) * scale;
      case kSideRight: return (r.x + r.width - b.x - b.width) * scale;
      case kSideTop: return (b.y - r.y) * scale;
      default: return (r.y + r.height - b.y - b.height) * scale;
    }
  };
  for (int i = 0; i < chip.PinCount(); ++i) {
    const CMCUDraw::stPin& pin = chip.Pin(i);
    stPinFrame p;
    p.line = lineOf(pin.side, pin.rect);
    p.outerEnd = endOf(pin.side, pin.rect);
    // A linked pin also carries its partner's line and end, both taken on the pin's own side.
    if (pin.linked) {
      p.linked = true;
      p.linkedLine = lineOf(pin.side, pin.linked->rect);
      p.linkedOuterEnd = endOf(pin.side, pin.linked->rect);
    }
    frame.pins.push_back(p);
  }
  return frame;
}

}  // namespace

bool CDlgDiagram::DrawMcuBlock(const stPdfRect& region) {
  CPdfCanvas& canvas = *m_canvas;
  if (!DrawTitle(region, "MCU")) return false;
  const std::vector<stPinLabels> labels = LabelsByConnector(m_marks, m_sides.Count());
  CMCUDraw chip;
  chip.Init(m_sides.left, m_sides.top, wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT), true);
  for (const stPinMark& mark : m_marks) chip.SetPinKind(mark.pin, mark.kind, nullptr, true);
  // A linked connector goes beyond the labels beside its neighbours.
  for (std::size_t pin = 0; pin < labels.size(); ++pin) {
    if (labels[pin].own.empty()) continue;
    // The room is measured in page units at the pin text size, then divided by the picture scale
    // to give package pixels: 30 units become 45 pixels.
    const double room = canvas.TextWidthAt(labels[pin].own, kPinTextSize) + 2 * kPinLabelGap;
    chip.SetPinLabelRoom(static_cast<int>(pin), static_cast<int>(std::ceil(room / kChipPictureScale)));
  }
  // Rendering needs a device context, so a 1 by 1 bitmap is selected into a memory DC only as a
  // reference and is deselected right after.
  wxBitmap reference(1, 1, 24);
  wxMemoryDC dc(reference);
  wxRect extent;
  const wxBitmap drawn = chip.Render(dc, extent);
  dc.SelectObject(wxNullBitmap);

  // The picture and the texts around the middle of the body at scale 1, then fitted into the region.
  const wxString caption = m_doc.GetMcuName() + "/" + m_doc.GetPackageName();
  const wxRect& body = chip.Body();
  const double midX = body.x + body.width / 2.0, midY = body.y + body.height / 2.0;
  const double s = kChipPictureScale;
  // The chip is first laid out at the picture scale with the body's middle at the origin. That way
  // the picture and its texts give one box, whole, which FitChip can scale and centre in the
  // region.
  const stChipFrame unit = FrameOf(chip, -midX * s, midY * s, s);
  const stPdfBox picture{-midX * s, midY * s, (drawn.GetWidth() - midX) * s, (midY - drawn.GetHeight()) * s};
  const stPdfBox whole = picture.United(ChipTextsExtent(canvas, *m_package, m_sides, unit, labels, caption));
  CDiagramImage supply;
  if (!supply.LoadPremultiplied(ImagePath("Power.png"))) {
    m_failedFile = ImagePath("Power.png");
    return canvas.Fail();
  }
  // Two thirds of the supply picture's width in integer steps (301 pixels give 200), plus
  // kSupplyRoom.
  const double supplyWidth = supply.Image().width * 2 / 3 + kSupplyRoom;
  const stChipPlacement place = FitChip(region, whole, supplyWidth, kChipMargin);

  const double scale = s * place.scale;
  // The body's middle lands on the fitted centre: with midX 100 and a final scale of 0.5, x is
  // centreX minus 50.
  const double x = place.centreX - midX * scale, y = place.centreY + midY * scale;
  stChipFrame frame = FrameOf(chip, x, y, scale);
  frame.scale = place.scale;
  const double width = drawn.GetWidth() * scale, height = drawn.GetHeight() * scale;
  // The image is given y - height, one picture height below the top edge y that the frame was
  // built from.
  if (!canvas.DrawRgbImage(BitmapRgb(drawn), drawn.GetWidth(), drawn.GetHeight(), x, y - height, width,
                           height) ||
      !canvas.BeginText() || !DrawChipTexts(canvas, *m_package, m_sides, frame, labels, caption) ||
      !canvas.EndText())
    return false;
  // The left edge of whole on the page. The supply picture gets the band from the region's left to
  // this edge, between the body's top and bottom.
  const int chipLeft = static_cast<int>(place.centreX + whole.left * place.scale);
  return DrawLabelledPicture(
      "Power.png", "Power",
      {region.left, static_cast<int>(frame.body.top), chipLeft, static_cast<int>(frame.body.bottom)});
}

// --- IR driver and LED.

bool CDlgDiagram::DrawIrDriverBlock(const stPdfRect& region) {
  // With the driver part, the name sits 20 units left of the region's middle and 5 below the
  // picture's y. Without it, the name sits at the picture's x and 30 above.
  const wxString name = m_input.remdrv ? "REMDRV" : "REM";
  stPlacedPicture pic;
  if (!DrawTitle(region, "IR Driver") || !DrawPicture(IrDriverPicture(m_input.remdrv), region, 1, 2, pic))
    return false;
  const double x = m_input.remdrv ? region.left + region.Width() / 2 - 20 : pic.x;
  const double y = m_input.remdrv ? pic.y - 5 : pic.y + 30;
  return m_canvas->BeginText() && m_canvas->SetFontSize(11) && m_canvas->TextOut(x, y, name) &&
         m_canvas->EndText();
}

// The title follows the project kind. The picture is placed with the fraction 1/2, as the IR
// driver's is, and the part name goes at the same spot as the driver name.
bool CDlgDiagram::DrawLedBlock(const stPdfRect& region) {
  stPlacedPicture pic;
  if (!DrawTitle(region, GetLangText(m_kind.IsLcd() ? "IDS_BACKLIGHT" : "IDS_LED")) ||
      !DrawPicture(LedOutputPicture(), region, 1, 2, pic))
    return false;
  return m_canvas->BeginText() &&
         m_canvas->TextOut(region.left + region.Width() / 2 - 20, pic.y - 5, LedPartName(m_kind.lcdMode)) &&
         m_canvas->EndText();
}

bool CDlgDiagram::DrawCrystalBlock(const stPdfRect& region) {
  // The crystal picture's labels come from the config section named like the file without its
  // extension.
  return DrawTitle(region, GetLangText("IDS_CRYSTALCIRCUIT")) &&
         DrawLabelledPicture("Crystal_oscillator_circuit.png", "Crystal_oscillator_circuit", region);
}

// --- Keys.

// The key set-up draws its picture once on a single pixel to tell its size,
// so the canvas it is then drawn on is no larger than the picture.
wxSize CDlgDiagram::KeyPictureSize() const {
  // The 1 by 1 bitmap is held in pixel while the callback draws on it, and is deselected before it
  // is destroyed. Only the size the callback returns is kept.
  wxMemoryDC dc;
  const wxBitmap pixel = WhiteBitmap(1, 1, dc);
  const wxSize drawn = m_input.drawKeyPicture(dc);
  dc.SelectObject(wxNullBitmap);
  return drawn;
}

wxBitmap CDlgDiagram::RenderKeyDiagram(int width, int height) {
  wxMemoryDC dc;
  wxBitmap bitmap = WhiteBitmap(width, height, dc);
  // Offset and scale are reset first. A call without a key picture, or with an empty one, then
  // leaves a plain 1:1 placement for the key texts.
  m_keyOffsetX = m_keyOffsetY = 0;
  m_keyScaleX = m_keyScaleY = 1;
  if (!m_input.drawKeyPicture) return bitmap;
  const wxSize drawn = KeyPictureSize();
  // The drawn size is clamped to the key canvas, so drawing on that canvas keeps only that much of
  // a larger picture.
  const int ew = std::clamp(drawn.x, 0, kKeyCanvasWidth), eh = std::clamp(drawn.y, 0, kKeyCanvasHeight);
  wxMemoryDC source;
  const wxBitmap canvas = WhiteBitmap(ew, eh, source);
  m_input.drawKeyPicture(source);
  // A smaller picture is centred. In a direction where it is larger, the offset is 0.
  m_keyOffsetX = std::max(0, (width - ew) / 2);
  m_keyOffsetY = std::max(0, (height - eh) / 2);
  const int x = m_keyOffsetX, y = m_keyOffsetY;
  if (ew <= width && eh <= height) {
    dc.Blit(x, y, ew, eh, &source, 0, 0);
  } else if (ew > 0 && eh > 0) {
    // A picture too large is stretched into what is left past the offsets, and the scale is
    // recorded per axis. A 600 by 200 picture in 400 by 300 gives offsets 0 and 50, scale x
    // 400/600 and scale y 250/200.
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
  // A touch remote draws its keys as vector figures instead of the rendered key picture, starting
  // 40 units below the block's top to clear the title.
  if (m_input.ports.touch) {
    stPdfRect area = region;
    area.top -= 40;
    CTouchLayout layout;
    // Only as many keys as both lists cover are drawn, numbered from 1.
    const std::size_t keys = std::min(m_input.touchNames.size(), m_input.touchLabels.size());
    for (std::size_t i = 0; i < keys; ++i)
      layout.AddElement(m_input.touchNames[i], wxString::Format("%d", static_cast<int>(i) + 1),
                        m_input.touchLabels[i]);
    return layout.DrawPdf(canvas, area);
  }
  // The pixel size comes from the region mapped to window coordinates for the page height, and is
  // kept at least 1 by 1.
  const stPixelBox box = KeyRenderBox(ToWindow(region, m_size.height), m_kind);
  const int w = std::max(1, box.Width()), h = std::max(1, box.Height());
  const wxBitmap keys = RenderKeyDiagram(w, h);
  const bool matrix = m_input.ports.matrix;
  // A matrix key picture is placed with the fraction 2/3, any other with 1/1.
  const stPlacedPicture pic = PlacePicture(region, w, h, matrix ? 2 : 1, matrix ? 3 : 1);
  if (!canvas.DrawRgbImage(BitmapRgb(keys), w, h, pic.x, pic.y, pic.width, pic.height) ||
      !canvas.SetFontSize(10))
    return false;
  // Without a text callback, the picture alone makes up the key block.
  if (!m_input.drawKeyTexts) return true;
  stKeyPicturePlacement at;
  at.originX = static_cast<float>(pic.x);
  // The texts are placed from the picture's top-left corner, pic.y plus its height. They are
  // shifted and scaled as RenderKeyDiagram drew the picture.
  at.originY = static_cast<float>(pic.y + pic.height);
  at.dx = m_keyOffsetX;
  at.dy = m_keyOffsetY;
  at.scaleX = m_keyScaleX;
  at.scaleY = m_keyScaleY;
  // A false result from the callback is passed on as the canvas's failure.
  return m_input.drawKeyTexts(canvas.Doc(), canvas.Page(), canvas.Font(), at) || canvas.Fail();
}

// --- LCD panel.

wxBitmap CDlgDiagram::RenderLcdGlass(int width, int height, int glassWidth) const {
  wxMemoryDC dc;
  wxBitmap bitmap = WhiteBitmap(width, height, dc);
  const stPixelBox glass = LcdGlassBox(width, height, glassWidth);
  // The glass is a black rounded frame 2 pixels wide. Each LCD line gets a 30-pixel stroke from
  // the frame's top edge, at the x that LcdGlassLineX gives for its index.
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
  // The type picture is shown for a standard LCD remote whose LcdRType setting is 0.
  const bool lcdType = IsLcdStandardRemote(m_kind.lcdMode) && !m_doc.OtherSettings.LcdRType;
  int shift = 0;
  if (lcdType) {
    const std::shared_ptr<const stRgbaImage> type = CachedDiagramPicture(ImagePath("LCD_Type.png"));
    if (!type) {
      m_failedFile = ImagePath("LCD_Type.png");
      return canvas.Fail();
    }
    // The glass moves right by half the type picture's width plus 80; a 200-pixel picture gives
    // 180.
    shift = type->width / 2 + 80;
  }
  const stLcdPanelLayout layout = LayoutLcdPanel(region, w, h, glassWidth, shift);
  if (!canvas.DrawRgbImage(BitmapRgb(glass), w, h, layout.glass.x, layout.glass.y, layout.glass.width,
                           layout.glass.height) ||
      !canvas.StrokeCircle(layout.pinOne.x, layout.pinOne.y, 2, 1))
    return false;
  // The type picture fills the band from x 0 to the glass's left edge, over the region's height.
  if (lcdType &&
      !DrawLabelledPicture("LCD_Type.png", "LCD_Type", {0, region.top, layout.glass.x, region.bottom}))
    return false;
  if (!canvas.BeginText() || !canvas.SetFontSize(11)) return false;
  for (const stLcdLine& line : m_functions.lcdLines) {
    // COM lines take slots by their number, and SEG lines follow all COM slots: with 4 COMs, SEG2
    // is slot 6.
    const int slot = line.com ? line.number : m_doc.LcdComCount + line.number;
    const int x = LcdLabelX(region, glassWidth, shift, kScreenLineHeight, slot);
    const wxString name = wxString::Format(line.com ? "COM%d" : "SEG%d", line.number);
    const wxString prefix = wxString::Format(line.com ? "CM%d" : "SG%d", line.number);
    // A COM line shows its pin whenever one is set, a SEG line only when its pin text contains P.
    // The wired text then reads as the prefix with the pin in parentheses.
    const bool withPin = line.com ? !line.pin.empty() : line.pin.Contains("P");
    const wxString wired = withPin ? wxString::Format("%s(%s)", prefix, line.pin) : prefix;
    // The name starts one and a half of its own widths from labelBaseY (a width of 20 gives
    // labelBaseY - 30). The wired text starts at labelBaseY + 24.
    if (!canvas.RotatedText(x, layout.labelBaseY - 3 * canvas.TextWidthUp(name) / 2, name) ||
        !canvas.RotatedText(x, layout.labelBaseY + 24, wired))
      return false;
  }
  return canvas.EndText();
}
