// The SQLite peer and the raw bound of the search benchmark. The peer keeps
// one row per flight record (file city, origin, position in the file, day
// mask, times, airline, flight number, the coded record) under one primary
// key (file, origin, position), so every question the search asks of a
// flight file is an index range. The choice of connecting cities (mileage
// limit, passes and widening) is plain code over the index and distance
// files; the flights themselves come from SQL.
#include "search_peer.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>
#include <stdexcept>
#include <utility>

#include "data/distance.h"
#include "data/flight_file.h"
#include "data/symbols.h"
#include "data/tables.h"
#include "search/mileage_limit.h"
#include "search/one_stop.h"

namespace tq::bench {
namespace {

// EntryOr puts this in an alternative's slot when the query found none, so a connection entry
// keeps both slots.
const std::string kNoAlternative(12, static_cast<char>(0xFE));

// Minimum connecting time of a candidate second leg S against the first leg
// (ra, rn: its airline and flight number) and TimeAdjust in both directions.
constexpr const char* kMct =
    "(CASE WHEN S.airline = legs.ra AND S.num = legs.rn THEN 15 WHEN S.airline = legs.ra THEN 30 "
    "ELSE :base END)";

// Times are HHMM numbers, so a sum whose minutes pass 59 needs 40 more to carry into the hour: 850
// plus 30 gives 880, and the extra 40 makes 920. One carry is enough because the connecting time
// is at most 45. The text refers to legs.ref and S, so it works just where both names are in
// scope.
std::string LimitLater() {
  const std::string mct = kMct;
  return "(legs.ref + " + mct + " + CASE WHEN legs.ref % 100 + " + mct + " > 59 THEN 40 ELSE 0 END)";
}
// The mirror of LimitLater, borrowing from the hour when the minutes would go below zero: 910 less
// 30 gives 880, and taking off 40 more makes 840.
std::string LimitEarlier() {
  const std::string mct = kMct;
  return "(legs.ref - " + mct + " - CASE WHEN legs.ref % 100 - " + mct + " < 0 THEN 40 ELSE 0 END)";
}

// With :interOk set, any airline not avoided will do and :planeOk has no effect. Without it the
// second leg must be on the first leg's airline, and without :planeOk also under the same flight
// number.
constexpr const char* kOptions =
    "S.airline NOT IN (:a1, :a2, :a3) AND (:interOk OR (S.airline = legs.ra AND (:planeOk OR S.num = "
    "legs.rn)))";

// "D": first legs from FROM in the connecting city's file, second legs from
// the connecting city in the TO file.
std::string ConnectDepartSql() {
  // Each row gives four records: the first leg, its match, the nearest earlier second leg that
  // leaves too soon after the arrival, and the next live one after the match. With an arrival at
  // 850 and 30 minutes to connect, a departure at 925 can match, while one at 905 can be the
  // too-short alternative. The alternatives are not tested against kOptions.
  const std::string lim = LimitLater();
  // The match is the lowest position that passes, not the earliest time. First legs without a
  // match have a null mpos and drop out. The last FROM renames matched to legs because the limit
  // text names legs.ref and must resolve there as well.
  return "WITH legs AS (SELECT R.pos AS rpos, R.rec AS rrec, R.airline AS ra, R.num AS rn, R.arr AS ref "
         "FROM f R WHERE R.file = :c AND R.origin = :from AND R.airline NOT IN (:a1, :a2, :a3) "
         "AND (R.mask & :day) <> 0 AND R.dep BETWEEN :lo AND :hi AND R.dep <> 0), "
         "matched AS (SELECT legs.*, (SELECT S.pos FROM f S WHERE S.file = :to AND S.origin = :cm AND S.live "
         "AND (S.mask & :day) <> 0 AND " +
         std::string(kOptions) + " AND " + lim + " <= S.dep AND (:late < 0 OR S.arr2 <= :late) " +
         "ORDER BY S.pos LIMIT 1) AS mpos FROM legs) "
         "SELECT rrec, (SELECT rec FROM f WHERE file = :to AND origin = :cm AND pos = mpos), "
         "(SELECT S.rec FROM f S WHERE S.file = :to AND S.origin = :cm AND S.pos < mpos AND S.live "
         "AND (S.mask & :day) <> 0 AND legs.ref <= S.dep AND " +
         lim + " > S.dep ORDER BY S.pos DESC LIMIT 1), " +
         "(SELECT S.rec FROM f S WHERE S.file = :to AND S.origin = :cm AND S.pos > mpos AND S.live "
         "AND (S.mask & :day) <> 0 ORDER BY S.pos LIMIT 1) "
         "FROM matched AS legs WHERE mpos IS NOT NULL ORDER BY rpos";
}

// "A": first legs into TO from the connecting city, matched backwards in the
// connecting city's file; the next alternative is looked ahead in the TO file.
std::string ConnectArriveSql() {
  // Here ref is the departure of the leg into TO, and the match is the highest position whose arr2
  // is no later than the limit. For a departure at 910 with 30 minutes to connect, that means an
  // arrival by 840. The fourth column looks beyond the leg into TO itself, by legs.rpos, not
  // beyond the match.
  const std::string lim = LimitEarlier();
  return "WITH legs AS (SELECT R.pos AS rpos, R.rec AS rrec, R.airline AS ra, R.num AS rn, R.dep AS ref "
         "FROM f R WHERE R.file = :to AND R.origin = :cm AND R.airline NOT IN (:a1, :a2, :a3) "
         "AND (R.mask & :day) <> 0 AND R.arr BETWEEN :lo AND :hi AND R.arr <> 0), "
         "matched AS (SELECT legs.*, (SELECT S.pos FROM f S WHERE S.file = :c AND S.origin = :from AND "
         "S.live "
         "AND (S.mask & :day) <> 0 AND " +
         std::string(kOptions) + " AND " + lim +
         " >= S.arr2 ORDER BY S.pos DESC LIMIT 1) AS mpos FROM legs) " +
         "SELECT rrec, (SELECT rec FROM f WHERE file = :c AND origin = :from AND pos = mpos), "
         "(SELECT S.rec FROM f S WHERE S.file = :c AND S.origin = :from AND S.pos >= mpos AND S.live "
         "AND (S.mask & :day) <> 0 AND " +
         lim + " <= S.arr2 AND S.arr2 < legs.ref ORDER BY S.pos DESC LIMIT 1), " +
         "(SELECT S.rec FROM f S WHERE S.file = :to AND S.origin = :cm AND S.pos > legs.rpos AND S.live "
         "AND (S.mask & :day) <> 0 ORDER BY S.pos LIMIT 1) "
         "FROM matched AS legs WHERE mpos IS NOT NULL ORDER BY rpos";
}

// The column name is pasted into the text because SQL parameters can carry values but not names.
// The test against 0 still matters when the window is opened downwards, since a time of 0 would
// then fall inside it.
std::string NonStopSql(const char* compared) {
  return std::string(
             "SELECT rec, arr FROM f WHERE file = :to AND origin = :from AND (mask & :day) <> 0 AND ") +
         compared + " BETWEEN :lo AND :hi AND " + compared + " <> 0 ORDER BY pos";
}

// sqlite3_errmsg describes the latest failure on the connection, so call this straight after the
// SQLite call it checks.
void Check(int rc, sqlite3* db, const char* what) {
  if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) {
    throw std::runtime_error(std::string(what) + ": " + sqlite3_errmsg(db));
  }
}

// The caller owns the statement and must finalize it before the connection is closed.
sqlite3_stmt* Prepare(sqlite3* db, const std::string& sql) {
  sqlite3_stmt* stmt = nullptr;
  Check(sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr), db, "prepare");
  return stmt;
}

