// The installation a program belongs to, from the folder it stands in: its
// commands' folder or its helpers' folder gives the prefix; any other
// folder (the build tree's, or a copy somewhere) gives none.
#include "platform/install_layout.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tq::platform {
namespace {

namespace fs = std::filesystem;

// A folder as configured, under a prefix (absolute ones stand as they are).
fs::path Under(const fs::path& prefix, const fs::path& folder) {
  return folder.is_absolute() ? folder : prefix / folder;
}

TEST(InstallLayout, TheCommandsAndTheHelpersFolderGiveTheInstallation) {
  const fs::path bin = TQ_INSTALL_BINDIR;
  const fs::path helpers = TQ_INSTALL_HELPERDIR;
  const fs::path data = TQ_INSTALL_DATADIR;
  for (const char* prefix : {"/usr", "/tmp/stage/usr", "/opt/tq"}) {
    SCOPED_TRACE(prefix);
    for (const fs::path& folder : {bin, helpers}) {
      if (folder.is_absolute() && fs::path(prefix) != "/usr") {
        continue;  // an absolute folder stands at one place only
      }
      const std::optional<InstallFolders> found = InstallationOf(Under(prefix, folder));
      ASSERT_TRUE(found.has_value()) << folder;
      EXPECT_EQ(found->commands, Under(prefix, bin));
      EXPECT_EQ(found->helpers, Under(prefix, helpers));
      if (!bin.is_absolute() && !helpers.is_absolute()) {
        EXPECT_EQ(found->data, Under(prefix, data));
      }
    }
  }
}

TEST(InstallLayout, AnyOtherFolderIsNoInstallation) {
  const fs::path helpers = TQ_INSTALL_HELPERDIR;
  for (const fs::path& dir :
       {fs::path("/opt/tq/somewhere"), fs::path("/"), helpers.parent_path() / "other"}) {
    SCOPED_TRACE(dir);
    if (helpers.is_absolute() && dir == helpers) {
      continue;
    }
    EXPECT_FALSE(InstallationOf(dir).has_value());
  }
}

}  // namespace
}  // namespace tq::platform
