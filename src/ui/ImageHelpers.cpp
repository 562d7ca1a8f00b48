/*
 * Loads pictures into wxImage from files or from compiled resources, premultiplies alpha, scales,
 * draws and tiles them. Both loaders empty the image first and silence the toolkit's log, so a
 * failure shows only as a false return and an empty image. ScaleHighQuality sends an enlargement
 * of an opaque, unmasked image through ScaleSeparable; the others go to the toolkit.
 * ScaleSeparable builds per-axis tap tables with CubicTaps, caches horizontal passes of source
 * rows, and sums a value again with ExactChannel when it lies near a rounding edge. RepeatTile and
 * FillWithTile work as a pair: the first enlarges a tile, the second lays any tile across a
 * rectangle aligned to the DC origin.
 */
#include "ui/ImageHelpers.h"

#include "ui/Resources.h"

#include <wx/bitmap.h>
#include <wx/dc.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/mstream.h>

#include <algorithm>
#include <array>
#include <vector>

// An empty path returns false without asking the file system.
bool ImageFileExists(const wxString& path) { return !path.empty() && wxFileName::FileExists(path); }

bool LoadImageFromFile(wxImage& image, const wxString& path) {
  // Emptying first means every false return leaves the image empty, so callers can also test IsOk.
  image.Destroy();
  if (!ImageFileExists(path)) return false;
  // wxLogNull stops the toolkit from logging an unreadable file while it is in scope; the caller
  // learns of the failure only from the return value.
  wxLogNull quiet;
  if (!image.LoadFile(path, wxBITMAP_TYPE_ANY)) {
    image.Destroy();
    return false;
  }
  return true;
}

bool LoadImageFromResource(wxImage& image, int resourceId, const wxString& type) {
  image.Destroy();
  // The comparison ignores case, so "PNG" and "png" both pick the PNG resources; any other string
  // picks the bitmap ones.
  const ResourceKind kind = type.IsSameAs("png", false) ? ResourceKind::kPng : ResourceKind::kBitmap;
  const stResource* resource = FindProgramResource(resourceId, kind);
  if (!resource) return false;
  wxMemoryInputStream stream(resource->data, resource->size);
  wxLogNull quiet;
  // wxBITMAP_TYPE_ANY lets the toolkit find the format from the bytes rather than from the
  // resource kind.
  if (!image.LoadFile(stream, wxBITMAP_TYPE_ANY)) {
    image.Destroy();
    return false;
  }
  return true;
}

void PremultiplyAlpha(wxImage& image) {
  if (!image.IsOk() || !image.HasAlpha()) return;
  unsigned char* rgb = image.GetData();
  const unsigned char* alpha = image.GetAlpha();
  // Alpha holds one byte per pixel and the data three, so pixel i's alpha is alpha[i] and its
  // channels are rgb[3*i] to rgb[3*i+2].
  const long count = static_cast<long>(image.GetWidth()) * image.GetHeight();
  for (long i = 0; i < count; ++i) {
    for (int channel = 0; channel < 3; ++channel) {
      // Integer division truncates: a channel of 200 under alpha 128 becomes 25600/255 = 100.
      // Alpha 255 keeps the channel and alpha 0 clears it.
      rgb[3 * i + channel] = static_cast<unsigned char>(rgb[3 * i + channel] * alpha[i] / 255);
    }
  }
}

