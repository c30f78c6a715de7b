// The terminal back end's output: the model compared with the frame last
// drawn, only changed cells handed to curses, the cursor, and the notice of
// a terminal too small.
#include "platform/terminal_core.h"

namespace tq::platform::terminal_detail {

// Follows the terminal's size; true when it changed (or force).
bool Core::CheckSize(bool force) {
  if (!restore::TakeResize() && !force) {
    return false;
  }
  int rows = fixedRows_, cols = fixedCols_;
  winsize size{};
  if ((rows <= 0 || cols <= 0) && ::ioctl(outFd_, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 &&
      size.ws_col > 0) {
    rows = size.ws_row;
    cols = size.ws_col;
  }
  if (rows > 0 && cols > 0 && (rows != LINES || cols != COLS)) {
    resize_term(rows, cols);
  }
  tooSmall_ = LINES < kRows || COLS < kCols;
  needFull_ = true;
  noticeShown_ = false;
  restore::SetResetBytes(mouseOff_ + ResetBytes(LINES));
  return true;
}

void Core::Present(const TextScreen& screen) {
  Resume();
  CheckSize(false);
  if (cellMode_) {
    cellMode_ = false;
    needFull_ = true;
  }
  model_ = screen;
  haveModel_ = true;
  Draw();
}

void Core::PresentCells(const CellGrid& grid) {
  Resume();
  CheckSize(false);
  if (!cellMode_) {
    cellMode_ = true;
    needFull_ = true;
  }
  cells_ = grid;
  haveModel_ = true;
  Draw();
}

Display::Size Core::CellSize() {
  CheckSize(false);
  return {LINES, COLS};
}

void Core::PutCell(int row, int col, const Cell& cell) {
  const CellLook look = Look(cell.attr);
  // Outside a UTF-8 locale only ASCII can be shown; the caller draws in it.
  const bool shown = cell.ch >= 0x20 && (utf8_ || cell.ch < 0x7F);
  wchar_t text[2] = {look.hidden || !shown ? L' ' : static_cast<wchar_t>(cell.ch), L'\0'};
  cchar_t out;
  setcchar(&out, text, look.attrs, look.pair, nullptr);
  mvwadd_wch(stdscr, row - 1, col - 1, &out);
}

// The cell screen: only changed cells are sent, as for the text screen; a
// grid of another size than the terminal (a resize not yet followed) is cut.
void Core::DrawCells() {
  const bool full = needFull_ || drawnCells_.Rows() != cells_.Rows() || drawnCells_.Cols() != cells_.Cols();
  if (full) {
    werase(stdscr);
    clearok(curscr, TRUE);
  }
  const int rows = std::min(cells_.Rows(), LINES);
  const int cols = std::min(cells_.Cols(), COLS);
  for (int r = 1; r <= rows; ++r) {
    for (int c = 1; c <= cols; ++c) {
      const Cell cell = cells_.At(r, c);
      if (full || drawnCells_.At(r, c) != cell) {
        PutCell(r, c, cell);
      }
    }
  }
  drawnCells_ = cells_;
  needFull_ = false;
  const int shape = cells_.cursorVisible ? 1 : 0;
  if (shape != cursorShape_) {
    curs_set(shape);
    cursorShape_ = shape;
  }
  wmove(stdscr, std::clamp(cells_.cursorRow, 1, std::max(rows, 1)) - 1,
        std::clamp(cells_.cursorCol, 1, std::max(cols, 1)) - 1);
  cursorRow_ = cursorCol_ = 0;  // the text screen's cursor is placed anew
  wnoutrefresh(stdscr);
  doupdate();
}

// The look of an attribute, with its colour pair defined.
CellLook Core::Look(std::uint8_t attribute) {
  const CellLook look = LookOf(attribute, colours_);
  if (look.pair != 0 && !pairDefined_[static_cast<std::size_t>(look.pair)]) {
    DefinePair(look.pair, colours_);
    pairDefined_[static_cast<std::size_t>(look.pair)] = true;
  }
  return look;
}

void Core::DrawCell(int index, std::uint8_t ch, std::uint8_t attribute) {
  const CellLook look = Look(attribute);
  wchar_t text[2] = {look.hidden ? L' ' : glyph_[ch], L'\0'};
  cchar_t cell;
  setcchar(&cell, text, look.attrs, look.pair, nullptr);
  // The bottom right cell answers ERR (the cursor cannot advance), but it
  // is drawn.
  mvwadd_wch(stdscr, index / kCols, index % kCols, &cell);
}

void Core::PlaceCursor(const TextScreen& screen) {
  const int shape = CursorShape(screen);
  if (shape != cursorShape_) {
    if (shape != 0 && !cursorStyle_.set.empty()) {
      // The shape itself through the style capability; curses only shows it.
      curs_set(1);
      if (const char* set = tiparm(cursorStyle_.set.c_str(), shape == 2 ? kBlockStyle : kUnderlineStyle)) {
        WriteRaw(outFd_, set);
      }
      styleSet_ = true;
    } else {
      curs_set(shape);
    }
    cursorShape_ = shape;
  }
  wmove(stdscr, screen.row - 1, screen.col - 1);
  cursorRow_ = screen.row;
  cursorCol_ = screen.col;
}

void Core::Draw() {
  if (!haveModel_) {
    return;
  }
  if (tooSmall_) {
    if (!noticeShown_) {
      DrawNotice();
    }
    return;
  }
  if (cellMode_) {
    return DrawCells();
  }
  if (needFull_) {
    werase(stdscr);
    clearok(curscr, TRUE);
  }
  const auto& video = model_.video;
  const bool cursorMoved =
      model_.row != cursorRow_ || model_.col != cursorCol_ || CursorShape(model_) != cursorShape_;
  if (!needFull_ && !cursorMoved && video == drawn_) {
    return;  // nothing to send
  }
  for (std::size_t i = 0; i < video.size(); i += 2) {
    if (needFull_ || drawn_[i] != video[i] || drawn_[i + 1] != video[i + 1]) {
      DrawCell(static_cast<int>(i / 2), video[i], video[i + 1]);
    }
  }
  drawn_ = video;
  needFull_ = false;
  PlaceCursor(model_);
  wnoutrefresh(stdscr);
  doupdate();
}

void Core::DrawNotice() {
  werase(stdscr);
  char text[160];
  std::snprintf(text, sizeof text, kSmallNotice, COLS, LINES);
  const CellLook look = Look(0x07);
  wattr_set(stdscr, look.attrs, look.pair, nullptr);
  int row = 0;
  for (const std::string& line : Wrap(text, COLS)) {
    if (row >= LINES) {
      break;
    }
    mvwaddnstr(stdscr, row++, 0, line.c_str(), COLS);
  }
  wattr_set(stdscr, A_NORMAL, 0, nullptr);
  curs_set(0);
  cursorShape_ = 0;
  clearok(curscr, TRUE);
  wnoutrefresh(stdscr);
  doupdate();
  noticeShown_ = true;
  needFull_ = true;  // when the terminal is big enough again, all is drawn
}

}  // namespace tq::platform::terminal_detail