// A name the statement lacks has index 0 and is skipped. LegScan relies on this: it binds :late
// for both connection statements, but the arrival one has no such parameter.
void Bind(sqlite3_stmt* stmt, const char* name, std::int64_t value) {
  const int index = sqlite3_bind_parameter_index(stmt, name);
  if (index > 0) {
    sqlite3_bind_int64(stmt, index, value);
  }
}

// The bytes are copied because SQLite's pointer lasts only until the next step or reset. A NULL
// column becomes an empty string, which EntryOr reads as no alternative.
std::string Column(sqlite3_stmt* stmt, int column) {
  const void* blob = sqlite3_column_blob(stmt, column);
  return blob == nullptr ? std::string()
                         : std::string(static_cast<const char*>(blob), sqlite3_column_bytes(stmt, column));
}

std::string Symbol(int city) { return std::string(1, data::EncodeSymbol(city)); }

// An entry of the file city's symbol and a record, or the no-alternative entry.
std::string EntryOr(int city, const std::string& record) {
  return record.empty() ? kNoAlternative : Symbol(city) + record;
}

int Hhmm(int hour, int minute) { return 100 * hour + minute; }

void InsertFile(sqlite3* db, sqlite3_stmt* insert, int city, const std::string& bytes) {
  const data::FlightFile file = data::ParseFlightFile(bytes);
  for (std::size_t i = 0; i < file.records.size(); ++i) {
    const data::FlightRecord& r = file.records[i];
    const int dep = data::DepartureHhmm(r);
    int arr2 = data::ArrivalHhmm(r);
    // An arrival before 600 after a departure past 1200 is taken as the next day, so 2230 to 115
    // is stored as 2515 and compares as later than the departure.
    if (arr2 < 600 && dep > 1200) {
      arr2 += 2400;
    }
    // The record is cut from the file's own bytes, not encoded again, so that results can be
    // compared byte for byte. RecordOffset counts records from 1.
    const std::string rec =
        bytes.substr(data::RecordOffset(static_cast<int>(i) + 1), data::kFlightRecordSize);
    // The order must follow the columns of table f. The flight number is packed into one integer,
    // 2 and 23 giving 535, which the queries use just to test equality.
    const std::int64_t values[] = {city,
                                   r.origin,
                                   static_cast<std::int64_t>(i) + 1,
                                   data::FrequencyEntry(r.frequency).mask,
                                   dep,
                                   data::ArrivalHhmm(r),
                                   arr2,
                                   r.airline,
                                   r.numberHundreds * 256 + r.numberUnits,
                                   data::IsDeleted(r) ? 0 : 1};
    for (int k = 0; k < 10; ++k) {
      sqlite3_bind_int64(insert, k + 1, values[k]);
    }
    // SQLITE_TRANSIENT makes SQLite copy the blob, since the binding outlives rec, which ends with
    // this turn of the loop.
    sqlite3_bind_blob(insert, 11, rec.data(), static_cast<int>(rec.size()), SQLITE_TRANSIENT);
    Check(sqlite3_step(insert), db, "insert");
    sqlite3_reset(insert);
  }
}