namespace {

// The toolkit's bicubic B-spline: for each destination pixel along one axis, the four source
// pixels it reads (clamped to the edge) and their weights.
struct stCubicTaps {
  // Weights and indices are stored for offsets -1, 0, 1 and 2 from the source position, at array
  // slots 0 to 3.
  std::array<double, 4> weight;
  std::array<int, 4> index;
};

// The cube of the positive part of value; zero or negative input gives 0.
double SplineCube(double value) { return value <= 0.0 ? 0.0 : value * value * value; }

// The cubic B-spline kernel as a sum of truncated cubes. At 0 it gives (8 - 4)/6 = 2/3, at ±1 it
// gives 1/6, and at ±2 or beyond it gives 0.
double SplineWeight(double value) {
  return (SplineCube(value + 2) - 4 * SplineCube(value + 1) + 6 * SplineCube(value) -
          4 * SplineCube(value - 1)) /
         6;
}

// Destination pixels 0..to-1 map onto source pixels 0..from-1; a single one onto the middle.
std::vector<stCubicTaps> CubicTaps(int from, int to) {
  std::vector<stCubicTaps> taps(static_cast<std::size_t>(to));
  // Maps the end pixels onto each other. For from 4 and to 7 the step is 3/6 = 0.5, so destination
  // 3 reads source 1.5.
  const double step = to > 1 ? static_cast<double>(from - 1) / (to - 1) : 0.0;
  for (int d = 0; d < to; ++d) {
    const double source = to > 1 ? static_cast<double>(d) * step : static_cast<double>(from - 1) / 2.0;
    // Source is never negative, so truncating to int is the floor.
    const double fraction = source - static_cast<int>(source);
    stCubicTaps& tap = taps[static_cast<std::size_t>(d)];
    for (int k = -1; k <= 2; ++k) {
      const double at = source + k;
      // Clamps taps to the edge. At destination 0 the offset -1 tap reads index 0, so the first
      // source pixel is counted twice.
      tap.index[k + 1] = at < 0.0 ? 0 : at >= from ? from - 1 : static_cast<int>(at);
      // For fraction 0 the four weights are 1/6, 4/6, 1/6 and 0. For fraction 0.5 they are about
      // 0.021, 0.479, 0.479 and 0.021. In both cases the sum is 1 and no weight is negative.
      tap.weight[k + 1] = SplineWeight(k - fraction);
    }
  }
  return taps;
}

// One channel of one pixel summed in the toolkit's order, so that it rounds as the toolkit's does.
unsigned char ExactChannel(const unsigned char* data, int width, const stCubicTaps& down,
                           const stCubicTaps& across, int channel) {
  double sum = 0;
  for (int k = 0; k < 4; ++k) {
    for (int i = 0; i < 4; ++i) {
      const std::size_t at =
          (static_cast<std::size_t>(down.index[k]) * width + across.index[i]) * 3 + channel;
      // Each weight product is formed before it is multiplied with the byte, and rows run outer
      // and columns inner; this order fixes where the sum rounds.
      sum += data[at] * (down.weight[k] * across.weight[i]);
    }
  }
  // The sum is not negative, so adding 0.5 and truncating rounds to the nearest value.
  return static_cast<unsigned char>(sum + 0.5);
}

// The same B-spline as the toolkit, a pass across each source row and then one down. The two
// passes round differently from the toolkit's single sum of sixteen terms, by less than 1e-12;
// a value within kRoundingEdge of a rounding edge is summed again in the toolkit's order.
wxImage ScaleSeparable(const wxImage& image, int width, int height) {
  constexpr double kRoundingEdge = 1e-7;
  const int fromWidth = image.GetWidth();
  const int fromHeight = image.GetHeight();
  const std::vector<stCubicTaps> across = CubicTaps(fromWidth, width);
  const std::vector<stCubicTaps> down = CubicTaps(fromHeight, height);
  const unsigned char* in = image.GetData();
  // The number of bytes in one destination row, which is also the number of doubles in one cached
  // horizontal pass.
  const std::size_t values = static_cast<std::size_t>(width) * 3;

  // The passes across the source rows in use, by row number modulo the slot count: a destination
  // row reads at most four consecutive rows, and the rows it reads only move downwards.
  constexpr int kSlots = 8;
  std::vector<double> passed(kSlots * values);
  std::array<int, kSlots> passedRow;
  // -1 marks an empty slot; row numbers are never negative, so it never matches.
  passedRow.fill(-1);
  std::vector<double> source;
  // Returns the row's horizontal pass, computing it only when its slot holds a different row.
  // Clamped edge taps such as 0, 0, 1, 2 therefore reuse the same pass.
  auto rowAcross = [&](int row) -> const double* {
    double* out = &passed[static_cast<std::size_t>(row % kSlots) * values];
    if (passedRow[row % kSlots] == row) return out;
    passedRow[row % kSlots] = row;
    const unsigned char* bytes = in + static_cast<std::size_t>(row) * fromWidth * 3;
    // The row's bytes are converted to doubles once, before all destination columns read them.
    source.assign(bytes, bytes + static_cast<std::size_t>(fromWidth) * 3);
    for (const stCubicTaps& tap : across) {
      const double* p0 = &source[static_cast<std::size_t>(tap.index[0]) * 3];
      const double* p1 = &source[static_cast<std::size_t>(tap.index[1]) * 3];
      const double* p2 = &source[static_cast<std::size_t>(tap.index[2]) * 3];
      const double* p3 = &source[static_cast<std::size_t>(tap.index[3]) * 3];
      const double w0 = tap.weight[0], w1 = tap.weight[1], w2 = tap.weight[2], w3 = tap.weight[3];
      for (int c = 0; c < 3; ++c) *out++ = p0[c] * w0 + p1[c] * w1 + p2[c] * w2 + p3[c] * w3;
    }
    // The loop advanced out by exactly values doubles, so subtracting values gives the start of
    // the row.
    return out - values;
  };

  // Created without clearing; the loop below writes every byte.
  wxImage scaled(width, height, false);
  unsigned char* out = scaled.GetData();
  for (int y = 0; y < height; ++y) {
    const stCubicTaps& tap = down[static_cast<std::size_t>(y)];
    const double* r0 = rowAcross(tap.index[0]);
    const double* r1 = rowAcross(tap.index[1]);
    const double* r2 = rowAcross(tap.index[2]);
    const double* r3 = rowAcross(tap.index[3]);
    // Copies: the weights would be read again after each byte written.
    const double w0 = tap.weight[0], w1 = tap.weight[1], w2 = tap.weight[2], w3 = tap.weight[3];
    for (std::size_t j = 0; j < values; ++j) {
      const double sum = r0[j] * w0 + r1[j] * w1 + r2[j] * w2 + r3[j] * w3;
      const double rounded = sum + 0.5;  // at least 0.5: the weights are never negative
      const int whole = static_cast<int>(rounded);
      const double fraction = rounded - whole;
      // A value this close to a whole number could round one way after two passes and the other
      // way in the toolkit's sixteen-term sum; for example 99.4999999999 against 99.5000000001.
      if (fraction < kRoundingEdge || fraction > 1.0 - kRoundingEdge) {
        // j counts bytes along the row: j/3 is the destination column and j%3 is the channel.
        const int x = static_cast<int>(j / 3);
        out[j] =
            ExactChannel(in, fromWidth, tap, across[static_cast<std::size_t>(x)], static_cast<int>(j % 3));
      } else {
        out[j] = static_cast<unsigned char>(whole);
      }
    }
    out += values;
  }
  return scaled;
}

}  // namespace

