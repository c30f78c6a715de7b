// The text of tqdata --help: every command, its options and the exit status.
#include "tools/tqdata.h"

namespace tq::tools {
namespace {

constexpr std::string_view kUsage = R"(Usage: tqdata COMMAND ARGUMENTS

  tqdata build SRC OUT [--period MM-MM --year YY]
      Turns SRC/cities.csv and SRC/flights.csv into every coded file of a
      flight database in the directory OUT: one flight file per city (both
      files of a twin airport), citypair.dta, airlcity.dta, airlequi.dta,
      equipair.dta, distance.dta (great-circle miles) and fltdate.dat.
      A source error is reported as file:line and nothing is written.

  tqdata dump DIR [--city NAME] [--records]
      Writes the flights of the database in DIR to standard output in the
      columns of flights.csv, one row per flight in file order, cities in
      table order, a twin airport once under its own name (BURBANK, not
      LOS ANGELES-BUR), deleted flights with leave and arrive 00:00.
      --city NAME dumps one city's file; --records adds the flight file's
      name and the record number as two more columns. A flight file that
      is missing, cut short or counts other than it holds is reported and
      the exit status is 1.

  tqdata check DIR [--repair]
      Reports every inconsistency of the database in DIR (header counts
      against file lengths, missing and stray flight files, order of
      records, twin files differing, index files disagreeing with the
      flight files, distances against the great circle between the
      built-in city positions, bytes outside the symbol alphabet, indexes
      outside the tables, index files longer or shorter than their
      records, a record write cut short and not yet finished). Exit status
      0 only when none. --repair first finishes a record write cut short
      (as the guide, tqfind and tqdata dump do when they open DIR).

  tqdata sample OUT [--seed N] [--scale small|full|max] [--period MM-MM --year YY]
      Generates a realistic late-1980s schedule and builds it into OUT, its
      times on the clocks of the period (daylight saving time when most of
      its months lie in April to October; Arizona, Hawaii and a few others
      keep standard time).
      small: a few hundred flights (tests); full (default): every city
      served; max: every flight file filled to 9999 records (benchmarks).
      The same seed gives the same bytes.

  tqdata import FILE... OUT [--period MM-MM --year YY] [--week MM-DD-YYYY]
                [--map FILE] [--strict]
      Builds the database in OUT (as build does) from schedule files in the
      airlines' exchange format of 200-character records (plain or gzip,
      LF or CRLF line ends). Each scheduled passenger leg that departs in
      the reference week becomes one flight: stations by airport code,
      airlines by designator (a leg marked as operated by another airline
      under the designator goes to its commuter partner, e.g. AA*), the
      aircraft type by equipment code, local times, the days of that week
      on which the leg departs, the first meal of the meal note (B, L, D,
      S; K is breakfast). The week starts on --week (default: the first
      Monday of the period, or of the schedules when their validity
      starts later); the period defaults to the months of the carriers'
      schedule validity (at most twelve). Codeshare duplicates and legs of
      other services are left out. Legs whose station, airline or aircraft
      type is not in the built-in tables, whose flight number is above
      8999, or that give a flight already imported are counted, shown with
      examples and left out (--strict: refused, exit 1). --map FILE names what a code stands for, one per line:
        kind,code,as        e.g. equipment,738,73S
        station,EWR,NEW YORK-NEWARK   airline,CO,CON
      A record that is not sound (short, bad date, time or number) is
      refused as file:line and nothing is written.

  tqdata export DIR FILE
      Writes the database in DIR as a schedule file FILE (gzip when FILE
      ends in .gz): one carrier group per designator, a leg record per
      flight valid for the whole period, times local with each station's
      offset from UTC. import of the file gives back the same database.
      Deleted flights are left out; a flight with the later position of
      an aircraft code listed twice (#75 BEC ...) is written with the code
      and reads back as its first position (a note says how many).

  tqdata --help
      This text.

flights.csv, one flight per row after the header line:
  to,from,days,leave,arrive,airline,flight,equipment,meal
  DENVER,CHICAGO-OHARE,,07:00,08:32,UAL,223,D10,B
  to, from   city-table names (a twin airport under either of its names)
             or airport codes (DEN, ORD)
  days       a frequency of the table: empty (every day), 1 to 7, X7, 135 ...
             or the days as digits, Monday = 1 (12345, 1234567)
  leave      local departure time, 24-hour HH:MM (H:MM is read too)
  arrive     local arrival time, HH:MM (both 00:00: a deleted flight)
  airline    an airline code (AIR is entry 4), #N for table position N, or a
             two-letter designator (UA: its first entry, UAL)
  flight     1 to 8999
  equipment  an aircraft code (a code listed twice means its first
             position), or #N for position N (e.g. #75)
  meal       empty, B, L, D or S
Every row has as many fields as the header, and the same flight twice is
refused (deleted flights aside).
cities.csv holds the 201 cities of the built-in table in order:
  index,name,code,lat,lon,metro,utc
Without a cities.csv in SRC the built-in city table is used.

The period: --period gives the first and last month the database covers,
--year the last two digits of the year of the LAST month, because the
launcher checks a database's age against its last month. Without them the
period is the current month and the two after it (today is TQ_TODAY=
MM-DD-YYYY when set): on 12-22-2026 that is --period 12-02 --year 27.

OUT is replaced in one step when the new database is complete and on disk,
and only when OUT is missing, empty or a database directory (it holds
fltdate.dat); files in it that are not part of the database (MONO.INF,
PRINTER.TXT ...) are kept. A symbolic link OUT stays; the directory it
points to is replaced. OUT may not be the current directory. What an
interrupted run left beside OUT is removed by the next one.

Exit status: 0 done (check: no inconsistency), 1 refused or inconsistencies
found, 2 a usage error.
)";

}  // namespace

std::string_view TqdataUsage() { return kUsage; }

}  // namespace tq::tools
