// The guide's screens compared whole with their goldens: the border screen
// as start-up leaves it, the main menu over it, and the query form as it
// waits in its TO field.
#include <gtest/gtest.h>

#include "app/startup.h"
#include "query/query_form.h"
#include "scenario.h"
#include "support/golden.h"

namespace tq {
namespace {

using testing::ExpectScreenMatchesGolden;
using testing::Scenario;

TEST(GoldenScreens, BorderScreen) {
  Scenario s;
  s.Dir().Write("fltdate.dat", "+-j");
  ASSERT_TRUE(s.Drive([](state::State& state) { app::StartUp(state); }));
  ExpectScreenMatchesGolden(s.Screen(), "border");
}

TEST(GoldenScreens, MainMenu) {
  Scenario s;
  s.Dir().Write("fltdate.dat", "+-j");
  EXPECT_EQ(s.Run(), std::nullopt);  // waits in the main menu
  ExpectScreenMatchesGolden(s.Screen(), "main_menu");
}

TEST(GoldenScreens, QueryForm) {
  Scenario s;
  s.Dir().Write("fltdate.dat", "+-j");
  ASSERT_TRUE(s.Drive([](state::State& state) { app::StartUp(state); }));
  EXPECT_FALSE(s.Drive([](state::State& state, state::Rooms& rooms) {
    query::RunQueryScreens(state, rooms);
  }));  // waits in TO
  ExpectScreenMatchesGolden(s.Screen(), "query_form");
}

}  // namespace
}  // namespace tq
