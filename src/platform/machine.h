// The PC the programs run on: screen, keyboard, BIOS data area, clock,
// files, printer and program start, gathered in one object that is passed
// in. Writing a character through WriteCharAttr (BIOS 10h/09h) lets the
// installed video hook see it first: that is how commands reach the screen
// manager.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/clock.h"
#include "platform/display.h"
#include "platform/files.h"
#include "platform/keyboard.h"
#include "platform/printer.h"
#include "platform/programs.h"
#include "platform/screen.h"

namespace tq::platform {

// Sees every character written with WriteCharAttr.
class VideoHook {
 public:
  virtual ~VideoHook() = default;
  // True when the character was taken (part of a command).
  virtual bool OnCharWrite(std::uint8_t ch) = 0;
};

// BIOS data area offsets (segment 0040h) that the programs read.
namespace bios {
inline constexpr int kPrinterPort = 0x08;  // word
inline constexpr int kEquipment = 0x10;
inline constexpr int kKeyboardFlags = 0x17;
inline constexpr int kEgaInfo = 0x87;
}  // namespace bios

class Machine {
 public:
  Machine(Display& display, KeyInput& keys, Clock clock, FileSystem files, Printer printer,
          ProgramRunner& programs);

  TextScreen screen;
  Keyboard keyboard;
  Display& display;
  Clock clock;
  FileSystem files;
  Printer printer;
  ProgramRunner& programs;

  void SetVideoHook(VideoHook* hook) { videoHook_ = hook; }
  // BIOS 10h function 09h: the hook sees the character first; otherwise it
  // is stored at the cursor with attr, and the cursor does not move.
  void WriteCharAttr(std::uint8_t ch, std::uint8_t attr);
  // Shows the screen (the back end sends only changed cells).
  void Present() { display.Present(screen); }
  // Shows the screen and pauses.
  void Pause(int ms);
  // Line input with echo at the cursor, ended by Enter; Backspace deletes.
  // No prompt, no line feed after it (BASIC's LINE INPUT "";).
  std::string InputLine();
  // A byte of the BIOS data area; the keyboard flags come from the keyboard.
  std::uint8_t BiosByte(int offset);
  void SetBiosByte(int offset, std::uint8_t value) { bios_[offset & 0xFF] = value; }

 private:
  VideoHook* videoHook_ = nullptr;
  std::array<std::uint8_t, 256> bios_{};
};

}  // namespace tq::platform
