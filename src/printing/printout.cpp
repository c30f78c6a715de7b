// The printout's texts. Columns are 1-based print positions: a text "at
// column c" stands after c - 1 blanks, or right after what came before when
// that already reaches further. Numbers print as a sign place, the digits
// and a blank, as the guide prints every number.
#include "printing/printout.h"

#include <algorithm>

#include "state/state.h"

namespace tq::printing {

namespace {

constexpr unsigned char kHorizontalLine = 196;
constexpr unsigned char kTopLeftCorner = 218;
constexpr int kCentreWidth = 76;
constexpr int kMarginWidth = 78;

// Appends text at column (1-based) of line.
void At(std::string& line, int column, std::string_view text) {
  const auto before = static_cast<std::size_t>(column - 1);
  if (line.size() < before) {
    line.resize(before, ' ');
  }
  line += text;
}

std::string Column(int column, std::string_view text) {
  std::string line;
  At(line, column, text);
  return line;
}

std::string Number(int value) {
  return (value < 0 ? "-" : " ") + std::to_string(value < 0 ? -value : value) + " ";
}

// The label of the selected side of a two-word choice.
std::string_view Selected(bool second, std::string_view firstLabel, std::string_view secondLabel) {
  return second ? secondLabel : firstLabel;
}

std::vector<std::string> NonStopLines(const state::FormValues& form, const SelectionFacts& facts) {
  std::string time = Column(29, "Time: " + form.travelTime + " " + state::TimeTypeLetter(facts.timeType));
  At(time, 41, Number(facts.mileage) + "MILES");
  return {Column(31, "To: " + form.toCity),
          Column(29, "From: " + form.fromCity),
          Column(29, "Date: " + form.travelDate),
          Column(30, "Day: " + form.travelDay),
          time,
          Column(28, "Stops: NON-STOP")};
}

std::vector<std::string> OneStopLines(const state::FormValues& form, const SelectionFacts& facts) {
  std::string time = Column(3, "Time: " + form.travelTime + " " + state::TimeTypeLetter(facts.timeType));
  At(time, 14, Number(facts.mileage) + "MILES");
  std::vector<std::string> left = {Column(5, "To: " + form.toCity),
                                   Column(3, "From: " + form.fromCity),
                                   Column(3, "Date: " + form.travelDate),
                                   Column(4, "Day: " + form.travelDay),
                                   time,
                                   Column(2, "Stops: ONE-STOP")};
  const std::string minutes = form.connectMinutes == state::kShortConnectMinutes ? "30" : "45";
  const auto& pa = form.preferredAirlines;
  const auto& aa = form.avoidedAirlines;
  const auto& pc = form.preferredCities;
  const auto& ac = form.avoidedCities;
  const std::string cityGap(12, ' ');
  const std::vector<std::string> right = {
      std::string(" Pl Chg:") + std::string(Selected(form.planeChangeOk, "NO", "OK")) +
          "  A/L Chg:" + std::string(Selected(form.interlineOk, "NO", "OK")) + " Con:" + minutes +
          " SC/LC/NC:" + std::string(Selected(form.alternativesOk, "NO", "OK")) +
          " Ig1Hr:" + std::string(Selected(form.lateOk, "NO", "OK")),
      " A/L Preferred:" + pa[0] + " " + pa[1] + " " + pa[2] + "   A/L Avoid:" + aa[0] + " " + aa[1] + " " +
          aa[2],
      " Prefer Cities:              Avoid Cities:",
      "  " + pc[0] + cityGap + ac[0],
      "  " + pc[1] + cityGap + ac[1],
      "  " + pc[2] + cityGap + ac[2],
  };
  for (std::size_t i = 0; i < left.size(); ++i) {
    At(left[i], 26, "|" + right[i]);
  }
  return left;
}

}  // namespace

std::string PrintedHeading(std::string_view title, bool boxTitle) {
  if (!boxTitle) {
    const int blanks = std::max(0, (kCentreWidth - static_cast<int>(title.size())) / 2);
    return std::string(static_cast<std::size_t>(blanks), ' ') + std::string(title);
  }
  std::string heading = " ";
  for (const char ch : title.substr(std::min<std::size_t>(2, title.size()))) {
    const auto code = static_cast<unsigned char>(ch);
    if (code == kTopLeftCorner) {
      continue;
    }
    heading += code == kHorizontalLine ? '-' : ch;
  }
  return heading;
}

int MarginBlanks(std::string_view firstLine) {
  const int margin = (kMarginWidth - static_cast<int>(firstLine.size())) / 2;
  return std::max(0, margin - 1);
}

std::vector<std::string> TitleLines(std::string_view title, int pageNumber, std::string_view date) {
  return {std::string(5, ' ') + std::string(title),
          std::string(5, ' ') + "PAGE " + Number(pageNumber) + std::string(50, ' ') + std::string(date)};
}

std::string ItineraryLine() { return std::string(35, ' ') + "ITINERARY"; }

std::vector<std::string> SelectionBlockLines(const state::FormValues& form, const SelectionFacts& facts) {
  std::vector<std::string> lines = {"", Column(36, "SELECTION")};
  const std::vector<std::string> criteria =
      !form.oneStop ? NonStopLines(form, facts) : OneStopLines(form, facts);
  lines.insert(lines.end(), criteria.begin(), criteria.end());
  lines.emplace_back();
  return lines;
}

}  // namespace tq::printing
