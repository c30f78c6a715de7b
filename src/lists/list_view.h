// Inside the list-window room: the entries of a window as shown on the
// screen and the movement primitives that keep entry k on window row
// k - (bar - barRow). Not for use outside src/lists.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "lists/list_window.h"

namespace tq::lists::detail {

// An entry that the bar never rests on after a movement.
bool IsMarker(std::string_view text);
// The status line: row 25 from column 2 in 14 on 0, cursor hidden.
void ShowStatus(platform::TextScreen& screen, std::string_view status);

class ListView {
 public:
  // text: how an entry is shown (null: its own text).
  ListView(platform::TextScreen& screen, WindowState& window, const search::ItemTable& items,
           const ListColours& colours, const EntryText* text)
      : screen_(screen), w_(window), items_(items), colours_(colours), text_(text) {}

  int Count() const { return static_cast<int>(items_.size()); }
  // Entry k's shown text and line type; outside 1 to count an empty fixed line.
  std::string Text(int k) const;
  search::LineType Type(int k) const;
  bool Marker(int k) const { return IsMarker(Text(k)); }
  WindowState& State() { return w_; }
  const ListColours& Colours() const { return colours_; }

  // Draws entry k on window row q; nothing outside the entries or rows.
  void Draw(int k, int q, Colour colours);
  void DrawWindow(int k, int q) { Draw(k, q, colours_.window); }
  void DrawBar(int k, int q) { Draw(k, q, colours_.bar); }

  void MoveDown();
  void MoveUp();
  void ScrollForward();
  void ScrollBack();
  void PageUp();
  void PageDown();
  void End();
  // Bar to the first entry (the second in flight mode), all rows redrawn.
  void Restart();
  // Rows 1 to R from the first visible entry, the bar on its row, cursor
  // hidden at row 1, column 1 (after the window has moved).
  void Redraw();

 private:
  void DrawPage(int first);  // rows 1 to R with entries first onwards
  platform::TextScreen& screen_;
  WindowState& w_;
  const search::ItemTable& items_;
  const ListColours& colours_;
  const EntryText* text_;
};

// The next entry after from (going round past the end) whose text begins,
// after any blanks, with letter in either case; markers are passed over.
// 0 when there is none.
int EntryByLetter(const ListView& view, int from, char letter);

// What the list window reads: a list key, or a letter or digit (key kNone,
// letter set), or a mouse report (key kNone, mouse set).
struct ListInput {
  ListKey key = ListKey::kNone;
  char letter = 0;
  std::optional<platform::MouseEvent> mouse;
};
// Waits for a list key, a letter, a button press or a turn of the wheel;
// Scroll Lock found on while nothing waits is the key kScrollLock.
ListInput ReadListInput(platform::Keyboard& keyboard);

// The marker step of a pass: steps the bar over one marker line in the
// direction of key. kRestart: the bar went back to the start (the caller
// shows the status line and begins the pass again).
enum class MarkerStep { kDone, kRestart };
MarkerStep StepOverMarker(ListView& view, ListKey key);

}  // namespace tq::lists::detail
