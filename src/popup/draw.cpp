// Window drawing. Every cell goes through the window stack, so a window that
// is not on top is drawn beneath the windows above it.
#include "popup/draw.h"

#include <string>

namespace tq::popup {

namespace {

// Code page 437 frame characters.
struct FrameChars {
  // The top edge character also draws the bottom edge, so there is no separate field for it.
  std::uint8_t topLeft, top, topRight, side, bottomLeft, bottomRight, ruleLeft, ruleRight;
};
constexpr FrameChars kSingleFrame{218, 196, 191, 179, 192, 217, 195, 180};
constexpr FrameChars kDoubleFrame{201, 205, 187, 186, 200, 188, 199, 182};
// Same code as the single frame's top edge; the rule is a single line under either frame style.
constexpr std::uint8_t kRule = 196;

// Lives for one drawing. It keeps references to the stack and the definition, so both must outlast
// it. The place comes from the box on the stack, not from the definition's own top and left.
class Painter {
 public:
  Painter(WindowStack& stack, std::size_t level, const WindowDef& window)
      : stack_(stack), level_(level), window_(window), box_(stack.At(level).box) {
    framed_ = window.frame != FrameStyle::kNone;
    chars_ = window.frame == FrameStyle::kDouble ? kDoubleFrame : kSingleFrame;
  }

  // Works downwards, one screen row per part. ItemRow computes the same layout separately, so a
  // change to the order or number of rows here must be made there too.
  void Draw(int barItem) {
    int row = box_.top;
    if (framed_) {
      FrameLine(row++, chars_.topLeft, chars_.top, chars_.topRight, window_.title);
    }
    for (const std::string& text : window_.texts) {
      ContentRow(row++, Fit(text, window_.centreText), window_.colour, window_.colour);
    }
    if (!window_.texts.empty() && !window_.items.empty()) {
      RuleRow(row++);
    }
    for (std::size_t i = 0; i < window_.items.size(); ++i) {
      const MenuItem& item = window_.items[i];
      std::uint8_t attr = window_.colour;
      // Disabled is tested first, so a disabled item never shows the bar colour, even when barItem
      // names it.
      if (!item.enabled) {
        // Items count from 1 in barItem, so 0 matches none.
        attr = window_.disabled;
      } else if (static_cast<int>(i) + 1 == barItem) {
        attr = window_.bar;
      }
      ContentRow(row++, Fit(item.shown, false), attr, attr);
    }
    if (framed_) {
      FrameLine(row, chars_.bottomLeft, chars_.top, chars_.bottomRight, window_.footer);
    }
  }

 private:
  void Put(int row, int col, std::uint8_t ch, std::uint8_t attr) { stack_.Put(level_, row, col, ch, attr); }

  // The text cut or padded to the content width (centred when asked).
  std::string Fit(const std::string& text, bool centre) const {
    // Cutting comes first: the sizes are unsigned, and width minus a longer text would wrap round.
    // With width 10, "abc" centred gets 3 blanks before it and 4 after.
    const std::size_t width = static_cast<std::size_t>(window_.width);
    std::string fitted = text.substr(0, width);
    if (centre) {
      fitted.insert(0, (width - fitted.size()) / 2, ' ');
    }
    fitted.resize(width, ' ');
    return fitted;
  }

  void FrameLine(int row, std::uint8_t left, std::uint8_t line, std::uint8_t right,
                 const std::string& label) {
    Put(row, box_.left, left, window_.colour);
    for (int col = box_.left + 1; col < box_.right; ++col) {
      Put(row, col, line, window_.colour);
    }
    Put(row, box_.right, right, window_.colour);
    if (label.empty()) {
      return;
    }
    const int inner = box_.right - box_.left - 1;
    // With left 1, right 20 and a label of 6, inner is 18 and the label covers columns 8 to 13.
    const int start = box_.left + 1 + (inner - static_cast<int>(label.size())) / 2;
    for (std::size_t i = 0; i < label.size(); ++i) {
      Put(row, start + static_cast<int>(i), static_cast<std::uint8_t>(label[i]), window_.titleColour);
    }
  }

  // The margins take their own attribute, so the bar reaches from side to side while the frame
  // keeps the window colour.
  void ContentRow(int row, const std::string& text, std::uint8_t marginAttr, std::uint8_t textAttr) {
    int col = box_.left;
    if (framed_) {
      Put(row, col++, chars_.side, window_.colour);
    }
    for (int i = 0; i < window_.margin; ++i) {
      Put(row, col++, ' ', marginAttr);
    }
    for (char ch : text) {
      Put(row, col++, static_cast<std::uint8_t>(ch), textAttr);
    }
    for (int i = 0; i < window_.margin; ++i) {
      Put(row, col++, ' ', marginAttr);
    }
    if (framed_) {
      Put(row, col, chars_.side, window_.colour);
    }
  }

  void RuleRow(int row) {
    int col = box_.left;
    if (framed_) {
      Put(row, col++, chars_.ruleLeft, window_.colour);
    }
    // Box edges are inclusive: a frame keeps the last column for its junction piece, otherwise the
    // rule fills it.
    const int end = framed_ ? box_.right - 1 : box_.right;
    for (; col <= end; ++col) {
      Put(row, col, kRule, window_.colour);
    }
    if (framed_) {
      Put(row, box_.right, chars_.ruleRight, window_.colour);
    }
  }

  WindowStack& stack_;
  std::size_t level_;
  const WindowDef& window_;
  Box box_;
  bool framed_ = true;
  FrameChars chars_{};
};

}  // namespace

void DrawWindow(WindowStack& stack, std::size_t level, const WindowDef& window, int barItem) {
  // Must precede the Painter, whose constructor already looks up the level.
  if (level >= stack.Size()) {
    return;
  }
  Painter(stack, level, window).Draw(barItem);
}

// Framed at top 5 with two texts, item 3 is on row 11: frame 5, texts 6 and 7, rule 8, items from
// 9.
int ItemRow(const WindowDef& window, const Box& box, int item) {
  const int frame = window.frame == FrameStyle::kNone ? 0 : 1;
  const int rule = !window.texts.empty() && !window.items.empty() ? 1 : 0;
  return box.top + frame + static_cast<int>(window.texts.size()) + rule + item - 1;
}

}  // namespace tq::popup
