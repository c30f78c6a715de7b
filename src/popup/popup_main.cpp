// The "popup" command: "popup" opens a screen-manager session (an empty
// session record for this user and terminal), "popup u=" ends it.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "popup/session.h"

namespace {

bool IsUnload(std::string_view argument) { return argument == "u=" || argument == "U="; }

}  // namespace

int main(int argc, char** argv) {
  const std::filesystem::path path = tq::popup::SessionPath();
  if (argc == 1) {
    if (tq::popup::WriteSession(path, {})) {
      return 0;
    }
    std::fprintf(stderr, "popup: cannot write the session record %s: %s\n", path.c_str(),
                 std::strerror(errno));
    return 1;
  }
  if (argc == 2 && IsUnload(argv[1])) {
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
