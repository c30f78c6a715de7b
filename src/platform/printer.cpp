// The printer. A file destination is opened, appended to and closed for
// every write. A "|command args" destination is split on blanks and started
// with execvp, never through a shell, so nothing in the setting is
// interpreted; its output goes to /dev/null so that it cannot scribble on
// the screen, or to the file of a closing "> FILE", and its error output is
// kept aside for the first line a failure message shows. The command runs
// from the first write of a job to EndJob. A named pipe or device and the
// command's input are written without blocking: what they cannot take waits
// in the job, and the printer is not ready until it has gone.
#include "platform/printer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include "platform/programs.h"

namespace tq::platform {

namespace fs = std::filesystem;

namespace {

enum class Sent { kAll, kWaiting, kFailed };

// Writes what it can of pending to a non-blocking fd, with SIGPIPE held
// back so that a reader that went away is a failed write, not the end of
// the program.
Sent SendPending(int fd, std::string& pending) {
  sigset_t pipeSignal, old;
  sigemptyset(&pipeSignal);
  sigaddset(&pipeSignal, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipeSignal, &old);
  Sent result = Sent::kAll;
  while (!pending.empty()) {
    const ssize_t r = ::write(fd, pending.data(), pending.size());
    if (r > 0) {
      pending.erase(0, static_cast<std::size_t>(r));
      continue;
    }
    if (r < 0 && errno == EINTR) {
      continue;
    }
    result = r < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) ? Sent::kWaiting : Sent::kFailed;
    if (r < 0 && errno == EPIPE) {
      const timespec zero{0, 0};
      sigtimedwait(&pipeSignal, nullptr, &zero);  // take the pending SIGPIPE
    }
    break;
  }
  pthread_sigmask(SIG_SETMASK, &old, nullptr);
  return result;
}

// The first line of what fd holds, without control characters.
std::string FirstLine(int fd) {
  char buffer[512];
  const ssize_t r = ::pread(fd, buffer, sizeof buffer, 0);
  std::string line;
  for (ssize_t i = 0; i < r && buffer[i] != '\n'; ++i) {
    if (static_cast<unsigned char>(buffer[i]) >= ' ') {
      line += buffer[i];
    }
  }
  return line;
}

}  // namespace

constexpr int kFinishPolls = 200;
constexpr int kFinishPollMs = 10;

struct Printer::PipeJob {
  pid_t pid = -1;       // the command of a pipe destination
  int fd = -1;          // the command's input, or the open named pipe or device
  int errors = -1;      // the command's error output
  std::string pending;  // bytes the destination has not taken yet
  std::string errorLine;
  bool lost = false;             // a command of this job ended before its input did
  bool broken = false;           // bytes kept back could not be sent: the job has failed
  bool closing = false;          // the command's input is closed: it is finishing
  std::optional<int> endStatus;  // how a finishing command ended, once it has