bool Contains(const std::array<int, 3>& list, int city) {
  return std::find(list.begin(), list.end(), city) != list.end();
}
// A 0 marks an unused slot in the list.
bool AllEmpty(const std::array<int, 3>& list) {
  return std::all_of(list.begin(), list.end(), [](int i) { return i == 0; });
}

// The distances from the connecting city to TO and to FROM, and their sum. A total of 0 rules the
// candidate out in Qualifies.
struct Candidate {
  int city, toMiles, fromMiles, total;
};

bool Qualifies(const BenchQuery& q, const Candidate& c, int limit) {
  const bool preferredNull = AllEmpty(q.preferredCities);
  const bool avoidedNull = AllEmpty(q.avoidedCities);
  bool ok = false;
  if (preferredNull && avoidedNull) {
    ok = c.total <= limit;
  } else if (!preferredNull) {
    ok = Contains(q.preferredCities, c.city);
  } else {
    ok = c.total <= limit && !Contains(q.avoidedCities, c.city);
  }
  if (c.total == 0 || Contains(q.avoidedCities, c.city)) {
    return false;
  }
  for (int v : q.avoidedCities) {
    if (v != 0 && data::IsAllCity(v)) {
      const int members = data::MetroAllInfo(v).value_or(0);
      if (c.city >= v - members && c.city <= v) {
        return false;
      }
    }
  }
  if (preferredNull) {
    if (data::InMetroGroup(q.from) && c.fromMiles <= 150) {
      return false;
    }
    if (data::InMetroGroup(q.to) && c.toMiles <= 150) {
      return false;
    }
  }
  return ok;
}

