// A virtual PC for the list-window tests: keys from a script typed at a
// person's pace (Scroll Lock is a switch flipped between keys, seen by the
// program only while no key waits), screen snapshots taken at marked
// moments, and item tables built by hand as the results list lays them out.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "lists/list_window.h"
#include "platform/machine.h"
#include "platform/virtual.h"

namespace tq::lists::testing {

using search::ItemTable;
using search::LineType;

// Keys, Scroll Lock flips and snapshot marks, in script order. A flip or a
// mark is a moment when no key waits.
class PacedKeys : public platform::KeyInput {
 public:
  // Key names as in key scripts; SCROLLLOCK flips the switch, SNAP takes a
  // snapshot of the screen.
  PacedKeys& Add(std::string_view script) {
    std::string word;
    std::string rest(script);
    std::size_t at = 0;
    while (at < rest.size()) {
      const std::size_t next = rest.find(' ', at);
      const std::string token = rest.substr(at, next == std::string::npos ? std::string::npos : next - at);
      at = next == std::string::npos ? rest.size() : next + 1;
      if (token.empty()) {
        continue;
      }
      if (token == "SCROLLLOCK") {
        events_.push_back(Flip{});
      } else if (token == "SNAP") {
        events_.push_back(Snap{});
      } else {
        auto keys = platform::ParseKeyScript(token);
        if (!keys) {
          throw std::invalid_argument("bad key " + token);
        }
        for (auto& key : *keys) {
          events_.push_back(key);
        }
      }
    }
    return *this;
  }
  void Watch(const platform::TextScreen* screen) { screen_ = screen; }

  std::optional<platform::Key> Next(int timeoutMs) override {
    if (events_.empty()) {
      if (timeoutMs == 0) {
        return std::nullopt;
      }
      throw platform::ScriptEnded();
    }
    auto event = events_.front();
    events_.pop_front();
    if (std::holds_alternative<Flip>(event)) {
      scrollLock_ = !scrollLock_;
      return std::nullopt;
    }
    if (std::holds_alternative<Snap>(event)) {
      if (screen_) {
        shots.push_back(*screen_);
      }
      return std::nullopt;
    }
    return std::get<platform::Key>(event);
  }
  std::uint8_t KnownLockMask() override { return platform::lock::kScroll; }
  std::uint8_t KnownLockBits() override { return scrollLock_ ? platform::lock::kScroll : 0; }
  bool TypesOnDemand() const override { return true; }
  std::size_t Remaining() const { return events_.size(); }

  std::vector<platform::TextScreen> shots;

 private:
  struct Flip {};
  struct Snap {};
  std::deque<std::variant<platform::Key, Flip, Snap>> events_;
  const platform::TextScreen* screen_ = nullptr;
  bool scrollLock_ = false;
};

// Text padded (or cut) to the 76 characters of a flight window's line.
inline std::string Line(std::string_view text, std::size_t width = 76) {
  std::string s(text);
  s.resize(width, ' ');
  return s;
}

inline std::string Repeat(std::string_view unit, int times) {
  std::string s;
  for (int k = 0; k < times; ++k) {
    s += unit;
  }
  return s;
}

// The fixed lines of a flight result list.
inline std::string NonStopHeading() { return std::string(32, ' ') + "NON-STOPS" + std::string(35, ' '); }
inline std::string OneStopHeading() { return Repeat(" -", 15) + "  ONE-STOPS" + Repeat(" -", 17) + " "; }
inline std::string Separator() { return Repeat(" -", 38); }
inline std::string AlternativesMark() { return std::string(35, ' ') + "#" + std::string(40, ' '); }
inline std::string NoneRequested() { return std::string(30, ' ') + "NONE REQUESTED" + std::string(32, ' '); }

// A flight result list: nonStops lines, then connections (with their
// alternatives when alternatives is set), or the "NONE REQUESTED" section.
inline ItemTable FlightList(int nonStops, int connections, bool alternatives) {
  ItemTable items{{NonStopHeading(), LineType::kFixed}};
  for (int k = 1; k <= nonStops; ++k) {
    items.push_back({Line(" NONSTOP " + std::to_string(k)), LineType::kNonStop});
  }
  items.push_back({OneStopHeading(), LineType::kFixed});
  if (connections == 0) {
    items.push_back({NoneRequested(), LineType::kFirstOfPair});
    items.push_back({Separator(), LineType::kSecondOfPair});
    return items;
  }
  for (int c = 1; c <= connections; ++c) {
    const std::string n = std::to_string(c);
    items.push_back({Line(" LEG ONE " + n), LineType::kFirstOfPair});
    items.push_back({Line(" LEG TWO " + n), LineType::kSecondOfPair});
    if (alternatives) {
      items.push_back({AlternativesMark(), LineType::kFixed});
      items.push_back({Line(" ALT ONE " + n), LineType::kFirstOfPair});
      items.push_back({Line(" ALT TWO " + n), LineType::kSecondOfPair});
    }
    if (c < connections) {
      items.push_back({Separator(), LineType::kFixed});
    }
  }
  return items;
}

// A plain list of count entries "ENTRY 1" ... of the given width.
inline ItemTable PlainList(int count, std::size_t width) {
  ItemTable items;
  for (int k = 1; k <= count; ++k) {
    items.push_back({Line("ENTRY " + std::to_string(k), width), LineType::kFixed});
  }
  return items;
}

class ListFixture : public ::testing::Test {
 protected:
  ListFixture()
      : machine_(display_, keys_, platform::Clock(std::nullopt, true),
                 platform::FileSystem(std::filesystem::temp_directory_path(),
                                      std::filesystem::temp_directory_path()),
                 platform::Printer("/dev/null"), runner_) {
    keys_.Watch(&machine_.screen);
    FillBackground();
  }

  // A background that shows any cell a window fails to put back.
  void FillBackground() {
    for (int r = 1; r <= platform::kRows; ++r) {
      for (int c = 1; c <= platform::kCols; ++c) {
        machine_.screen.PutCell(r, c, static_cast<std::uint8_t>('a' + (r * 7 + c) % 26),
                                static_cast<std::uint8_t>((r + c) % 7 + 1));
      }
    }
  }

  // Runs a list window; nullopt when the script ran out first.
  std::optional<ListChoice> Show(const ItemTable& items, Rect& rect, const ListSettings& settings) {
    try {
      return ListWindow(machine_, items, rect, window_, buffers_, settings);
    } catch (const platform::ScriptEnded&) {
      return std::nullopt;
    }
  }
  std::optional<ListChoice> Paged(const ItemTable& items, Rect& rect, const ListSettings& settings,
                                  const EntryText& text, const Paging& paging) {
    try {
      return PagedListWindow(machine_, items, rect, window_, buffers_, settings, text, paging);
    } catch (const platform::ScriptEnded&) {
      return std::nullopt;
    }
  }

  platform::TextScreen& Screen() { return machine_.screen; }
  std::string Row(int row, int col = 1, int len = platform::kCols) {
    return machine_.screen.RowText(row, col, len);
  }
  static std::string Dump(const platform::TextScreen& s) {
    std::string text;
    for (int r = 1; r <= platform::kRows; ++r) {
      text += s.RowText(r) + "\n";
    }
    return text;
  }

  platform::VirtualDisplay display_;
  PacedKeys keys_;
  platform::RecordingRunner runner_;
  platform::Machine machine_;
  WindowState window_;
  ScreenBuffers buffers_{};
  ListColours colours_;
};

inline std::uint8_t Attr(Colour c) { return platform::MakeAttr(c.foreground, c.background); }

}  // namespace tq::lists::testing
