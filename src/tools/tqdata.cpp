// tqdata command line: argument parsing per command, the file reading and
// writing around the builder, dumper, checker and sample generator, and the
// messages on standard error.
#include "tools/tqdata.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>

#include "data/tables.h"
#include "data/write_intent.h"
#include "platform/files.h"
#include "tools/check.h"
#include "tools/database.h"
#include "tools/dump.h"
#include "tools/sample.h"
#include "tools/ssim_files.h"
#include "tools/ssim_import.h"
#include "tools/ssim_write.h"

namespace tq::tools {
namespace {

namespace fs = std::filesystem;

// Positional arguments and --name value options of one command.
struct Arguments {
  // Words that do not start with "--", in command-line order. The commands check the size before
  // they index into it.
  std::vector<std::string> positional;
  // Keyed by the option with its dashes, such as "--year". A flag is stored with the value "yes",
  // and a repeated option keeps its last value.
  std::map<std::string, std::string> options;
};

// Starts at index 1 because args[0] is the command word. Options in valued consume the following
// argument, those in flags stand alone, and other words with two dashes are refused through error.
// For "build src out --year 27" the result is the positionals src and out and the option --year
// with the value 27.
std::optional<Arguments> Split(const std::vector<std::string>& args, const std::vector<std::string>& valued,
                               const std::vector<std::string>& flags, std::string& error) {
  Arguments a;
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Two leading dashes make an option, so "-x" counts as positional, while a bare "--" ends in
    // the unknown-option error.
    if (arg.rfind("--", 0) != 0) {
      a.positional.push_back(arg);
    } else if (std::find(flags.begin(), flags.end(), arg) != flags.end()) {
      a.options[arg] = "yes";
    } else if (std::find(valued.begin(), valued.end(), arg) != valued.end()) {
      if (i + 1 >= args.size()) {
        error = arg + " needs a value";
        return std::nullopt;
      }
      // The next word is the value whatever it looks like, even when it begins with "--".
      // Advancing i here keeps the loop from reading it again as an argument of its own.
      a.options[arg] = args[++i];
    } else {
      error = "unknown option " + arg;
      return std::nullopt;
    }
  }
  return a;
}

// An absent option and one given an empty value both come back as an empty string; callers that
// must tell them apart use options.count instead.
std::string Option(const Arguments& a, const std::string& name) {
  const auto it = a.options.find(name);
  return it == a.options.end() ? std::string{} : it->second;
}

// Returns the status as well as printing, so a command can end with a single return statement and
// RunTqdata passes the 2 on.
int UsageError(std::ostream& err, const std::string& message) {
  err << "tqdata: " << message << "\n(tqdata --help shows the usage)\n";
  return 2;
}

// Builds and writes a source (its flights reordered on the way); reports as
// the build command does.
int BuildAndWrite(Source&& source, const data::DatabasePeriod& period, const fs::path& out,
                  const std::string& flightsLabel, std::ostream& err) {
  const bool large = source.flights.size() >= 100000;
  if (large) {
    err << "tqdata: building " << source.flights.size() << " flights\n";
  }
  const std::size_t flights = source.flights.size();
  const StagedBuild built = BuildStaged(std::move(source), period, flightsLabel);
  if (!built.database) {
    for (const SourceError& e : built.errors) {
      err << FormatError(e) << '\n';
    }
    err << "tqdata: refused; nothing written\n";
    return 1;
  }
  const DatabaseSummary s = built.database->Summary(flights);
  if (large) {
    err << "tqdata: writing " << s.files << " files\n";
  }
  if (const std::string wrong = WriteDatabaseDirectory(out, *built.database); !wrong.empty()) {
    err << "tqdata: " << wrong << "\n";
    return 1;
  }
  err << "tqdata: built " << out.string() << ": " << s.flights << " flights, " << s.files << " files, "
      << s.bytes << " bytes, period " << PeriodText(period) << "\n";
  return 0;
}

// Shared by Build and Sample. Options left out arrive as empty strings, and the default period for
// today goes along as the fallback. On an empty result error holds the message, which both callers
// report as a usage error.
std::optional<data::DatabasePeriod> PeriodOf(const Arguments& a, const dates::Date& today,
                                             std::string& error) {
  return ParsePeriod(Option(a, "--period"), Option(a, "--year"), DefaultPeriod(today), error);
}

int Build(const std::vector<std::string>& args, const dates::Date& today, std::ostream& err) {
  std::string error;
  const auto a = Split(args, {"--period", "--year"}, {}, error);
  if (!a) {
    return UsageError(err, error);
  }
  if (a->positional.size() != 2) {
    return UsageError(err, "build wants SRC and OUT");
  }
  const auto period = PeriodOf(*a, today, error);
  if (!period) {
    return UsageError(err, error);
  }
  const fs::path src = a->positional[0];
  Source source;
  std::vector<SourceError> errors;
  for (const char* name : {"cities.csv", "flights.csv"}) {
    const fs::path path = src / name;
    std::error_code ec;
    if (std::string_view(name) == "cities.csv" && !fs::exists(path, ec) && !ec) {
      source.cities = ReferenceCities();
      continue;
    }
    if (std::string_view(name) == "flights.csv") {
      if (!ReadFlightsFile(path, path.string(), source, errors)) {
        errors.push_back({path.string(), 0, "cannot be read"});
      }
      continue;
    }
    const auto text = platform::ReadWholeFile(path);
    if (!text) {
      errors.push_back({path.string(), 0, "cannot be read"});
    } else {
      ParseCities(*text, path.string(), source, errors);
    }
  }
  if (!errors.empty()) {
    for (const SourceError& e : errors) {
      err << FormatError(e) << '\n';
    }
    err << "tqdata: refused; nothing written\n";
    return 1;
  }
  return BuildAndWrite(std::move(source), *period, a->positional[1], (src / "flights.csv").string(), err);
}

// The intent records of writes cut short in dir: finished (when finish),
// else reported; a repair removes damaged ones with nothing half written.
// False when one is left unfinished.
bool InterruptedWrites(const std::string& dir, bool finish, bool repair, std::ostream& out,
                       std::ostream& err) {
  const platform::FileSystem files(dir, fs::path(dir) / "B");
  bool clean = true;
  for (const data::IntentOutcome& o : data::FinishInterruptedWrites({files, "", false}, finish, repair)) {
    const bool left =
        o.kind == data::IntentOutcome::Kind::kUnfinished || o.kind == data::IntentOutcome::Kind::kDamaged;
    clean = clean && !left;
    (left && finish ? err << "tqdata: " : out) << (fs::path(dir) / data::DescribeOutcome(o)).string() << '\n';
  }
  return clean;
}

// Prints the reason itself when the directory cannot be read, so Dump and Check need only return 1
// on an empty result.
std::optional<DatabaseFiles> ReadDatabase(const std::string& dir, std::ostream& err) {
  std::string error;
  auto files = ReadDatabaseDirectory(dir, error);
  if (!files) {
    err << "tqdata: " << error << "\n";
  }
  return files;
}

int Dump(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  std::string error;
  const auto a = Split(args, {"--city"}, {"--records"}, error);
  if (!a) {
    return UsageError(err, error);
  }
  if (a->positional.size() != 1) {
    return UsageError(err, "dump wants DIR");
  }
  DumpOptions options;
  options.records = a->options.count("--records") > 0;
  if (a->options.count("--city")) {
    std::string name = Option(*a, "--city");
    for (char& c : name) {
      c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    options.city = data::CityIndexByName(name);
    if (options.city == 0) {
      return UsageError(err, "unknown city \"" + Option(*a, "--city") + "\"");
    }
    if (data::IsAllCity(options.city)) {
      return UsageError(err, "a -ALL city has no flight file; name one of its airports");
    }
  }
  std::ostringstream finished;
  if (!InterruptedWrites(a->positional[0], true, false, finished, err)) {
    return 1;
  }
  err << finished.str();
  const auto files = ReadDatabase(a->positional[0], err);
  if (!files) {
    return 1;
  }
  std::vector<std::string> problems;
  DumpFlights(*files, options, out, problems);
  for (const std::string& p : problems) {
    err << "tqdata: " << p << '\n';
  }
  return problems.empty() ? 0 : 1;
}

int Check(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  std::string error;
  const auto a = Split(args, {}, {"--repair"}, error);
  if (!a) {
    return UsageError(err, error);
  }
  if (a->positional.size() != 1) {
    return UsageError(err, "check wants DIR");
  }
  // An intent record found is an inconsistency; --repair finishes its
  // write first, and what it then finds is checked as usual.
  const bool repair = a->options.count("--repair") > 0;
  std::ostringstream intents;
  const bool finished = InterruptedWrites(a->positional[0], repair, repair, intents, err);
  const auto files = ReadDatabase(a->positional[0], err);
  if (!files) {
    return 1;
  }
  std::vector<std::string> notes;
  std::vector<std::string> problems = CheckDatabase(*files, &notes);
  std::string line;
  for (std::istringstream found(intents.str()); std::getline(found, line);) {
    (repair ? notes : problems).push_back(line);
  }
  if (!finished && problems.empty()) {
    problems.push_back(a->positional[0] + ": an interrupted record write is not finished");
  }
  for (const std::string& p : problems) {
    out << p << '\n';
  }
  for (const std::string& n : notes) {
    out << "note: " << n << '\n';
  }
  if (problems.empty()) {
    err << "tqdata: " << a->positional[0] << ": no inconsistency\n";
    return 0;
  }
  err << "tqdata: " << a->positional[0] << ": " << problems.size() << " inconsistencies\n";
  return 1;
}

int Sample(const std::vector<std::string>& args, const dates::Date& today, std::ostream& err) {
  std::string error;
  const auto a = Split(args, {"--seed", "--scale", "--period", "--year"}, {}, error);
  if (!a) {
    return UsageError(err, error);
  }
  if (a->positional.size() != 1) {
    return UsageError(err, "sample wants OUT");
  }
  SampleOptions options;
  if (a->options.count("--seed")) {
    const std::string seed = Option(*a, "--seed");
    const auto [end, ec] = std::from_chars(seed.data(), seed.data() + seed.size(), options.seed);
    if (ec != std::errc{} || end != seed.data() + seed.size()) {
      return UsageError(err, "--seed wants a whole number");
    }
  }
  if (a->options.count("--scale") && !ParseScale(Option(*a, "--scale"), options.scale)) {
    return UsageError(err, "--scale wants small, full or max");
  }
  const auto period = PeriodOf(*a, today, error);
  if (!period) {
    return UsageError(err, error);
  }
  options.daylightSaving = DaylightSavingPeriod(*period);
  return BuildAndWrite(GenerateSample(options), *period, a->positional[0], "sample", err);
}

int Refused(const std::vector<SourceError>& errors, std::ostream& err) {
  for (const SourceError& e : errors) {
    err << FormatError(e) << '\n';
  }
  err << "tqdata: refused; nothing written\n";
  return 1;
}

// MM-DD-YYYY as a day number.
std::optional<int> WeekStart(const std::string& text) {
  int month = 0, day = 0, year = 0;
  char a = 0, b = 0, rest = 0;
  if (text.size() != 10 ||
      std::sscanf(text.c_str(), "%2d%c%2d%c%4d%c", &month, &a, &day, &b, &year, &rest) != 5 || a != '-' ||
      b != '-' || !dates::CheckDate({month, day, year})) {
    return std::nullopt;
  }
  return DayNumber(year, month, day);
}

// MM-DD-YYYY of a day number.
std::string WeekText(int dayNumber) {
  int year = 0, month = 0, day = 0;
  DateOfDay(dayNumber, year, month, day);
  char text[16];
  std::snprintf(text, sizeof text, "%02d-%02d-%04d", month, day, year);
  return text;
}

// Reads the --map file, when one is named, into map; its errors.
std::vector<SourceError> ReadMapOption(const Arguments& a, ScheduleMap& map) {
  std::vector<SourceError> errors;
  if (a.options.count("--map")) {
    const std::string path = Option(a, "--map");
    if (const auto text = platform::ReadWholeFile(path)) {
      ParseScheduleMap(*text, path, map, errors);
    } else {
      errors.push_back({path, 0, "cannot be read"});
    }
  }
  return errors;
}

// The first day of the reference week: the one given, else the first Monday
// of the period, or of the schedules when their validity starts later in its
// first month.
int ReferenceWeekStart(std::optional<int> week, const data::DatabasePeriod& period,
                       const ScheduleImport& schedule) {
  int weekStart = week ? *week : FirstMonday(period);
  if (!week && schedule.Validity()) {
    while (weekStart < schedule.Validity()->first) {
      weekStart += 7;
    }
  }
  return weekStart;
}

// The legs left out that no map could bring in.
std::size_t UnmappedLegs(const ImportReport& report) {
  std::size_t unmapped = 0;
  for (std::size_t k = 0; k < kLeftOutKinds; ++k) {
    unmapped += CannotBeMapped(static_cast<LeftOut>(k)) ? report.leftOut[k] : 0;
  }
  return unmapped;
}

int Import(const std::vector<std::string>& args, std::ostream& err) {
  std::string error;
  const auto a = Split(args, {"--period", "--year", "--week", "--map"}, {"--strict"}, error);
  if (!a) {
    return UsageError(err, error);
  }
  if (a->positional.size() < 2) {
    return UsageError(err, "import wants one or more schedule FILEs and OUT");
  }
  const bool periodGiven = a->options.count("--period") || a->options.count("--year");
  const auto givenPeriod = ParsePeriod(Option(*a, "--period"), Option(*a, "--year"), {}, error);
  if (!givenPeriod) {
    return UsageError(err, error);
  }
  std::optional<int> week;
  if (a->options.count("--week") && !(week = WeekStart(Option(*a, "--week")))) {
    return UsageError(err, "--week wants a date MM-DD-YYYY, e.g. 01-04-1988");
  }
  ScheduleMap map;
  if (const auto errors = ReadMapOption(*a, map); !errors.empty()) {
    return Refused(errors, err);
  }
  ScheduleImport schedule(map);
  const std::vector<std::string> inputs(a->positional.begin(), a->positional.end() - 1);
  for (const std::string& input : inputs) {
    ScheduleReader reader(input, schedule.Handlers(input));
    if (const auto wrong = ReadScheduleFile(input, reader)) {
      return Refused({*wrong}, err);
    }
  }
  data::DatabasePeriod period = *givenPeriod;
  if (!periodGiven) {
    const auto validity = schedule.Validity();
    if (!validity) {
      return Refused({{inputs[0], 0, "no carrier record gives the period; name it with --period and --year"}},
                     err);
    }
    period = PeriodOfValidity(validity->first, validity->second);
  }
  ImportReport report;
  Source source;
  source.cities = ReferenceCities();
  const int weekStart = ReferenceWeekStart(week, period, schedule);
  err << "tqdata: reference week " << WeekText(weekStart) << " to " << WeekText(weekStart + 6) << '\n';
  source.flights = schedule.Flights(weekStart, report);
  for (const std::string& line : ReportLines(report)) {
    err << "tqdata: " << line << '\n';
  }
  if (const std::size_t unmapped = UnmappedLegs(report); a->options.count("--strict") && unmapped > 0) {
    err << "tqdata: --strict: " << unmapped << (unmapped == 1 ? " leg" : " legs")
        << " cannot be mapped; refused, nothing written\n";
    return 1;
  }
  const std::string label = inputs.size() == 1 ? inputs[0] : std::string("the schedule files");
  return BuildAndWrite(std::move(source), period, a->positional.back(), label, err);
}

int Export(const std::vector<std::string>& args, const dates::Date& today, std::ostream& err) {
  std::string error;
  const auto a = Split(args, {}, {}, error);
  if (!a) {
    return UsageError(err, error);
  }
  if (a->positional.size() != 2) {
    return UsageError(err, "export wants DIR and FILE");
  }
  const auto files = ReadDatabase(a->positional[0], err);
  if (!files) {
    return 1;
  }
  const auto date = files->find(std::string(data::kFltDateFileName));
  if (date == files->end()) {
    err << "tqdata: " << a->positional[0] << ": fltdate.dat is missing (not a database)\n";
    return 1;
  }
  const data::DatabasePeriod period = data::DecodeFltDate(date->second);
  if (period.firstMonth < 1 || period.firstMonth > 12 || period.lastMonth < 1 || period.lastMonth > 12 ||
      period.year < 0 || period.year > 99) {
    err << "tqdata: " << a->positional[0] << ": fltdate.dat holds no period\n";
    return 1;
  }
  ExportSummary summary;
  std::vector<std::string> problems;
  for (int city = 1; city <= data::kCityCount; ++city) {
    if (!data::IsAllCity(city)) {
      for (const std::string& p : FlightFileDamage(*files, city)) {
        problems.push_back(data::FlightFileNameOf(city) + ": " + p);
      }
    }
  }
  const std::string wrong = WriteScheduleFile(a->positional[1], [&](const auto& write) {
    WriteSchedule(*files, period, DayNumber(today.year, today.month, today.day), write, summary);
  });
  if (!wrong.empty()) {
    err << "tqdata: " << wrong << '\n';
    return 1;
  }
  problems.insert(problems.end(), summary.problems.begin(), summary.problems.end());
  for (const std::string& p : problems) {
    err << "tqdata: " << p << '\n';
  }
  err << "tqdata: exported " << a->positional[0] << " to " << a->positional[1] << ": " << summary.legs
      << " legs of " << summary.carriers << " carriers, period " << PeriodText(period);
  if (summary.deleted > 0) {
    err << ", " << summary.deleted << " deleted flights left out";
  }
  err << '\n';
  if (summary.laterPositions > 0) {
    err << "tqdata: note: " << summary.laterPositions
        << " flights have the later position of an aircraft code listed twice (#75 BEC, #79 CVR, #88 CNA,"
           " #91 PAG); the schedule names the code, which an import reads as its first position\n";
  }
  return problems.empty() ? 0 : 1;
}

}  // namespace

int RunTqdata(const std::vector<std::string>& args, const dates::Date& today, std::ostream& out,
              std::ostream& err) {
  if (args.empty()) {
    return UsageError(err, "no command given");
  }
  const std::string& command = args[0];
  const bool help = std::find(args.begin(), args.end(), "--help") != args.end();
  if (help || command == "-h" || command == "help") {
    out << TqdataUsage();
    return 0;
  }
  if (command == "build") {
    return Build(args, today, err);
  }
  if (command == "dump") {
    return Dump(args, out, err);
  }
  if (command == "check") {
    return Check(args, out, err);
  }
  if (command == "sample") {
    return Sample(args, today, err);
  }
  if (command == "import") {
    return Import(args, err);
  }
  if (command == "export") {
    return Export(args, today, err);
  }
  return UsageError(err, "unknown command \"" + command + "\"");
}

}  // namespace tq::tools
