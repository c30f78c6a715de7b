// The monkey's vocabulary: the steps it types, each a short key script (one
// key, a word, or a phrase that steers towards a screen random keys seldom
// find), drawn from a seeded generator, with words taken from the sample
// database the run uses so that searches and lookups find flights.
#pragma once

#include <deque>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "tools/source.h"

namespace tq::monkey {

// What the sample database holds, as the steps use it.
struct Vocabulary {
  std::vector<int> servedCities;  // table positions of cities with flights, no -ALL city
  struct Route {
    int to, from;
  };
  std::vector<Route> routes;  // the city pairs of the flights
  struct Flight {
    int airline, number, city;
  };
  std::vector<Flight> flights;  // airline, flight number and a city it serves
};

Vocabulary VocabularyOf(const tools::Source& source);

// Where the next step starts, as the screen shows it.
struct Place {
  std::string topWindow;  // the screen manager's window on top; "" for none
  std::string bottomRow;  // row 25: a key bar or a list's status text
};

// One step of the monkey as a key script.
std::string NextStep(std::mt19937_64& random, const Vocabulary& words, const Place& place);

// The first step of every start of the guide: "Flights" from the main menu,
// so that most keys reach the screens behind it.
inline constexpr std::string_view kSessionStart = "\"F\" ENTER";

// Splits a script into tokens: names, IDLE, and one quoted character each.
std::deque<std::string> Tokens(std::string_view script);

}  // namespace tq::monkey
