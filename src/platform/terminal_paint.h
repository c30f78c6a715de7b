// Inside the terminal back end: the bytes that draw cells, made from the
// terminal's own capabilities, and what the terminal shows now (its pen and
// its cursor), so that nothing already true is sent again. curses' own
// update ends every frame in the default colours, which doubled what a
// typed character cost; this keeps the colours from one frame to the next.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tq::platform::terminal_detail {

enum class Colours { kNone, kEight, kSixteen };

// Video attributes of a look, as bits.
inline constexpr unsigned kBold = 1;
inline constexpr unsigned kReverse = 2;
inline constexpr unsigned kUnderline = 4;
inline constexpr unsigned kBlink = 8;

// How one PC attribute byte is drawn: attributes and PC colour numbers
// (0-15; -1 where the terminal has no colours).
struct CellLook {
  unsigned attrs = 0;
  int fg = -1;
  int bg = -1;
  bool hidden = false;  // foreground equals background: the text is not seen
  bool operator==(const CellLook&) const = default;
};

// The capabilities the painter uses, padding removed; empty where terminfo
// has none.
struct PaintCaps {
  std::string cup, csr, home, hpa, vpa, cr, cub1, cuf1, cuu1, cud1, cub, cuf, cuu, cud;
  std::string el, clear, rep, sgr0, bold, rev, smul, blink;
  std::string setaf, setab, setf, setb, civis, cnorm, cvvis;
  // Where the terminal's own sgr shows that it takes several attributes in
  // one sequence, the plain ones ("\E[...m") are sent joined; sgr0 as the
  // text around its own plain sequence, for the reset to be joined too.
  bool joinSgr = false;
  std::string sgr0Head, sgr0Tail;
  bool sgr0Joins = false;
  bool bce = false;              // erasing fills with the current background
  bool lastCellScrolls = false;  // writing the bottom right cell scrolls
  bool repAnyGlyph = false;      // rep prints the glyph, then a repeat of it
};

// A capability's text without its padding ("$<5>"): no terminal of today
// needs it, and written raw it would show.
std::string Unpadded(std::string_view text);

class Painter {
 public:
  // Reads the current terminal's capabilities; glyphs are each byte's text.
  // Multiplexed: inside tmux or screen, where only one-byte characters are
  // repeated whatever the terminal type says.
  void Load(Colours colours, const std::array<std::string, 256>& glyphs, bool multiplexed = false);
  bool Loaded() const { return loaded_; }
  void SetSize(int rows, int cols);
  // Something else wrote to the terminal: its pen and cursor are unknown.
  void Forget();
  const std::string& Glyph(std::uint8_t ch) const { return glyphs_[ch]; }
  bool Blank(std::uint8_t ch, const CellLook& look) const { return look.hidden || glyphs_[ch] == " "; }

  // The whole screen erased in the background of look, the cursor home.
  void Clear(const CellLook& look);
  // True when a cell erased now (with the pen set to look) shows as a blank
  // of this look would.
  bool ErasesAs(const CellLook& look) const;
  bool ErasedAfterClear(const CellLook& look) const { return ErasesAs(look) && BgOf(look) == clearedBg_; }
  // Erases from the cursor to the end of the line in the pen's background.
  void EraseLine() { out_ += caps_.el; }
  bool CanEraseLine() const { return !caps_.el.empty(); }

  std::size_t MoveCost(int row, int col) const { return MoveBytes(row, col).size(); }
  void MoveTo(int row, int col);
  bool At(int row, int col) const { return row_ == row && col_ == col; }
  int Row() const { return row_; }
  int Col() const { return col_; }
  void Pen(const CellLook& look);
  const CellLook& CurrentPen() const { return pen_; }
  bool PenKnown() const { return penKnown_; }
  // count cells of ch at the cursor, through the repeat capability where
  // that is shorter.
  void Cells(std::uint8_t ch, const CellLook& look, int count);
  // count cells of a glyph's text (UTF-8, one cell wide) at the cursor.
  void Glyphs(const std::string& glyph, int count);
  // ASCII text at the cursor (the notice).
  void Text(std::string_view text);
  // The cursor: 0 hidden, 1 normal, 2 very visible.
  void CursorVisibility(int shape);
  void Raw(std::string_view bytes) { out_ += bytes; }
  // Back to the terminal's normal pen (before others write).
  void Normal();
  std::string Take();

 private:
  std::string MoveBytes(int row, int col) const;
  std::optional<std::string> Across(int from, int to) const;
  std::optional<std::string> Vertical(int from, int to) const;
  void Attributes(bool reset, const std::string& params, const std::string& others);
  void Advance(int count);
  int BgOf(const CellLook& look) const { return look.bg < 0 ? 0 : look.bg; }

  // The parameterised motions made once for each count and address the
  // terminal's size allows (terminfo's parameter interpreter is slow).
  struct Motions {
    std::vector<std::string> hpa, vpa, cuf, cub, cuu, cud;
  };
  static const std::string& MotionOf(const std::vector<std::string>& table, int n);
  // cup for a cell, made when first asked for.
  std::string Address(int row, int col) const;

  bool loaded_ = false;
  Motions motions_;
  mutable std::vector<std::string> addresses_;  // rows_ x cols_, empty until made
  Colours colours_ = Colours::kNone;
  PaintCaps caps_;
  std::array<std::string, 256> glyphs_{};
  std::string out_;
  int rows_ = 0, cols_ = 0;
  CellLook pen_;
  bool penKnown_ = false;
  // The scrolling region is the whole screen: set with the clear, since
  // curses set it for the size it first saw (which moves up and down by a
  // count would stop at). Unknown again whenever the pen is.
  bool regionWhole_ = false;
  int clearedBg_ = -2;       // the background the last clear left (-2: none since)
  int row_ = -1, col_ = -1;  // -1: unknown
};

}  // namespace tq::platform::terminal_detail
