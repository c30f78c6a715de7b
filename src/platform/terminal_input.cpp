// The terminal back end's input: raw bytes decoded into keys, with a short
// wait after a lone ESC, and the lock states the Linux console can tell.
#include "platform/terminal_core.h"

namespace tq::platform::terminal_detail {

std::uint8_t Core::LockBits() const {
  long flags = 0;
  if (!console_ || ::ioctl(inFd_, KDGKBLED, &flags) != 0) {
    return 0;
  }
  std::uint8_t bits = 0;
  if (flags & K_NUMLOCK) {
    bits |= lock::kNum;
  }
  if (flags & K_CAPSLOCK) {
    bits |= lock::kCaps;
  }
  return bits;
}

namespace {

// How long the unfinished front of the input may wait for the rest.
Millis PartialDelay(const std::string& input) {
  return Millis(input == "\x1b" ? kEscDelayMs : kSequenceDelayMs);
}

// The keys that leave the program from the notice: q, Esc and Ctrl-C.
enum class NoticeKey { kOther, kLeave, kInterrupt };

NoticeKey NoticeKeyOf(const Key& key) {
  const auto typed = key.Character();
  if (!typed) {
    return NoticeKey::kOther;
  }
  switch (*typed) {
    case 'q':
    case 'Q':
    case '\x1b':
      return NoticeKey::kLeave;
    case '\x03':
      return NoticeKey::kInterrupt;
    default:
      return NoticeKey::kOther;
  }
}

}  // namespace

// The first key of the bytes read so far, dropping what is not a key.
std::optional<Key> Core::DecodeBuffered() {
  while (!input_.empty()) {
    const bool idle = SteadyClock::now() - lastByte_ >= PartialDelay(input_);
    const Decoded decoded = DecodeKey(input_, idle);
    if (decoded.kind == Decoded::Kind::kNeedMore) {
      return std::nullopt;
    }
    input_.erase(0, decoded.consumed);
    if (decoded.kind != Decoded::Kind::kKey) {
      continue;
    }
    // While the notice shows, keys would act unseen: they are dropped, but
    // for the ones that leave, so that a terminal that cannot grow does
    // not hold the user.
    if (tooSmall_) {
      if (const NoticeKey notice = NoticeKeyOf(decoded.key);
          leaveFromNotice_ && notice != NoticeKey::kOther) {
        Release();
        restore::LeaveNow(notice == NoticeKey::kInterrupt);
      }
      continue;
    }
    if (const MouseEvent* mouse = decoded.key.Mouse()) {
      // The terminal reports its own cells; a centred screen starts further
      // in. Cells beyond the screen belong to no window.
      const Origin origin = ScreenOrigin();
      MouseEvent onScreen = *mouse;
      onScreen.row -= origin.row;
      onScreen.col -= origin.col;
      if (onScreen.row < 1 || onScreen.col < 1 || onScreen.row > kRows || onScreen.col > kCols) {
        continue;
      }
      return Key(onScreen);
    }
    return decoded.key;
  }
  return std::nullopt;
}

// Waits up to waitMs for input or a size change; false when the input ended.
bool Core::ReadInput(int waitMs) {
  pollfd fds[2] = {{inFd_, POLLIN, 0}, {restore::WakeFd(), POLLIN, 0}};
  const int ready = ::poll(fds, fds[1].fd >= 0 ? 2 : 1, waitMs);
  if (ready <= 0) {
    return true;  // timeout, or a signal: the caller looks again
  }
  if (fds[1].fd >= 0 && (fds[1].revents & POLLIN)) {
    restore::DrainWake();
  }
  if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) {
    char bytes[512];
    const ssize_t got = ::read(inFd_, bytes, sizeof bytes);
    if (got > 0) {
      input_.append(bytes, static_cast<std::size_t>(got));
      lastByte_ = SteadyClock::now();
    } else if (got == 0 || (errno != EINTR && errno != EAGAIN)) {
      return false;
    }
  }
  return true;
}

std::optional<Key> Core::Next(int timeoutMs) {
  const auto deadline = SteadyClock::now() + Millis(std::max(timeoutMs, 0));
  for (;;) {
    if (CheckSize(false) && haveModel_) {
      Resume();
      Draw();
    }
    if (auto key = DecodeBuffered()) {
      return key;
    }
    // An unfinished sequence is settled when its delay is over, which may
    // take a later call when the caller only looks.
    const auto now = SteadyClock::now();
    const bool partial = !input_.empty();
    const auto expiry = lastByte_ + PartialDelay(input_);
    if (partial && now >= expiry) {
      continue;
    }
    const auto until = partial ? std::min(deadline, expiry) : deadline;
    const auto wait = until > now ? std::chrono::ceil<Millis>(until - now).count() : 0;
    const std::size_t before = input_.size();
    // Even a look reads what has arrived.
    if (!ReadInput(static_cast<int>(wait))) {
      // The terminal has gone: end as on a hang-up.
      Release();
      ::raise(SIGHUP);
      return std::nullopt;
    }
    if (input_.size() > before) {
      continue;
    }
    const auto after = SteadyClock::now();
    if (after >= deadline && !(partial && after >= expiry)) {
      return std::nullopt;
    }
  }
}

}  // namespace tq::platform::terminal_detail
