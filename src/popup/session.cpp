// The session record: two "name=value" lines in a small file per user and
// terminal. It may live in a shared temporary folder, so it is written with
// owner-only permissions through a new file that replaces it, and a record
// that another user owns is not believed.
#include "popup/session.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

namespace tq::popup {

namespace {

constexpr std::string_view kWindowKey = "window=";
constexpr std::string_view kMacroKey = "macro=";

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::string(value) : std::string();
}

// The last part of the terminal's device path; "notty" for none.
std::string TerminalName(const std::string& tty) {
  const std::string name = std::filesystem::path(tty).filename().string();
  return name.empty() ? "notty" : name;
}

bool WriteAll(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t written = write(fd, text.data() + done, text.size() - done);
    if (written <= 0) {
      return false;
    }
    done += static_cast<std::size_t>(written);
  }
  return true;
}

bool WritableFolder(const std::string& folder) {
  struct stat info {};
  return !folder.empty() && stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) &&
         access(folder.c_str(), W_OK | X_OK) == 0;
}

// /tmp/tq-UID, made owner-only when missing. Used only when it is a real
// folder of this user that nobody else may write to; otherwise the record
// goes into /tmp itself, where it is made as a new file of its own that
// replaces no one else's.
std::string PrivateTempFolder(unsigned uid) {
  std::string folder = "/tmp/tq-" + std::to_string(uid);
  if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
    return "/tmp";
  }
  struct stat info {};
  if (lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != uid ||
      (info.st_mode & 077) != 0) {
    return "/tmp";
  }
  return folder;
}

}  // namespace

std::filesystem::path SessionPathFrom(const std::string& tqSession, const std::string& runtimeFolder,
                                      const std::string& terminal, unsigned uid) {
  if (!tqSession.empty()) {
    return tqSession;
  }
  const std::string folder = WritableFolder(runtimeFolder) ? runtimeFolder : PrivateTempFolder(uid);
  return std::filesystem::path(folder) / ("tq-popup-" + std::to_string(uid) + "-" + TerminalName(terminal));
}

std::filesystem::path SessionPath() {
  const char* tty = ttyname(STDIN_FILENO);
  return SessionPathFrom(Environment("TQ_SESSION"), Environment("XDG_RUNTIME_DIR"), tty ? tty : "", getuid());
}

PopupAction PopupActionOf(int argc, const char* const* argv) {
  if (argc == 1) {
    return PopupAction::kOpen;
  }
  if (argc == 2 && argv != nullptr && argv[1] != nullptr) {
    const std::string_view argument = argv[1];
    if (argument == "u=" || argument == "U=") {
      return PopupAction::kUnload;
    }
  }
  return PopupAction::kUsage;
}

std::optional<SessionRecord> ReadSession(const std::filesystem::path& path) {
  struct stat info {};
  if (lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != getuid()) {
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    return std::nullopt;
  }
  SessionRecord record;
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind(kWindowKey, 0) == 0) {
      record.windowFile = line.substr(kWindowKey.size());
    }
    if (line.rfind(kMacroKey, 0) == 0) {
      record.pendingMacro = line.substr(kMacroKey.size());
    }
  }
  return record;
}

bool WriteSession(const std::filesystem::path& path, const SessionRecord& record) {
  // One value per line: a line break inside a value cannot be recorded.
  if (record.windowFile.find('\n') != std::string::npos ||
      record.pendingMacro.find('\n') != std::string::npos) {
    return false;
  }
  std::ostringstream text;
  if (!record.windowFile.empty()) {
    text << kWindowKey << record.windowFile << '\n';
  }
  if (!record.pendingMacro.empty()) {
    text << kMacroKey << record.pendingMacro << '\n';
  }

  const std::filesystem::path temporary = path.string() + ".new-" + std::to_string(getpid());
  const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) {
    return false;
  }
  // The rename makes the change whole for every reader. The record lives
  // only as long as the session (a runtime folder is emptied at boot), so
  // it is not forced to the disk: that flush cost about a millisecond a write.
  const bool written = WriteAll(fd, text.str());
  const bool closed = close(fd) == 0;
  if (!written || !closed || rename(temporary.c_str(), path.c_str()) != 0) {
    unlink(temporary.c_str());
    return false;
  }
  return true;
}

bool RemoveSession(const std::filesystem::path& path) {
  std::error_code error;
  std::filesystem::remove(path, error);
  return !error;
}

}  // namespace tq::popup
