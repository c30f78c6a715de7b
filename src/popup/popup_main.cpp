// The "popup" command: "popup" opens a screen-manager session (an empty
// session record for this user and terminal), "popup u=" ends it.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "platform/output.h"
#include "platform/program_info.h"
#include "popup/session.h"

namespace {

constexpr const char* kUsage = R"(Usage: popup        opens the screen manager's session
       popup u=     ends it
       popup --help | --version

The session record names the window file and the key macro that the
programs of the flight guide hand on to one another (TQ_SESSION names its
file).

Exit status: 0 done, 1 the session record could not be written or removed,
2 a usage error.
)";

}  // namespace

int main(int argc, char** argv) {
  if (const auto answered = tq::platform::AnswerInfoOption(argc, argv, "popup", kUsage)) {
    return *answered;
  }
  // A file-size limit is then a failed write, reported, not a silent death.
  tq::platform::TakeSizeLimitAsWriteError();
  const std::filesystem::path path = tq::popup::SessionPath();
  const tq::popup::PopupAction action = tq::popup::PopupActionOf(argc, argv);
  if (action == tq::popup::PopupAction::kOpen) {
    if (tq::popup::WriteSession(path, {})) {
      return 0;
    }
    std::fprintf(stderr, "popup: cannot write the session record %s: %s\n", path.c_str(),
                 std::strerror(errno));
    return 1;
  }
  if (action == tq::popup::PopupAction::kUnload) {
    if (tq::popup::RemoveSession(path)) {
      return 0;
    }
    std::fprintf(stderr, "popup: cannot remove the session record %s: %s\n", path.c_str(),
                 std::strerror(errno));
    return 1;
  }
  std::fprintf(stderr, "usage: popup [u=]\n");
  return 2;
}
