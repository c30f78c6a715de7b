// The Unicode cell screen: a vector of cells, row by row.
#include "platform/cells.h"

#include <algorithm>

namespace tq::platform {

CellGrid::CellGrid(int rows, int cols, std::uint8_t attr)
    : rows_(std::max(rows, 0)),
      cols_(std::max(cols, 0)),
      cells_(static_cast<std::size_t>(rows_) * static_cast<std::size_t>(cols_), Cell{U' ', attr}) {}

Cell CellGrid::At(int row, int col) const {
  if (row < 1 || row > rows_ || col < 1 || col > cols_) {
    return {};
  }
  return cells_[static_cast<std::size_t>((row - 1) * cols_ + col - 1)];
}

void CellGrid::Put(int row, int col, char32_t ch, std::uint8_t attr) {
  if (row < 1 || row > rows_ || col < 1 || col > cols_) {
    return;
  }
  cells_[static_cast<std::size_t>((row - 1) * cols_ + col - 1)] = {ch, attr};
}

void CellGrid::Text(int row, int col, std::string_view text, std::uint8_t attr) {
  for (const char ch : text) {
    Put(row, col++, static_cast<unsigned char>(ch), attr);
  }
}

void CellGrid::Fill(int top, int left, int bottom, int right, std::uint8_t attr) {
  for (int r = std::max(top, 1); r <= std::min(bottom, rows_); ++r) {
    for (int c = std::max(left, 1); c <= std::min(right, cols_); ++c) {
      Put(r, c, U' ', attr);
    }
  }
}

std::string CellGrid::RowText(int row) const {
  std::string out;
  for (int c = 1; c <= cols_; ++c) {
    AppendUtf8(out, At(row, c).ch);
  }
  return out;
}

void AppendUtf8(std::string& out, char32_t ch) {
  if (ch < 0x80) {
    out += static_cast<char>(ch);
  } else if (ch < 0x800) {
    out += static_cast<char>(0xC0 | (ch >> 6));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  } else if (ch < 0x10000) {
    out += static_cast<char>(0xE0 | (ch >> 12));
    out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (ch >> 18));
    out += static_cast<char>(0x80 | ((ch >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  }
}

}  // namespace tq::platform
