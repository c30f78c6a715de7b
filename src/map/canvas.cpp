// The dot canvas: a byte of Braille bits and a byte of ink per cell. Lines
// are cut to the canvas first (a zoomed view sends lines far outside it),
// then stepped dot by dot.
#include "map/canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace tq::map {

namespace {

// Braille's numbering of the eight dots of a cell, by (x, y) in the cell.
constexpr std::uint8_t kDotBit[4][2] = {{0x01, 0x08}, {0x02, 0x10}, {0x04, 0x20}, {0x40, 0x80}};
constexpr std::uint8_t kUpperHalf = 0x01 | 0x08 | 0x02 | 0x10;

// Liang-Barsky: cuts the segment to [lo, hi] on both axes; false when
// nothing of it is left.
bool Cut(double& x0, double& y0, double& x1, double& y1, double lo, double hiX, double hiY) {
  double t0 = 0, t1 = 1;
  const double dx = x1 - x0, dy = y1 - y0;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {x0 - lo, hiX - x0, y0 - lo, hiY - y0};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) {
        return false;
      }
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0) {
      t0 = std::max(t0, t);
    } else {
      t1 = std::min(t1, t);
    }
    if (t0 > t1) {
      return false;
    }
  }
  const double ax = x0 + t0 * dx, ay = y0 + t0 * dy;
  x1 = x0 + t1 * dx;
  y1 = y0 + t1 * dy;
  x0 = ax;
  y0 = ay;
  return true;
}

}  // namespace

Canvas::Canvas(int cols, int rows)
    : cols_(std::max(cols, 0)),
      rows_(std::max(rows, 0)),
      bits_(static_cast<std::size_t>(cols_) * static_cast<std::size_t>(rows_), 0),
      ink_(bits_.size(), 0) {}

void Canvas::Set(int x, int y, Ink ink) {
  if (x < 0 || y < 0 || x >= DotCols() || y >= DotRows()) {
    return;
  }
  const std::size_t i = Index(x / 2, y / 4);
  bits_[i] |= kDotBit[y % 4][x % 2];
  ink_[i] = std::max(ink_[i], ink);
}

bool Canvas::IsSet(int x, int y) const {
  if (x < 0 || y < 0 || x >= DotCols() || y >= DotRows()) {
    return false;
  }
  return (bits_[Index(x / 2, y / 4)] & kDotBit[y % 4][x % 2]) != 0;
}

void Canvas::Line(double x0, double y0, double x1, double y1, Ink ink) {
  // Half a dot beyond the edges, so that rounding keeps the edge dots.
  if (!Cut(x0, y0, x1, y1, -0.5, DotCols() - 0.5, DotRows() - 0.5)) {
    return;
  }
  int x = static_cast<int>(std::lround(x0)), y = static_cast<int>(std::lround(y0));
  const int xe = static_cast<int>(std::lround(x1)), ye = static_cast<int>(std::lround(y1));
  const int dx = std::abs(xe - x), dy = -std::abs(ye - y);
  const int sx = x < xe ? 1 : -1, sy = y < ye ? 1 : -1;
  int error = dx + dy;
  for (;;) {
    Set(x, y, ink);
    if (x == xe && y == ye) {
      return;
    }
    const int twice = 2 * error;
    if (twice >= dy) {
      error += dy;
      x += sx;
    }
    if (twice <= dx) {
      error += dx;
      y += sy;
    }
  }
}

void Canvas::ClearCells(int left, int top, int right, int bottom) {
  for (int r = std::max(top, 0); r <= std::min(bottom, rows_ - 1); ++r) {
    for (int c = std::max(left, 0); c <= std::min(right, cols_ - 1); ++c) {
      bits_[Index(c, r)] = 0;
      ink_[Index(c, r)] = 0;
    }
  }
}

std::uint8_t Canvas::Bits(int col, int row) const {
  if (col < 0 || row < 0 || col >= cols_ || row >= rows_) {
    return 0;
  }
  return bits_[Index(col, row)];
}

Ink Canvas::InkAt(int col, int row) const {
  if (col < 0 || row < 0 || col >= cols_ || row >= rows_) {
    return 0;
  }
  return ink_[Index(col, row)];
}

char32_t Canvas::Glyph(int col, int row, bool unicode) const {
  const std::uint8_t bits = Bits(col, row);
  if (bits == 0) {
    return U' ';
  }
  if (unicode) {
    return U'\u2800' + bits;
  }
  const bool upper = (bits & kUpperHalf) != 0;
  const bool lower = (bits & ~kUpperHalf) != 0;
  return upper && lower ? U':' : (upper ? U'\'' : U'.');
}

}  // namespace tq::map
