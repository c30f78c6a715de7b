// Starting other programs without a shell: replacing the running program
// (exec), or running one and waiting for it. A program is looked for beside
// the running executable first, then in the installation's folders of
// commands and helpers, then on PATH.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tq::platform {

class Display;

class ProgramRunner {
 public:
  virtual ~ProgramRunner() = default;
  // Replaces the running program. Returns only when it could not be
  // started (false); a virtual runner records the call and returns true.
  virtual bool Replace(const std::string& program, const std::vector<std::string>& args) = 0;
  // Runs a program and waits; its exit status (128 + the signal when one
  // ended it), or -1 when it could not start. The display stays as it is:
  // this is for programs that do not draw on the terminal ("popup u=").
  virtual int Run(const std::string& program, const std::vector<std::string>& args) = 0;
};

// The real runner. The display is released before an exec and taken up
// again (its next Present redraws all) when the exec failed.
class SystemRunner : public ProgramRunner {
 public:
  explicit SystemRunner(Display* display) : display_(display) {}
  bool Replace(const std::string& program, const std::vector<std::string>& args) override;
  int Run(const std::string& program, const std::vector<std::string>& args) override;

 private:
  Display* display_;
};

// Full path of a program: beside the running executable, then in the
// installation it belongs to (PREFIX/bin, PREFIX/libexec/tq), then on PATH.
// Names holding "/" are refused (empty result), so a menu answer can never
// name a path.
std::filesystem::path FindProgram(const std::string& program);
// Folder of the running executable.
std::filesystem::path ExecutableDir();
// A regular file the user may execute.
bool IsExecutableFile(const std::filesystem::path& path);
// The first executable name in a folder of PATH (fallbackPath when PATH is
// unset); empty entries, which would mean the current folder, are skipped.
std::filesystem::path FindOnPath(const std::string& name, std::string_view fallbackPath = "");

// Records the calls (tests).
class RecordingRunner : public ProgramRunner {
 public:
  struct Call {
    std::string program;
    std::vector<std::string> args;
    bool replaced = false;
  };
  bool Replace(const std::string& program, const std::vector<std::string>& args) override {
    calls.push_back({program, args, true});
    return replaceSucceeds;
  }
  int Run(const std::string& program, const std::vector<std::string>& args) override {
    calls.push_back({program, args, false});
    return 0;
  }
  std::vector<Call> calls;
  bool replaceSucceeds = true;
};

}  // namespace tq::platform
