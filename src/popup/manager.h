// The screen manager: it collects the characters written through BIOS
// 10h/09h from "~" to "/", and acts on each command when "/" arrives. It
// owns the window stack (with the screen each window covers), the menus and
// their settings, the message window, the full screens, F1 help and the
// session record.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/machine.h"
#include "popup/command.h"
#include "popup/window_file.h"

namespace tq::popup {

class ScreenManager : public platform::VideoHook, public platform::KeyInterceptor {
 public:
  // Installs itself as the machine's video hook and key interceptor.
  // sessionPath: where L= and M= are recorded (none: not recorded).
  ScreenManager(platform::Machine& machine, std::optional<std::filesystem::path> sessionPath);
  ~ScreenManager() override;
  ScreenManager(const ScreenManager&) = delete;
  ScreenManager& operator=(const ScreenManager&) = delete;

  // Loads a window file; the error "file:line: what is wrong" on failure,
  // in which case the definitions loaded before stay.
  std::optional<std::string> Load(const std::filesystem::path& path);
  // Loads the window file that FindWindowFile found for `name` a moment
  // ago; the next "L=" of that name takes the same file.
  std::optional<std::string> LoadFound(std::string_view name, const std::filesystem::path& path);
  // Uses definitions already parsed.
  void Use(WindowFile definitions);
  // Takes up the session: loads the window file the session record names,
  // or else "tq.win" as L= finds it; the error when neither loads.
  std::optional<std::string> Resume();

  bool OnCharWrite(std::uint8_t ch) override;
  bool Intercept(const platform::Key& key) override;

  // Acts on one whole command text, from "~" to "/"; a malformed one, or
  // one naming no known window, is ignored.
  void Execute(std::string_view command);

  // The first failed write of the session record ("cannot write the
  // session record PATH: REASON"), "" when none failed.
  const std::string& SessionFailure() const;

  // For tests and the programs' own checks.
  const std::vector<std::string>& CommandLog() const { return log_; }
  void ClearLog() { log_.clear(); }
  std::vector<std::string> OpenWindows() const;  // names, bottom first
  bool IsOpen(std::string_view window) const;
  const WindowFile& Definitions() const;
  int WindowFileParses() const;  // how many times a window file's text was parsed

 private:
  struct Impl;
  // L=: finds and loads a window file and records it in the session.
  void LoadCommand(const std::string& name);
  std::unique_ptr<Impl> impl_;
  std::vector<std::string> log_;
  std::string collecting_;
  bool inCommand_ = false;
};

// Finds a window file name as L= gives it: the current directory first (any
// letter case), then beside the running executable, then in the resources
// folder of the installation it belongs to (PREFIX/share/tq).
std::optional<std::filesystem::path> FindWindowFile(const platform::FileSystem& files, std::string_view name);

}  // namespace tq::popup
