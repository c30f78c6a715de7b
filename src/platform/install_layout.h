// Where an installation keeps its parts: the commands in PREFIX/bin, the
// programs they start in PREFIX/libexec/tq, the resources in
// PREFIX/share/tq (as the build configured the folders). A program finds
// the installation it belongs to from its own folder, so an installed tree
// can be moved (or staged under DESTDIR) and still finds its parts; in the
// build tree every program stands beside the others and none of these
// folders exists.
#pragma once

#include <filesystem>
#include <optional>
#include <vector>

namespace tq::platform {

struct InstallFolders {
  std::filesystem::path commands;  // PREFIX/bin
  std::filesystem::path helpers;   // PREFIX/libexec/tq
  std::filesystem::path data;      // PREFIX/share/tq
};

// The installation that a program standing in `programDir` belongs to:
// nullopt unless programDir is its commands' or its helpers' folder.
std::optional<InstallFolders> InstallationOf(const std::filesystem::path& programDir);

// The installation of the running program (see InstallationOf).
std::optional<InstallFolders> ThisInstallation();

// Where the helper programs are installed, as the build configured it
// (for messages: "libexec/tq" or an absolute folder).
std::filesystem::path HelperProgramFolder();

}  // namespace tq::platform
