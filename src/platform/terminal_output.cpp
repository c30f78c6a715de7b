// The terminal back end's output: the model compared with the frame last
// drawn and only changed cells sent, by the painter, centred on a larger
// terminal; the cursor, and the notice of a terminal too small.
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

// The cell screen: only changed cells are sent, as for the text screen; a
// grid of another size than the terminal (a resize not yet followed) is cut.
void Core::DrawCells() {
  const bool full = needFull_ || drawnCells_.Rows() != cells_.Rows() || drawnCells_.Cols() != cells_.Cols();
  if (full) {
    painter_.Clear(Look(0x07));
  }
  const int rows = std::min(cells_.Rows(), LINES);
  const int cols = std::min(cells_.Cols(), COLS);
  std::string glyph;
  for (int r = 1; r <= rows; ++r) {
    for (int c = 1; c <= cols; ++c) {
      const Cell cell = cells_.At(r, c);
      const CellLook look = Look(cell.attr);
      // Outside a UTF-8 locale only ASCII can be shown; the caller draws in it.
      const bool shown = cell.ch > 0x20 && (utf8_ || cell.ch < 0x7F) && !look.hidden;
      if (full ? !shown && painter_.ErasedAfterClear(look) : drawnCells_.At(r, c) == cell) {
        continue;
      }
      glyph.clear();
      AppendUtf8(glyph, shown ? cell.ch : U' ');
      painter_.MoveTo(r - 1, c - 1);
      painter_.Pen(look);
      painter_.Glyphs(glyph, 1);
    }
  }
  drawnCells_ = cells_;
  needFull_ = false;
  const int shape = cells_.cursorVisible ? 1 : 0;
  if (shape != cursorShape_) {
    painter_.CursorVisibility(shape);
    cursorShape_ = shape;
  }
  painter_.MoveTo(std::clamp(cells_.cursorRow, 1, std::max(rows, 1)) - 1,
                  std::clamp(cells_.cursorCol, 1, std::max(cols, 1)) - 1);
  cursorRow_ = cursorCol_ = 0;  // the text screen's cursor is placed anew
  WriteRaw(outFd_, painter_.Take());
}

Core::Origin Core::ScreenOrigin() const {
  if (tooSmall_ || cellMode_) {
    return {};
  }
  return {(LINES - kRows) / 2, (COLS - kCols) / 2};
}

namespace {

// How many cells a gap may have that is cheaper drawn again than skipped.
constexpr int kLongestRedrawnGap = 8;

}  // namespace

// True when cell (0-based index) already shows what the model holds: after
// a clear, a blank the clear left; otherwise a cell unchanged since drawn.
bool Core::Shown(int cell, bool full) const {
  const auto i = static_cast<std::size_t>(cell) * 2;
  if (full) {
    const CellLook look = Look(model_.video[i + 1]);
    return painter_.Blank(model_.video[i], look) && painter_.ErasedAfterClear(look);
  }
  return drawn_[i] == model_.video[i] && drawn_[i + 1] == model_.video[i + 1];
}

// The cursor to model cell (row, col), 0-based: a short gap of cells in the
// pen's look is drawn again where that is shorter than a move.
void Core::GoTo(int row, int col, const Origin& origin) {
  const int termRow = origin.row + row;
  const int termCol = origin.col + col;
  const int from = painter_.Col() - origin.col;
  const int gap = col - from;
  if (painter_.Row() == termRow && painter_.PenKnown() && from >= 0 && gap > 0 && gap <= kLongestRedrawnGap) {
    std::size_t bytes = 0;
    bool samePen = true;
    for (int c = from; c < col && samePen; ++c) {
      const auto i = static_cast<std::size_t>(row * kCols + c) * 2;
      const CellLook look = Look(model_.video[i + 1]);
      samePen = CellLook{look.attrs, look.fg, look.bg, false} == painter_.CurrentPen();
      bytes += painter_.Glyph(look.hidden ? ' ' : model_.video[i]).size();
    }
    if (samePen && bytes <= painter_.MoveCost(termRow, termCol)) {
      for (int c = from; c < col; ++c) {
        const auto i = static_cast<std::size_t>(row * kCols + c) * 2;
        painter_.Cells(model_.video[i], Look(model_.video[i + 1]), 1);
      }
      return;
    }
  }
  painter_.MoveTo(termRow, termCol);
}

// One row of the model: runs of equal cells (repeated where the terminal
// can), a blank end of the row erased.
void Core::DrawRow(int row, bool full, const Origin& origin) {
  const auto& video = model_.video;
  auto at = [&](int col) { return static_cast<std::size_t>(row * kCols + col) * 2; };
  // Where the row's blank end of one attribute begins.
  int tail = kCols;
  while (tail > 0 && video[at(tail - 1) + 1] == video[at(kCols - 1) + 1] &&
         painter_.Blank(video[at(tail - 1)], Look(video[at(tail - 1) + 1]))) {
    --tail;
  }
  const CellLook tailLook = Look(video[at(kCols - 1) + 1]);
  // An erase runs to the terminal's edge: beyond the screen it must leave
  // the blank a clear leaves.
  const bool toEdge = origin.col + kCols == COLS || painter_.ErasedAfterClear(tailLook) ||
                      (tailLook.attrs == 0 && tailLook.bg <= 0);
  const bool eraseTail = tail < kCols && painter_.CanEraseLine() && painter_.ErasesAs(tailLook) && toEdge;
  for (int col = 0; col < kCols;) {
    if (Shown(row * kCols + col, full)) {
      ++col;
      continue;
    }
    if (eraseTail && col >= tail && kCols - col > 3) {
      GoTo(row, col, origin);
      painter_.Pen(tailLook);
      painter_.EraseLine();
      return;
    }
    const std::size_t i = at(col);
    int run = 1;
    while (col + run < kCols && video[at(col + run)] == video[i] &&
           video[at(col + run) + 1] == video[i + 1]) {
      ++run;
    }
    while (run > 1 && Shown(row * kCols + col + run - 1, full)) {
      --run;
    }
    GoTo(row, col, origin);
    const CellLook look = Look(video[i + 1]);
    painter_.Pen(look);
    painter_.Cells(video[i], look, run);
    col += run;
  }
}