// Every ":name" of sql replaced by its value in values (names missing
// there are left as they are).
std::string Substitute(const std::string& sql,
                       const std::vector<std::pair<std::string, std::string>>& values) {
  std::string out;
  for (std::size_t i = 0; i < sql.size();) {
    if (sql[i] != ':') {
      out += sql[i++];
      continue;
    }
    std::size_t end = i + 1;
    while (end < sql.size() && (std::isalnum(static_cast<unsigned char>(sql[end])) != 0)) {
      ++end;
    }
    const std::string name = sql.substr(i, end - i);
    const auto found =
        std::find_if(values.begin(), values.end(), [&](const auto& v) { return v.first == name; });
    out += found != values.end() ? found->second : name;
    i = end;
  }
  return out;
}

// A connection statement for all connecting cities at once: the cities
// come from a table of (c, cm) pairs joined into the first legs.
std::string ForAllCities(const std::string& statement) {
  const std::string legsEnd = "), matched AS";
  const auto split = statement.find(legsEnd);
  std::string legs = statement.substr(0, split);
  std::string rest = statement.substr(split);
  const auto from = legs.find("FROM f R WHERE");
  legs.replace(from, 14, "FROM cities K, f R WHERE");
  legs.replace(legs.find(" FROM cities"), 0, ", K.c AS kc, K.cm AS kcm, K.ord AS kord");
  legs = Substitute(legs, {{":c", "K.c"}, {":cm", "K.cm"}});
  rest = Substitute(rest, {{":c", "legs.kc"}, {":cm", "legs.kcm"}});
  rest.replace(rest.rfind("ORDER BY rpos"), 13, "ORDER BY kord, rpos");
  return legs + rest;
}

}  // namespace

