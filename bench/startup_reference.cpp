// The yardstick of the start-up benchmark: a bare curses program that does
// what any full-screen program must before its first screen shows. It takes
// the character set from the locale as the guide does, opens the terminal,
// defines the colour pairs it uses, draws a whole 80 x 25 screen of text
// with box-drawing characters in several colours (a framed window in the
// middle, as the main menu stands on its frame), shows it and waits for a
// key. The benchmark recognises its screen by the window's last line.
#define NCURSES_WIDECHAR 1
#include <curses.h>

#include <clocale>
#include <cstring>
#include <cwchar>
#include <initializer_list>

namespace {

constexpr int kRows = 25;
constexpr int kCols = 80;

// Colour pairs numbered as PC attributes: background x 16 + foreground.
constexpr short kBody = 0x07;
constexpr short kFrame = 0x0E;
constexpr short kWindow = 0x1F;
constexpr short kBar = 0x0E;
constexpr short kTitle = 0x1E;
constexpr short kKeys = 0x70;

void Put(int row, int col, const wchar_t* text, short pair) {
  for (int i = 0; text[i] != L'\0' && col + i < kCols; ++i) {
    wchar_t cell[2] = {text[i], L'\0'};
    cchar_t wide;
    setcchar(&wide, cell, A_NORMAL, pair, nullptr);
    mvadd_wch(row, col + i, &wide);
  }
}

void Fill(int row, int col, int width, wchar_t ch, short pair) {
  for (int i = 0; i < width && col + i < kCols; ++i) {
    const wchar_t cell[2] = {ch, L'\0'};
    Put(row, col + i, cell, pair);
  }
}

void DrawFrame() {
  Fill(0, 0, kCols, L'═', kFrame);
  Put(0, 30, L" FLIGHT GUIDE ", kFrame);
  for (int row = 1; row < kRows - 1; ++row) {
    Put(row, 0, L"║", kFrame);
    Fill(row, 1, kCols - 2, L' ', kBody);
    Put(row, kCols - 1, L"║", kFrame);
  }
  for (int row = 2; row < kRows - 2; row += 2) {
    Put(row, 3, L"TO:                 FROM:               DATE:        TIME:    ", kBody);
  }
  Fill(kRows - 1, 0, kCols, L' ', kKeys);
  Put(kRows - 1, 1, L"F1-HLP F2-CTY F3-AIR F4-CAL F5-WIN F6-REF F7-EQP F8-D/A F10-GO", kKeys);
}

void DrawWindow() {
  const int top = 6, left = 22, width = 36;
  const wchar_t* lines[] = {L"Flights       Search the timetable", L"Cabin Plans   Seating of the aircraft",
                            L"Maps          Route maps", L"Hotels        And further information",
                            L"Exit          Reference screen ready"};
  Put(top, left, L"╔", kWindow);
  Fill(top, left + 1, width, L'═', kWindow);
  Put(top, left + width + 1, L"╗", kWindow);
  Put(top, left + 12, L" MAIN MENU ", kTitle);
  int row = top + 1;
  for (const wchar_t* line : lines) {
    Put(row, left, L"║", kWindow);
    Fill(row, left + 1, width, L' ', kWindow);
    Put(row, left + 1, line, row == top + 1 ? kBar : kWindow);
    Put(row, left + width + 1, L"║", kWindow);
    ++row;
  }
  Put(row, left, L"╚", kWindow);
  Fill(row, left + 1, width, L'═', kWindow);
  Put(row, left + width + 1, L"╝", kWindow);
}

}  // namespace

int main() {
  std::setlocale(LC_CTYPE, "");
  initscr();
  cbreak();
  noecho();
  nonl();
  keypad(stdscr, FALSE);
  if (has_colors() && start_color() == OK) {
    assume_default_colors(COLOR_BLACK, COLOR_BLACK);
    for (const short pair : {kBody, kFrame, kWindow, kTitle, kKeys}) {
      init_pair(pair, static_cast<short>(pair % 16 % COLORS), static_cast<short>(pair / 16 % COLORS));
    }
  }
  DrawFrame();
  DrawWindow();
  move(kRows - 1, 1);
  refresh();
  getch();
  endwin();
  return 0;
}