bool IsDrawableSize(const wxSize& size) {
  // Both sides must lie in 1..kLargestDrawableSide; zero, negative and oversize values all fail.
  return size.x > 0 && size.y > 0 && size.x <= kLargestDrawableSide && size.y <= kLargestDrawableSide;
}

wxImage ScaleHighQuality(const wxImage& image, int width, int height) {
  if (!image.IsOk() || !IsDrawableSize(wxSize(width, height))) return wxImage();
  // The toolkit shrinks in both directions by averaging boxes, and weighs colours by alpha.
  const bool enlarges = width > image.GetWidth() || height > image.GetHeight();
  // The separable path runs only when at least one side grows and the image has neither alpha nor
  // mask. A 100x100 image going to 200x50 takes it; one going to 50x50 does not.
  if (!enlarges || image.HasAlpha() || image.HasMask())
    return image.Scale(width, height, wxIMAGE_QUALITY_HIGH);
  return ScaleSeparable(image, width, height);
}

void CenterRectOnPoint(wxRect& rect, int x, int y) {
  // Integer halves: a rect 5 wide centred on x = 10 starts at 8.
  rect.x = x - rect.width / 2;
  rect.y = y - rect.height / 2;
}

void DrawImageStretched(wxDC& dc, const wxImage& image, const wxRect& rect) {
  if (!image.IsOk() || !IsDrawableSize(rect.GetSize())) return;
  // At the same size the image is drawn without scaling; true passes the mask or alpha through.
  if (image.GetWidth() == rect.width && image.GetHeight() == rect.height) {
    dc.DrawBitmap(wxBitmap(image), rect.GetTopLeft(), true);
    return;
  }
  dc.DrawBitmap(wxBitmap(image.Scale(rect.width, rect.height, wxIMAGE_QUALITY_HIGH)), rect.GetTopLeft(),
                true);
}

