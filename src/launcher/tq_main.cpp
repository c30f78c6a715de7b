// tq: the start command. It opens the screen-manager session, runs the
// launcher in its own process (the launcher's steps and its hand-over are
// those of tqstart; one program less to start before the logo shows), and
// when the launcher handed over with the key macro, replaces itself by the
// guide. When the user left the launcher, the session is gone and nothing
// more runs.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "launcher/terminal_launch.h"
#include "launcher/tq_arguments.h"
#include "platform/install_layout.h"
#include "platform/output.h"
#include "platform/program_info.h"
#include "platform/programs.h"
#include "popup/session.h"

namespace {

constexpr const char* kHandOverMacro = "{Ctrl-2}";

constexpr const char* kUsage = R"(Usage: tq [MONO]
       tq -h | --help | --version

Starts the flight guide in the current directory, which holds the flight
database: opens the screen manager's session, runs the launcher (as
tqstart; any word, such as MONO, asks for a monochrome display), and when
the launcher hands over, replaces itself by the guide (tqmain). The
terminal must be at least 80 x 25. An argument that begins with - is an
option.

Settings: TQ_TODAY (MM-DD-YYYY, the date the guide takes as today),
TQ_PRINTER (a file to append printouts to, or |command), TQ_DRIVE_B (the
folder that stands for drive B:), TQ_SESSION (the session record's file),
NO_COLOR (set, not empty: the monochrome display).

Exit status: 0 the guide ended with Exit or the launcher was left, 1 a
program could not be started or the session could not be opened or
written, 2 an unknown option; 128 + N when a signal N ended it; otherwise
the launcher's own status.
)";

// --help, --version or an unknown option; nullopt when the chain is to run.
std::optional<int> AnswerOption(const tq::launcher::TqArguments& parsed) {
  using Action = tq::launcher::TqArguments::Action;
  std::string text;
  switch (parsed.action) {
    case Action::kRun:
      return std::nullopt;
    case Action::kRefuse:
      std::fprintf(stderr, "tq: unknown option %s\n(tq --help shows the usage)\n", parsed.badOption.c_str());
      return 2;
    case Action::kHelp:
      text = kUsage;
      break;
    case Action::kVersion:
      text = "tq " + std::string(tq::platform::Version()) + "\n";
      break;
  }
  const bool written =
      std::fwrite(text.data(), 1, text.size(), stdout) == text.size() && std::fflush(stdout) == 0;
  return written ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace tq;
  const launcher::TqArguments parsed = launcher::ParseTqArguments({argv + 1, argv + argc});
  if (const auto answered = AnswerOption(parsed)) {
    return *answered;
  }
  // A file-size limit is then a failed write, reported, not a silent death.
  platform::TakeSizeLimitAsWriteError();
  if (const auto refused = platform::RefuseBadSettings("tq", 1)) {
    return *refused;
  }
  const std::filesystem::path session = popup::SessionPath();

  // The session is opened here, as "popup" opens it: an empty record.
  if (!popup::WriteSession(session, {})) {
    std::fprintf(stderr,
                 "tq: cannot write the session record %s: %s\n"
                 "tq: the screen-manager session could not be opened; TQ_SESSION may name a file "
                 "in a folder you can write\n",
                 session.c_str(), std::strerror(errno));
    return 1;
  }
  const int launched = launcher::RunLauncherOnTerminal(parsed.tail);

  auto record = popup::ReadSession(session);
  if (!record) {
    return launched;  // the user left the launcher: it unloaded the session
  }
  if (record->pendingMacro != kHandOverMacro) {
    // The launcher ended without handing over: the unset date keeps the
    // session as it was; a launcher that failed leaves nothing behind.
    if (launched != 0) {
      popup::RemoveSession(session);
    }
    return launched;
  }
  record->pendingMacro.clear();
  if (!popup::WriteSession(session, *record)) {
    popup::RemoveSession(session);
    std::fprintf(stderr, "tq: the session record %s could not be written\n", session.c_str());
    return 1;
  }
  platform::SystemRunner runner(nullptr);
  runner.Replace("tqmain", {});
  // The run ends here, so the session it opened goes with it.
  popup::RemoveSession(session);
  const auto installed = platform::ThisInstallation();
  const std::filesystem::path helpers = installed ? installed->helpers : platform::HelperProgramFolder();
  std::fprintf(stderr, "tq: tqmain could not be started (it is looked for beside tq, in %s and on PATH)\n",
               helpers.c_str());
  return 1;
}
