// How the bar moves through a flight result list: it steps over headings,
// separators and the "#" lines, and a two-line connection is highlighted as
// a pair with the bar on its first line. The pair rules are a table: the
// first rule whose condition holds acts.
#include <array>

#include "lists/list_view.h"

namespace tq::lists {

namespace {

using detail::ListView;
using search::LineType;

bool IsDown(ListKey key) { return key == ListKey::kDown || key == ListKey::kPgDn; }
bool IsUp(ListKey key) { return key == ListKey::kUp || key == ListKey::kPgUp; }
bool IsPage(ListKey key) { return key == ListKey::kPgUp || key == ListKey::kPgDn; }

struct Rule {
  bool (*applies)(ListView& view, ListKey key);
  // Returns true when the window must take another pass without a key.
  bool (*act)(ListView& view);
};

// The values a rule looks at: line type of the bar's entry, bar, bar row,
// visible rows, count.
struct At {
  LineType type;
  int i, r, rows, n;
};
At Look(ListView& view) {
  const WindowState& w = view.State();
  return {view.Type(w.bar), w.bar, w.barRow, w.rows, view.Count()};
}

void Shrink(ListView& view) {
  --view.State().bar;
  --view.State().barRow;
}

// Up onto the second line of a pair: the pair below goes back to window
// colours and the bar takes both lines of this pair from its first line.
bool Rule1Applies(ListView& v, ListKey k) {
  const At a = Look(v);
  return a.type == LineType::kSecondOfPair && 1 < a.r && a.r < a.rows - 1 && IsUp(k);
}
bool Rule1(ListView& v) {
  const At a = Look(v);
  v.DrawWindow(a.i + 2, a.r + 2);
  if (a.r < a.rows - 2) {
    v.DrawWindow(a.i + 3, a.r + 3);
  }
  v.DrawBar(a.i - 1, a.r - 1);
  v.DrawBar(a.i, a.r);
  Shrink(v);
  return false;
}

// Up onto a non-stop line from the pair below the heading.
bool Rule2Applies(ListView& v, ListKey k) {
  const At a = Look(v);
  return a.type == LineType::kNonStop && IsUp(k) && a.r < a.rows - 2;
}
bool Rule2(ListView& v) {
  const At a = Look(v);
  v.DrawWindow(a.i + 2, a.r + 2);
  v.DrawWindow(a.i + 3, a.r + 3);
  return false;
}

// Up (or a page move) onto the second line of a pair on the top row: one
// more line back, so that the pair shows whole.
bool Rule3Applies(ListView& v, ListKey k) {
  const At a = Look(v);
  return a.type == LineType::kSecondOfPair && a.r == 1 && (k == ListKey::kUp || IsPage(k));
}
bool Rule3(ListView& v) {
  v.ScrollBack();
  const At a = Look(v);
  v.DrawWindow(a.i + 4, a.r + 4);
  v.DrawWindow(a.i + 3, a.r + 3);
  v.DrawBar(a.i, a.r);
  v.DrawBar(a.i + 1, a.r + 1);
  return false;
}

// Down (or a page move) onto the first line of a pair below another pair.
bool Rule4Applies(ListView& v, ListKey k) {
  const At a = Look(v);
  return a.type == LineType::kFirstOfPair && 3 < a.r && a.r < a.rows && (IsDown(k) || IsPage(k));
}
bool Rule4(ListView& v) {
  const At a = Look(v);
  v.DrawBar(a.i + 1, a.r + 1);
  v.DrawWindow(a.i - 3, a.r - 3);
  v.DrawWindow(a.i - 2, a.r - 2);
  return false;
}

// Down onto the first line of a pair on row 3 (a page move also on row 2).
bool Rule5Applies(ListView& v, ListKey k) {
  const At a = Look(v);
  return a.type == LineType::kFirstOfPair && (a.r == 3 || a.r == 2) && a.r < a.rows &&
         (IsDown(k) || IsPage(k));
}
bool Rule5(ListView& v) {
  const At a = Look(v);
  v.DrawBar(a.i + 1, a.r + 1);
  v.DrawWindow(a.i - 2, a.r - 2);
  return false;
}

// A pair on the top row.
bool Rule6Applies(ListView& v, ListKey k) {
  const At a = Look(v);
  return a.type == LineType::kFirstOfPair && a.r == 1 && IsDown(k);
}
bool Rule6(ListView& v) {
  const At a = Look(v);
  v.DrawBar(a.i, 1);
  v.DrawBar(a.i + 1, 2);
  return false;
}

// The first line of a pair on the bottom row: scroll its second line in.
bool Rule7Applies(ListView& v, ListKey k) {
  const At a = Look(v);
  return a.type == LineType::kFirstOfPair && a.r == a.rows && a.i < a.n && (IsDown(k) || k == ListKey::kPgUp);
}
bool Rule7(ListView& v) {
  v.ScrollForward();
  const At a = Look(v);
  v.DrawBar(a.i - 1, a.r - 1);
  v.DrawWindow(a.i - 4, a.r - 4);
  v.DrawWindow(a.i - 3, a.r - 3);
  Shrink(v);
  return false;
}

// Down from a pair: onto the line below it, which the marker step passes.
bool Rule8Applies(ListView& v, ListKey k) {
  const At a = Look(v);
  return a.type == LineType::kSecondOfPair && k == ListKey::kDown && a.r < a.rows && a.i < a.n;
}
bool Rule8(ListView& v) {
  const At a = Look(v);
  v.DrawWindow(a.i - 1, a.r - 1);
  v.DrawWindow(a.i, a.r);
  ++v.State().bar;
  ++v.State().barRow;
  return true;
}

// End or a page move left the bar on a second line: back to its first.
bool Rule9Applies(ListView& v, ListKey k) {
  const At a = Look(v);
  return a.type == LineType::kSecondOfPair && (k == ListKey::kEnd || IsPage(k)) && a.r > 1;
}
bool Rule9(ListView& v) {
  const At a = Look(v);
  v.DrawBar(a.i - 1, a.r - 1);
  v.DrawBar(a.i, a.r);
  Shrink(v);
  return false;
}

// The last pair of the list on the bottom row.
bool Rule10Applies(ListView& v, ListKey k) {
  const At a = Look(v);
  return a.type == LineType::kSecondOfPair && a.r == a.rows && a.i == a.n && IsDown(k);
}
bool Rule10(ListView& v) {
  const At a = Look(v);
  v.DrawBar(a.i - 1, a.r - 1);
  Shrink(v);
  return false;
}

// A pair's second line on the bottom row with more below: bring the next
// pair in.
bool Rule11Applies(ListView& v, ListKey k) {
  const At a = Look(v);
  return a.type == LineType::kSecondOfPair && a.r == a.rows && a.i < a.n - 1 && IsDown(k);
}
bool Rule11(ListView& v) {
  v.ScrollForward();
  v.ScrollForward();
  v.ScrollForward();
  const At a = Look(v);
  v.DrawWindow(a.i - 4, a.r - 4);
  v.DrawWindow(a.i - 3, a.r - 3);
  v.DrawBar(a.i - 1, a.r - 1);
  v.DrawBar(a.i, a.r);
  Shrink(v);
  return false;
}

constexpr std::array<Rule, 11> kPairRules{{
    {Rule1Applies, Rule1},
    {Rule2Applies, Rule2},
    {Rule3Applies, Rule3},
    {Rule4Applies, Rule4},
    {Rule5Applies, Rule5},
    {Rule6Applies, Rule6},
    {Rule7Applies, Rule7},
    {Rule8Applies, Rule8},
    {Rule9Applies, Rule9},
    {Rule10Applies, Rule10},
    {Rule11Applies, Rule11},
}};

}  // namespace

bool AdjustFlightCursor(platform::TextScreen& screen, WindowState& window, const search::ItemTable& items,
                        const ListColours& colours, ListKey key) {
  ListView view(screen, window, items, colours, nullptr);
  for (const Rule& rule : kPairRules) {
    if (rule.applies(view, key)) {
      return rule.act(view);
    }
  }
  return false;
}

namespace detail {

MarkerStep StepOverMarker(ListView& view, ListKey key) {
  WindowState& w = view.State();
  if (!view.Marker(w.bar)) {
    return MarkerStep::kDone;
  }
  if (w.bar == 1 && w.barRow == 1) {
    view.Restart();
    return MarkerStep::kRestart;
  }
  const bool more = w.bar < view.Count();
  if (w.barRow < w.rows && more && IsDown(key)) {
    view.MoveDown();
    return MarkerStep::kDone;
  }
  if (w.barRow == w.rows && more && IsDown(key)) {
    view.ScrollForward();
    return MarkerStep::kDone;
  }
  if (w.bar >= 2 && w.barRow >= 2 && IsUp(key)) {
    view.MoveUp();
  } else if (w.barRow == 1 && IsUp(key)) {
    view.ScrollBack();
    view.DrawBar(w.bar, 1);
    view.DrawWindow(w.bar + 1, 2);
  }
  return MarkerStep::kDone;
}

}  // namespace detail

}  // namespace tq::lists
