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

void Painter::Load(Colours colours, const std::array<std::string, 256>& glyphs) {
  colours_ = colours;
  glyphs_ = glyphs;
  caps_.cup = Cap("cup");
  caps_.hpa = Cap("hpa");
  caps_.cub1 = Cap("cub1");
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
  caps_.bce = tigetflag("bce") > 0;
  caps_.lastCellScrolls = tigetflag("am") > 0 && tigetflag("xenl") <= 0;
  // Where rep is "the glyph, then repeat it", any glyph (a line-drawing
  // character of three bytes too) can be repeated; otherwise only ASCII.
  const std::string probe = Param(caps_.rep, 'X', 5);
  caps_.repAnyGlyph = !probe.empty() && probe[0] == 'X' && probe.find('X', 1) == std::string::npos;
  loaded_ = true;
  Forget();
}

void Painter::Forget() {
  penKnown_ = false;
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

std::string Painter::MoveBytes(int row, int col) const {
  if (row_ == row && col_ == col) {
    return {};
  }
  std::string best = Param(caps_.cup, row, col);
  if (row_ == row && col_ >= 0) {
    if (col == col_ - 1 && !caps_.cub1.empty() && caps_.cub1.size() < best.size()) {
      best = caps_.cub1;
    }
    std::string column = Param(caps_.hpa, col);
    if (!column.empty() && column.size() < best.size()) {
      best = column;
    }
  }
  return best;
}

void Painter::MoveTo(int row, int col) {
  out_ += MoveBytes(row, col);
  row_ = row;
  col_ = col;
}

void Painter::Pen(const CellLook& look) {
  if (!penKnown_ || (pen_.attrs & ~look.attrs) != 0) {
    // An attribute is taken away only by taking all away (and the colours).
    Normal();
    pen_.fg = pen_.bg = -2;
  }
  const std::pair<unsigned, const std::string*> attrs[] = {
      {kBold, &caps_.bold}, {kReverse, &caps_.rev}, {kUnderline, &caps_.smul}, {kBlink, &caps_.blink}};
  for (const auto& [bit, cap] : attrs) {
    if ((look.attrs & bit) != 0 && (pen_.attrs & bit) == 0) {
      out_ += *cap;
    }
  }
  auto colour = [&](int want, int have, const std::string& ansi, const std::string& pc) {
    if (want < 0 || want == have) {
      return;
    }
    const int ansiNumber = kAnsiColour[static_cast<std::size_t>(want & 7)] + (want >= 8 ? 8 : 0);
    out_ += !ansi.empty() ? Param(ansi, ansiNumber) : Param(pc, want);
  };
  colour(look.fg, pen_.fg, caps_.setaf, caps_.setf);
  colour(look.bg, pen_.bg, caps_.setab, caps_.setb);
  pen_ = look;
  pen_.hidden = false;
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
