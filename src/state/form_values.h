// The query form's values, apart from the rest of the program state so that
// the form's checks, its final validation and the search can work on them
// without a screen.
#pragma once

#include <array>
#include <string>

namespace tq::state {

// The minimum connecting times: on one airline, and between airlines.
inline constexpr int kShortConnectMinutes = 30;
inline constexpr int kLongConnectMinutes = 45;

// The query form's values: texts exactly as shown, padded to field width.
struct FormValues {
  std::string toCity = std::string(16, ' ');
  int toIndex = 0;
  std::string fromCity = std::string(16, ' ');
  int fromIndex = 0;
  std::string travelDate = std::string(8, ' ');
  std::string travelDay = std::string(9, ' ');
  std::string travelTime = std::string(3, ' ');
  // The choices: true when the second word is selected.
  bool oneStop = false;         // NON-STOP / ONE-STOP
  bool planeChangeOk = false;   // plane change NO / OK
  bool interlineOk = false;     // interline NO / OK
  bool alternativesOk = false;  // alternatives NO / OK
  bool lateOk = false;          // late connections NO / OK
  int connectMinutes = kShortConnectMinutes;
  std::array<std::string, 3> preferredAirlines{std::string(3, ' '), std::string(3, ' '), std::string(3, ' ')};
  std::array<int, 3> preferredAirlineIndex{};
  std::array<std::string, 3> avoidedAirlines{std::string(3, ' '), std::string(3, ' '), std::string(3, ' ')};
  std::array<int, 3> avoidedAirlineIndex{};
  std::array<std::string, 3> preferredCities{std::string(16, ' '), std::string(16, ' '),
                                             std::string(16, ' ')};
  std::array<int, 3> preferredCityIndex{};
  std::array<std::string, 3> avoidedCities{std::string(16, ' '), std::string(16, ' '), std::string(16, ' ')};
  std::array<int, 3> avoidedCityIndex{};
  // The form's own memory. enteredTo / enteredFrom: the TO and
  // FROM as the user typed them, set by the search when it puts member or
  // twin airports in their place (empty: nothing to restore); the form shows
  // them again the next time it is shown. savedDay: the day text as it was
  // when the day field was entered, put back by the blank-out rule.
  std::string enteredTo, enteredFrom;
  int enteredToIndex = 0, enteredFromIndex = 0;
  std::string savedDay;
};

}  // namespace tq::state
