#include "routing/mark_approach.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/constants.h"
#include "routing_test_world.h"

namespace corvane {
namespace {

using routing_test::BeatAt;
using routing_test::RunAt;

constexpr double kDeg = kDegreesToRadians;
constexpr double kTack = 7.2 / 3600;
constexpr double kGybe = 2.0 / 3600;
const TManoeuvreTimes kManoeuvres{kTack, kGybe};

// The wind on the water from `fromDeg` at `knots`, located in the test table.
TWindOnWater Wind(const TBoatPerformance& performance, double knots, double fromDeg = 0) {
  return TWindOnWater{fromDeg * kDeg, performance.ForWind(knots)};
}

// Where an approach ends: every leg's turn drifts with the stream, then it
// sails its heading over ground.
TCartesian EndOf(const TApproach& approach, const TBoatPerformance& performance, const TWindOnWater& wind,
                 const TCartesian& stream) {
  TCartesian at;
  for (const TApproachLeg& leg : approach.Legs) {
    const TCartesian v = BoatVelocity(performance, wind, leg.Angle);
    at.x += stream.x * (leg.ManoeuvreHours + leg.Hours) + v.x * leg.Hours;
    at.y += stream.y * (leg.ManoeuvreHours + leg.Hours) + v.y * leg.Hours;
  }
  return at;
}

TEST(ManoeuvreTimesTest, AChangeOfSideIsATackThroughTheWindOrAGybeThroughDeadDownwind) {
  struct Case {
    const char* name;
    double fromDeg, toDeg;
    double hours;
  };
  const Case cases[] = {
      {"same side", 40, 120, 0},
      {"no heading yet", 0, -40, 0},
      {"close hauled to close hauled", 40, -40, kTack},
      {"beam reach to close hauled", 90, -40, kTack},
      {"run to run", 160, -160, kGybe},
      {"broad reach to beam reach", -120, 90, kGybe},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(kManoeuvres.Between(c.fromDeg * kDeg, c.toDeg * kDeg), c.hours);
  }
}

// Worked by hand from the table's literals: in still water a mark dead
// upwind is two boards close hauled, a mark dead downwind two at the gybe
// angle, each with one turn between them; a mark on the beam one heading.
TEST(MarkApproachTest, InStillWaterTheApproachIsTheBoardsOfThePolar) {
  const TBoatPerformance performance(routing_test::TestPolars());
  const double beat = 1 / BeatAt(12).MadeGood() + kTack;
  const double run = 1 / RunAt(12).MadeGood() + kGybe;
  struct Case {
    const char* name;
    TCartesian displacement;
    double hours;
    std::size_t legs;
  };
  const Case cases[] = {
      {"dead upwind", {0, 1}, beat, 2},
      {"dead downwind", {0, -1}, run, 2},
      {"on the beam", {1, 0}, 1 / 7.8, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TWindOnWater wind = Wind(performance, 12);
    const std::optional<TApproach> approach = FastestApproach(c.displacement, {}, wind, performance, 0, kManoeuvres);
    ASSERT_TRUE(approach);
    EXPECT_NEAR(approach->Hours, c.hours, 1e-9);
    EXPECT_EQ(approach->Legs.size(), c.legs);
    const TCartesian end = EndOf(*approach, performance, wind, {});
    EXPECT_NEAR(end.x, c.displacement.x, 1e-9);
    EXPECT_NEAR(end.y, c.displacement.y, 1e-9);
  }
}

// In a stream the approach ends on the mark all the same: its velocity over
// ground, the boat's plus the stream, carries it there, turns drifting.
TEST(MarkApproachTest, InAStreamTheApproachStillEndsOnTheMark) {
  const TBoatPerformance performance(routing_test::TestPolars());
  struct Case {
    const char* name;
    TCartesian displacement;
    TCartesian stream;
    double currentDeg;  // the boat's angle before the approach
  };
  const Case cases[] = {
      {"beat against a stream", {0.2, 0.9}, {0, -1.5}, 0},
      {"beat across a stream, on the other tack", {-0.1, 0.7}, {1.2, 0}, 38.4},
      {"reach with the stream", {0.8, 0.1}, {0.9, 0.4}, -90},
      {"run across a stream", {0.1, -1.1}, {-1, 0.3}, 150},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TWindOnWater wind = Wind(performance, 12);
    const std::optional<TApproach> approach =
        FastestApproach(c.displacement, c.stream, wind, performance, c.currentDeg * kDeg, kManoeuvres);
    ASSERT_TRUE(approach);
    const TCartesian end = EndOf(*approach, performance, wind, c.stream);
    EXPECT_NEAR(end.x, c.displacement.x, 1e-9);
    EXPECT_NEAR(end.y, c.displacement.y, 1e-9);
    double total = 0;
    for (const TApproachLeg& leg : approach->Legs) {
      total += leg.ManoeuvreHours + leg.Hours;
      // Only angles the boat sails, beat to gybe angle.
      EXPECT_GE(std::fabs(leg.Angle), wind.Columns.BeatAngle - 1e-12);
      EXPECT_LE(std::fabs(leg.Angle), wind.Columns.GybeAngle + 1e-12);
    }
    EXPECT_NEAR(total, approach->Hours, 1e-12);
  }
}

TEST(MarkApproachTest, AStreamFasterThanTheBoatCannotBeStemmed) {
  const TBoatPerformance performance(routing_test::TestPolars());
  const TWindOnWater wind = Wind(performance, 12);
  EXPECT_FALSE(FastestApproach({0, 1}, {0, -9}, wind, performance, 0, kManoeuvres));
  // Outside the table's winds the boat does not sail.
  EXPECT_FALSE(FastestApproach({1, 0}, {}, Wind(performance, 60), performance, 0, kManoeuvres));
}

TEST(MarkApproachTest, TheSplitTellsWhetherTheOtherBoardLaysTheMarkYet) {
  const TBoatPerformance performance(routing_test::TestPolars());
  const TWindOnWater wind = Wind(performance, 12);
  const double beat = wind.Columns.BeatAngle;
  struct Case {
    const char* name;
    TCartesian displacement;
    bool firstAhead;   // the first board still has a way to go
    bool secondAhead;  // the second board lays the mark
  };
  const Case cases[] = {
      // Starting with the wind on the port side the boat heads right of it.
      {"between the laylines", {0.1, 1}, true, true},
      {"past the first board's layline", {-0.9, 1}, false, true},
      {"not yet laid on the second board", {0.9, 0.6}, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<TSplit> split =
        SplitBetweenHeadings(c.displacement, {}, wind, performance, 0, beat, -beat, kManoeuvres);
    ASSERT_TRUE(split);
    EXPECT_EQ(split->First >= 0, c.firstAhead);
    EXPECT_EQ(split->Second >= 0, c.secondAhead);
    EXPECT_EQ(split->TurnSecond, kTack);
  }
}

}  // namespace
}  // namespace corvane
