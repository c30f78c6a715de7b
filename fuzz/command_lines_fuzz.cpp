// The command lines of tqdata and tqfind: the input is split at line ends
// into arguments. tqfind's options are read from them as they stand; tqdata
// runs them as a command in a scratch folder holding a source ("src") and a
// database ("db"). Every answer must be an exit status of the usage text,
// and usage errors must say something. tqdata's arguments are kept inside
// the folder: a "/" becomes "_" and "." or ".." a plain name.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_folder.h"
#include "fuzz_lines.h"
#include "platform/clock.h"
#include "tools/database.h"
#include "tools/sample.h"
#include "tools/tqdata.h"
#include "tqfind/options.h"

namespace {

namespace fs = std::filesystem;

void Require(bool condition) {
  if (!condition) __builtin_trap();
}

const std::set<std::string> kKept = {"src", "db"};

// The scratch folder as the current directory, with a small source and
// database made once. libFuzzer writes its findings where -artifact_prefix
// says (./test gives an absolute folder).
void Prepare() {
  static const bool done = [] {
    const fs::path& folder = tq::fuzzing::ScratchFolder();
    fs::create_directories(folder / "src");
    std::ofstream(folder / "src" / "flights.csv")
        << "to,from,days,leave,arrive,airline,flight,equipment,meal\n"
        << "DENVER,ATLANTA,,08:00,10:00,DEL,100,M80,L\n";
    std::ifstream cities(fs::path(TQ_SOURCE_DIR) / "data" / "cities.csv", std::ios::binary);
    std::ofstream(folder / "src" / "cities.csv", std::ios::binary) << cities.rdbuf();
    tq::tools::SampleOptions sample;
    sample.scale = tq::tools::SampleScale::kSmall;
    const auto built = tq::tools::BuildDatabase(tq::tools::GenerateSample(sample), {1, 3, 89});
    fs::create_directories(folder / "db");
    for (const auto& [name, bytes] : *built.files)
      std::ofstream(folder / "db" / name, std::ios::binary) << bytes;
    Require(chdir(folder.c_str()) == 0);
    return true;
  }();
  (void)done;
}

// Removes what a command made, keeping the source and the database.
void Tidy() {
  std::error_code ignored;
  for (const auto& entry : fs::directory_iterator(tq::fuzzing::ScratchFolder(), ignored)) {
    if (!kKept.count(entry.path().filename().string())) fs::remove_all(entry.path(), ignored);
  }
}

std::string Contained(std::string arg) {
  for (char& ch : arg) {
    if (ch == '/') ch = '_';
  }
  if (arg == "." || arg == "..") arg = "_" + arg;
  return arg;
}

// The full sample (the default scale) is big; fuzzing its size says nothing
// more, so every sample is the small one.
void SmallSamples(std::vector<std::string>& args) {
  bool scaled = false;
  for (std::string& arg : args) {
    if (arg == "full" || arg == "max") arg = "small";
    if (arg.rfind("--scale=", 0) == 0) arg = "--scale=small";
    scaled = scaled || arg.rfind("--scale", 0) == 0;
  }
  if (!args.empty() && args[0] == "sample" && !scaled) {
    args.insert(args.end(), {"--scale", "small"});
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Prepare();
  std::vector<std::string> args =
      tq::fuzzing::Lines(std::string_view(reinterpret_cast<const char*>(data), size), 12);
  tq::tqfind::FindError error;
  if (!tq::tqfind::ParseOptions(args, error)) Require(!error.message.empty());
  for (std::string& arg : args) arg = Contained(arg);
  SmallSamples(args);
  std::ostringstream out, err;
  const int status = tq::tools::RunTqdata(args, *tq::platform::ParseTodayText("03-01-1989"), out, err);
  Require(status == 0 || status == 1 || status == 2);
  if (status == 2) Require(!err.str().empty());
  Tidy();
  return 0;
}
