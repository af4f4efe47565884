#include "routing/boat_performance.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "core/constants.h"
#include "polars/package_polars.h"
#include "routing_test_world.h"

namespace corvane {
namespace {

// The routing reads the table through TBoatPerformance thousands of times a
// leg; it must answer as the lookups of the polar package do, to the bit,
// for every wind and angle, the awkward tables included.
TEST(BoatPerformanceTest, AnswersAsThePolarLookupsToTheBit) {
  struct Case {
    const char* name;
    TPolars polars;
  };
  TPolars deepRun = routing_test::TestPolars();
  // A gybe angle below the last fixed rows moves the run row among them.
  for (std::size_t c = 1; c <= 7; ++c) deepRun.GybeAngles[c] = 128 + 2.0 * static_cast<double>(c);
  TPolars capped = routing_test::TestPolars();
  capped.GybeAngleMax = 155;
  TPolars beatAbove52 = routing_test::TestPolars();
  beatAbove52.BeatAngles[3] = 56;
  const Case cases[] = {
      {"the test table", routing_test::TestPolars()},
      {"a run row among the fixed rows", deepRun},
      {"gybe angles capped", capped},
      {"a beat angle above the first fixed row", beatAbove52},
  };
  const TPackagePolars lookups;
  std::mt19937 random(7);
  std::uniform_real_distribution<double> windSpeed(-2, 55);
  std::uniform_real_distribution<double> angle(-kPi, kPi);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TBoatPerformance performance(c.polars);
    for (int i = 0; i < 2000; ++i) {
      // Every tenth wind lies on a column exactly, where the interpolation
      // weights are 0 or 1.
      const double w = i % 10 == 0 ? c.polars.WindVelocity[static_cast<std::size_t>(i / 10 % 9)] : windSpeed(random);
      const double a = angle(random);
      const TPolar wind{w, 0};
      const TWindColumns columns = performance.ForWind(w);
      ASSERT_EQ(columns.Sailable, lookups.FindWindColumn(w, c.polars) >= 0) << w;
      EXPECT_EQ(performance.Speed(columns, a), lookups.GetReachSpeed(wind, a, c.polars)) << w << " " << a;
      if (!columns.Sailable) continue;
      EXPECT_EQ(columns.BeatAngle, lookups.GetBeatAngle(wind, c.polars) * kDegreesToRadians) << w;
      EXPECT_EQ(columns.GybeAngle, lookups.GetGybeAngle(wind, c.polars) * kDegreesToRadians) << w;
      EXPECT_GE(performance.TopSpeed(columns), performance.Speed(columns, a)) << w << " " << a;
    }
  }
}

TEST(BoatPerformanceTest, AMalformedTableSailsNothing) {
  TPolars broken;  // never Reset: no columns, no rows
  const TBoatPerformance performance(broken);
  const TWindColumns columns = performance.ForWind(12);
  EXPECT_FALSE(columns.Sailable);
  EXPECT_EQ(performance.Speed(columns, 1), 0);
  EXPECT_EQ(performance.TopSpeed(columns), 0);
  EXPECT_FALSE(TBoatPerformance(routing_test::TestPolars()).ForWind(std::nan("")).Sailable);
}

}  // namespace
}  // namespace corvane
