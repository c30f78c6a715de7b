// The painter: cell bytes from terminfo, sent only where the terminal does
// not already show them.
#include "platform/terminal_paint.h"

#include "platform/terminal_core.h"

namespace tq::platform::terminal_detail {

namespace {

// PC colour number (0-7) to the ANSI number setaf and setab take; setf and
// setb take the PC's own numbers.
constexpr std::array<int, 8> kAnsiColour = {0, 4, 2, 6, 1, 5, 3, 7};

std::string Cap(const char* name) {
  const char* text = Capability(name);
  return text != nullptr ? Unpadded(text) : std::string();
}

std::string Param(const std::string& cap, int a) {
  if (cap.empty()) {
    return {};
  }
  const char* text = tiparm(cap.c_str(), a);
  return text != nullptr ? text : std::string();
}

std::string Param(const std::string& cap, int a, int b) {
  if (cap.empty()) {
    return {};
  }
  const char* text = tiparm(cap.c_str(), a, b);
  return text != nullptr ? text : std::string();
}

// The parameters of a plain select-graphic-rendition sequence ("\E[1;7m"
// has "1;7"); none for any other text.
std::optional<std::string_view> SgrParams(std::string_view text) {
  if (text.size() < 3 || text.substr(0, 2) != "\x1b[" || text.back() != 'm') {
    return std::nullopt;
  }
  const std::string_view params = text.substr(2, text.size() - 3);
  if (params.find_first_not_of("0123456789;") != std::string_view::npos) {
    return std::nullopt;
  }
  return params;
}

// Where the plain sequence starting at `at` ends (past its "m"), or npos.
std::size_t PlainSgrEnd(std::string_view text, std::size_t at) {
  const std::size_t end = text.find_first_not_of("0123456789;", at + 2);
  return end != std::string_view::npos && text[end] == 'm' ? end + 1 : std::string_view::npos;
}

// True when the terminal's sgr, asked for standout, reverse and bold at
// once, gives a plain sequence of several parameters: the terminal takes
// them joined.
bool SgrJoins(const std::string& sgr) {
  if (sgr.empty()) {
    return false;
  }
  const char* made = tiparm(sgr.c_str(), 1, 0, 1, 0, 0, 1, 0, 0, 0);
  const std::string_view text = made != nullptr ? made : "";
  for (std::size_t at = text.find("\x1b["); at != std::string_view::npos; at = text.find("\x1b[", at + 1)) {
    const std::size_t end = PlainSgrEnd(text, at);
    if (end != std::string_view::npos && text.substr(at, end - at).find(';') != std::string_view::npos) {
      return true;
    }
  }
  return false;
}

// sgr0 around its plain reset ("\E[m" or "\E[0m"): the text before it and
// after it; none where it has no such reset.
std::optional<std::pair<std::string, std::string>> AroundReset(const std::string& sgr0) {
  for (std::size_t at = sgr0.find("\x1b["); at != std::string::npos; at = sgr0.find("\x1b[", at + 1)) {
    const std::size_t end = PlainSgrEnd(sgr0, at);
    if (end == std::string::npos) {
      continue;
    }
    const auto params = SgrParams(std::string_view(sgr0).substr(at, end - at));
    if (params && (params->empty() || *params == "0")) {
      return std::pair{sgr0.substr(0, at), sgr0.substr(end)};
    }
  }
  return std::nullopt;
}

// n times a one-step motion (more steps never beat a counted move); none when there is no such capability or
// it is a line feed (which the terminal's output modes may turn into two moves).
std::optional<std::string> Steps(const std::string& step, int n) {
  if (step.empty() || step.find('\n') != std::string::npos || n > 8) {
    return std::nullopt;
  }
  std::string out;
  for (int i = 0; i < n; ++i) {
    out += step;
  }
  return out;
}

// A parameterised motion's text; none where the terminal lacks it.
std::optional<std::string> Made(const std::string& text) {
  return text.empty() ? std::nullopt : std::optional<std::string>(text);
}

void KeepShorter(std::optional<std::string>& best, std::optional<std::string> candidate) {
  if (candidate && (!best || candidate->size() < best->size())) {
    best = std::move(candidate);
  }
}

}  // namespace

std::string Unpadded(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '$' && i + 1 < text.size() && text[i + 1] == '<') {
      const std::size_t end = text.find('>', i);
      if (end != std::string_view::npos) {
        i = end;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

void Painter::Load(Colours colours, const std::array<std::string, 256>& glyphs, bool multiplexed) {
  colours_ = colours;
  glyphs_ = glyphs;
  motions_ = {};
  addresses_.clear();
  rows_ = cols_ = 0;
  caps_.cup = Cap("cup");
  caps_.csr = Cap("csr");
  caps_.home = Cap("home");
  caps_.hpa = Cap("hpa");
  caps_.vpa = Cap("vpa");
  caps_.cr = Cap("cr");
  caps_.cub1 = Cap("cub1");
  caps_.cuf1 = Cap("cuf1");
  caps_.cuu1 = Cap("cuu1");
  caps_.cud1 = Cap("cud1");
  caps_.cub = Cap("cub");
  caps_.cuf = Cap("cuf");
  caps_.cuu = Cap("cuu");
  caps_.cud = Cap("cud");
  caps_.el = Cap("el");
  caps_.clear = Cap("clear");
  caps_.rep = Cap("rep");
  caps_.sgr0 = Cap("sgr0");
  caps_.bold = Cap("bold");
  caps_.rev = Cap("rev");
  caps_.smul = Cap("smul");
  caps_.blink = Cap("blink");
  caps_.setaf = Cap("setaf");
  caps_.setab = Cap("setab");
  caps_.setf = Cap("setf");
  caps_.setb = Cap("setb");
  caps_.civis = Cap("civis");
  caps_.cnorm = Cap("cnorm");
  caps_.cvvis = Cap("cvvis");
  caps_.joinSgr = SgrJoins(Cap("sgr"));
  const auto aroundReset = AroundReset(caps_.sgr0);
  caps_.sgr0Joins = caps_.joinSgr && aroundReset.has_value();
  if (aroundReset) {
    caps_.sgr0Head = aroundReset->first;
    caps_.sgr0Tail = aroundReset->second;
  }
  caps_.bce = tigetflag("bce") > 0;
  caps_.lastCellScrolls = tigetflag("am") > 0 && tigetflag("xenl") <= 0;
  // Where rep is "the glyph, then repeat it", any glyph (a line-drawing
  // character of three bytes too) can be repeated; otherwise only ASCII.
  const std::string probe = Param(caps_.rep, 'X', 5);
  caps_.repAnyGlyph =
      !multiplexed && !probe.empty() && probe[0] == 'X' && probe.find('X', 1) == std::string::npos;
  loaded_ = true;
  Forget();
}

void Painter::SetSize(int rows, int cols) {
  const int longest = std::max(rows, cols) + 1;
  if (static_cast<int>(motions_.hpa.size()) < longest) {
    for (auto* table :
         {&motions_.hpa, &motions_.vpa, &motions_.cuf, &motions_.cub, &motions_.cuu, &motions_.cud}) {
      table->clear();
    }
    for (int n = 0; n < longest; ++n) {
      motions_.hpa.push_back(Param(caps_.hpa, n));
      motions_.vpa.push_back(Param(caps_.vpa, n));
      motions_.cuf.push_back(Param(caps_.cuf, n));
      motions_.cub.push_back(Param(caps_.cub, n));
      motions_.cuu.push_back(Param(caps_.cuu, n));
      motions_.cud.push_back(Param(caps_.cud, n));
    }
  }
  if (rows != rows_) {
    regionWhole_ = false;
  }
  if (rows != rows_ || cols != cols_) {
    addresses_.assign(
        static_cast<std::size_t>(std::max(rows, 0)) * static_cast<std::size_t>(std::max(cols, 0)),
        std::string());
  }
  rows_ = rows;
  cols_ = cols;
}

std::string Painter::Address(int row, int col) const {
  if (row < 0 || col < 0 || row >= rows_ || col >= cols_) {
    return Param(caps_.cup, row, col);
  }
  std::string& made = addresses_[static_cast<std::size_t>(row) * static_cast<std::size_t>(cols_) +
                                 static_cast<std::size_t>(col)];
  if (made.empty()) {
    made = Param(caps_.cup, row, col);
  }
  return made;
}

const std::string& Painter::MotionOf(const std::vector<std::string>& table, int n) {
  static const std::string none;
  return n >= 0 && n < static_cast<int>(table.size()) ? table[static_cast<std::size_t>(n)] : none;
}

void Painter::Forget() {
  penKnown_ = false;
  regionWhole_ = false;
  row_ = col_ = -1;
  clearedBg_ = -2;
}

void Painter::Normal() {
  out_ += caps_.sgr0;
  pen_ = {};
  penKnown_ = true;
}

void Painter::Clear(const CellLook& look) {
  CellLook blank;
  if (colours_ != Colours::kNone) {
    blank.fg = 7;
    // Without bce the erase takes the terminal's default background, which
    // the back end takes for black.
    blank.bg = caps_.bce ? BgOf(look) : 0;
  }
  Pen(blank);
  if (caps_.clear.empty()) {
    // Nothing is erased: every cell is drawn.
    clearedBg_ = -2;
    return;
  }
  if (!regionWhole_ && rows_ > 0) {
    out_ += Param(caps_.csr, 0, rows_ - 1);  // the cursor is lost with it; the clear homes it
    regionWhole_ = true;
  }
  out_ += caps_.clear;
  clearedBg_ = BgOf(blank);
  row_ = col_ = 0;
}

bool Painter::ErasesAs(const CellLook& look) const {
  if ((look.attrs & (kReverse | kUnderline)) != 0) {
    return false;
  }
  return caps_.bce || BgOf(look) == 0;
}

// The fewest bytes that take the cursor there: an absolute address, or from
// where it is, along the row and up or down, each by the shortest of the
// terminal's motions, as curses does.
std::string Painter::MoveBytes(int row, int col) const {
  if (row_ == row && col_ == col) {
    return {};
  }
  std::optional<std::string> best = Made(Address(row, col));
  if (row == 0 && col == 0) {
    KeepShorter(best, Made(caps_.home));
  }
  if (row_ >= 0 && col_ >= 0) {
    const auto vertical = Vertical(row_, row);
    const auto across = Across(col_, col);
    if (vertical && across) {
      KeepShorter(best, *vertical + *across);
    }
  }
  return best.value_or(std::string());
}

// Along the row from column `from` to `to`: the column address, a move
// right or left by a count or in single steps, or back to the line's start
// and on from there.
std::optional<std::string> Painter::Across(int from, int to) const {
  if (from == to) {
    return std::string();
  }
  std::optional<std::string> best = Made(MotionOf(motions_.hpa, to));
  if (to > from) {
    KeepShorter(best, Made(MotionOf(motions_.cuf, to - from)));
    KeepShorter(best, Steps(caps_.cuf1, to - from));
    return best;
  }
  KeepShorter(best, Made(MotionOf(motions_.cub, from - to)));
  KeepShorter(best, Steps(caps_.cub1, from - to));
  if (!caps_.cr.empty() && caps_.cr.find('\n') == std::string::npos) {
    std::optional<std::string> on = to == 0 ? std::optional<std::string>(std::string()) : std::nullopt;
    if (to > 0) {
      KeepShorter(on, Made(MotionOf(motions_.cuf, to)));
      KeepShorter(on, Steps(caps_.cuf1, to));
    }
    if (on) {
      KeepShorter(best, caps_.cr + *on);
    }
  }
  return best;
}

// Up or down within the column: the row address, or a move by a count or in
// single steps once the scrolling region is known to be the whole screen
// (a move by a count stops at the region's edge).
std::optional<std::string> Painter::Vertical(int from, int to) const {
  if (from == to) {
    return std::string();
  }
  std::optional<std::string> best = Made(MotionOf(motions_.vpa, to));
  if (!regionWhole_) {
    return best;
  }
  if (to < from) {
    KeepShorter(best, Made(MotionOf(motions_.cuu, from - to)));
    KeepShorter(best, Steps(caps_.cuu1, from - to));
  } else {
    KeepShorter(best, Made(MotionOf(motions_.cud, to - from)));
    KeepShorter(best, Steps(caps_.cud1, to - from));
  }
  return best;
}

void Painter::MoveTo(int row, int col) {
  out_ += MoveBytes(row, col);
  row_ = row;
  col_ = col;
}

// Only what differs from the pen is sent: an attribute is taken away only
// by taking all away (and the colours with them).
void Painter::Pen(const CellLook& look) {
  if (penKnown_ && look.attrs == pen_.attrs && look.fg == pen_.fg && look.bg == pen_.bg) {
    return;  // most runs: nothing to change
  }
  const bool reset = !penKnown_ || (pen_.attrs & ~look.attrs) != 0;
  const CellLook have = reset ? CellLook{0, -2, -2, false} : pen_;
  std::string params, others;
  auto add = [&](const std::string& part) {
    const auto plain = caps_.joinSgr ? SgrParams(part) : std::nullopt;
    if (plain && !plain->empty()) {
      params += params.empty() ? "" : ";";
      params += *plain;
    } else {
      others += part;
    }
  };
  const std::pair<unsigned, const std::string*> attrs[] = {
      {kBold, &caps_.bold}, {kReverse, &caps_.rev}, {kUnderline, &caps_.smul}, {kBlink, &caps_.blink}};
  for (const auto& [bit, cap] : attrs) {
    if ((look.attrs & bit) != 0 && (have.attrs & bit) == 0) {
      add(*cap);
    }
  }
  auto colour = [&](int want, int had, const std::string& ansi, const std::string& pc) {
    if (want < 0 || want == had) {
      return;
    }
    const int ansiNumber = kAnsiColour[static_cast<std::size_t>(want & 7)] + (want >= 8 ? 8 : 0);
    add(!ansi.empty() ? Param(ansi, ansiNumber) : Param(pc, want));
  };
  colour(look.fg, have.fg, caps_.setaf, caps_.setf);
  colour(look.bg, have.bg, caps_.setab, caps_.setb);
  Attributes(reset, params, others);
  pen_ = look;
  pen_.hidden = false;
  penKnown_ = true;
}

// The reset (when asked), then the plain sequences' parameters as one
// sequence, joined to the reset's own where sgr0 has one, then the rest.
void Painter::Attributes(bool reset, const std::string& params, const std::string& others) {
  if (reset && caps_.sgr0Joins && !params.empty()) {
    out_ += caps_.sgr0Head + "\x1b[0;" + params + "m" + caps_.sgr0Tail;
  } else {
    if (reset) {
      out_ += caps_.sgr0;
    }
    if (!params.empty()) {
      out_ += "\x1b[" + params + "m";
    }
  }
  out_ += others;
}

void Painter::Cells(std::uint8_t ch, const CellLook& look, int count) {
  Glyphs(look.hidden ? glyphs_[' '] : glyphs_[ch], count);
}

void Painter::Glyphs(const std::string& glyph, int count) {
  if (caps_.lastCellScrolls && row_ == rows_ - 1 && col_ + count >= cols_) {
    --count;  // it would scroll the screen: left blank
  }
  if (count <= 0) {
    return;
  }
  std::string repeated;
  if (count > 1 && !caps_.rep.empty()) {
    if (caps_.repAnyGlyph) {
      repeated = glyph + Param(caps_.rep, 'X', count).substr(1);
    } else if (glyph.size() == 1 && static_cast<unsigned char>(glyph[0]) < 0x80) {
      repeated = Param(caps_.rep, glyph[0], count);
    }
  }
  if (!repeated.empty() && repeated.size() < glyph.size() * static_cast<std::size_t>(count)) {
    out_ += repeated;
  } else {
    for (int i = 0; i < count; ++i) {
      out_ += glyph;
    }
  }
  Advance(count);
}

void Painter::Text(std::string_view text) {
  out_ += text;
  Advance(static_cast<int>(text.size()));
}

void Painter::Advance(int count) {
  if (col_ < 0) {
    return;
  }
  col_ += count;
  // At the right edge terminals differ (a wrap may be pending): the next
  // move is absolute.
  if (col_ >= cols_) {
    row_ = col_ = -1;
  }
}

void Painter::CursorVisibility(int shape) {
  if (shape == 0) {
    out_ += caps_.civis;
  } else if (shape == 2 && !caps_.cvvis.empty()) {
    out_ += caps_.cvvis;
  } else {
    out_ += caps_.cnorm;
  }
}

std::string Painter::Take() {
  std::string out;
  out.swap(out_);
  return out;
}

}  // namespace tq::platform::terminal_detail