  bool Running() const { return pid > 0; }
  void CloseInput() {
    if (fd >= 0) {
      ::close(fd);
      fd = -1;
    }
  }
  // The command has ended: its first line of error output is kept.
  void Ended() {
    pid = -1;
    if (errors >= 0) {
      errorLine = FirstLine(errors);
      ::close(errors);
      errors = -1;
    }
  }
  // Passes on what is kept back; false while some of it is still waiting.
  bool Flush() {
    if (pending.empty() || broken) {
      return true;
    }
    const Sent sent = fd >= 0 ? SendPending(fd, pending) : Sent::kFailed;
    broken = sent == Sent::kFailed;
    return sent != Sent::kWaiting;
  }
  // Closes the input and waits for the command: true when it ended well,
  // every byte went out, and no earlier command of the job went away early.
  bool End() {
    const bool ok = !lost && !broken && pending.empty();
    lost = broken = false;
    pending.clear();
    CloseInput();
    closing = false;
    const std::optional<int> ended = std::exchange(endStatus, std::nullopt);
    if (!Running()) {
      return ok && (!ended || (WIFEXITED(*ended) && WEXITSTATUS(*ended) == 0));
    }
    int status = 0;
    pid_t r;
    do {
      r = ::waitpid(pid, &status, 0);
    } while (r < 0 && errno == EINTR);
    Ended();
    return ok && r > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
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

// Starts a command reading from a pipe: sets the writing end (not
// blocking), the process and its error output, or leaves them as they were
// when it could not be started.
void StartCommand(const PipeCommand& command, int& fd, pid_t& pid, int& errors) {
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
  // The error output goes to a file in memory rather than a pipe, so that
  // a command that says much never waits for the guide to read it.
  const int errorFile = ::memfd_create("tq-printer-errors", MFD_CLOEXEC);
  const pid_t child = ::fork();
  if (child == 0) {
    ::dup2(ends[0], STDIN_FILENO);
    ::dup2(output, STDOUT_FILENO);
    const int error = errorFile >= 0 ? errorFile : ::open("/dev/null", O_WRONLY);
    if (error >= 0) {
      ::dup2(error, STDERR_FILENO);
    }
    ::execvp(argv[0], argv.data());
    ::_exit(127);
  }
  ::close(output);
  ::close(ends[0]);
  if (child < 0) {
    ::close(ends[1]);
    if (errorFile >= 0) {
      ::close(errorFile);
    }
    return;
  }
  ::fcntl(ends[1], F_SETFL, ::fcntl(ends[1], F_GETFL) | O_NONBLOCK);
  fd = ends[1];
  pid = child;
  errors = errorFile;
}

bool AppendToFile(const std::string& path, std::string_view bytes, bool followLinks) {
  const int fd =
      ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | (followLinks ? 0 : O_NOFOLLOW), 0644);
  if (fd < 0) {
    return false;
  }
  std::string rest(bytes);
  const bool ok = SendPending(fd, rest) == Sent::kAll;  // a regular file takes it all
  return ::close(fd) == 0 && ok;
}

bool IsLink(const std::string& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

// A named pipe or a device: written through a descriptor kept for the job.
bool IsStream(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && (S_ISFIFO(info.st_mode) || S_ISCHR(info.st_mode));
}

// Opens a named pipe or device for writing without waiting: a pipe that
// nothing reads fails at once (ENXIO).
int OpenStream(const std::string& path) {
  return ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
}

// Whether an open pipe or device can take bytes now; false when it cannot,
// or its reader has gone.
bool Writable(int fd) {
  pollfd poll{fd, POLLOUT, 0};
  int r;
  do {
    r = ::poll(&poll, 1, 0);
  } while (r < 0 && errno == EINTR);
  return r == 1 && (poll.revents & POLLOUT) != 0 && (poll.revents & (POLLERR | POLLHUP)) == 0;
}

bool FileWritable(const fs::path& path) {
  struct stat info {};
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

namespace {

// What messages call a destination: a command's first word, a file's name.
std::string NameOf(const std::string& destination) {
  if (IsPipe(destination)) {
    const PipeCommand command = ParsePipe(std::string_view(destination).substr(1));
    return command.words.empty() ? std::string() : command.words[0];
  }
  return fs::path(destination).filename().string();
}

}  // namespace

Printer::Printer(std::string destination, std::string name, bool followLinks)
    : destination_(std::move(destination)),
      name_(name.empty() ? NameOf(destination_) : std::move(name)),
      followLinks_(followLinks),
      job_(std::make_shared<PipeJob>()) {}

Printer Printer::FromEnvironment(const fs::path& currentDir) {
  const char* setting = std::getenv("TQ_PRINTER");
  if (setting == nullptr || *setting == '\0') {
    // Another user's link planted in a shared folder is not followed.
    return Printer((currentDir / "PRINTER.TXT").string(), {}, false);
  }
  std::string destination = setting;
  if (IsPipe(destination)) {
    return Printer(destination);
  }
  if (fs::path(destination).is_relative()) {
    destination = (currentDir / destination).string();
  }
  return Printer(destination, setting);
}

bool Printer::IsCommand() const { return IsPipe(destination_); }

bool Printer::Ready() const {
  PipeJob& job = *job_;
  if (!IsPipe(destination_)) {
    if (!followLinks_ && IsLink(destination_)) {
      return false;
    }
    if (job.fd < 0 && !IsStream(destination_)) {
      return FileWritable(destination_);
    }
    if (job.fd < 0) {
      job.fd = OpenStream(destination_);
    }
    if (!job.Flush()) {
      return false;
    }
    if (job.broken || Writable(job.fd)) {
      return true;  // a broken job fails at its next write
    }
    if (job.pending.empty()) {
      job.CloseInput();  // opened anew once a reader is there
    }
    return false;
  }
  if (job.Running()) {
    int status = 0;
    const pid_t r = ::waitpid(job.pid, &status, WNOHANG);
    if (r == 0) {
      return !job.closing && job.Flush();  // a finishing command is not ready yet
    }
    if (job.closing && r == job.pid) {
      job.endStatus = status;
      job.Ended();
      return true;
    }
    job.CloseInput();  // it ended early: what it was sent is lost
    job.Ended();
    job.pending.clear();
    job.lost = true;
    return false;
  }
  const PipeCommand command = ParsePipe(std::string_view(destination_).substr(1));
  return !command.words.empty() && CommandFound(command.words[0]) &&
         (command.output.empty() || FileWritable(command.output));
}

bool Printer::Write(std::string_view bytes) const {
  PipeJob& job = *job_;
  if (job.broken) {
    return false;
  }
  if (!IsPipe(destination_)) {
    if (!followLinks_ && IsLink(destination_)) {
      return false;
    }
    if (job.fd < 0 && !IsStream(destination_)) {
      return AppendToFile(destination_, bytes, followLinks_);
    }
    if (job.fd < 0 && (job.fd = OpenStream(destination_)) < 0) {
      return false;
    }
  } else if (!job.Running()) {
    const PipeCommand command = ParsePipe(std::string_view(destination_).substr(1));
    if (command.words.empty() || !CommandFound(command.words[0])) {
      return false;
    }
    job.errorLine.clear();
    StartCommand(command, job.fd, job.pid, job.errors);
    if (!job.Running()) {
      return false;
    }
  }
  job.pending += bytes;
  job.Flush();
  if (!job.broken) {
    return true;
  }
  job.End();
  return false;
}

bool Printer::Sending() const { return !job_->pending.empty() && !job_->broken; }

bool Printer::EndJob() const { return job_->End(); }

void Printer::FinishInput() const {
  PipeJob& job = *job_;
  if (IsPipe(destination_) && job.Running() && job.pending.empty()) {
    job.CloseInput();
    job.closing = true;
    // A printer command's usual moment to end, before it counts as a
    // printer not ready (the user is then told, and a key gives up).
    for (int i = 0; i < kFinishPolls && Finishing(); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(kFinishPollMs));
    }
  }
}

bool Printer::Finishing() const {
  PipeJob& job = *job_;
  if (!job.closing || !job.Running()) {
    return false;
  }
  int status = 0;
  const pid_t r = ::waitpid(job.pid, &status, WNOHANG);
  if (r == 0) {
    return true;
  }
  job.endStatus = r == job.pid ? status : -1;
  job.Ended();
  return false;
}

void Printer::AbandonJob() const {
  if (job_->closing && job_->Running()) {
    ::kill(job_->pid, SIGKILL);  // one that ignored its end of input may ignore SIGTERM too
  }
}

std::string Printer::ErrorLine() const { return job_->errorLine; }

}  // namespace tq::platform
