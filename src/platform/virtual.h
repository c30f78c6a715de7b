// The virtual back end for tests and fuzzers: no output, keys from a script.
#pragma once

#include <deque>
#include <functional>
#include <string_view>

#include "platform/display.h"

namespace tq::platform {

class VirtualDisplay : public Display {
 public:
  explicit VirtualDisplay(bool colours = true) : colours_(colours) {}
  void Present(const TextScreen& screen) override {
    last_ = screen;
    ++presents_;
  }
  bool HasColours() const override { return colours_; }
  void Release() override { ++releases_; }
  void PresentCells(const CellGrid& grid) override {
    lastCells_ = grid;
    ++presents_;
  }
  Size CellSize() const override { return size_; }
  bool Unicode() const override { return unicode_; }
  void SetCellSize(int rows, int cols) { size_ = {rows, cols}; }
  void SetUnicode(bool unicode) { unicode_ = unicode; }
  const CellGrid& LastCells() const { return lastCells_; }

  const TextScreen& LastPresented() const { return last_; }
  int Presents() const { return presents_; }
  int Releases() const { return releases_; }

 private:
  bool colours_;
  TextScreen last_;
  CellGrid lastCells_;
  Size size_;
  bool unicode_ = true;
  int presents_ = 0;
  int releases_ = 0;
};

// Keys from a script, typed as a person waiting for the screen types them:
// looks and waits get the next key, a discard of typed-ahead keys leaves
// them. When the script has run out, a look answers "no key" and a wait
// throws ScriptEnded, which ends the scenario.
class ScriptKeys : public KeyInput {
 public:
  ScriptKeys() = default;
  explicit ScriptKeys(std::string_view script) { Add(script); }
  // Appends a key script (see ParseKeyScript); a bad script is a test error
  // and throws std::invalid_argument.
  void Add(std::string_view script);
  void AddKey(const Key& key) { keys_.push_back({key, 0, {}}); }
  // The next `looks` looks find no key waiting (a person who has not typed
  // yet); a wait passes over them.
  void AddIdle(int looks) { keys_.push_back({{}, looks, {}}); }
  // Runs action when the script reaches this point (the world changing
  // between two keys: a printer coming ready).
  void AddAction(std::function<void()> action) { keys_.push_back({{}, 0, std::move(action)}); }
  std::optional<Key> Next(int timeoutMs) override;
  bool TypesOnDemand() const override { return !typedAhead_; }
  std::size_t Remaining() const { return keys_.size(); }
  // The whole script counts as typed ahead, as from a terminal: a discard
  // then drops what is not inside a paste's brackets.
  void SetTypedAhead(bool typedAhead) { typedAhead_ = typedAhead; }

 private:
  struct Entry {
    std::optional<Key> key;  // none: an idle entry or an action
    int idleLooks = 0;
    std::function<void()> action;
  };
  std::deque<Entry> keys_;
  bool typedAhead_ = false;
};

}  // namespace tq::platform