SqlPeer::SqlPeer(const tools::DatabaseFiles& files) {
  Check(sqlite3_open(":memory:", &db_), db_, "open");
  Check(sqlite3_exec(db_,
                     "CREATE TABLE f(file INTEGER NOT NULL, origin INTEGER NOT NULL, pos INTEGER NOT NULL, "
                     "mask INTEGER, dep INTEGER, arr INTEGER, arr2 INTEGER, airline INTEGER, num INTEGER, "
                     "live INTEGER, rec BLOB, PRIMARY KEY(file, origin, pos)) WITHOUT ROWID",
                     nullptr, nullptr, nullptr),
        db_, "create");
  // One transaction round all the inserts saves a commit for each row.
  Check(sqlite3_exec(db_, "BEGIN", nullptr, nullptr, nullptr), db_, "begin");
  sqlite3_stmt* insert = Prepare(db_, "INSERT INTO f VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
  for (int city = 1; city <= data::kCityCount; ++city) {
    // The map's keys must be in lower case for this lookup to succeed. A city without a file
    // simply adds no rows.
    const auto found = files.find(tools::LowerName(data::FlightFileNameOf(city)));
    if (found != files.end()) {
      InsertFile(db_, insert, city, found->second);
    }
  }
  sqlite3_finalize(insert);
  Check(sqlite3_exec(db_, "COMMIT; ANALYZE", nullptr, nullptr, nullptr), db_, "commit");
  // The searches are prepared after ANALYZE so that the planner can use its statistics.
  nonStopDepart_ = Prepare(db_, NonStopSql("dep"));
  nonStopArrive_ = Prepare(db_, NonStopSql("arr"));
  connectDepart_ = Prepare(db_, ConnectDepartSql());
  connectArrive_ = Prepare(db_, ConnectArriveSql());
  const auto citypair = files.find("citypair.dta");
  if (citypair != files.end()) {
    citypair_ = data::DecodeIndexFile(citypair->second);
  }
  const auto distance = files.find("distance.dta");
  if (distance != files.end()) {
    distance_ = distance->second;
  }
}

SqlPeer::~SqlPeer() {
  // sqlite3_close refuses to close a connection that still has statements, so they go first.
  for (sqlite3_stmt* stmt : {nonStopDepart_, nonStopArrive_, connectDepart_, connectArrive_}) {
    sqlite3_finalize(stmt);
  }
  sqlite3_close(db_);
}

std::int64_t SqlPeer::Rows() const {
  sqlite3_stmt* count = Prepare(db_, "SELECT count(*) FROM f");
  sqlite3_step(count);
  const std::int64_t rows = sqlite3_column_int64(count, 0);
  sqlite3_finalize(count);
  return rows;
}

std::string SqlPeer::SaveTo(const std::filesystem::path& path) const {
  const std::string sql = "VACUUM INTO '" + path.string() + "'";
  char* message = nullptr;
  if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
    std::string error = message != nullptr ? message : "VACUUM INTO failed";
    sqlite3_free(message);
    return error;
  }
  return "";
}

std::string SqlPeer::Script(const BenchQuery& q, const PeerResults& results) {
  int lo = q.arrival ? q.requested - 200 : q.requested - 100;
  int hi = q.arrival ? q.requested + 100 : q.requested + 200;
  const auto n = [](int v) { return std::to_string(v); };
  std::vector<std::pair<std::string, std::string>> values = {
      {":to", n(q.to)},
      {":from", n(q.from)},
      {":day", n(q.dayBit)},
      {":a1", n(q.avoidedAirlines[0])},
      {":a2", n(q.avoidedAirlines[1])},
      {":a3", n(q.avoidedAirlines[2])},
      {":base", n(q.connectMinutes == 45 ? 45 : 30)},
      {":interOk", n(q.interlineOk ? 1 : 0)},
      {":planeOk", n(q.planeChangeOk ? 1 : 0)},
  };
  std::vector<std::pair<std::string, std::string>> nonStop = values;
  nonStop.emplace_back(":lo", n(q.nonStopOnly && q.arrival ? -100000 : lo));
  nonStop.emplace_back(":hi", n(q.nonStopOnly && !q.arrival ? 100000 : hi));
  std::string script = Substitute(NonStopSql(q.arrival ? "arr" : "dep"), nonStop) + ";\n";
  if (q.nonStopOnly || results.connectingCities.empty()) {
    return script;
  }
  int latest = 0;
  for (const std::string& e : results.nonStops) {
    latest = std::max(latest, Hhmm(data::CountAt(e, 5), data::CountAt(e, 6)));
  }
  int late = -1;
  if (!results.nonStops.empty() && !q.lateOk) {
    late = (latest == 0 ? q.requested : latest) + 100;
    late += late < 400 ? 2400 : 0;
  }
  values.emplace_back(":lo", n(lo));
  values.emplace_back(":hi", n(hi));
  values.emplace_back(":late", n(late));
  std::string cities = "WITH cities(ord, c, cm) AS (VALUES ";
  for (std::size_t i = 0; i < results.connectingCities.size(); ++i) {
    const int c = results.connectingCities[i];
    cities +=
        (i ? ", (" : "(") + n(static_cast<int>(i)) + ", " + n(c) + ", " + n(data::NormaliseFromSide(c)) + ")";
  }
  cities += "), ";
  std::string connect = ForAllCities(q.arrival ? ConnectArriveSql() : ConnectDepartSql());
  connect.replace(0, 5, cities);  // "WITH " joins the cities' table
  return script + Substitute(connect, values) + ";\n";
}

