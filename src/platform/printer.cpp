// The printer. A file destination is opened, appended to and closed for
// every write. A "|command args" destination is split on blanks and started
// with execvp, never through a shell, so nothing in the setting is
// interpreted; its output goes to /dev/null so that it cannot scribble on
// the screen, or to the file of a closing "> FILE". The command runs from
// the first write of a job to EndJob.
#include "platform/printer.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

#include "platform/programs.h"

namespace tq::platform {

namespace fs = std::filesystem;

struct Printer::PipeJob {
  pid_t pid = -1;
  int fd = -1;
  bool lost = false;  // a command of this job ended before its input did

  bool Running() const { return pid > 0; }
  // Closes the pipe and waits for the command: true when it ended well and
  // no earlier command of the job went away early.
  bool End() {
    const bool wasLost = lost;
    lost = false;
    if (!Running()) {
      return !wasLost;
    }
    ::close(fd);
    int status = 0;
    pid_t r;
    do {
      r = ::waitpid(pid, &status, 0);
    } while (r < 0 && errno == EINTR);
    pid = -1;
    fd = -1;
    return !wasLost && r > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }
  ~PipeJob() { End(); }
};

namespace {

bool IsPipe(const std::string& destination) { return !destination.empty() && destination[0] == '|'; }

std::vector<std::string> SplitBlanks(std::string_view text) {
  std::vector<std::string> words;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) {
      ++i;
    }
    const std::size_t start = i;
    while (i < text.size() && text[i] != ' ' && text[i] != '\t') {
      ++i;
    }
    if (i > start) {
      words.emplace_back(text.substr(start, i - start));
    }
  }
  return words;
}

// Whether execvp would find the command (its default path when PATH is unset).
bool CommandFound(const std::string& command) {
  if (command.find('/') != std::string::npos) {
    return IsExecutableFile(command);
  }
  return !FindOnPath(command, "/usr/bin:/bin").empty();
}

// Starts a command reading from a pipe: sets the writing end and the
// process, or leaves them as they were when it could not be started.
void StartCommand(const PipeCommand& command, int& fd, pid_t& pid) {
  const std::vector<std::string>& words = command.words;
  const int output =
      command.output.empty()
          ? ::open("/dev/null", O_WRONLY | O_CLOEXEC)
          : ::open(command.output.c_str(),
                   O_WRONLY | O_CREAT | O_CLOEXEC | (command.append ? O_APPEND : O_TRUNC), 0644);
  if (output < 0) {
    return;
  }
  int ends[2];
  if (::pipe2(ends, O_CLOEXEC) != 0) {
    ::close(output);
    return;
  }
  std::vector<char*> argv;
  argv.reserve(words.size() + 1);
  for (const std::string& word : words) {
    argv.push_back(const_cast<char*>(word.c_str()));
  }
  argv.push_back(nullptr);
  const pid_t child = ::fork();
  if (child == 0) {
    ::dup2(ends[0], STDIN_FILENO);
    ::dup2(output, STDOUT_FILENO);
    const int null = ::open("/dev/null", O_WRONLY);
    if (null >= 0) {
      ::dup2(null, STDERR_FILENO);
    }
    ::execvp(argv[0], argv.data());
    ::_exit(127);
  }
  ::close(output);
  ::close(ends[0]);
  if (child < 0) {
    ::close(ends[1]);
    return;
  }
  fd = ends[1];
  pid = child;
}

// Writes all bytes to fd with SIGPIPE held back, so a command that went
// away is a failed write rather than the end of the program.
bool WriteAll(int fd, std::string_view bytes) {
  sigset_t pipeSignal, old;
  sigemptyset(&pipeSignal);
  sigaddset(&pipeSignal, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipeSignal, &old);
  bool ok = true;
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t r = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (r < 0 && errno == EINTR) {
      continue;
    }
    if (r <= 0) {
      ok = false;
      break;
    }
    done += static_cast<std::size_t>(r);
  }
  if (!ok && errno == EPIPE) {
    const timespec zero{0, 0};
    sigtimedwait(&pipeSignal, nullptr, &zero);  // take the pending SIGPIPE
  }
  pthread_sigmask(SIG_SETMASK, &old, nullptr);
  return ok;
}

bool AppendToFile(const std::string& path, std::string_view bytes, bool followLinks) {
  const int fd =
      ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | (followLinks ? 0 : O_NOFOLLOW), 0644);
  if (fd < 0) {
    return false;
  }
  const bool ok = WriteAll(fd, bytes);
  return ::close(fd) == 0 && ok;
}

bool FileWritable(const fs::path& path, bool followLinks = true) {
  struct stat info {};
  if (!followLinks && ::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) {
    return false;
  }
  if (::stat(path.c_str(), &info) == 0) {
    return !S_ISDIR(info.st_mode) && ::access(path.c_str(), W_OK) == 0;
  }
  const fs::path dir = path.has_parent_path() ? path.parent_path() : fs::path(".");
  return ::access(dir.c_str(), W_OK | X_OK) == 0;
}

}  // namespace

PipeCommand ParsePipe(std::string_view setting) {
  PipeCommand command;
  command.words = SplitBlanks(setting);
  auto& words = command.words;
  if (words.size() >= 2 && (words[words.size() - 2] == ">" || words[words.size() - 2] == ">>")) {
    command.append = words[words.size() - 2] == ">>";
    command.output = words.back();
    words.resize(words.size() - 2);
  } else if (!words.empty() && words.back().size() > 1 && words.back()[0] == '>') {
    const std::string& last = words.back();
    command.append = last.size() > 2 && last[1] == '>';
    command.output = last.substr(command.append ? 2 : 1);
    words.pop_back();
  }
  return command;
}

Printer::Printer(std::string destination, bool followLinks)
    : destination_(std::move(destination)), followLinks_(followLinks), job_(std::make_shared<PipeJob>()) {}

Printer Printer::FromEnvironment(const fs::path& currentDir) {
  const char* setting = std::getenv("TQ_PRINTER");
  if (setting == nullptr || *setting == '\0') {
    // Another user's link planted in a shared folder is not followed.
    return Printer((currentDir / "PRINTER.TXT").string(), false);
  }
  std::string destination = setting;
  if (!IsPipe(destination) && fs::path(destination).is_relative()) {
    destination = (currentDir / destination).string();
  }
  return Printer(destination);
}

bool Printer::Ready() const {
  if (!IsPipe(destination_)) {
    return FileWritable(destination_, followLinks_);
  }
  if (job_->Running()) {
    int status = 0;
    if (::waitpid(job_->pid, &status, WNOHANG) == 0) {
      return true;
    }
    ::close(job_->fd);  // it ended early: what it was sent is lost
    job_->pid = -1;
    job_->fd = -1;
    job_->lost = true;
    return false;
  }
  const PipeCommand command = ParsePipe(std::string_view(destination_).substr(1));
  return !command.words.empty() && CommandFound(command.words[0]) &&
         (command.output.empty() || FileWritable(command.output));
}

bool Printer::Write(std::string_view bytes) const {
  if (!IsPipe(destination_)) {
    return AppendToFile(destination_, bytes, followLinks_);
  }
  if (!job_->Running()) {
    const PipeCommand command = ParsePipe(std::string_view(destination_).substr(1));
    if (command.words.empty() || !CommandFound(command.words[0])) {
      return false;
    }
    StartCommand(command, job_->fd, job_->pid);
    if (!job_->Running()) {
      return false;
    }
  }
  if (WriteAll(job_->fd, bytes)) {
    return true;
  }
  job_->End();
  return false;
}

bool Printer::EndJob() const { return job_->End(); }

}  // namespace tq::platform
