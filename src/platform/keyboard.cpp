// The keyboard: a queue in front of the back end (menu answers typed back by
// the screen manager come first), lock-key emulation, and the interceptor
// through which the screen manager sees keys before the program.
#include "platform/keyboard.h"

namespace tq::platform {

namespace {

// Keys that change lock states. Insert is also delivered as a key; Scroll
// Lock and its stand-in F12 are not.
bool ToggleLocks(const Key& key, std::uint8_t& flags) {
  switch (ScanCode(key)) {
    case scan::kIns:
      flags ^= lock::kInsert;
      return false;
    case scan::kF12:
    case scan::kScrollLock:
      flags ^= lock::kScroll;
      return true;
    default:
      return false;
  }
}

}  // namespace

bool Keyboard::Fetch(int timeoutMs) {
  if (!queue_.empty()) {
    return true;
  }
  for (;;) {
    if (timeoutMs != 0 && beforeWait_) {
      beforeWait_();
    }
    std::optional<Key> key = input_.Next(timeoutMs);
    if (!key) {
      return false;
    }
    if (ToggleLocks(*key, flags_)) {
      continue;
    }
    if (interceptor_ && !intercepting_) {
      intercepting_ = true;
      const bool taken = interceptor_->Intercept(*key);
      intercepting_ = false;
      if (taken) {
        if (!queue_.empty()) {
          return true;  // the interceptor may type keys
        }
        continue;
      }
    }
    queue_.push_back(std::move(*key));
    return true;
  }
}

bool Keyboard::KeyWaiting() { return Fetch(0); }

bool Keyboard::WaitForKey(int ms) { return Fetch(ms > 0 ? ms : 0); }

Key Keyboard::ReadKey() {
  while (!Fetch(1000)) {
  }
  Key key = std::move(queue_.front());
  queue_.pop_front();
  return key;
}

void Keyboard::Discard() {
  queue_.clear();
  if (input_.TypesOnDemand()) {
    return;
  }
  while (Fetch(0)) {
    queue_.clear();
  }
}

void Keyboard::Type(std::string_view text) {
  for (char ch : text) {
    queue_.push_back(Key(1, ch));
  }
}

void Keyboard::TypeKey(const Key& key) { queue_.push_back(key); }

std::uint8_t Keyboard::Flags() {
  const std::uint8_t mask = input_.KnownLockMask();
  return static_cast<std::uint8_t>((flags_ & ~mask) | (input_.KnownLockBits() & mask));
}

}  // namespace tq::platform
