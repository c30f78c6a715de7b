// The terminal back end on descriptors of its own: the input's first bytes
// choose the terminal's size (none: as the terminal type says), the locale
// (LC_ALL, from a few known ones or the input's own text) and the terminal
// type; the next line is drawn on the screen; the rest is what the keyboard
// sends, read through the read loop until it is used up. Every key read is
// a character, an extended key or a mouse report, the loop ends once the bytes are used
// (bytes that make no key are dropped), and a size too small for the
// screen shows its notice rather than failing. The keyboard's end stays
// open: its end is a hang-up, which ends the program as it should.
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/display.h"
#include "platform/keys.h"

namespace {

void Require(bool condition) {
  if (!condition) __builtin_trap();
}

constexpr const char* kLocales[] = {"C", "C.UTF-8", "POSIX", "C.utf8", "en_US.UTF-8", "tr_TR.UTF-8"};
constexpr const char* kTypes[] = {"xterm-256color", "xterm", "vt100",     "linux",
                                  "screen",         "dumb",  "tq-unknown"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 4) return 0;
  std::string_view rest(reinterpret_cast<const char*>(data) + 4, size - 4);
  const std::size_t line = rest.find('\n');
  const std::string_view drawn = rest.substr(0, std::min<std::size_t>(line, 160));
  const std::string_view typed = line == std::string_view::npos ? std::string_view() : rest.substr(line + 1);
  if (typed.size() > 4096) return 0;  // a pipe takes it at once

  // Size: 0 asks the terminal (here: its type's default), else 1 to 64 rows
  // and 1 to 128 columns.
  const int rows = data[0] % 65;
  const int cols = rows == 0 ? 0 : 1 + data[1] % 128;
  const unsigned pick = data[2];
  if (pick < 200) {
    setenv("LC_ALL", kLocales[pick % (sizeof kLocales / sizeof *kLocales)], 1);
  } else if (pick < 250) {
    setenv("LC_ALL", std::string(drawn.substr(0, 20)).c_str(), 1);
  } else {
    unsetenv("LC_ALL");
  }
  int input[2];
  Require(::pipe2(input, O_CLOEXEC) == 0);
  const int output = ::memfd_create("tq-terminal-fuzz", MFD_CLOEXEC);
  Require(output >= 0);
  Require(::write(input[1], typed.data(), typed.size()) == static_cast<ssize_t>(typed.size()));

  tq::platform::TerminalOptions options;
  options.inputFd = input[0];
  options.outputFd = output;
  options.termType = kTypes[data[3] % (sizeof kTypes / sizeof *kTypes)];
  options.rows = rows;
  options.leaveFromNotice = false;  // the notice's ways out end the process
  options.cols = cols;
  {
    tq::platform::Terminal terminal = tq::platform::OpenTerminal(options);
    if (terminal.display) {
      tq::platform::TextScreen screen;
      screen.SetColour(data[1] & 15, data[1] >> 4);
      screen.Clear();
      screen.Locate(1 + data[0] % 25, 1 + data[3] % 80);
      screen.Print(std::string(drawn));
      terminal.display->Present(screen);
      // Each key uses at least one byte; a byte left waiting (half an
      // escape sequence) becomes a key or is dropped after its short wait.
      std::size_t keys = 0;
      for (int idle = 0; idle < 2 && keys <= typed.size() + 1;) {
        const auto key = terminal.keys->Next(idle == 0 ? 0 : 30);
        if (!key) {
          ++idle;
          continue;
        }
        idle = 0;
        ++keys;
        Require(key->Character().has_value() || tq::platform::IsExtended(*key) || key->Mouse() != nullptr);
        if (keys % 64 == 0) terminal.display->Present(screen);
      }
      Require(keys <= typed.size() + 1);
      terminal.display->Release();
    } else {
      Require(!terminal.error.empty());
    }
  }
  // Closed only now: the end of the input is the terminal hanging up.
  ::close(input[1]);
  ::close(input[0]);
  ::close(output);
  return 0;
}
