// The keyboard as the programs see it: keys from a back end, a queue that the
// screen manager types menu answers into, a key-waiting test, discard, and
// the emulated lock-key flags byte (BIOS 0040:0017).
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "platform/keys.h"

namespace tq::platform {

// Bits of the flags byte.
namespace lock {
inline constexpr std::uint8_t kScroll = 0x10, kNum = 0x20, kCaps = 0x40, kInsert = 0x80;
}

// Where keys come from: the terminal, or a script in tests.
class KeyInput {
 public:
  virtual ~KeyInput() = default;
  // Waits up to timeoutMs (0: only look) for the next key.
  virtual std::optional<Key> Next(int timeoutMs) = 0;
  // Lock states the platform can tell by itself (the Linux console can):
  // mask of the bits it knows and their values.
  virtual std::uint8_t KnownLockMask() { return 0; }
  virtual std::uint8_t KnownLockBits() { return 0; }
  // True when keys are typed only as the program gets to them (a script):
  // discarding typed-ahead keys then leaves them alone.
  virtual bool TypesOnDemand() const { return false; }
};

// A key script ran out while the program waited for a key: ends a scenario.
struct ScriptEnded : std::runtime_error {
  ScriptEnded() : std::runtime_error("key script ended") {}
};

// Sees every key before the program does (the screen manager's F1 help).
class KeyInterceptor {
 public:
  virtual ~KeyInterceptor() = default;
  // True when the key was used up and must not reach the program.
  virtual bool Intercept(const Key& key) = 0;
};

class Keyboard {
 public:
  explicit Keyboard(KeyInput& input) : input_(input) {}

  // Called before every wait, so that the screen is shown while idle.
  void SetBeforeWait(std::function<void()> beforeWait) { beforeWait_ = std::move(beforeWait); }
  void SetInterceptor(KeyInterceptor* interceptor) { interceptor_ = interceptor; }

  // A key is waiting (does not wait). With mouse, a mouse report counts
  // as a key; without, reports waiting in front of the keys are dropped.
  bool KeyWaiting(bool mouse = false);
  // Waits up to ms for a key; true when one is waiting.
  bool WaitForKey(int ms, bool mouse = false);
  // Waits for and returns the next key; mouse reports are dropped.
  Key ReadKey();
  // The same for a screen that takes the mouse: the next key, button press
  // or turn of the wheel (releases and drags are never delivered).
  Key ReadKeyOrMouse();
  // Drops every key typed ahead, including queued answers (a script's
  // keys are not typed ahead: they stay). The keys of a bracketed paste
  // stay too: a paste is one act, delivered in order as if typed.
  void Discard();
  // Types text into the queue (each character one key), ahead of the back end.
  void Type(std::string_view text);
  void TypeKey(const Key& key);

  // The flags byte at 0040:0017.
  std::uint8_t Flags();
  void SetFlags(std::uint8_t flags) { flags_ = flags; }

 private:
  struct Queued {
    Key key;
    bool pasted = false;  // arrived inside a bracketed paste
  };
  bool Fetch(int timeoutMs, bool mouse);  // true when a key is queued, reading one if none is
  bool Pull(int timeoutMs);               // moves one key from the input into the queue
  void DropTypedAhead();                  // the queued keys that are not pasted
  KeyInput& input_;
  std::function<void()> beforeWait_;
  KeyInterceptor* interceptor_ = nullptr;
  std::deque<Queued> queue_;
  std::uint8_t flags_ = 0;
  bool intercepting_ = false;
  bool pasting_ = false;  // between the brackets of a paste
};

}  // namespace tq::platform
