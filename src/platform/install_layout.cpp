// The installation's folders. Relative folders are taken from the prefix
// that the program's own folder shows (PREFIX/bin/tq gives PREFIX);
// absolute ones, which a packager may set, stand as they are.
#include "platform/install_layout.h"

#include "platform/programs.h"

#ifndef TQ_INSTALL_PREFIX
#define TQ_INSTALL_PREFIX "/usr/local"
#endif
#ifndef TQ_INSTALL_BINDIR
#define TQ_INSTALL_BINDIR "bin"
#endif
#ifndef TQ_INSTALL_HELPERDIR
#define TQ_INSTALL_HELPERDIR "libexec/tq"
#endif
#ifndef TQ_INSTALL_DATADIR
#define TQ_INSTALL_DATADIR "share/tq"
#endif

namespace tq::platform {

namespace fs = std::filesystem;

namespace {

// The prefix under which `folder` stands at `dir`: dir less folder's
// components (the configured prefix for an absolute folder); nullopt when
// dir is not that folder.
std::optional<fs::path> PrefixOf(const fs::path& dir, const fs::path& folder) {
  if (folder.is_absolute()) {
    return dir == folder.lexically_normal() ? std::optional<fs::path>(TQ_INSTALL_PREFIX) : std::nullopt;
  }
  fs::path rest = dir;
  std::vector<fs::path> parts(folder.begin(), folder.end());
  for (auto it = parts.rbegin(); it != parts.rend(); ++it) {
    if (it->empty() || *it == ".") {
      continue;
    }
    if (rest.filename() != *it || rest == rest.root_path()) {
      return std::nullopt;
    }
    rest = rest.parent_path();
  }
  return rest;
}

fs::path Under(const fs::path& prefix, const fs::path& folder) {
  return folder.is_absolute() ? folder.lexically_normal() : (prefix / folder).lexically_normal();
}

}  // namespace

std::optional<InstallFolders> InstallationOf(const fs::path& programDir) {
  const fs::path dir = programDir.lexically_normal();
  std::optional<fs::path> prefix = PrefixOf(dir, TQ_INSTALL_BINDIR);
  if (!prefix) {
    prefix = PrefixOf(dir, TQ_INSTALL_HELPERDIR);
  }
  if (!prefix) {
    return std::nullopt;
  }
  return InstallFolders{Under(*prefix, TQ_INSTALL_BINDIR), Under(*prefix, TQ_INSTALL_HELPERDIR),
                        Under(*prefix, TQ_INSTALL_DATADIR)};
}

std::optional<InstallFolders> ThisInstallation() {
  const fs::path dir = ExecutableDir();
  if (dir.empty()) {
    return std::nullopt;
  }
  return InstallationOf(dir);
}

fs::path HelperProgramFolder() { return TQ_INSTALL_HELPERDIR; }

}  // namespace tq::platform
