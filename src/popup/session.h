// The screen manager's session record: a small per-user, per-terminal file
// that carries the loaded window file and a pending key macro from one
// program to the next. "popup" creates it, "popup u=" removes it.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace tq::popup {

struct SessionRecord {
  std::string windowFile;    // path of the window file loaded with L=
  std::string pendingMacro;  // operand of the last M= command, e.g. "{Ctrl-2}"
};

// TQ_SESSION when set; otherwise a file named after the user and the
// terminal in XDG_RUNTIME_DIR, or, when that is unset, missing or not
// writable (as after su), in a private folder under /tmp (tq-UID, owner
// only; made when missing).
std::filesystem::path SessionPath();

// The session record's place from its parts: tqSession (TQ_SESSION), the
// runtime folder (XDG_RUNTIME_DIR), the terminal's device path (ttyname;
// empty for none) and the user id.
std::filesystem::path SessionPathFrom(const std::string& tqSession, const std::string& runtimeFolder,
                                      const std::string& terminal, unsigned uid);

// What the popup command line asks: open the session (no argument), end it
// ("u=" or "U=") or neither (a usage error).
enum class PopupAction { kOpen, kUnload, kUsage };
PopupAction PopupActionOf(int argc, const char* const* argv);

std::optional<SessionRecord> ReadSession(const std::filesystem::path& path);
// Writes the record atomically (new file, then rename); false on failure.
bool WriteSession(const std::filesystem::path& path, const SessionRecord& record);
bool RemoveSession(const std::filesystem::path& path);

}  // namespace tq::popup