// NonStops must run first: Connections uses its latest arrival and whether it found flights.
// Though const, a search rebinds and steps the peer's shared statements, so two searches on one
// peer must not overlap.
PeerResults SqlPeer::Search(const BenchQuery& query) const {
  PeerResults out;
  int latest = 0;
  NonStops(query, out, latest);
  if (!query.nonStopOnly) {
    Connections(query, latest, out);
  }
  return out;
}

void SqlPeer::NonStops(const BenchQuery& q, PeerResults& out, int& latest) const {
  const std::vector<int> sources = data::ItemsOf(citypair_, q.to, data::IndexKind::kCityPair);
  // If the city pair index does not list FROM under TO, the flag is set and no SQL runs.
  out.nonStopNone = std::find(sources.begin(), sources.end(), q.from) == sources.end();
  if (out.nonStopNone) {
    return;
  }
  sqlite3_stmt* stmt = q.arrival ? nonStopArrive_ : nonStopDepart_;
  // In HHMM, 100 is one hour: a departure at 800 searches 700 to 1000, an arrival at 1700 searches
  // 1500 to 1800. A non-stop-only query then opens the far side, giving 700 onwards or anything up
  // to 1800.
  int lo = q.arrival ? q.requested - 200 : q.requested - 100;
  int hi = q.arrival ? q.requested + 100 : q.requested + 200;
  if (q.nonStopOnly) {
    (q.arrival ? lo : hi) = q.arrival ? -100000 : 100000;
  }
  Bind(stmt, ":to", q.to);
  Bind(stmt, ":from", q.from);
  Bind(stmt, ":day", q.dayBit);
  Bind(stmt, ":lo", lo);
  Bind(stmt, ":hi", hi);
  while (sqlite3_step(stmt) == SQLITE_ROW) {
    out.nonStops.push_back(Symbol(q.to) + Column(stmt, 0));
    latest = std::max(latest, sqlite3_column_int(stmt, 1));
  }
  sqlite3_reset(stmt);
  // The arrival-time order leaves equal arrivals in any order; reading order
  // breaks the ties here.
  if (q.arrival) {
    std::stable_sort(out.nonStops.begin(), out.nonStops.end(),
                     [](const std::string& a, const std::string& b) {
                       // These positions count within the whole entry, including the city symbol
                       // in front of the record.
                       return Hhmm(data::CountAt(a, 5), data::CountAt(a, 6)) <
                              Hhmm(data::CountAt(b, 5), data::CountAt(b, 6));
                     });
  }
}

void SqlPeer::Connections(const BenchQuery& q, int latest, PeerResults& out) const {
  const int d = data::DistanceFromBytes(distance_, q.to, q.from);
  std::vector<Candidate> candidates;
  for (int city : data::ItemsOf(citypair_, q.to, data::IndexKind::kCityPair)) {
    const int toMiles = data::DistanceFromBytes(distance_, q.to, city);
    const int fromMiles = data::DistanceFromBytes(distance_, city, q.from);
    // Zeroing the total keeps FROM from being its own connecting city.
    candidates.push_back({city, toMiles, fromMiles, city == q.from ? 0 : toMiles + fromMiles});
  }
  // A negative value switches the limit off in the SQL. Otherwise it is an hour past the latest
  // non-stop arrival, and small values move to the next day to match arr2: 30 becomes 130, then
  // 2530.
  int late = -1;
  if (!out.nonStops.empty() && !q.lateOk) {
    late = (latest == 0 ? q.requested : latest) + 100;
    if (late < 400) {
      late += 2400;
    }
  }
  int limit = search::MileageLimit(d);
  int widenings = 0;
  int cityTotal = 0;
  const bool preferredNull = AllEmpty(q.preferredCities);
  for (;;) {
    for (Candidate& c : candidates) {
      if (!Qualifies(q, c, limit)) {
        continue;
      }
      // This changes the stored candidate, so later passes test the normalised city.
      c.city = data::NormaliseToSide(c.city);
      for (int source : data::ItemsOf(citypair_, c.city, data::IndexKind::kCityPair)) {
        if (source != q.from) {
          continue;
        }
        LegScan(q, c.city, late, out);
        ++cityTotal;
      }
    }
    const int step = search::WideningStep(limit).value_or(0);
    // Widening repeats the whole pass, and cityTotal keeps counting: one city that qualifies each
    // time counts 1, 2, 3 and ends the loop at the third pass. As it goes on only while no
    // connection was found, a repeated scan adds no duplicate entries. Beyond 500 miles it stops
    // after four widenings; a missing or zero step stops it too.
    if (cityTotal < 3 && (widenings < 4 || d <= 500) && preferredNull && out.connections.empty() &&
        step > 0) {
      limit += step;
      ++widenings;
      continue;
    }
    break;
  }
}

