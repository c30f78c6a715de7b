// A pick from a list window ends a field with "select", which the virtual
// keyboard cannot produce until the list windows exist: it counts as Enter
// in the TO and FROM fields (so the city is checked) and as Tab in the
// preference fields (so it moves on without a check).
#include "form/form_moves.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace tq::form
