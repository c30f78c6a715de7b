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
  model_ = screen;
  haveModel_ = true;
  Draw();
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
