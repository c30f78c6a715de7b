// tqfind: reads the options, types the values into a fresh query form in
// form order (each field left with Enter, so its check runs), runs the final
// validation, loads the index files, runs the search on the database
// directory without creating or changing any file, and prints the results
// list's lines or JSON.
#include "tqfind/tqfind.h"

#include <filesystem>

#include "data/index_files.h"
#include "data/symbols.h"
#include "data/write_intent.h"
#include "form/final_validation.h"
#include "form/form_checks.h"
#include "form/form_fields.h"
#include "form/search_query.h"
#include "form/typing.h"
#include "platform/files.h"
#include "search/engine.h"
#include "search/results_list.h"
#include "state/form_values.h"
#include "tqfind/json.h"
#include "tqfind/options.h"

namespace tq::tqfind {
namespace {

constexpr std::string_view kUsage =
    R"(Usage: tqfind [--data DIR] --to CITY --from CITY [--date D] [--day D] [--time T]
              [--arrive] [--one-stop] [--plane-change] [--interline] [--alternatives]
              [--late] [--prefer-airline A]... [--avoid-airline A]...
              [--prefer-city C]... [--avoid-city C]... [--json]

Finds the non-stop flights and one-stop connections of the flight guide's
database, exactly as the guide's query form and search find them. Each value
is typed into the query form as a person types it (characters the field does
not take are dropped, letters upper-cased, typing stops at the field's width)
and checked as the form checks it; cities and airlines may be abbreviated as
in the form. A value that starts with "-" is given as --date=-25.

Options:
  --data DIR            the database directory (default: the current one)
                          tqfind --data /srv/tq --to DENVER --from BOSTON --date 3-14 --time 8A
  --to CITY             where to fly to (a -ALL city with non-stops only)
                          --to "CHICAGO-OHARE"   --to CHICAGO-ALL
  --from CITY           where to fly from
                          --from DENVER
  --date D              the travel date (month-day or month-day-year; a day alone
                        is a day of the month); it fills in the day
                          --date 12-24   --date 12-24-26   --date=25
  --day D               the travel day, when no date is given: the next such day
                          --day FRIDAY   --day FRI
  --time T              the hour to leave (or arrive, with --arrive)
                          --time 8A   --time 12P   --time 7 (7P)   --time M (midnight)
  --arrive              the time is an arrival time (time type A)
                          --arrive --time 5P
  --one-stop            one-stop connections as well as non-stops
                          --one-stop
  --plane-change        a connection may change planes on the same airline
                          --one-stop --plane-change
  --interline           a connection may change airlines (needs --plane-change);
                        the minimum connecting time is then 45 minutes
                          --one-stop --plane-change --interline
  --alternatives        show each connection's short and next alternatives
                          --one-stop --alternatives
  --late                connections may arrive more than an hour after the
                        latest non-stop
                          --one-stop --late
  --prefer-airline A    connections on this airline first (up to three)
                          --prefer-airline UAL --prefer-airline CON
  --avoid-airline A     no connection on this airline (up to three)
                          --avoid-airline EAL
  --prefer-city C       connect only through this city (up to three; no -ALL)
                          --prefer-city "ST. LOUIS"
  --avoid-city C        never connect through this city (up to three; a -ALL
                        city avoids its airports)
                          --avoid-city CHICAGO-ALL
  --json                print the results as JSON instead of the list's lines
                          tqfind --to DENVER --from BOSTON --date 3-14 --time 8A --json
  --help                this text

Today is the system date, or TQ_TODAY (MM-DD-YYYY) when set.

Exit status: 0 results printed (also when none were found), 1 the database
cannot be read (the file is named; a city without a flight file has no
flights), 2 the query was refused (the form's message) or the command line is
wrong.
)";

int UsageError(std::ostream& err, const std::string& message) {
  err << "tqfind: " << message << "\n(tqfind --help shows the usage)\n";
  return 2;
}

int Refused(std::ostream& err, std::string_view message) {
  err << Trimmed(message) << "\n";
  return 2;
}

// A field typed in and left with Enter: the field's check runs. Returns the
// message of a refusal, or nullopt.
std::optional<std::string> TypeField(state::FormValues& values, form::Field field, const std::string& typed,
                                     const dates::Date& today) {
  const form::FieldLayout& layout = form::Layout(field);
  std::string& text = form::FieldText(values, field);
  if (field == form::Field::kDay) {
    values.savedDay = text;
  }
  text = form::TypeInto(text, typed, layout.description.mode, layout.description.width);
  const form::CheckOutcome outcome = form::CheckField(field, values, today);
  if (outcome.result == form::CheckOutcome::Result::kFailed ||
      outcome.result == form::CheckOutcome::Result::kToDate) {
    return outcome.message;
  }
  return std::nullopt;
}

void Select(state::FormValues& values, form::Field field, bool second) {
  form::Choice(values, field) = second;
}

struct Typed {
  form::Field field;
  std::string text;
};

// The text fields given on the command line, in form order.
std::vector<Typed> TypedFields(const FindOptions& o) {
  std::vector<Typed> typed;
  const auto add = [&](form::Field f, const std::optional<std::string>& v) {
    if (v) {
      typed.push_back({f, *v});
    }
  };
  add(form::Field::kTo, o.to);
  add(form::Field::kFrom, o.from);
  add(form::Field::kDate, o.date);
  add(form::Field::kDay, o.day);
  add(form::Field::kTime, o.time);
  return typed;
}

std::vector<Typed> PreferenceFields(const FindOptions& o) {
  std::vector<Typed> typed;
  const auto add = [&](form::Field first, const std::vector<std::string>& values) {
    for (std::size_t i = 0; i < values.size(); ++i) {
      typed.push_back({form::Offset(first, static_cast<int>(i)), values[i]});
    }
  };
  add(form::Field::kPreferredAirline1, o.preferAirlines);
  add(form::Field::kAvoidedAirline1, o.avoidAirlines);
  add(form::Field::kPreferredCity1, o.preferCities);
  add(form::Field::kAvoidedCity1, o.avoidCities);
  return typed;
}

// Fills a fresh form; the first refusal's message, or nullopt.
std::optional<std::string> FillForm(const FindOptions& o, state::FormValues& values,
                                    const dates::Date& today) {
  for (const Typed& t : TypedFields(o)) {
    if (auto refused = TypeField(values, t.field, t.text, today)) {
      return refused;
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
      return refused;
    }
  }
  form::ValueFieldAccess access;
  const form::ValidationOutcome outcome = form::FinalValidation(values, access, today);
  if (!outcome.passed) {
    return outcome.message.empty() ? std::string("REFUSED: ") + std::string(form::FieldName(outcome.field))
                                   : outcome.message;
  }
  return std::nullopt;
}

// The decoded city-pair index; error names the file that cannot be read.
// All four index files must be there, as the guide loads all four.
std::optional<data::IndexFile> LoadIndexFiles(const platform::FileSystem& fs, std::string& error) {
  std::optional<data::IndexFile> cityPairs;
  for (data::IndexKind kind : data::kIndexKinds) {
    const std::string_view name = data::IndexFileName(kind);
    const auto file = fs.OpenExisting(name);
    const std::string bytes = file ? file->ReadAll() : std::string();
    if (bytes.empty() || !data::AllInAlphabet(bytes)) {
      const auto path = file ? std::optional(file->Path()) : fs.Resolve(name);
      const auto reason = path ? platform::UnreadableReason(*path) : std::nullopt;
      error =
          (path ? path->string() : std::string(name)) + (reason ? ": " + *reason
                                                         : file ? (bytes.empty() ? ": empty" : ": damaged")
                                                                : ": missing");
      return std::nullopt;
    }
    if (kind == data::IndexKind::kCityPair) {
      cityPairs = data::DecodeIndexFile(bytes);
    }
  }
  return cityPairs;
}

void PrintLines(std::ostream& out, const search::ResultsList& list) {
  for (const search::ListItem& item : list.items) {
    std::string_view text = item.text;
    while (!text.empty() && text.back() == ' ') {
      text.remove_suffix(1);
    }
    out << text << "\n";
  }
}

}  // namespace

std::string_view TqfindUsage() { return kUsage; }

int RunTqfind(const std::vector<std::string>& args, const dates::Date& today, std::ostream& out,
              std::ostream& err) {
  std::string error;
  const auto options = ParseOptions(args, error);
  if (!options) {
    return UsageError(err, error);
  }
  if (options->help) {
    out << kUsage;
    return 0;
  }
  const std::filesystem::path dir(options->dataDir);
  std::error_code ec;
  if (!std::filesystem::is_directory(dir, ec)) {
    err << "tqfind: cannot read " << dir.string() << ": not a directory\n";
    return 1;
  }
  const platform::FileSystem fs(dir, dir / "B");
  // A record write cut short is finished first, so both files of a twin
  // airport answer alike.
  for (const data::IntentOutcome& o : data::FinishInterruptedWrites({fs, "", false})) {
    if (o.kind == data::IntentOutcome::Kind::kUnfinished || o.kind == data::IntentOutcome::Kind::kDamaged) {
      err << "tqfind: " << (dir / data::DescribeOutcome(o)).string() << "\n";
      return 1;
    }
  }
  const auto cityPairs = LoadIndexFiles(fs, error);
  if (!cityPairs) {
    err << "tqfind: cannot read " << error << "\n";
    return 1;
  }
  // The database is loaded before the form is filled, as in the guide.
  state::FormValues values;
  if (const auto refused = FillForm(*options, values, today)) {
    return Refused(err, *refused);
  }
  const search::Database database{&*cityPairs, &fs, "", false, true};
  const search::Query query =
      form::QueryOfForm(values, options->arrive ? search::TimeType::kArrival : search::TimeType::kDeparture);
  search::SilentProgress silent;
  const search::SearchOutcome outcome = search::Search(query, database, nullptr, false, silent);
  if (outcome.kind == search::SearchOutcome::Kind::kUnreadable) {
    const auto reason = platform::UnreadableReason(outcome.unreadableFile);
    err << "tqfind: cannot read " << outcome.unreadableFile << (reason ? ": " + *reason : std::string())
        << "\n";
    return 1;
  }
  search::SearchResults results = outcome.results;
  const search::ResultsList list = search::BuildResultsList(results, search::ListOptionsOf(query));
  if (options->json) {
    const std::size_t listed =
        std::min<std::size_t>(results.connections.size(), search::kMaxListedConnections);
    WriteJson(out, outcome, results, query, listed);
  } else {
    PrintLines(out, list);
  }
  return 0;
}

}  // namespace tq::tqfind
