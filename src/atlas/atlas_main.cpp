// atlas: the route map, from the guide's main menu (Maps) or on its own in
// a database folder. The database and the outlines are read before the
// terminal is taken, so that what cannot be read is said plainly.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "atlas/atlas_app.h"
#include "atlas/routes.h"
#include "data/dbdate.h"
#include "map/outlines.h"
#include "platform/machine.h"
#include "platform/program_info.h"
#include "platform/programs.h"

namespace {

constexpr const char* kUsage = R"(Usage: atlas [--data DIR]
       atlas --help | --version

The route map of the flight database in the current folder (or DIR): every
city as a dot on a map of North America, a city's non-stop routes, and the
non-stops and connecting cities between two cities. Type a city and Enter;
F1 lists the keys; Esc leaves. Started from the guide's main menu (Maps), it
goes back to the guide's main menu when left.

The outlines come from the file atlas.map beside the program or in its
share/tq folder. Settings: TQ_DRIVE_B, NO_COLOR (attributes instead of
colours, as MONO.INF holding 1 in the database folder).

Exit status: 0 the map was left, 1 the database or the terminal could not
be used, or the guide could not be started again, 2 a usage error.
)";

constexpr const char* kFromGuide = "--from-guide";

struct Options {
  std::filesystem::path dataDir;
  bool fromGuide = false;
};

std::optional<Options> ParseArgs(const std::vector<std::string>& args) {
  Options options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == kFromGuide) {
      options.fromGuide = true;
    } else if (args[i] == "--data" && i + 1 < args.size()) {
      options.dataDir = args[++i];
    } else if (args[i].rfind("--data=", 0) == 0) {
      options.dataDir = args[i].substr(7);
    } else {
      std::fprintf(stderr, "atlas: unknown argument %s (atlas --help lists them)\n", args[i].c_str());
      return std::nullopt;
    }
  }
  return options;
}

bool MonoWanted(const tq::platform::FileSystem& files) {
  const char* noColour = std::getenv("NO_COLOR");
  if (noColour != nullptr && *noColour != '\0') {
    return true;
  }
  const auto file = files.OpenExisting(tq::data::kMonoFileName);
  return file && file->ReadAll().substr(0, 1) == "1";
}

}  // namespace

int main(int argc, char** argv) {
  using namespace tq;
  if (const auto answered = platform::AnswerInfoOption(argc, argv, "atlas", kUsage)) {
    return *answered;
  }
  const auto options = ParseArgs(std::vector<std::string>(argv + 1, argv + argc));
  if (!options) {
    return 2;
  }
  platform::FileSystem files = platform::FileSystem::FromEnvironment();
  if (!options->dataDir.empty()) {
    std::error_code ec;
    if (!std::filesystem::is_directory(options->dataDir, ec)) {
      std::fprintf(stderr, "atlas: %s is not a folder\n", options->dataDir.c_str());
      return 1;
    }
    files = platform::FileSystem(options->dataDir, options->dataDir / "B");
  }
  atlas::AtlasSetup setup;
  setup.look.mono = MonoWanted(files);
  atlas::RouteData data(files);
  if (!data.Error().empty()) {
    std::fprintf(stderr, "atlas: no route map: %s\n", data.Error().c_str());
    return 1;
  }
  map::Outlines outlines = map::ReadOutlines(map::FindOutlineFile());
  setup.outlines = std::move(outlines.lines);
  setup.outlineError = outlines.error;

  platform::Terminal terminal = platform::OpenTerminal();
  if (!terminal.display) {
    std::fprintf(stderr, "atlas: %s\n", terminal.error.c_str());
    return 1;
  }
  setup.look.unicode = terminal.display->Unicode();
  setup.look.mono = setup.look.mono || !terminal.display->HasColours();
  platform::SystemRunner runner(terminal.display.get());
  platform::Machine machine(*terminal.display, *terminal.keys, platform::Clock::FromEnvironment(), files,
                            platform::Printer::FromEnvironment(files.CurrentDir()), runner);
  atlas::RunAtlas(machine, data, setup);
  if (options->fromGuide) {
    // The guide's session is still open: the guide comes back to its main menu.
    runner.Replace("tqmain", {});
    terminal.display->Release();
    std::fprintf(stderr, "atlas: the guide (tqmain) could not be started again\n");
    return 1;
  }
  terminal.display->Release();
  return 0;
}
