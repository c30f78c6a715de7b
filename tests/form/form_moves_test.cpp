// A pick from a list window ends a field with "select", which the virtual
// keyboard cannot produce until the list windows exist: it counts as Enter
// in the TO and FROM fields (so the city is checked) and as Tab in the
// preference fields (so it moves on without a check).
#include "form/form_moves.h"

#include <gtest/gtest.h>

#include <vector>

#include "state/exit_key.h"
#include "state/form_values.h"

namespace tq::form {
namespace {

Next After(Field field, const Move& move, const state::FormValues& values) {
  return Resolve(move.pass, field, values);
}

TEST(FormMoves, SelectCountsAsEnterInToAndFromAndAsTabInPreferences) {
  state::FormValues values;
  for (const Field field : {Field::kTo, Field::kFrom}) {
    const Move select = MoveFor(field, state::ExitKey::kSelect);
    EXPECT_TRUE(select.check);
    EXPECT_EQ(After(field, select, values), After(field, MoveFor(field, state::ExitKey::kEnter), values));
  }
  for (const Field field :
       {Field::kPreferredAirline3, Field::kAvoidedAirline1, Field::kPreferredCity2, Field::kAvoidedCity3}) {
    const Move select = MoveFor(field, state::ExitKey::kSelect);
    EXPECT_FALSE(select.check);
    EXPECT_EQ(After(field, select, values), After(field, MoveFor(field, state::ExitKey::kTab), values));
  }
}

// The moves a click takes: replayed through the table they reach the
// field clicked, and none of them runs a check or the final validation.
TEST(FormRoutes, LeadThroughTheTableWithoutChecksWhereTheKeysCanGoRound) {
  state::FormValues values;
  values.oneStop = true;
  values.planeChangeOk = true;
  for (int a = 0; a < kFieldCount; ++a) {
    for (int b = 0; b < kFieldCount; ++b) {
      const auto from = static_cast<Field>(a), to = static_cast<Field>(b);
      const auto route = RouteTo(from, to, values);
      ASSERT_TRUE(route.has_value()) << FieldName(from) << " to " << FieldName(to);
      Field at = from;
      for (const state::ExitKey key : *route) {
        const Move move = MoveFor(at, key);
        EXPECT_FALSE(move.check) << FieldName(from) << " to " << FieldName(to);
        const Next next = Resolve(move.pass, at, values);
        ASSERT_FALSE(next.finalValidation);
        at = next.field;
      }
      EXPECT_EQ(at, to) << FieldName(from) << " to " << FieldName(to);
    }
  }
  using state::ExitKey;
  EXPECT_EQ(RouteTo(Field::kTo, Field::kTime, values),
            (std::vector{ExitKey::kEnd, ExitKey::kShiftTab}));  // the stops, then back one
  EXPECT_EQ(RouteTo(Field::kAvoidedCity3, Field::kTo, values), (std::vector{ExitKey::kHome, ExitKey::kHome}));
  EXPECT_EQ(RouteTo(Field::kDay, Field::kDay, values), std::vector<ExitKey>{});
}

TEST(FormRoutes, NoneWhereTheKeysCannotGo) {
  state::FormValues values;  // NON-STOP: the cursor never gets past the stops
  for (const Field to :
       {Field::kPlaneChange, Field::kLate, Field::kPreferredAirline1, Field::kAvoidedCity3}) {
    EXPECT_FALSE(RouteTo(Field::kTo, to, values).has_value()) << FieldName(to);
    EXPECT_FALSE(RouteTo(Field::kStops, to, values).has_value()) << FieldName(to);
  }
  values.oneStop = true;  // plane change NO: the interline is passed over
  EXPECT_FALSE(RouteTo(Field::kTo, Field::kInterline, values).has_value());
  EXPECT_TRUE(RouteTo(Field::kTo, Field::kAlternatives, values).has_value());
}

TEST(FormRoutes, AClickFindsTheFieldUnderIt) {
  EXPECT_EQ(FieldAt(3, 39), Field::kTo);
  EXPECT_EQ(FieldAt(3, 54), Field::kTo);
  EXPECT_EQ(FieldAt(3, 55), std::nullopt);
  EXPECT_EQ(FieldAt(8, 39), Field::kStops);
  EXPECT_EQ(FieldAt(8, 55), Field::kStops);  // the last letter of ONE-STOP
  EXPECT_EQ(FieldAt(8, 56), std::nullopt);
  EXPECT_EQ(FieldAt(9, 25), Field::kAvoidedAirline2);
  EXPECT_EQ(FieldAt(1, 1), std::nullopt);
}

}  // namespace
}  // namespace tq::form
