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

// The brackets of a paste: they set or clear pasting and are not keys.
bool TogglePaste(const Key& key, bool& pasting) {
  switch (ScanCode(key)) {
    case scan::kPasteBegin:
      pasting = true;
      return true;
    case scan::kPasteEnd:
      pasting = false;
      return true;
    default:
      return false;
  }
}

// Releases and drags: no screen acts on them, so that a click is one event.
bool Unwanted(const Key& key) {
  const MouseEvent* mouse = key.Mouse();
  return mouse != nullptr &&
         (mouse->action == MouseEvent::Action::kRelease || mouse->action == MouseEvent::Action::kDrag);
}

}  // namespace

bool Keyboard::Fetch(int timeoutMs, bool mouse) {
  for (;;) {
    while (!mouse && !queue_.empty() && queue_.front().key.Mouse() != nullptr) {
      queue_.pop_front();
    }
    if (!queue_.empty()) {
      return true;
    }
    if (!Pull(timeoutMs)) {
      return false;
    }
  }
}

bool Keyboard::Pull(int timeoutMs) {
  const std::size_t queued = queue_.size();
  for (;;) {
    if (timeoutMs != 0 && beforeWait_) {
      beforeWait_();
    }
    std::optional<Key> key = input_.Next(timeoutMs);
    if (!key) {
      return false;
    }
    if (ToggleLocks(*key, flags_) || TogglePaste(*key, pasting_) || Unwanted(*key)) {
      continue;
    }
    if (interceptor_ && !intercepting_ && key->Mouse() == nullptr) {
      intercepting_ = true;
      const bool taken = interceptor_->Intercept(*key);
      intercepting_ = false;
      if (taken) {
        if (queue_.size() > queued) {
          return true;  // the interceptor may type keys
        }
        continue;
      }
    }
    queue_.push_back({*key, pasting_});
    return true;
  }
}

bool Keyboard::KeyWaiting(bool mouse) { return Fetch(0, mouse); }

bool Keyboard::WaitForKey(int ms, bool mouse) { return Fetch(ms > 0 ? ms : 0, mouse); }

Key Keyboard::ReadKey() {
  while (!Fetch(1000, false)) {
  }
  const Key key = queue_.front().key;
  queue_.pop_front();
  return key;
}

Key Keyboard::ReadKeyOrMouse() {
  while (!Fetch(1000, true)) {
  }
  const Key key = queue_.front().key;
  queue_.pop_front();
  return key;
}

void Keyboard::DropTypedAhead() {
  std::erase_if(queue_, [](const Queued& queued) { return !queued.pasted; });
}

void Keyboard::Discard() {
  DropTypedAhead();
  if (input_.TypesOnDemand()) {
    return;
  }
  while (Pull(0)) {
    DropTypedAhead();
  }
}

void Keyboard::Type(std::string_view text) {
  for (char ch : text) {
    queue_.push_back({Character(ch), false});
  }
}

void Keyboard::TypeKey(const Key& key) { queue_.push_back({key, false}); }

std::uint8_t Keyboard::Flags() {
  const std::uint8_t mask = input_.KnownLockMask();
  return static_cast<std::uint8_t>((flags_ & ~mask) | (input_.KnownLockBits() & mask));
}

}  // namespace tq::platform