int SqlPeer::LegScan(const BenchQuery& q, int city, int late, PeerResults& out) const {
  // Cleared once a city is scanned, even if no flights match.
  out.connectionNone = false;
  out.connectingCities.push_back(city);
  // The city names the flight file, while this form of it is the origin looked up in the TO file.
  const int metro = data::NormaliseFromSide(city);
  sqlite3_stmt* stmt = q.arrival ? connectArrive_ : connectDepart_;
  Bind(stmt, ":c", city);
  Bind(stmt, ":cm", metro);
  Bind(stmt, ":to", q.to);
  Bind(stmt, ":from", q.from);
  Bind(stmt, ":day", q.dayBit);
  Bind(stmt, ":lo", q.arrival ? q.requested - 200 : q.requested - 100);
  Bind(stmt, ":hi", q.arrival ? q.requested + 100 : q.requested + 200);
  Bind(stmt, ":a1", q.avoidedAirlines[0]);
  Bind(stmt, ":a2", q.avoidedAirlines[1]);
  Bind(stmt, ":a3", q.avoidedAirlines[2]);
  // The base applies between different airlines; kMct gives 30 minutes on the same airline and 15
  // on the same flight. Values other than 45 count as 30.
  Bind(stmt, ":base", q.connectMinutes == 45 ? 45 : 30);
  Bind(stmt, ":interOk", q.interlineOk ? 1 : 0);
  Bind(stmt, ":planeOk", q.planeChangeOk ? 1 : 0);
  Bind(stmt, ":late", late);
  int count = 0;
  while (sqlite3_step(stmt) == SQLITE_ROW) {
    const std::string first = Column(stmt, 0), matched = Column(stmt, 1);
    const std::string shortAlt = Column(stmt, 2), nextAlt = Column(stmt, 3);
    // "D" finds the leg from the origin first, "A" the leg into TO.
    std::string entry = Symbol(q.to);
    entry += q.arrival ? first : matched;
    entry += Symbol(metro);
    entry += q.arrival ? matched : first;
    // The short alternative comes from the file that was searched for the match: the connecting
    // city's for arrivals, TO's for departures. The next alternative comes from the TO file in
    // both.
    entry += EntryOr(q.arrival ? metro : q.to, shortAlt);
    entry += EntryOr(q.to, nextAlt);
    out.connections.push_back(std::move(entry));
    ++count;
  }
  sqlite3_reset(stmt);
  return count;
}

namespace {

// Where the reading for one wanted origin stops in a flight file's bytes:
// just past the first record at or beyond the origin's stop bound, or the
// end of the records.
std::size_t ReadingEnd(const std::string& bytes, int wanted) {
  const int count = std::max(data::HeaderCount(bytes), 0);
  const int bound = search::StopBound(wanted);
  int k = 1;
  while (k <= count && data::SymbolValue(static_cast<std::uint8_t>(bytes[data::RecordOffset(k)])) < bound) {
    ++k;
  }
  return std::min(bytes.size(), data::RecordOffset(std::min(k + 1, count + 1)));
}

}  // namespace

