// The machine: ties the screen, keyboard and services together, and routes
// BIOS character writes past the screen manager's hook.
#include "platform/machine.h"

namespace tq::platform {

namespace {
constexpr std::uint8_t kEgaPresent = 0x60;     // EGA information: adapter active, 256K
constexpr std::uint8_t kMonoEquipment = 0x30;  // initial video mode: monochrome 80 x 25
constexpr std::uint8_t kColourEquipment = 0x20;
}  // namespace

Machine::Machine(Display& d, KeyInput& keys, Clock c, FileSystem f, Printer p, ProgramRunner& r)
    : keyboard(keys), display(d), clock(c), files(std::move(f)), printer(std::move(p)), programs(r) {
  // A colour terminal looks like an EGA colour adapter, a monochrome one like
  // an MDA: no EGA byte, equipment flags saying monochrome.
  if (display.HasColours()) {
    bios_[bios::kEgaInfo] = kEgaPresent;
    bios_[bios::kEquipment] = kColourEquipment;
  } else {
    bios_[bios::kEgaInfo] = 0;
    bios_[bios::kEquipment] = kMonoEquipment;
  }
  bios_[bios::kPrinterPort] = 0x78;  // LPT1 at 378h
  bios_[bios::kPrinterPort + 1] = 0x03;
  keyboard.SetBeforeWait([this] { Present(); });
}

void Machine::WriteCharAttr(std::uint8_t ch, std::uint8_t attr) {
  if (videoHook_ && videoHook_->OnCharWrite(ch)) {
    return;
  }
  screen.PutAtCursor(ch, attr);
}

void Machine::Pause(int ms) {
  Present();
  clock.Pause(ms);
}

std::string Machine::InputLine() {
  std::string line;
  for (;;) {
    const Key key = keyboard.ReadKey();
    const auto typed = key.Character();
    if (!typed) {
      continue;
    }
    const char ch = *typed;
    if (ch == '\r' || ch == '\n') {
      return line;
    }
    if (ch == '\b') {
      if (!line.empty()) {
        line.pop_back();
        screen.Locate(screen.row, screen.col - 1);
        screen.PutCell(screen.row, screen.col, ' ', screen.attr);
      }
      continue;
    }
    if (static_cast<unsigned char>(ch) < 32) {
      continue;
    }
    line.push_back(ch);
    screen.Print(std::string_view(&ch, 1));
  }
}

std::uint8_t Machine::BiosByte(int offset) {
  if ((offset & 0xFF) == bios::kKeyboardFlags) {
    return keyboard.Flags();
  }
  return bios_[offset & 0xFF];
}

}  // namespace tq::platform