void Core::PlaceCursor(const TextScreen& screen, const Origin& origin) {
  const int shape = CursorShape(screen);
  if (shape != cursorShape_) {
    if (shape != 0 && !cursorStyle_.set.empty()) {
      // The shape itself through the style capability; the visibility
      // capability only shows it.
      painter_.CursorVisibility(1);
      if (const char* set = tiparm(cursorStyle_.set.c_str(), shape == 2 ? kBlockStyle : kUnderlineStyle)) {
        painter_.Raw(set);
      }
      styleSet_ = true;
    } else {
      painter_.CursorVisibility(shape);
    }
    cursorShape_ = shape;
  }
  painter_.MoveTo(origin.row + screen.row - 1, origin.col + screen.col - 1);
  cursorRow_ = screen.row;
  cursorCol_ = screen.col;
}

void Core::Draw() {
  if (!haveModel_) {
    return;
  }
  if (!painter_.Loaded()) {
    std::array<std::string, 256> glyphs;
    for (std::size_t b = 0; b < glyphs.size(); ++b) {
      AppendUtf8(glyphs[b], static_cast<char32_t>(glyph_[b]));
    }
    painter_.Load(colours_, glyphs, multiplexed_);
  }
  if (cursesOwes_) {
    // curses switches to the program's screen (and back from a shell) in
    // its own update; it draws nothing of ours.
    wnoutrefresh(stdscr);
    doupdate();
    painter_.Forget();
    cursesOwes_ = false;
  }
  painter_.SetSize(LINES, COLS);
  if (tooSmall_) {
    if (!noticeShown_) {
      DrawNotice();
    }
    return;
  }
  if (cellMode_) {
    DrawCells();
    return;
  }
  const auto& video = model_.video;
  const bool cursorMoved =
      model_.row != cursorRow_ || model_.col != cursorCol_ || CursorShape(model_) != cursorShape_;
  if (!needFull_ && !cursorMoved && video == drawn_) {
    return;  // nothing to send
  }
  const Origin origin = ScreenOrigin();
  // A new screen is drawn on a clear one: the blanks cost nothing then.
  const bool full = needFull_ || ChangedCells() > kRows * kCols / 2;
  if (full) {
    painter_.Clear(CommonBlank());
  }
  if (full || video != drawn_) {
    for (int row = 0; row < kRows; ++row) {
      DrawRow(row, full, origin);
    }
  }
  drawn_ = video;
  needFull_ = false;
  PlaceCursor(model_, origin);
  WriteRaw(outFd_, painter_.Take());
}

int Core::ChangedCells() const {
  int changed = 0;
  for (std::size_t i = 0; i < drawn_.size(); i += 2) {
    changed += drawn_[i] != model_.video[i] || drawn_[i + 1] != model_.video[i + 1] ? 1 : 0;
  }
  return changed;
}

// The look most blank cells of the model have, for a clear to leave: black
// where the screen does not fill the terminal, as the rest stays blank.
CellLook Core::CommonBlank() const {
  if (LINES != kRows || COLS != kCols) {
    return Look(0x07);
  }
  std::array<int, 256> count{};
  for (std::size_t i = 0; i < model_.video.size(); i += 2) {
    if (painter_.Blank(model_.video[i], Look(model_.video[i + 1]))) {
      ++count[model_.video[i + 1]];
    }
  }
  std::size_t most = 0x07;
  for (std::size_t a = 0; a < count.size(); ++a) {
    if (count[a] > count[most] && painter_.ErasesAs(Look(static_cast<std::uint8_t>(a)))) {
      most = a;
    }
  }
  return Look(static_cast<std::uint8_t>(most));
}

void Core::DrawNotice() {
  char text[160];
  std::snprintf(text, sizeof text, kSmallNotice, COLS, LINES);
  painter_.Clear(Look(0x07));
  painter_.Pen(Look(0x07));
  int row = 0;
  for (const std::string& line : Wrap(text, COLS)) {
    if (row >= LINES) {
      break;
    }
    painter_.MoveTo(row++, 0);
    painter_.Text(line.substr(0, static_cast<std::size_t>(COLS)));
  }
  painter_.CursorVisibility(0);
  cursorShape_ = 0;
  WriteRaw(outFd_, painter_.Take());
  noticeShown_ = true;
  needFull_ = true;  // when the terminal is big enough again, all is drawn
}

// curses last left the terminal in its normal pen, the cursor home and shown
// (its own update, before ours); endwin goes on from there.
void Core::EndDrawing() {
  if (!painter_.Loaded() || cursesOwes_) {
    return;
  }
  painter_.Normal();
  painter_.MoveTo(0, 0);
  painter_.CursorVisibility(1);
  WriteRaw(outFd_, painter_.Take());
  painter_.Forget();
  cursorShape_ = -1;
  cursesOwes_ = true;
}

}  // namespace tq::platform::terminal_detail