std::vector<NeededRead> FilesNeeded(const std::filesystem::path& dir, const tools::DatabaseFiles& files,
                                    const BenchQuery& query, const PeerResults& results) {
  // Per file (lower-case name): the origins read there.
  std::map<std::string, std::vector<int>> wanted;
  const std::string toName = tools::LowerName(data::FlightFileNameOf(query.to));
  if (!results.nonStopNone) {
    wanted[toName].push_back(query.from);
  }
  std::vector<int> distanceRecords = {data::DistanceRecordNumber(query.to, query.from)};
  if (!query.nonStopOnly) {
    for (int city : results.connectingCities) {
      wanted[toName].push_back(data::NormaliseFromSide(city));
      wanted[tools::LowerName(data::FlightFileNameOf(city))].push_back(query.from);
    }
    const data::IndexFile pairs = data::DecodeIndexFile(files.at("citypair.dta"));
    for (int city : data::ItemsOf(pairs, query.to, data::IndexKind::kCityPair)) {
      distanceRecords.push_back(data::DistanceRecordNumber(query.to, city));
      distanceRecords.push_back(data::DistanceRecordNumber(city, query.from));
    }
  }
  std::vector<NeededRead> reads;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    const std::string lower = tools::LowerName(entry.path().filename().string());
    if (lower == data::kDistanceFileName) {
      reads.push_back({entry.path(), 0, 0, distanceRecords});
      continue;
    }
    const auto found = wanted.find(lower);
    if (found == wanted.end()) {
      continue;
    }
    const std::string& bytes = files.at(lower);
    std::size_t end = std::min<std::size_t>(bytes.size(), data::kFlightHeaderSize);
    for (int origin : found->second) {
      end = std::max(end, ReadingEnd(bytes, origin));
    }
    reads.push_back({entry.path(), 0, end, {}});
  }
  return reads;
}

// Each file is opened as a reader that must not wait on a FIFO or a device
// opens it: without waiting, and its type and size learnt before anything
// is read (the size is also what a flight file's header count and the
// distance file's length are checked against).
Touched ReadAndTouch(const std::vector<NeededRead>& reads) {
  Touched touched;
  static std::vector<char> buffer(1 << 20);
  for (const NeededRead& read : reads) {
    const int fd = ::open(read.path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
      continue;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
      ::close(fd);
      continue;
    }
    if (!read.records.empty()) {
      const auto length = static_cast<std::size_t>(info.st_size);
      void* map = ::mmap(nullptr, length, PROT_READ, MAP_SHARED, fd, 0);
      ::close(fd);
      if (map == MAP_FAILED) {
        continue;
      }
      const auto* bytes = static_cast<const unsigned char*>(map);
      for (int record : read.records) {
        const std::size_t at = 2 * static_cast<std::size_t>(record - 1);
        if (record >= 1 && at + 2 <= length) {
          touched.sum += bytes[at] + 256U * bytes[at + 1];
          touched.bytes += 2;
        }
      }
      ::munmap(map, length);
      continue;
    }
    const ssize_t got = ::pread(fd, buffer.data(), read.size, static_cast<off_t>(read.offset));
    ::close(fd);
    const std::size_t n = static_cast<std::size_t>(std::max<ssize_t>(got, 0));
    // Eight bytes at a time: every byte is loaded, at the speed of memory.
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
      std::uint64_t word = 0;
      std::memcpy(&word, buffer.data() + i, 8);
      touched.sum += word;
    }
    for (; i < n; ++i) {
      touched.sum += static_cast<unsigned char>(buffer[i]);
    }
    touched.bytes += n;
  }
  return touched;
}

}  // namespace tq::bench
