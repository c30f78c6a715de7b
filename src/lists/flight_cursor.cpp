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

// The values a rule looks at: the line type of the bar's entry, the bar's
// entry and its row, the visible rows and the entry count.
struct At {
  LineType type;
  int bar, row, rows, count;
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
bool UpOntoSecondLineApplies(ListView& v, ListKey k) {
  const At a = Look(v);
  return a.type == LineType::kSecondOfPair && 1 < a.row && a.row < a.rows - 1 && IsUp(k);
}
bool UpOntoSecondLine(ListView& v) {
  const At a = Look(v);
  v.DrawWindow(a.bar + 2, a.row + 2);
  if (a.row < a.rows - 2) {
    v.DrawWindow(a.bar + 3, a.row + 3);
  }
  v.DrawBar(a.bar - 1, a.row - 1);
  v.DrawBar(a.bar, a.row);
  Shrink(v);
  return false;
}

// Up onto a non-stop line from the pair below the heading.
bool UpOntoNonStopApplies(ListView& v, ListKey k) {
  const At a = Look(v);
  return a.type == LineType::kNonStop && IsUp(k) && a.row < a.rows - 2;
}
bool UpOntoNonStop(ListView& v) {
  const At a = Look(v);
  v.DrawWindow(a.bar + 2, a.row + 2);
  v.DrawWindow(a.bar + 3, a.row + 3);
  return false;
}

// Up (or a page move) onto the second line of a pair on the top row: one
// more line back, so that the pair shows whole.
bool UpOntoSecondLineOnTopRowApplies(ListView& v, ListKey k) {
  const At a = Look(v);
  return a.type == LineType::kSecondOfPair && a.row == 1 && (k == ListKey::kUp || IsPage(k));
}
bool UpOntoSecondLineOnTopRow(ListView& v) {
  v.ScrollBack();
  const At a = Look(v);
  v.DrawWindow(a.bar + 4, a.row + 4);
  v.DrawWindow(a.bar + 3, a.row + 3);
  v.DrawBar(a.bar, a.row);
  v.DrawBar(a.bar + 1, a.row + 1);
  return false;
}

// Down (or a page move) onto the first line of a pair below another pair.
bool DownOntoPairBelowPairApplies(ListView& v, ListKey k) {
  const At a = Look(v);
  return a.type == LineType::kFirstOfPair && 3 < a.row && a.row < a.rows && (IsDown(k) || IsPage(k));
}
bool DownOntoPairBelowPair(ListView& v) {
  const At a = Look(v);
  v.DrawBar(a.bar + 1, a.row + 1);
  v.DrawWindow(a.bar - 3, a.row - 3);
  v.DrawWindow(a.bar - 2, a.row - 2);
  return false;
}

// Down onto the first line of a pair on row 3 (a page move also on row 2).
bool DownOntoPairNearTopApplies(ListView& v, ListKey k) {
  const At a = Look(v);
  return a.type == LineType::kFirstOfPair && (a.row == 3 || a.row == 2) && a.row < a.rows &&
         (IsDown(k) || IsPage(k));
}
bool DownOntoPairNearTop(ListView& v) {
  const At a = Look(v);
  v.DrawBar(a.bar + 1, a.row + 1);
  v.DrawWindow(a.bar - 2, a.row - 2);
  return false;
}

// A pair on the top row.
bool PairOnTopRowApplies(ListView& v, ListKey k) {
  const At a = Look(v);
  return a.type == LineType::kFirstOfPair && a.row == 1 && IsDown(k);
}
bool PairOnTopRow(ListView& v) {
  const At a = Look(v);
  v.DrawBar(a.bar, 1);
  v.DrawBar(a.bar + 1, 2);
  return false;
}

// The first line of a pair on the bottom row: scroll its second line in.
bool FirstLineOnBottomRowApplies(ListView& v, ListKey k) {
  const At a = Look(v);
  return a.type == LineType::kFirstOfPair && a.row == a.rows && a.bar < a.count &&
         (IsDown(k) || k == ListKey::kPgUp);
}
bool FirstLineOnBottomRow(ListView& v) {
  v.ScrollForward();
  const At a = Look(v);
  v.DrawBar(a.bar - 1, a.row - 1);
  v.DrawWindow(a.bar - 4, a.row - 4);
  v.DrawWindow(a.bar - 3, a.row - 3);
  Shrink(v);
  return false;
}

// Down from a pair: onto the line below it, which the marker step passes.
bool DownFromPairApplies(ListView& v, ListKey k) {
  const At a = Look(v);
  return a.type == LineType::kSecondOfPair && k == ListKey::kDown && a.row < a.rows && a.bar < a.count;
}
bool DownFromPair(ListView& v) {
  const At a = Look(v);
  v.DrawWindow(a.bar - 1, a.row - 1);
  v.DrawWindow(a.bar, a.row);
  ++v.State().bar;
  ++v.State().barRow;
  return true;
}

// End or a page move left the bar on a second line: back to its first.
bool BackToFirstLineApplies(ListView& v, ListKey k) {
  const At a = Look(v);
  return a.type == LineType::kSecondOfPair && (k == ListKey::kEnd || IsPage(k)) && a.row > 1;
}
bool BackToFirstLine(ListView& v) {
  const At a = Look(v);
  v.DrawBar(a.bar - 1, a.row - 1);
  v.DrawBar(a.bar, a.row);
  Shrink(v);
  return false;
}

// The last pair of the list on the bottom row.
bool LastPairOnBottomRowApplies(ListView& v, ListKey k) {
  const At a = Look(v);
  return a.type == LineType::kSecondOfPair && a.row == a.rows && a.bar == a.count && IsDown(k);
}
bool LastPairOnBottomRow(ListView& v) {
  const At a = Look(v);
  v.DrawBar(a.bar - 1, a.row - 1);
  Shrink(v);
  return false;
}

// A pair's second line on the bottom row with more below: bring the next
// pair in.
bool NextPairInApplies(ListView& v, ListKey k) {
  const At a = Look(v);
  return a.type == LineType::kSecondOfPair && a.row == a.rows && a.bar < a.count - 1 && IsDown(k);
}
bool NextPairIn(ListView& v) {
  v.ScrollForward();
  v.ScrollForward();
  v.ScrollForward();
  const At a = Look(v);
  v.DrawWindow(a.bar - 4, a.row - 4);
  v.DrawWindow(a.bar - 3, a.row - 3);
  v.DrawBar(a.bar - 1, a.row - 1);
  v.DrawBar(a.bar, a.row);
  Shrink(v);
  return false;
}

constexpr std::array<Rule, 11> kPairRules{{
    {UpOntoSecondLineApplies, UpOntoSecondLine},
    {UpOntoNonStopApplies, UpOntoNonStop},
    {UpOntoSecondLineOnTopRowApplies, UpOntoSecondLineOnTopRow},
    {DownOntoPairBelowPairApplies, DownOntoPairBelowPair},
    {DownOntoPairNearTopApplies, DownOntoPairNearTop},
    {PairOnTopRowApplies, PairOnTopRow},
    {FirstLineOnBottomRowApplies, FirstLineOnBottomRow},
    {DownFromPairApplies, DownFromPair},
    {BackToFirstLineApplies, BackToFirstLine},
    {LastPairOnBottomRowApplies, LastPairOnBottomRow},
    {NextPairInApplies, NextPairIn},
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
