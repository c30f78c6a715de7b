// Starting other programs: found beside the running executable first, then
// on PATH, and started with execv, never through a shell, so a name from a
// menu or a file can start nothing but the program it names.
#include "platform/programs.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <system_error>

#include "platform/display.h"
#include "platform/install_layout.h"

namespace tq::platform {

namespace fs = std::filesystem;

namespace {

std::vector<char*> Argv(const std::string& program, const std::vector<std::string>& args) {
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& arg : args) {
    argv.push_back(const_cast<char*>(arg.c_str()));
  }
  argv.push_back(nullptr);
  return argv;
}

int WaitFor(pid_t child) {
  int status = 0;
  pid_t r;
  do {
    r = ::waitpid(child, &status, 0);
  } while (r < 0 && errno == EINTR);
  if (r < 0) {
    return -1;
  }
  if (WIFEXITED(status)) {
    return WEXITSTATUS(status);
  }
  if (WIFSIGNALED(status)) {
    return 128 + WTERMSIG(status);
  }
  return -1;
}

}  // namespace

fs::path ExecutableDir() {
  std::error_code error;
  const fs::path self = fs::read_symlink("/proc/self/exe", error);
  return error ? fs::path() : self.parent_path();
}

bool IsExecutableFile(const fs::path& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

fs::path FindOnPath(const std::string& name, std::string_view fallbackPath) {
  const char* path = std::getenv("PATH");
  std::string_view dirs = path ? path : fallbackPath;
  while (!dirs.empty()) {
    const std::size_t colon = dirs.find(':');
    const std::string_view dir = dirs.substr(0, colon);
    if (!dir.empty() && IsExecutableFile(fs::path(dir) / name)) {
      return fs::path(dir) / name;
    }
    if (colon == std::string_view::npos) {
      break;
    }
    dirs.remove_prefix(colon + 1);
  }
  return {};
}

fs::path FindProgram(const std::string& program) {
  if (program.empty() || program == "." || program == ".." || program.find('/') != std::string::npos ||
      program.find('\0') != std::string::npos) {
    return {};
  }
  const fs::path beside = ExecutableDir();
  if (!beside.empty() && IsExecutableFile(beside / program)) {
    return beside / program;
  }
  // An installed command starts the helpers in PREFIX/libexec/tq, and a
  // helper the commands in PREFIX/bin.
  if (const auto installed = ThisInstallation()) {
    for (const fs::path& folder : {installed->commands, installed->helpers}) {
      if (IsExecutableFile(folder / program)) {
        return folder / program;
      }
    }
  }
  // An empty PATH entry would mean the current directory: not searched, so
  // a data folder cannot bring its own programs.
  return FindOnPath(program);
}

bool SystemRunner::Replace(const std::string& program, const std::vector<std::string>& args) {
  const fs::path path = FindProgram(program);
  if (path.empty()) {
    return false;
  }
  if (display_ != nullptr) {
    display_->Release();
  }
  std::fflush(nullptr);
  std::vector<char*> argv = Argv(program, args);
  ::execv(path.c_str(), argv.data());
  return false;  // the next Present takes the terminal up again
}

int SystemRunner::Run(const std::string& program, const std::vector<std::string>& args) {
  const fs::path path = FindProgram(program);
  if (path.empty()) {
    return -1;
  }
  // A pipe closed by a successful exec tells a start from a failed one.
  int report[2];
  if (::pipe2(report, O_CLOEXEC) != 0) {
    return -1;
  }
  std::vector<char*> argv = Argv(program, args);
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(report[0]);
    ::execv(path.c_str(), argv.data());
    const int error = errno;
    (void)!::write(report[1], &error, sizeof error);
    ::_exit(127);
  }
  ::close(report[1]);
  if (child < 0) {
    ::close(report[0]);
    return -1;
  }
  int error = 0;
  ssize_t got;
  do {
    got = ::read(report[0], &error, sizeof error);
  } while (got < 0 && errno == EINTR);
  ::close(report[0]);
  const int status = WaitFor(child);
  return got > 0 ? -1 : status;
}

}  // namespace tq::platform
