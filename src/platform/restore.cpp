// The terminal rescue: saved terminal modes and reset bytes in static
// storage, and signal handlers that use nothing but write and tcsetattr on
// them, so that even a crash leaves the terminal usable. The handlers are
// installed before curses starts, so curses keeps its hands off these
// signals (it only takes signals that still have their default action).
#include "platform/restore.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace tq::platform::restore {

namespace {

// Signals that end the program: restore, then die by the default action.
constexpr std::array<int, 10> kFatal = {SIGINT,  SIGTERM, SIGHUP, SIGQUIT, SIGSEGV,
                                        SIGABRT, SIGBUS,  SIGFPE, SIGILL,  SIGSYS};

struct SavedFd {
  int fd = -1;
  bool isTerminal = false;
  termios modes{};
};

struct State {
  bool installed = false;
  SavedFd input, output;
  char reset[256] = {};
  std::size_t resetLength = 0;
  struct sigaction previous[kFatal.size()] = {};
  struct sigaction previousWinch = {};
  int wake[2] = {-1, -1};
};

State state;
// The file to remove when a signal ends the program; empty: none.
char removeOnSignal[4096] = {};
volatile sig_atomic_t removeArmed = 0;

volatile sig_atomic_t armed = 0;
volatile sig_atomic_t resized = 0;
bool atExitRegistered = false;

void WriteAllSafe(int fd, const char* bytes, std::size_t n) {
  while (n > 0) {
    const ssize_t r = ::write(fd, bytes, n);
    if (r < 0 && errno == EINTR) {
      continue;
    }
    if (r <= 0) {
      return;
    }
    bytes += r;
    n -= static_cast<std::size_t>(r);
  }
}

void OnFatal(int signal) {
  const int savedErrno = errno;
  RestoreNow();
  if (removeArmed) {
    removeArmed = 0;
    ::unlink(removeOnSignal);
  }
  errno = savedErrno;
  // SA_RESETHAND has put the default action back and SA_NODEFER lets the
  // signal through at once: the program ends as it would have without us.
  ::raise(signal);
}

void OnWinch(int) {
  const int savedErrno = errno;
  resized = 1;
  if (state.wake[1] >= 0) {
    const char byte = 1;
    (void)!::write(state.wake[1], &byte, 1);
  }
  errno = savedErrno;
}

void AtExit() { RestoreNow(); }

SavedFd Save(int fd) {
  SavedFd saved;
  saved.fd = fd;
  saved.isTerminal = ::isatty(fd) && ::tcgetattr(fd, &saved.modes) == 0;
  return saved;
}

}  // namespace

bool Install(int inputFd, int outputFd) {
  if (state.installed) {
    return false;
  }
  state.input = Save(inputFd);
  state.output = Save(outputFd);
  state.resetLength = 0;
  if (::pipe2(state.wake, O_CLOEXEC | O_NONBLOCK) != 0) {
    state.wake[0] = state.wake[1] = -1;
  }

  struct sigaction action {};
  sigemptyset(&action.sa_mask);
  action.sa_handler = OnFatal;
  action.sa_flags = SA_RESETHAND | SA_NODEFER;
  for (std::size_t i = 0; i < kFatal.size(); ++i) {
    ::sigaction(kFatal[i], &action, &state.previous[i]);
  }

  struct sigaction winch {};
  sigemptyset(&winch.sa_mask);
  winch.sa_handler = OnWinch;
  winch.sa_flags = SA_RESTART;
  ::sigaction(SIGWINCH, &winch, &state.previousWinch);

  if (!atExitRegistered) {
    atExitRegistered = std::atexit(AtExit) == 0;
  }
  state.installed = true;
  return true;
}

void Uninstall() {
  if (!state.installed) {
    return;
  }
  armed = 0;
  for (std::size_t i = 0; i < kFatal.size(); ++i) {
    ::sigaction(kFatal[i], &state.previous[i], nullptr);
  }
  ::sigaction(SIGWINCH, &state.previousWinch, nullptr);
  for (int& fd : state.wake) {
    if (fd >= 0) {
      ::close(fd);
    }
    fd = -1;
  }
  state.installed = false;
}

void SetResetBytes(std::string_view bytes) {
  const sig_atomic_t wasArmed = armed;
  armed = 0;  // a signal now finds nothing half written
  state.resetLength = std::min(bytes.size(), sizeof state.reset - 1);
  std::memcpy(state.reset, bytes.data(), state.resetLength);
  armed = wasArmed;
}

void SetArmed(bool on) { armed = on ? 1 : 0; }

namespace {

void RestoreModes() {
  for (const SavedFd* saved : {&state.input, &state.output}) {
    if (saved->isTerminal) {
      ::tcsetattr(saved->fd, TCSADRAIN, &saved->modes);
    }
  }
}

}  // namespace

void RestoreNow() {
  if (!armed) {
    return;
  }
  armed = 0;
  if (state.output.fd >= 0) {
    WriteAllSafe(state.output.fd, state.reset, state.resetLength);
  }
  RestoreModes();
}

void LeaveNow(bool interrupted) {
  RestoreNow();
  RestoreModes();
  if (interrupted) {
    ::raise(SIGINT);  // our handler removes the file, then the default action ends the program
    std::_Exit(128 + SIGINT);
  }
  if (removeArmed) {
    removeArmed = 0;
    ::unlink(removeOnSignal);
  }
  std::exit(0);
}

void SetRemoveOnSignal(std::string_view path) {
  removeArmed = 0;  // a signal now finds nothing half written
  if (path.empty() || path.size() >= sizeof removeOnSignal) {
    removeOnSignal[0] = '\0';
    return;
  }
  std::memcpy(removeOnSignal, path.data(), path.size());
  removeOnSignal[path.size()] = '\0';
  removeArmed = 1;
}

bool TakeResize() {
  if (!resized) {
    return false;
  }
  resized = 0;
  return true;
}

int WakeFd() { return state.wake[0]; }

void DrainWake() {
  char bytes[64];
  if (state.wake[0] < 0) {
    return;
  }
  while (::read(state.wake[0], bytes, sizeof bytes) > 0) {
  }
}

}  // namespace tq::platform::restore
