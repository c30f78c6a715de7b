// The sample schedule's plan: late-1980s carriers with their hubs and
// fleets, commuter partners around the same hubs, point-to-point and
// island operators, and a few tag-on legs of foreign airlines. Names are
// city-table names and airline codes, resolved when the sample is made.
#include "tools/sample_network.h"

#include <algorithm>
#include <array>
#include <string>

#include "data/tables.h"

namespace tq::tools {
namespace {

using K = PlanKind;

// The tables below read best one carrier to a few lines.
// clang-format off

// Fleets by stage length.
const std::vector<FleetType> kPropsShort = {{"SF3", 40, 450}, {"EMB", 40, 300}, {"J31", 40, 350}, {"SWM", 40, 400},
                                            {"BE1", 40, 400}, {"SH6", 40, 250}, {"DH8", 40, 450}};
// Four commuter plans share this fleet: AC*, EA*, TW* and US*, so an edit here changes all four.
// Taking the two numbers as the stage range of the type, the ranges overlap but not fully: a hop
// of 50 is inside the ranges of DH8, SH3, BE9 and DHT but not ATR or EM2, while one of 480 is left
// to EM2 alone.
const std::vector<FleetType> kPropsEast = {{"DH8", 40, 450}, {"SH3", 40, 250}, {"BE9", 40, 300}, {"ATR", 60, 450},
                                           {"DHT", 40, 200}, {"EM2", 60, 500}};
// ALA, AS*, CP* and UA* share this one. Below 60 the choice narrows to SWM and BE1, and above 400
// to EM2, F27 and CVR, which end at 500. Those four plans mix kinds: ALA is a kRoutes plan, the
// other three are kCommuter.
const std::vector<FleetType> kPropsWest = {{"SWM", 40, 400}, {"EM2", 60, 500}, {"BE1", 40, 400}, {"F27", 60, 500},
                                           {"CVR", 60, 500}};
// Used by AL* alone. The ranges begin at 20, where the mainland prop lists above begin at 40, and
// between 200 and 300 DH7 is the one type left.
const std::vector<FleetType> kIslandProps = {{"DHT", 20, 200}, {"DH7", 20, 300}};
// Shared by HEL, LAH and SFH, which fly hops within one metropolitan area or across a strait. The
// lower bound of 5 is what lets a hop as short as 8 fall inside a range; the 20 of kIslandProps or
// the 40 of the prop lists would shut it out.
const std::vector<FleetType> kHelicopters = {{"S61", 5, 150}, {"S76", 5, 150}, {"BH2", 5, 80}};
// Shared by BUR and LAK, whose single routes both end at VICTORIA BC. Like the lists above, this
// is a vector filled during static initialisation, so Plans() must not be called from a static
// initialiser in another source file: the fleets might not exist yet.
const std::vector<FleetType> kFloatPlanes = {{"DHO", 10, 200}, {"DHP", 10, 150}};

// The carriers, one to a few lines; the sample makes them in this order.
const std::vector<CarrierPlan> kPlans = {
    {"AAL", K::kHubs, {"DALLAS-INT", "CHICAGO-OHARE", "NASHVILLE", "RALEIGH/DURHAM", "SAN JOSE"}, 30, 150, 2100,
     {{"M80", 150, 1700}, {"72S", 150, 2000}, {"757", 500, 3000}, {"D10", 900, 5000}, {"767", 1200, 5000}},
     {{"DALLAS-INT", "HONOLULU", 1}, {"LOS ANGELES-LAX", "NEW YORK-JFK", 4}, {"SAN FRANCISCO-SF", "NEW YORK-JFK", 3},
      {"NEW YORK-LGA", "CHICAGO-OHARE", 6}, {"BOSTON", "CHICAGO-OHARE", 4}, {"SAN JUAN PR", "NEW YORK-JFK", 2},
      {"DALLAS-INT", "MEXICO CITY", 2}, {"DALLAS-INT", "CANCUN", 1}, {"DALLAS-INT", "ACAPULCO", 1},
      {"SAN JUAN PR", "MIAMI", 2}, {"CHICAGO-OHARE", "DENVER", 4}, {"DALLAS-INT", "TORONTO", 1}},
     100, true, true},
    {"AA*", K::kCommuter, {"DALLAS-INT", "NASHVILLE", "RALEIGH/DURHAM", "SAN JUAN PR"}, 7, 60, 400, kPropsShort,
     {{"SAN JUAN PR", "ST. THOMAS VI", 4}}, 3000, true, true},
    {"AAM", K::kRoutes, {}, 0, 0, 0, {{"L10", 500, 5000}},
     {{"LOS ANGELES-LAX", "HONOLULU", 1}}, 801, false, false},
    {"AIR", K::kCommuter, {"VANCOUVER BC"}, 3, 40, 450, {{"DH7", 20, 300}, {"DH8", 40, 450}},
     {{"VANCOUVER BC", "VICTORIA BC", 6}, {"VICTORIA BC", "SEATTLE", 2}}, 1400, false, true},
    {"ACN", K::kHubs, {"TORONTO", "MONTREAL", "VANCOUVER BC"}, 9, 150, 2800,
     {{"D9S", 150, 1200}, {"72S", 300, 2000}, {"767", 900, 5000}, {"L10", 1500, 5000}},
     {{"TORONTO", "NEW YORK-LGA", 5}, {"MONTREAL", "NEW YORK-LGA", 3}, {"TORONTO", "CHICAGO-OHARE", 3},
      {"TORONTO", "LOS ANGELES-LAX", 1}, {"TORONTO", "MIAMI", 1}, {"TORONTO", "TAMPA", 1},
      {"TORONTO", "BOSTON", 2}, {"TORONTO", "HALIFAX", 3}, {"MONTREAL", "HALIFAX", 2}},
     100, false, true},
    {"AC*", K::kCommuter, {"TORONTO", "MONTREAL", "HALIFAX"}, 4, 60, 450, kPropsEast, {}, 1600, false, true},
    {"AER", K::kRoutes, {}, 0, 0, 0, {{"CNA", 20, 400}},
     {{"FT. LAUDERDALE", "FREEPORT", 3}, {"FT. LAUDERDALE", "NASSAU", 2}}, 21, false, false},
    {"AFR", K::kRoutes, {}, 0, 0, 0, {{"747", 100, 6000}}, {{"MONTREAL", "NEW YORK-JFK", 1}}, 31, false, false},
    {"#9", K::kRoutes, {}, 0, 0, 0, {{"SWM", 20, 400}, {"BE9", 20, 300}},
     {{"MIAMI", "NASSAU", 2}, {"MIAMI", "FREEPORT", 2}, {"FT. LAUDERDALE", "NASSAU", 1}}, 201, false, false},
    {"AJM", K::kRoutes, {}, 0, 0, 0, {{"727", 300, 2000}, {"AB3", 900, 3000}},
     {{"MONTEGO BAY JA", "MIAMI", 2}, {"MONTEGO BAY JA", "NEW YORK-JFK", 1}, {"MONTEGO BAY JA", "PHILADELPHIA", 1}},
     1, false, false},
    {"ALA", K::kRoutes, {}, 0, 0, 0, kPropsWest,
     {{"LOS ANGELES-LAX", "PALM SPRINGS", 3}, {"LOS ANGELES-LAX", "SANTA BARBARA", 2}}, 501, false, false},
    {"ALO", K::kHubs, {"HONOLULU"}, 4, 50, 400, {{"73S", 50, 1500}},
     {{"HONOLULU", "KAHULUI MAUI", 10}, {"HONOLULU", "LIHUE KAUAI", 8}, {"KAHULUI MAUI", "KONA HAWAII", 2}},
     100, false, true},
    {"AL*", K::kRoutes, {}, 0, 0, 0, kIslandProps,
     {{"HONOLULU", "KAHULUI MAUI", 3}, {"KAHULUI MAUI", "HILO", 2}}, 1001, false, false},
    {"ALP", K::kRoutes, {}, 0, 0, 0, {{"BE9", 20, 300}, {"BE1", 20, 400}},
     {{"LOS ANGELES-LAX", "FRESNO", 2}, {"ORANGE COUNTY", "FRESNO", 1}}, 301, false, false},
    {"AMT", K::kRoutes, {}, 0, 0, 0, {{"727", 300, 2000}, {"L10", 900, 5000}},
     {{"INDIANAPOLIS", "ORLANDO", 1}, {"INDIANAPOLIS", "FT. LAUDERDALE", 1}, {"INDIANAPOLIS", "LAS VEGAS", 1},
      {"CHICAGO-MIDWAY", "LAS VEGAS", 1}, {"INDIANAPOLIS", "HONOLULU", 1}},
     201, false, false},
    {"AMW", K::kHubs, {"PHOENIX", "LAS VEGAS"}, 14, 150, 1400, {{"73S", 150, 1100}, {"733", 200, 1600}, {"757", 600, 3000}},
     {{"PHOENIX", "NEW YORK-JFK", 1}, {"PHOENIX", "HONOLULU", 1}, {"PHOENIX", "CHICAGO-OHARE", 2}}, 1, false, true},
    {"ANT", K::kRoutes, {}, 0, 0, 0, {{"DC9", 100, 1500}}, {{"SAN JUAN PR", "MIAMI", 1}}, 831, false, false},
    {"ANZ", K::kRoutes, {}, 0, 0, 0, {{"747", 100, 6000}}, {{"LOS ANGELES-LAX", "HONOLULU", 1}}, 1, false, false},
    {"ARG", K::kRoutes, {}, 0, 0, 0, {{"747", 100, 6000}}, {{"MIAMI", "NEW YORK-JFK", 1}}, 301, false, false},
    {"ASK", K::kHubs, {"SEATTLE", "ANCHORAGE"}, 10, 100, 1700, {{"72S", 150, 2000}, {"M80", 150, 1700}, {"73S", 100, 1100}},
     {{"ANCHORAGE", "JUNEAU", 3}, {"ANCHORAGE", "FAIRBANKS", 4}, {"SEATTLE", "JUNEAU", 2}, {"SEATTLE", "LOS ANGELES-LAX", 5},
      {"SEATTLE", "SAN FRANCISCO-SF", 5}, {"SEATTLE", "PALM SPRINGS", 1}},
     60, false, true},
    {"AS*", K::kCommuter, {"SEATTLE", "PORTLAND OR"}, 5, 60, 350, kPropsWest, {{"SEATTLE", "YAKIMA WA", 4}}, 2000,
     false, true},
    {"ASP", K::kRoutes, {}, 0, 0, 0, {{"BE9", 20, 300}}, {{"BOSTON", "MANCHESTER", 3}, {"BOSTON", "PORTLAND ME", 2}},
     101, false, false},
    {"ASU", K::kRoutes, {}, 0, 0, 0, {{"CNA", 20, 400}}, {{"FT. LAUDERDALE", "FORT MYERS", 2}}, 21, false, false},
    {"BAH", K::kHubs, {"NASSAU"}, 2, 50, 250, {{"HS7", 50, 600}, {"73S", 150, 1200}},
     {{"NASSAU", "MIAMI", 4}, {"NASSAU", "FT. LAUDERDALE", 2}, {"NASSAU", "ORLANDO", 1}, {"NASSAU", "FREEPORT", 3}},
     201, false, false},
    {"BAW", K::kRoutes, {}, 0, 0, 0, {{"L10", 100, 6000}}, {{"BERMUDA", "NASSAU", 1}}, 251, false, false},
    {"BIG", K::kRoutes, {}, 0, 0, 0, {{"BNI", 10, 200}}, {{"KONA HAWAII", "HILO", 2}}, 11, false, false},
    {"BNF", K::kHubs, {"KANSAS CITY"}, 12, 200, 1500, {{"72S", 200, 2000}, {"M80", 200, 1700}}, {}, 1, false, true},
    {"BN*", K::kCommuter, {"KANSAS CITY"}, 5, 80, 400, kPropsShort, {}, 3001, false, true},
    {"BUR", K::kRoutes, {}, 0, 0, 0, kFloatPlanes, {{"VANCOUVER BC", "VICTORIA BC", 4}}, 11, false, false},
    {"CAP", K::kRoutes, {}, 0, 0, 0, {{"747", 100, 6000}}, {{"VANCOUVER BC", "TORONTO", 1}}, 801, false, false},
    {"CAR", K::kRoutes, {}, 0, 0, 0, {{"BNT", 20, 200}}, {{"SAN JUAN PR", "ST. THOMAS VI", 3}}, 101, false, false},
    {"CAS", K::kRoutes, {}, 0, 0, 0, {{"PAN", 20, 300}}, {{"DENVER", "CHEYENNE", 2}}, 11, false, false},
    {"CEX", K::kRoutes, {}, 0, 0, 0, {{"DH7", 20, 400}},
     {{"TORONTO", "OTTAWA", 4}, {"TORONTO", "MONTREAL", 4}}, 401, false, false},
    {"CHR", K::kRoutes, {}, 0, 0, 0, {{"ACD", 20, 300}}, {{"PITTSBURGH", "ERIE", 2}}, 11, false, false},
    {"CHA", K::kRoutes, {}, 0, 0, 0, {{"GRM", 20, 300}},
     {{"MIAMI", "NASSAU", 2}, {"FT. LAUDERDALE", "FREEPORT", 1}}, 1, false, false},
    {"COM", K::kCommuter, {"CINCINNATI", "ORLANDO"}, 9, 60, 450, kPropsShort, {}, 3101, false, true},
    {"CON", K::kHubs, {"HOUSTON-INT", "DENVER", "NEWARK"}, 28, 150, 2100,
     {{"D9S", 150, 1100}, {"733", 150, 1500}, {"72S", 200, 2000}, {"M80", 200, 1700}, {"AB3", 800, 3000},
      {"D10", 1200, 5000}},
     {{"LOS ANGELES-LAX", "HONOLULU", 1}, {"HOUSTON-INT", "MEXICO CITY", 1}, {"NEWARK", "MIAMI", 3},
      {"NEWARK", "LOS ANGELES-LAX", 3}, {"HOUSTON-INT", "LOS ANGELES-LAX", 4}},
     100, true, true},
    {"CO*", K::kCommuter, {"HOUSTON-INT", "DENVER", "NEWARK"}, 7, 60, 450, kPropsShort, {}, 3200, false, true},
    {"CPA", K::kHubs, {"VANCOUVER BC", "TORONTO", "CALGARY"}, 7, 150, 2800,
     {{"73S", 150, 1200}, {"767", 900, 5000}, {"D10", 1500, 5000}},
     {{"VANCOUVER BC", "SAN FRANCISCO-SF", 2}, {"VANCOUVER BC", "LOS ANGELES-LAX", 2}, {"TORONTO", "HONOLULU", 1},
      {"VANCOUVER BC", "HONOLULU", 1}, {"TORONTO", "HALIFAX", 2}},
     1, false, true},
    {"CP*", K::kCommuter, {"VANCOUVER BC", "CALGARY", "EDMONTON", "WINNIPEG MAN"}, 3, 60, 450, kPropsWest, {}, 1501,
     false, true},
    {"CZE", K::kRoutes, {}, 0, 0, 0, {{"DC8", 100, 6000}}, {{"MONTREAL", "NEW YORK-JFK", 1}}, 51, false, false},
    {"DEL", K::kHubs, {"ATLANTA", "DALLAS-INT", "SALT LAKE CITY", "CINCINNATI"}, 32, 150, 2100,
     {{"73S", 150, 1100}, {"M80", 200, 1700}, {"72S", 200, 2000}, {"757", 500, 3000}, {"767", 900, 5000},
      {"L10", 1200, 5000}},
     {{"ATLANTA", "MIAMI", 8}, {"ATLANTA", "LOS ANGELES-LAX", 4}, {"LOS ANGELES-LAX", "HONOLULU", 1},
      {"ATLANTA", "NEW YORK-LGA", 6}, {"BOSTON", "ATLANTA", 5}, {"SALT LAKE CITY", "ANCHORAGE", 1}},
     100, true, true},
    {"DE*", K::kCommuter, {"ATLANTA", "DALLAS-INT", "SALT LAKE CITY", "BOSTON"}, 7, 60, 450, kPropsShort,
     {{"SALT LAKE CITY", "IDAHO FALLS", 3}}, 3300, false, true},
    {"EAL", K::kHubs, {"ATLANTA", "MIAMI"}, 24, 150, 2100,
     {{"D9S", 150, 1100}, {"72S", 200, 2000}, {"757", 500, 3000}, {"AB3", 700, 3000}, {"L10", 1000, 5000}},
     {{"NEW YORK-LGA", "BOSTON", 14}, {"NEW YORK-LGA", "WASHINGTON-NAT", 14}, {"BOSTON", "WASHINGTON-NAT", 4},
      {"MIAMI", "NEW YORK-LGA", 5}, {"MIAMI", "SAN JUAN PR", 3}, {"ATLANTA", "SAN JUAN PR", 1},
      {"MIAMI", "MEXICO CITY", 1}, {"MIAMI", "CANCUN", 1}, {"MIAMI", "BERMUDA", 1}},
     100, true, true},
    {"EA*", K::kCommuter, {"ATLANTA", "MIAMI", "WASHINGTON-NAT"}, 5, 60, 450, kPropsEast, {}, 3400, false, true},
    {"ELA", K::kRoutes, {}, 0, 0, 0, {{"747", 100, 6000}}, {{"MONTREAL", "NEW YORK-JFK", 1}}, 1, false, false},
    {"ENT", K::kRoutes, {}, 0, 0, 0, {{"BE9", 20, 300}}, {{"DETROIT", "LANSING", 3}, {"DETROIT", "FLINT", 2}}, 101,
     false, false},
    {"FIR", K::kRoutes, {}, 0, 0, 0, {{"HS7", 20, 600}}, {{"OTTAWA", "MONTREAL", 2}, {"OTTAWA", "QUEBEC", 1}}, 101,
     false, false},
    {"FLE", K::kHubs, {"ORLANDO"}, 10, 150, 1200, {{"B11", 150, 1300}}, {}, 1, false, true},
    {"GLA", K::kCommuter, {"MINNEAPOLIS"}, 4, 80, 450, {{"BE1", 40, 450}}, {{"MINNEAPOLIS", "GRAND FORKS", 2}}, 1,
     false, true},
    {"GL*", K::kCommuter, {"DENVER"}, 3, 80, 400, {{"BE1", 40, 450}}, {}, 5001, false, true},
    {"GOL", K::kRoutes, {}, 0, 0, 0, {{"SWM", 20, 400}}, {{"SAN FRANCISCO-SF", "REDDING CA", 2}}, 101, false, false},
    {"GO*", K::kRoutes, {}, 0, 0, 0, {{"SWM", 20, 400}}, {{"SACRAMENTO", "REDDING CA", 1}}, 501, false, false},
    {"HAV", K::kRoutes, {}, 0, 0, 0, {{"PAN", 20, 400}}, {{"PHOENIX", "YUMA", 2}}, 11, false, false},
    {"HAW", K::kHubs, {"HONOLULU"}, 4, 50, 400, {{"D9S", 50, 1500}, {"DH7", 50, 300}, {"L10", 1500, 5000}},
     {{"HONOLULU", "LOS ANGELES-LAX", 2}, {"HONOLULU", "SAN FRANCISCO-SF", 1}, {"HONOLULU", "SEATTLE", 1},
      {"HONOLULU", "HILO", 8}, {"HONOLULU", "KONA HAWAII", 6}},
     100, false, true},
    {"HEL", K::kRoutes, {}, 0, 0, 0, kHelicopters, {{"VANCOUVER BC", "VICTORIA BC", 5}}, 1, false, false},
    {"HOL", K::kRoutes, {}, 0, 0, 0, {{"73S", 100, 1200}}, {{"OAKLAND", "LAS VEGAS", 2}, {"LONG BEACH", "LAS VEGAS", 1}},
     401, false, false},
    {"IBR", K::kRoutes, {}, 0, 0, 0, {{"D10", 100, 6000}}, {{"MIAMI", "SAN JUAN PR", 1}}, 961, false, false},
    {"JAL", K::kRoutes, {}, 0, 0, 0, {{"747", 100, 6000}}, {{"ANCHORAGE", "NEW YORK-JFK", 1}}, 5, false, false},
    {"LAC", K::kRoutes, {}, 0, 0, 0, {{"727", 100, 2500}}, {{"MIAMI", "NEW ORLEANS", 1}}, 621, false, false},
    {"LAH", K::kRoutes, {}, 0, 0, 0, kHelicopters,
     {{"LOS ANGELES-LAX", "LONG BEACH", 4}, {"LOS ANGELES-LAX", "BURBANK", 3}, {"LOS ANGELES-LAX", "ONTARIO CA", 2}},
     11, false, false},
    {"LAK", K::kRoutes, {}, 0, 0, 0, kFloatPlanes, {{"SEATTLE", "VICTORIA BC", 2}}, 11, false, false},
    {"LAN", K::kRoutes, {}, 0, 0, 0, {{"767", 100, 6000}}, {{"MIAMI", "NEW YORK-JFK", 1}}, 141, false, false},
    {"LUF", K::kRoutes, {}, 0, 0, 0, {{"D10", 100, 6000}}, {{"ATLANTA", "DALLAS-INT", 1}}, 441, false, false},
    {"MAL", K::kRoutes, {}, 0, 0, 0, {{"BE1", 20, 400}},
     {{"ALBANY", "BOSTON", 3}, {"ALBANY", "SYRACUSE", 2}, {"ALBANY", "BURLINGTON", 2}}, 101, false, false},
    {"MAR", K::kHubs, {"ANCHORAGE"}, 2, 200, 800, {{"73S", 100, 1500}, {"73M", 100, 1500}},
     {{"ANCHORAGE", "FAIRBANKS", 3}, {"ANCHORAGE", "JUNEAU", 1}, {"ANCHORAGE", "SEATTLE", 1}}, 1, false, true},
    {"MDW", K::kHubs, {"MILWAUKEE"}, 12, 100, 1500, {{"D9S", 100, 1300}, {"DC9", 100, 1300}}, {}, 100, false, true},
    {"MES", K::kCommuter, {"ALBUQUERQUE"}, 6, 80, 450, {{"BE1", 40, 450}},
     {{"ALBUQUERQUE", "EL PASO", 2}, {"ALBUQUERQUE", "DENVER", 2}}, 1, false, true},
    {"MET", K::kCommuter, {"DALLAS-INT", "HOUSTON-INT"}, 4, 80, 400, kPropsShort, {}, 601, false, true},
    {"MEX", K::kHubs, {"MEXICO CITY"}, 5, 150, 1200, {{"727", 150, 2500}, {"D10", 1000, 5000}},
     {{"MEXICO CITY", "LOS ANGELES-LAX", 2}, {"MEXICO CITY", "CHICAGO-OHARE", 1}, {"MEXICO CITY", "DALLAS-INT", 1},
      {"MEXICO CITY", "MIAMI", 1}, {"MEXICO CITY", "SAN ANTONIO", 1}, {"MEXICO CITY", "DENVER", 1},
      {"GUADALAJARA", "LOS ANGELES-LAX", 2}, {"GUADALAJARA", "SAN FRANCISCO-SF", 1}, {"CANCUN", "MIAMI", 1}},
     100, false, true},
    {"MGM", K::kRoutes, {}, 0, 0, 0, {{"727", 100, 3000}}, {{"LOS ANGELES-LAX", "NEW YORK-JFK", 1}}, 1, false, false},
    {"MID", K::kHubs, {"CHICAGO-MIDWAY"}, 22, 100, 1500, {{"D9S", 100, 1300}, {"M80", 300, 1700}, {"73S", 100, 1200}},
     {{"CHICAGO-MIDWAY", "NEW YORK-LGA", 5}, {"CHICAGO-MIDWAY", "FT. LAUDERDALE", 2}}, 100, false, true},
    {"MI*", K::kCommuter, {"CHICAGO-MIDWAY"}, 6, 80, 400, {{"DO8", 40, 400}, {"EMB", 40, 300}}, {}, 3001, false, true},
    {"MPC", K::kRoutes, {}, 0, 0, 0, {{"YS1", 20, 500}},
     {{"HONOLULU", "LIHUE KAUAI", 3}, {"HONOLULU", "KONA HAWAII", 2}}, 201, false, false},
    {"MSA", K::kCommuter, {"CHICAGO-OHARE"}, 6, 80, 350, {{"SWM", 40, 400}, {"BE9", 40, 300}}, {}, 701, false, true},
    {"NWA", K::kHubs, {"MINNEAPOLIS", "DETROIT", "MEMPHIS"}, 30, 150, 2100,
     {{"D9S", 150, 1100}, {"72S", 200, 2000}, {"M80", 200, 1700}, {"757", 500, 3000}, {"D10", 1200, 5000},
      {"747", 1500, 6000}},
     {{"SEATTLE", "HONOLULU", 1}, {"LOS ANGELES-LAX", "HONOLULU", 1}, {"MINNEAPOLIS", "ANCHORAGE", 1},
      {"DETROIT", "NEW YORK-LGA", 6}},
     100, true, true},
    {"NW*", K::kCommuter, {"MINNEAPOLIS", "DETROIT", "MEMPHIS"}, 8, 60, 450, kPropsShort, {}, 3500, false, true},
    {"PAL", K::kRoutes, {}, 0, 0, 0, {{"BE9", 20, 300}}, {{"PHILADELPHIA", "ALLENTOWN", 3}, {"NEWARK", "ALLENTOWN", 2}},
     101, false, false},
    {"PAN", K::kHubs, {"NEW YORK-JFK", "MIAMI"}, 10, 200, 2800,
     {{"72S", 200, 2000}, {"AB3", 700, 3000}, {"310", 900, 4000}, {"747", 1500, 6000}},
     {{"NEW YORK-LGA", "BOSTON", 12}, {"NEW YORK-LGA", "WASHINGTON-NAT", 12}, {"SAN FRANCISCO-SF", "HONOLULU", 2},
      {"LOS ANGELES-LAX", "HONOLULU", 1}, {"NEW YORK-JFK", "LOS ANGELES-LAX", 3}, {"NEW YORK-JFK", "SAN FRANCISCO-SF", 2},
      {"MIAMI", "SAN JUAN PR", 1}, {"NEW YORK-JFK", "BERMUDA", 1}},
     1, true, true},
    {"PA*", K::kCommuter, {"NEW YORK-JFK", "MIAMI"}, 5, 60, 450, {{"ATR", 40, 450}, {"BE1", 40, 400}}, {}, 3601, false,
     true},
    {"POR", K::kRoutes, {}, 0, 0, 0, {{"PA1", 20, 300}}, {{"HONOLULU", "KAHULUI MAUI", 2}}, 11, false, false},
    {"PID", K::kHubs, {"CHARLOTTE NC", "BALTIMORE", "DAYTON"}, 20, 100, 1200,
     {{"F28", 100, 800}, {"73S", 150, 1200}, {"733", 200, 1500}, {"DH8", 50, 400}}, {{"CHARLOTTE NC", "NEW YORK-LGA", 5}},
     100, false, true},
    {"PRN", K::kRoutes, {}, 0, 0, 0, {{"DHT", 10, 200}}, {{"HONOLULU", "LIHUE KAUAI", 2}}, 11, false, false},
    {"QAN", K::kRoutes, {}, 0, 0, 0, {{"747", 100, 6000}},
     {{"HONOLULU", "LOS ANGELES-LAX", 1}, {"HONOLULU", "SAN FRANCISCO-SF", 1}}, 3, false, false},
    {"QWS", K::kRoutes, {}, 0, 0, 0, {{"BE9", 20, 300}}, {{"WHITE PLAINS", "POUGHKEEPSIE", 2}}, 11, false, false},
    {"RES", K::kRoutes, {}, 0, 0, 0, {{"SWM", 20, 300}}, {{"ORANGE COUNTY", "PALM SPRINGS", 2}}, 11, false, false},
    {"ROY", K::kCommuter, {"SHREVEPORT"}, 3, 80, 400, {{"SWM", 40, 400}, {"SH3", 40, 250}},
     {{"SHREVEPORT", "NEW ORLEANS", 2}, {"SHREVEPORT", "HOUSTON-INT", 2}}, 101, false, true},
    {"SAN", K::kRoutes, {}, 0, 0, 0, {{"BNI", 10, 200}}, {{"SAN JUAN PR", "ST. THOMAS VI", 2}}, 11, false, false},
    {"SFH", K::kRoutes, {}, 0, 0, 0, kHelicopters,
     {{"SAN FRANCISCO-SF", "OAKLAND", 4}, {"SAN FRANCISCO-SF", "SAN JOSE", 2}}, 11, false, false},
    {"SKW", K::kCommuter, {"SALT LAKE CITY", "LOS ANGELES-LAX"}, 5, 80, 450, {{"SWM", 40, 450}, {"EM2", 60, 500}}, {},
     1201, false, true},
    {"SKY", K::kRoutes, {}, 0, 0, 0, {{"DHT", 20, 300}}, {{"VANCOUVER BC", "VICTORIA BC", 2}}, 11, false, false},
    {"STW", K::kCommuter, {"PHOENIX"}, 5, 80, 450, {{"J31", 40, 400}}, {}, 101, false, true},
    {"SWA", K::kPointToPoint,
     {"DALLAS-LOVE", "HOUSTON-HOBBY", "SAN ANTONIO", "AUSTIN", "EL PASO", "ALBUQUERQUE", "PHOENIX", "LAS VEGAS",
      "SAN DIEGO", "LOS ANGELES-LAX", "OAKLAND", "ONTARIO CA", "BURBANK", "LITTLE ROCK", "OKLAHOMA CITY", "TULSA",
      "NEW ORLEANS", "LUBBOCK", "MIDLAND/ODESSA", "HARLINGEN TX", "CORPUS CHRISTI", "CHICAGO-MIDWAY", "ST. LOUIS",
      "KANSAS CITY", "NASHVILLE", "BIRMINGHAM", "DETROIT"},
     0, 100, 650, {{"73S", 100, 1200}, {"733", 100, 1500}, {"727", 200, 1500}},
     {{"DALLAS-LOVE", "HOUSTON-HOBBY", 12}, {"DALLAS-LOVE", "SAN ANTONIO", 8}, {"DALLAS-LOVE", "AUSTIN", 8}},
     1, true, true},
    {"SUN", K::kRoutes, {}, 0, 0, 0, {{"D9S", 100, 1300}},
     {{"LAS VEGAS", "OAKLAND", 2}, {"LAS VEGAS", "RENO", 2}, {"LAS VEGAS", "ORANGE COUNTY", 1}}, 601, false, false},
    {"TEN", K::kRoutes, {}, 0, 0, 0, {{"BE9", 20, 300}}, {{"KNOXVILLE", "NASHVILLE", 2}}, 11, false, false},
    {"TWA", K::kHubs, {"ST. LOUIS", "NEW YORK-JFK"}, 28, 150, 2100,
     {{"D9S", 150, 1100}, {"M80", 200, 1700}, {"72S", 200, 2000}, {"767", 900, 5000}, {"L10", 1200, 5000},
      {"747", 1800, 6000}},
     {{"NEW YORK-JFK", "LOS ANGELES-LAX", 3}, {"NEW YORK-JFK", "SAN FRANCISCO-SF", 2}, {"ST. LOUIS", "HONOLULU", 1},
      {"ST. LOUIS", "NEW YORK-LGA", 6}},
     100, true, true},
    {"TW*", K::kCommuter, {"ST. LOUIS", "NEW YORK-JFK"}, 6, 60, 450, kPropsEast, {}, 7000, false, true},
    {"UAL", K::kHubs, {"CHICAGO-OHARE", "DENVER", "SAN FRANCISCO-SF", "WASHINGTON-DUL"}, 32, 150, 2200,
     {{"73S", 150, 1100}, {"733", 150, 1500}, {"72S", 200, 2000}, {"D8S", 800, 3000}, {"757", 500, 3000},
      {"767", 900, 5000}, {"D10", 1200, 5000}, {"747", 1800, 6000}},
     {{"SAN FRANCISCO-SF", "HONOLULU", 3}, {"LOS ANGELES-LAX", "HONOLULU", 2}, {"CHICAGO-OHARE", "HONOLULU", 1},
      {"SAN FRANCISCO-SF", "SEATTLE", 6}, {"LOS ANGELES-LAX", "NEW YORK-JFK", 3}, {"CHICAGO-OHARE", "NEW YORK-LGA", 8},
      {"CHICAGO-OHARE", "BOSTON", 5}, {"SAN FRANCISCO-SF", "NEW YORK-JFK", 3}, {"DENVER", "NEW YORK-LGA", 3},
      {"SAN FRANCISCO-SF", "KAHULUI MAUI", 1}},
     100, true, true},
    {"UA*", K::kCommuter, {"CHICAGO-OHARE", "DENVER", "SAN FRANCISCO-SF", "WASHINGTON-DUL"}, 7, 60, 450, kPropsWest,
     {{"DENVER", "ASPEN", 5}}, 3700, true, true},
    {"USA", K::kHubs, {"PITTSBURGH", "PHILADELPHIA", "BALTIMORE"}, 28, 100, 1800,
     {{"F28", 100, 700}, {"146", 100, 700}, {"D9S", 150, 1100}, {"73S", 150, 1200}, {"733", 200, 1500}, {"72S", 300, 2000}},
     {{"PITTSBURGH", "LOS ANGELES-LAX", 1}, {"PITTSBURGH", "SAN FRANCISCO-SF", 1}, {"NEW YORK-LGA", "BOSTON", 3},
      {"PHILADELPHIA", "ORLANDO", 3}},
     100, false, true},
    {"US*", K::kCommuter, {"PITTSBURGH", "PHILADELPHIA", "BALTIMORE"}, 7, 60, 450, kPropsEast, {}, 4000, false, true},
    {"VOY", K::kRoutes, {}, 0, 0, 0, {{"BE9", 20, 400}}, {{"OTTAWA", "TORONTO", 2}}, 11, false, false},
    {"WAR", K::kRoutes, {}, 0, 0, 0, {{"AB3", 100, 4000}, {"747", 2000, 6000}},
     {{"TORONTO", "VANCOUVER BC", 1}, {"TORONTO", "CALGARY", 1}, {"TORONTO", "EDMONTON", 1}, {"TORONTO", "WINNIPEG MAN", 1}},
     301, false, false},
};

// Cities by size (the others are small).
constexpr std::string_view kLarge[] = {
    "ATLANTA", "BOSTON", "CHICAGO-OHARE", "DALLAS-INT", "DENVER", "DETROIT", "HONOLULU", "HOUSTON-INT",
    "LAS VEGAS", "LOS ANGELES-LAX", "MIAMI", "MINNEAPOLIS", "NEW YORK-JFK", "NEW YORK-LGA", "NEWARK", "ORLANDO",
    "PHILADELPHIA", "PHOENIX", "PITTSBURGH", "SAN FRANCISCO-SF", "SEATTLE", "ST. LOUIS", "TORONTO", "WASHINGTON-NAT",
    "WASHINGTON-DUL", "SAN DIEGO", "TAMPA", "BALTIMORE", "CHARLOTTE NC", "SALT LAKE CITY", "KANSAS CITY",
    "CLEVELAND", "MEMPHIS", "NEW ORLEANS", "FT. LAUDERDALE", "MONTREAL", "MEXICO CITY", "VANCOUVER BC", "CINCINNATI"};
constexpr std::string_view kMedium[] = {
    "ALBANY", "ALBUQUERQUE", "ANCHORAGE", "AUSTIN", "BIRMINGHAM", "BUFFALO", "BURBANK", "CALGARY", "CHICAGO-MIDWAY",
    "COLUMBUS OH", "DALLAS-LOVE", "DAYTON", "EDMONTON", "EL PASO", "GREENSBORO NC", "HARTFORD", "HOUSTON-HOBBY",
    "INDIANAPOLIS", "JACKSONVILLE FL", "LITTLE ROCK", "LONG BEACH", "LOUISVILLE", "MILWAUKEE", "NASHVILLE", "NORFOLK",
    "OAKLAND", "OKLAHOMA CITY", "OMAHA", "ONTARIO CA", "ORANGE COUNTY", "OTTAWA", "PORTLAND OR", "PROVIDENCE",
    "RALEIGH/DURHAM", "RENO", "RICHMOND", "ROCHESTER NY", "SACRAMENTO", "SAN ANTONIO", "SAN JOSE", "SAN JUAN PR",
    "SPOKANE", "SYRACUSE", "TUCSON", "TULSA", "WEST PALM BEACH", "WINNIPEG MAN", "NASSAU", "CANCUN", "GUADALAJARA",
    "HALIFAX", "BOISE", "DES MOINES", "GRAND RAPIDS", "WICHITA", "FORT MYERS", "SARASOTA", "KNOXVILLE"};
constexpr std::string_view kCanada[] = {"CALGARY", "EDMONTON", "HALIFAX", "MONTREAL", "OTTAWA",
                                        "QUEBEC", "TORONTO", "VANCOUVER BC", "VICTORIA BC", "WINNIPEG MAN"};
constexpr std::string_view kMexico[] = {"ACAPULCO", "CANCUN", "GUADALAJARA", "MEXICO CITY", "MONTERREY MX"};
constexpr std::string_view kElsewhere[] = {"BERMUDA", "FREEPORT", "NASSAU", "MONTEGO BAY JA"};
constexpr std::string_view kLeisure[] = {
    "HONOLULU", "KAHULUI MAUI", "KONA HAWAII", "LIHUE KAUAI", "HILO", "LAS VEGAS", "RENO", "ORLANDO",
    "FT. LAUDERDALE", "WEST PALM BEACH", "FORT MYERS", "SARASOTA", "DAYTONA BEACH", "MYRTLE BEACH",
    "PALM SPRINGS", "ASPEN", "CANCUN", "ACAPULCO", "NASSAU", "FREEPORT", "BERMUDA", "MONTEGO BAY JA",
    "ST. THOMAS VI", "SAN JUAN PR"};

// clang-format on

template <std::size_t N>
bool Listed(const std::string_view (&names)[N], int city) {
  // The city table's text is compared, not an index, so the lists can be written by name; the
  // price is a string comparison per name, which is why most callers go through ListedCities.
  const std::string_view name = data::CityName(city);
  return std::any_of(std::begin(names), std::end(names), [&](std::string_view n) {
    // The match is exact apart from trailing blanks, so names padded to a fixed width still match.
    // "RENO" matches "RENO    ", but "PORTLAND" would not match "PORTLAND OR", because the O after
    // the blank is not a blank. If the table's name is the shorter one, substr stops at its end
    // and the comparison fails without reading past it.
    return name.substr(0, n.size()) == n && name.find_first_not_of(' ', n.size()) == std::string_view::npos;
  });
}

// Which cities a list names, worked out once: the generator asks for every
// pair of cities it plans.
template <std::size_t N>
std::array<bool, data::kCityCount + 1> ListedCities(const std::string_view (&names)[N]) {
  // One slot more than there are cities, so that a city number is used directly as the index. The
  // braces clear every slot, and slot 0, the number that stands for no city, stays false.
  std::array<bool, data::kCityCount + 1> listed{};
  // City numbers run from 1 to kCityCount inclusive. Stopping one short would leave the last city
  // out of every list.
  for (int city = 1; city <= data::kCityCount; ++city) {
    listed[static_cast<std::size_t>(city)] = Listed(names, city);
  }
  return listed;
}

// Reads a table made by ListedCities. A number outside the table simply counts as not listed, so
// CityTier, CityCountry and IsLeisureCity fall through to their defaults for it.
bool In(const std::array<bool, data::kCityCount + 1>& listed, int city) {
  // The range tests must come before the lookup: && stops at the first false, so 0, a negative
  // number or kCityCount + 1 never reaches the array. A negative number cast to size_t would
  // otherwise become a huge index.
  return city >= 1 && city <= data::kCityCount && listed[static_cast<std::size_t>(city)];
}

// CityIndexByName gives 0 for a name it does not find, which fits city numbers starting at 1.
bool KnownCity(std::string_view name) { return data::CityIndexByName(name) != 0; }

// Codes that begin with '#' are accepted without a lookup, so UnknownPlanNames cannot catch a
// mistake in one. In the plans this covers the single entry "#9"; others, such as "AAL" or "AA*",
// must be found in the airline table.
bool KnownAirline(std::string_view code) {
  return code.starts_with('#') || data::AirlineIndexByCode(code) != 0;
}

}  // namespace

std::vector<CarrierPlan> SampleCarriers() { return kPlans; }

// Gives 3 for a large city, 2 for a medium one and 1 for the rest: ATLANTA gives 3, ALBANY 2 and
// YUMA 1. There is no error value, so an invalid number such as 0 also gives 1.
int CityTier(int city) {
  // A static local is filled on the first call and kept for the rest of the run, and the language
  // guarantees that this happens once even if threads arrive together. The first call therefore
  // compares every city with the list; later ones read one array element.
  static const auto large = ListedCities(kLarge);
  static const auto medium = ListedCities(kMedium);
  // The large list is tested first, so a name put in both lists by mistake would count as large.
  if (In(large, city)) {
    return 3;
  }
  if (In(medium, city)) {
    return 2;
  }
  return 1;
}

// Gives 1 for Canada, 2 for Mexico, 3 for the places in kElsewhere and 0 for any other number, so
// 0 means "in none of the lists", which includes the United States cities as well as an invalid
// number. The numbers are labels, not an order: compare them for equality.
int CityCountry(int city) {
  static const auto canada = ListedCities(kCanada);
  static const auto mexico = ListedCities(kMexico);
  static const auto elsewhere = ListedCities(kElsewhere);
  if (In(canada, city)) {
    return 1;
  }
  if (In(mexico, city)) {
    return 2;
  }
  if (In(elsewhere, city)) {
    return 3;
  }
  return 0;
}

// Independent of CityTier and CityCountry, so one city can score in all three: CANCUN is tier 2,
// country 2 and a leisure city.
bool IsLeisureCity(int city) {
  static const auto leisure = ListedCities(kLeisure);
  return In(leisure, city);
}

std::vector<std::string_view> UnknownPlanNames() {
  std::vector<std::string_view> unknown;
  const auto city = [&](std::string_view n) {
    if (!KnownCity(n)) {
      unknown.push_back(n);
    }
  };
  for (const CarrierPlan& p : kPlans) {
    if (!KnownAirline(p.airline)) {
      unknown.push_back(p.airline);
    }
    for (std::string_view h : p.hubs) {
      city(h);
    }
    for (const PlannedRoute& r : p.routes) {
      city(r.a);
      city(r.b);
    }
    for (const FleetType& f : p.fleet) {
      if (!f.code.starts_with('#') && data::EquipmentIndexByCode(f.code) == 0) {
        unknown.push_back(f.code);
      }
    }
  }
  for (std::string_view n : kLarge) {
    city(n);
  }
  for (std::string_view n : kMedium) {
    city(n);
  }
  for (std::string_view n : kCanada) {
    city(n);
  }
  for (std::string_view n : kMexico) {
    city(n);
  }
  for (std::string_view n : kElsewhere) {
    city(n);
  }
  for (std::string_view n : kLeisure) {
    city(n);
  }
  return unknown;
}

}  // namespace tq::tools