void DrawImageAt(wxDC& dc, const wxImage& image, const wxPoint& topLeft) {
  if (!image.IsOk()) return;
  dc.DrawBitmap(wxBitmap(image), topLeft, true);
}

wxImage RepeatTile(const wxImage& tile, int minimum) {
  // An empty or invalid tile is returned as it is.
  if (!tile.IsOk() || tile.GetWidth() <= 0 || tile.GetHeight() <= 0) return tile;
  const int width = tile.GetWidth();
  const int height = tile.GetHeight();
  // Rounds up, and gives at least one copy. With minimum 100 and width 30, (100 + 29)/30 = 4
  // copies, so the result is 120 wide.
  const int across = std::max(1, (minimum + width - 1) / width);
  const int down = std::max(1, (minimum + height - 1) / height);
  wxImage repeated(width * across, height * down, false);
  if (tile.HasAlpha()) repeated.SetAlpha();
  // The mask colour is copied with the pixels, so masked pixels stay transparent.
  if (tile.HasMask()) repeated.SetMaskColour(tile.GetMaskRed(), tile.GetMaskGreen(), tile.GetMaskBlue());
  for (int y = 0; y < repeated.GetHeight(); ++y) {
    // Each destination row y copies source row y % height, across copies times.
    const std::size_t from = static_cast<std::size_t>(y % height) * width;
    const std::size_t to = static_cast<std::size_t>(y) * repeated.GetWidth();
    for (int copy = 0; copy < across; ++copy) {
      const std::size_t at = to + static_cast<std::size_t>(copy) * width;
      std::copy_n(tile.GetData() + from * 3, width * 3, repeated.GetData() + at * 3);
      if (tile.HasAlpha()) std::copy_n(tile.GetAlpha() + from, width, repeated.GetAlpha() + at);
    }
  }
  return repeated;
}

void FillWithTile(wxDC& dc, const wxRect& rect, const wxBitmap& tile) {
  if (!tile.IsOk() || tile.GetWidth() <= 0 || tile.GetHeight() <= 0 || rect.IsEmpty()) return;
  const int width = tile.GetWidth();
  const int height = tile.GetHeight();
  // Clipping keeps the part-tiles at the rect's edges inside it.
  wxDCClipper clip(dc, rect);
  // Steps back to the nearest multiple of the tile width at or left of rect.x, even for negative
  // x. For x = -5 and width 16, (-5 % 16 + 16) % 16 = 11, so the start is -16; for x = 20 the
  // start is 16.
  const int startX = rect.x - ((rect.x % width) + width) % width;
  const int startY = rect.y - ((rect.y % height) + height) % height;
  // GetBottom and GetRight are inclusive, so adding 1 gives the end past the last pixel.
  for (int y = startY; y < rect.GetBottom() + 1; y += height) {
    for (int x = startX; x < rect.GetRight() + 1; x += width) dc.DrawBitmap(tile, x, y, true);
  }
}
