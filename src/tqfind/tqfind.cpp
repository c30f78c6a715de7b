// tqfind: reads the options, types the values into a fresh query form in
// form order (each field left with Enter, so its check runs), runs the final
// validation, loads the index files, runs the search on the database
// directory without creating or changing any file, and prints the results
// list's lines, or the answer as JSON or CSV.
#include "tqfind/tqfind.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <limits>
#include <memory>
#include <string_view>
#include <utility>

#include "data/dbdate.h"
#include "data/distance.h"
#include "data/flight_file.h"
#include "data/index_files.h"
#include "data/symbols.h"
#include "data/tables.h"
#include "data/write_intent.h"
#include "form/final_validation.h"
#include "form/form_checks.h"
#include "form/form_fields.h"
#include "form/search_query.h"
#include "form/typing.h"
#include "platform/files.h"
#include "platform/program_info.h"
#include "platform/read_only_file.h"
#include "search/engine.h"
#include "search/results_list.h"
#include "state/form_values.h"
#include "tqfind/answer.h"
#include "tqfind/csv.h"
#include "tqfind/errors.h"
#include "tqfind/json.h"
#include "tqfind/options.h"
#include "tqfind/texts.h"

namespace tq::tqfind {
namespace {

constexpr std::string_view kUsage =
    R"(Usage: tqfind --to CITY --from CITY (--date D | --day D) --time T [OPTION]...
       tqfind --help | --version

Finds the non-stop flights and one-stop connections of the flight guide's
database, exactly as the guide's query form and search find them. Each value
is typed into the query form as a person types it (characters the field does
not take are dropped, letters upper-cased, typing stops at the field's width)
and checked as the form checks it; cities and airlines may be abbreviated as
in the form. A value that starts with "-" is given as --date=-25.

Query (required):
  --to CITY             where to fly to (a -ALL city with non-stops only)
                          --to "CHICAGO-OHARE"   --to CHICAGO-ALL
  --from CITY           where to fly from
                          --from DENVER
  --date D              the travel date (month-day or month-day-year, the year of
                        two or four digits, or ISO year-month-day; a day alone
                        is a day of the month); it fills in the day
                          --date 12-24   --date 12-24-26   --date 2026-12-24   --date=25
  --day D               the travel day, when no date is given: the next such day
                          --day FRIDAY   --day FRI
  --time T              the hour to leave (or arrive, with --arrive): the form's
                        hours, or 24-hour hours (0, 13 to 23, 00 to 09, or H:00)
                          --time 8A   --time 12P   --time 7 (7P)   --time M (midnight)
                          --time 14   --time 14:00   --time 0:00   --time 9:00 (9A)

Options:
  --data DIR            the database directory (default: the current one)
  --arrive              the time is an arrival time (time type A)
  --one-stop            one-stop connections as well as non-stops
  --plane-change        a connection may change planes on the same airline
  --interline           a connection may change airlines (only with
                        --plane-change; the minimum connecting time is then
                        45 minutes)
  --alternatives        show each connection's short and next alternatives
  --late                connections may arrive more than an hour after the
                        latest non-stop
  --prefer-airline A    connections on this airline first (up to three)
  --avoid-airline A     no connection on this airline (up to three)
  --prefer-city C       connect only through this city (up to three; no -ALL)
  --avoid-city C        never connect through this city (up to three; a -ALL
                        city avoids its airports)
  --all                 every connection found, past the list's 15
  --json                the answer as JSON (see tqfind(1), JSON OUTPUT)
  --csv                 the answer as CSV, one row per leg
  -h, --help            this text
  --version             the version
  --                    ends the options

Example:
  tqfind --to DENVER --from BOSTON --date 3-14 --time 8A --one-stop --json

Today is the system date, or TQ_TODAY (MM-DD-YYYY) when set.

Exit status: 0 results printed (also when none were found), 1 the database
cannot be read (the file is named), 2 the query was refused (the option, its
value and the form's message) or the command line is wrong. With --json an
error is also written as JSON on standard output.
)";

// A field typed in and left with Enter: the field's check runs. Returns the
// message of a refusal, or nullopt.
std::optional<std::string> TypeField(state::FormValues& values, form::Field field, const std::string& typed,
                                     const dates::Date& today) {
  const form::FieldLayout& layout = form::Layout(field);
  // A reference into values: assigning to text changes the form itself, so the check below sees
  // the new content.
  std::string& text = form::FieldText(values, field);
  // Has to happen before text is overwritten, because for this field text is the day, and its
  // previous content would be gone.
  if (field == form::Field::kDay) {
    values.savedDay = text;
  }
  // Typing starts from the field's present content and is bound by the layout's mode and width, so
  // what is stored may be shorter than the argument.
  text = form::TypeInto(text, typed, layout.description.mode, layout.description.width);
  const form::CheckOutcome outcome = form::CheckField(field, values, today);
  // kToDate ends the run just as kFailed does, since nobody is there to correct a field. Other
  // results let the filling continue.
  if (outcome.result == form::CheckOutcome::Result::kFailed ||
      outcome.result == form::CheckOutcome::Result::kToDate) {
    return outcome.message;
  }
  return std::nullopt;
}

// Writes the choice in both cases, so a switch that was not given selects the first choice
// explicitly.
void Select(state::FormValues& values, form::Field field, bool second) {
  form::Choice(values, field) = second;
}

// A value waiting to be typed, kept exactly as given; dropping characters and upper-casing happen
// later, in TypeField.
struct Typed {
  form::Field field;
  std::string text;
};

// The text fields given on the command line, in form order.
std::vector<Typed> TypedFields(const FindOptions& o, const std::optional<std::string>& date,
                               const std::string& time) {
  std::vector<Typed> typed;
  const auto add = [&](form::Field f, const std::optional<std::string>& v) {
    if (v) {
      typed.push_back({f, *v});
    }
  };
  add(form::Field::kTo, o.to);
  add(form::Field::kFrom, o.from);
  add(form::Field::kDate, date);
  add(form::Field::kDay, o.day);
  if (o.time) {
    typed.push_back({form::Field::kTime, time});
  }
  return typed;
}

struct ListOption {
  form::Field first;
  std::string_view option;
  const std::vector<std::string> FindOptions::*values;
};
constexpr std::array<ListOption, 4> kListOptions = {
    {{form::Field::kPreferredAirline1, "--prefer-airline", &FindOptions::preferAirlines},
     {form::Field::kAvoidedAirline1, "--avoid-airline", &FindOptions::avoidAirlines},
     {form::Field::kPreferredCity1, "--prefer-city", &FindOptions::preferCities},
     {form::Field::kAvoidedCity1, "--avoid-city", &FindOptions::avoidCities}}};

std::vector<Typed> PreferenceFields(const FindOptions& o) {
  std::vector<Typed> typed;
  for (const ListOption& l : kListOptions) {
    const std::vector<std::string>& values = o.*l.values;
    for (std::size_t i = 0; i < values.size(); ++i) {
      typed.push_back({form::Offset(l.first, static_cast<int>(i)), values[i]});
    }
  }
  return typed;
}

struct SingleOption {
  form::Field field;
  std::string_view option;
  std::optional<std::string> FindOptions::*value;
};
constexpr std::array<SingleOption, 5> kSingleOptions = {{{form::Field::kTo, "--to", &FindOptions::to},
                                                         {form::Field::kFrom, "--from", &FindOptions::from},
                                                         {form::Field::kDate, "--date", &FindOptions::date},
                                                         {form::Field::kDay, "--day", &FindOptions::day},
                                                         {form::Field::kTime, "--time", &FindOptions::time}}};

struct FlagOption {
  form::Field field;
  std::string_view option;
  bool FindOptions::*flag;
};
constexpr std::array<FlagOption, 5> kFlagOptions = {
    {{form::Field::kStops, "--one-stop", &FindOptions::oneStop},
     {form::Field::kPlaneChange, "--plane-change", &FindOptions::planeChange},
     {form::Field::kInterline, "--interline", &FindOptions::interline},
     {form::Field::kAlternatives, "--alternatives", &FindOptions::alternatives},
     {form::Field::kLate, "--late", &FindOptions::late}}};

// The option of a form field and the value given for it.
FindError FieldError(const FindOptions& o, form::Field field, std::string_view message) {
  FindError e;
  e.message = Trimmed(message);
  const auto single = [&](std::string_view name, const std::optional<std::string>& v) {
    e.option = name;
    e.value = v;
    e.given = v.has_value();
  };
  for (const SingleOption& s : kSingleOptions) {
    if (s.field == field) {
      single(s.option, o.*s.value);
    }
  }
  for (const FlagOption& f : kFlagOptions) {
    if (f.field == field) {
      e.option = f.option;
      e.given = o.*f.flag;
    }
  }
  for (const ListOption& l : kListOptions) {
    const int k = static_cast<int>(field) - static_cast<int>(l.first);
    if (k >= 0 && k < 3) {
      const std::vector<std::string>& values = o.*l.values;
      single(l.option, static_cast<std::size_t>(k) < values.size() ? std::optional(values[k]) : std::nullopt);
    }
  }
  return e;
}

// Fills a fresh form; the first refusal, or nullopt.
// `date` and `time` are the --date and --time values as the form takes them.
std::optional<FindError> FillForm(const FindOptions& o, const std::optional<std::string>& date,
                                  const std::string& time, state::FormValues& values,
                                  const dates::Date& today) {
  for (const Typed& t : TypedFields(o, date, time)) {
    if (auto refused = TypeField(values, t.field, t.text, today)) {
      return FieldError(o, t.field, *refused);
    }
  }
  Select(values, form::Field::kStops, o.oneStop);
  Select(values, form::Field::kPlaneChange, o.planeChange);
  form::ApplyOptionRules(form::Field::kPlaneChange, values);
  // The interline choice is reached only with plane change "OK".
  if (o.planeChange) {
    Select(values, form::Field::kInterline, o.interline);
    form::ApplyOptionRules(form::Field::kInterline, values);
  }
  Select(values, form::Field::kAlternatives, o.alternatives);
  Select(values, form::Field::kLate, o.late);
  for (const Typed& t : PreferenceFields(o)) {
    if (auto refused = TypeField(values, t.field, t.text, today)) {
      return FieldError(o, t.field, *refused);
    }
  }
  form::ValueFieldAccess access;
  const form::ValidationOutcome outcome = form::FinalValidation(values, access, today);
  if (!outcome.passed) {
    return FieldError(o, outcome.field,
                      outcome.message.empty() ? "REFUSED: " + std::string(form::FieldName(outcome.field))
                                              : outcome.message);
  }
  return std::nullopt;
}

FindError Unreadable(const FindOptions& o, std::string file, std::string message) {
  FindError e;
  e.status = kExitUnreadable;
  e.option = "--data";
  e.value = o.dataDir;
  e.given = true;
  e.file = std::move(file);
  e.message = std::move(message);
  return e;
}

// A database file opened as spelled (as the guide and tqdata write them),
// without reading the folder first; else as found regardless of case.
std::filesystem::path OpenData(const platform::FileSystem& fs, std::string_view name,
                               std::optional<platform::ReadOnlyFile>& file) {
  if (const auto spelled = fs.Spelled(name)) {
    file.emplace(*spelled);
    if (file->State() != platform::ReadOnlyFile::Status::kMissing) {
      return *spelled;
    }
  }
  std::filesystem::path path = fs.Resolve(name).value_or(std::filesystem::path(name));
  file.emplace(path);
  return path;
}

// The decoded city-pair index, or the file that cannot be read. All four
// index files must be there and hold something, as the guide loads all
// four; only the city-pair index is read, as only it is needed to answer.
// A file that is there but may not be read is named with the reason.
std::optional<data::IndexFile> LoadIndexFiles(const platform::FileSystem& fs, const FindOptions& o,
                                              std::optional<FindError>& error) {
  std::optional<data::IndexFile> cityPairs;
  for (data::IndexKind kind : data::kIndexKinds) {
    std::optional<platform::ReadOnlyFile> opened;
    const std::filesystem::path path = OpenData(fs, data::IndexFileName(kind), opened);
    const platform::ReadOnlyFile& file = *opened;
    const bool read = kind == data::IndexKind::kCityPair;
    if (read) {
      // Read into the values and decoded where it lies.
      std::vector<std::uint8_t> bytes(file.IsOpen() ? static_cast<std::size_t>(file.Size()) : 0);
      bytes.resize(file.ReadAt(0, reinterpret_cast<char*>(bytes.data()), bytes.size()));
      cityPairs = data::DecodeIndexFile(std::move(bytes));
    }
    // A byte outside the alphabet decodes to 0: one pass decodes and checks.
    const bool empty = file.IsOpen() && file.Size() == 0;
    const bool damaged = read && !cityPairs->values.empty() &&
                         std::memchr(cityPairs->values.data(), 0, cityPairs->values.size()) != nullptr;
    if (!file.IsOpen() || empty || damaged) {
      error = Unreadable(o, path.string(), !file.IsOpen() ? file.Reason() : (empty ? "empty" : "damaged"));
      return std::nullopt;
    }
  }
  return cityPairs;
}

// The database's months; nullopt when fltdate.dat holds none.
std::optional<data::DatabasePeriod> ReadPeriod(const platform::FileSystem& fs) {
  std::optional<platform::ReadOnlyFile> file;
  OpenData(fs, data::kFltDateFileName, file);
  std::string bytes(file->IsOpen() ? static_cast<std::size_t>(file->Size()) : 0, '\0');
  bytes.resize(file->ReadAt(0, bytes.data(), bytes.size()));
  if (bytes.size() < 3) {
    return std::nullopt;
  }
  const data::DatabasePeriod period = data::DecodeFltDate(bytes);
  const auto month = [](int m) { return m >= 1 && m <= 12; };
  if (!month(period.firstMonth) || !month(period.lastMonth)) {
    return std::nullopt;
  }
  return period;
}

void PrintLines(TextOut& out, const search::ResultsList& list) {
  for (const search::ListItem& item : list.items) {
    std::string_view text = item.text;
    while (!text.empty() && text.back() == ' ') {
      text.remove_suffix(1);
    }
    out << text << "\n";
  }
}

int Report(const FindError& error, bool json, TextOut& out, TextOut& err) {
  err << ErrorLine(error);
  if (json) {
    WriteJsonError(out, error);
  }
  return error.status;
}

void Warn(TextOut& err, const std::string& text) { err << "tqfind: warning: " << text << "\n"; }

struct Run {
  const FindOptions& options;
  const dates::Date& today;
  TextOut& out;
  TextOut& err;
};

// A refused option, as the form's message for its value.
FindError Refused(std::string option, const std::optional<std::string>& value, std::string message) {
  FindError e;
  e.option = std::move(option);
  e.value = value;
  e.given = true;
  e.message = std::move(message);
  return e;
}

// Every query reads the city-pair index, the months and (for the mileage
// rule) the distances, and the flight files of the TO city the form would
// take from --to (a -ALL city's airports; its check runs again, in form
// order, later): their reads from disk are started at once rather than one
// after the other.
std::vector<std::string> FilesEveryQueryReads(const FindOptions& o, const dates::Date& today) {
  std::vector<std::string> names = {std::string(data::IndexFileName(data::IndexKind::kCityPair)),
                                    std::string(data::kFltDateFileName),
                                    std::string(data::kDistanceFileName)};
  state::FormValues scratch;
  if (!o.to || TypeField(scratch, form::Field::kTo, *o.to, today)) {
    return names;
  }
  for (const int airport : data::AirportsOf(*form::FieldIndex(scratch, form::Field::kTo))) {
    names.push_back(data::FlightFileNameOf(data::NormaliseToSide(airport)));
  }
  return names;
}

void StartReads(const platform::FileSystem& fs, const std::vector<std::string>& names) {
  for (const std::string& name : names) {
    if (const auto path = fs.Spelled(name)) {
      platform::ReadAhead(*path);
    }
  }
}

// A record write cut short is finished first, so both files of a twin
// airport answer alike; the error when one cannot be.
std::optional<FindError> FinishWrites(const FindOptions& o, const std::filesystem::path& dir,
                                      const platform::FileSystem& fs) {
  for (const data::IntentOutcome& finished : data::FinishInterruptedWrites({fs, "", false})) {
    if (finished.kind == data::IntentOutcome::Kind::kUnfinished ||
        finished.kind == data::IntentOutcome::Kind::kDamaged) {
      return Unreadable(o, (dir / finished.fileName).string(),
                        data::DescribeOutcome(finished).substr(finished.fileName.size() + 2));
    }
  }
  return std::nullopt;
}

// The query's facts from the filled form, warning when the database's
// months are unknown or the date is outside them.
QueryFacts FactsOf(const FindOptions& o, const state::FormValues& values, const platform::FileSystem& fs,
                   const Run& run) {
  QueryFacts facts;
  facts.query =
      form::QueryOfForm(values, o.arrive ? search::TimeType::kArrival : search::TimeType::kDeparture);
  facts.date = TravelDate(values.travelDate).value_or(run.today);
  facts.period = ReadPeriod(fs);
  if (!facts.period) {
    Warn(run.err, "the database's months are not known (" + std::string(data::kFltDateFileName) + ")");
  } else if (!(facts.inPeriod = InPeriod(facts.date, *facts.period))) {
    const auto [fy, fm] = PeriodStart(*facts.period);
    const auto [ly, lm] = PeriodEnd(*facts.period);
    Warn(run.err, IsoDate(facts.date) + " is outside the database's months (" + IsoMonth(fy, fm) + " to " +
                      IsoMonth(ly, lm) + ")");
  }
  return facts;
}

// Writes the search's answer as lines, JSON or CSV.
void WriteAnswer(const Run& run, const QueryFacts& facts, const search::SearchOutcome& outcome) {
  const FindOptions& o = run.options;
  search::SearchResults results = outcome.results;
  const std::size_t limit = o.all ? std::numeric_limits<std::size_t>::max() : search::kMaxListedConnections;
  const search::ResultsList list =
      search::BuildResultsList(results, search::ListOptionsOf(facts.query), limit);
  if (o.json || o.csv) {
    const Answer answer = MakeAnswer(facts, outcome, results, std::min(limit, results.connections.size()));
    o.json ? WriteJson(run.out, answer) : WriteCsv(run.out, answer);
  } else {
    PrintLines(run.out, list);
  }
}

// The query on the database; an error, or nullopt when the answer was written.
std::optional<FindError> Find(const Run& run) {
  const FindOptions& o = run.options;
  std::string timeMessage;
  const std::optional<std::string> time = o.time ? TimeForForm(*o.time, timeMessage) : std::string();
  if (!time) {
    return Refused("--time", o.time, timeMessage);
  }
  std::string dateMessage;
  const std::optional<std::string> date = o.date ? DateForForm(*o.date, dateMessage) : std::nullopt;
  if (o.date && !date) {
    return Refused("--date", o.date, dateMessage);
  }
  if (o.interline && !o.planeChange) {
    Warn(run.err, "--interline has no effect without --plane-change");
  }
  const std::filesystem::path dir(o.dataDir);
  std::error_code ec;
  if (!std::filesystem::is_directory(dir, ec)) {
    return Unreadable(o, dir.string(), "not a directory");
  }
  const platform::FileSystem fs(dir, dir / "B");
  StartReads(fs, FilesEveryQueryReads(o, run.today));
  if (auto unfinished = FinishWrites(o, dir, fs)) {
    return unfinished;
  }
  std::optional<FindError> error;
  const auto cityPairs = LoadIndexFiles(fs, o, error);
  if (!cityPairs) {
    return error;
  }
  // The database is loaded before the form is filled, as in the guide.
  state::FormValues values;
  if (auto refused = FillForm(o, date, *time, values, run.today)) {
    return refused;
  }
  const QueryFacts facts = FactsOf(o, values, fs, run);
  const search::Database database{&*cityPairs, &fs, "", false, true};
  search::SilentProgress silent;
  const search::SearchOutcome outcome = search::Search(facts.query, database, nullptr, false, silent);
  if (outcome.kind == search::SearchOutcome::Kind::kUnreadable) {
    // What is wrong with the file as the search found it (damage, or the
    // system's reason).
    const auto reason = platform::UnreadableReason(outcome.unreadableFile);
    return Unreadable(o, outcome.unreadableFile,
                      !outcome.damage.empty() ? outcome.damage
                      : reason                ? *reason
                                              : "cannot be read");
  }
  WriteAnswer(run, facts, outcome);
  return std::nullopt;
}

}  // namespace

std::string_view TqfindUsage() { return kUsage; }

int RunTqfind(const std::vector<std::string>& args, const dates::Date& today, TextOut& out, TextOut& err) {
  FindError error;
  if (args.empty()) {
    error.message = "a query needs --to, --from, a --date or a --day, and a --time";
    error.usage = true;
    error.given = true;
    return Report(error, false, out, err);
  }
  const auto options = ParseOptions(args, error);
  if (!options) {
    return Report(error, AsksForJson(args), out, err);
  }
  if (options->help) {
    out << kUsage;
    return 0;
  }
  if (options->version) {
    out << "tqfind " << platform::Version() << "\n";
    return 0;
  }
  if (const auto refused = Find({*options, today, out, err})) {
    return Report(*refused, options->json, out, err);
  }
  return 0;
}

}  // namespace tq::tqfind
