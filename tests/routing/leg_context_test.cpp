/*
 * Tests how a leg's context hands stream and wind queries to the conditions at the leg's start
 * time plus the time sailed. They also check that empty conditions fall back to still water, the
 * true wind and open water. Navigability is tested at single points and along whole pieces. A
 * failure must keep the last kind and message, while a warning leaves the leg valid. Progress
 * reports and stop questions go only to an optional listener. Each test sets the lambdas it needs
 * on a TWorld and asks it for a TLegContext.
 */
#include "routing/leg_context.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/constants.h"
#include "routing_test_world.h"

namespace corvane {
namespace {

using routing_test::kStart;
using routing_test::TRecordingProgress;
using routing_test::TWorld;

// One stream or wind query as the conditions received it.
struct TQuery {
  // Always in minutes, even when the context was asked with a radian position.
  TMinutes Position;
  double Hours;
};

TEST(LegContextTest, StreamAndWindAreReadAtTheLegsStartPlusTheTimeSailed) {
  std::vector<TQuery> streamQueries;
  std::vector<TQuery> windQueries;
  TWorld world;
  world.Conditions.Stream = [&](const TMinutes& p, double hours) {
    streamQueries.push_back({p, hours});
    return TCartesian{hours, p.Lat};
  };
  world.Conditions.Wind = [&](const TMinutes& p, double hours) {
    windQueries.push_back({p, hours});
    return TCartesian{p.Lon, hours};
  };
  // The extra 1.5 is hours already elapsed at the leg's start, which every query adds to the time
  // sailed.
  const TLegContext leg = world.Context(routing_test::Leg(0, 2), 1.5);
  const TMathTools math;
  const TMinutes position{-79.5, 3041};

  // The stream lambda echoes hours in x and latitude in y, so 0.25 h sailed reads x = 1.5 + 0.25 =
  // 1.75.
  const TCartesian stream = leg.StreamAt(position, 0.25);
  EXPECT_EQ(stream.x, 1.75);
  EXPECT_EQ(stream.y, 3041);
  // The radian form reaches the conditions as the same minutes.
  leg.StreamAt(math.MinutesToBogen(position), 0.5);
  // y is 1.5 + 2 = 3.5; x is the longitude converted back from radians, so it is compared within a
  // tolerance.
  const TCartesian wind = leg.WindAt(math.MinutesToBogen(position), 2);
  EXPECT_NEAR(wind.x, -79.5, 1e-9);
  EXPECT_EQ(wind.y, 3.5);

  // Both stream calls reached the lambda; the radian one, at 0.5 h sailed, was asked at 1.5 + 0.5
  // = 2 h.
  ASSERT_EQ(streamQueries.size(), 2u);
  EXPECT_EQ(streamQueries[1].Hours, 2);
  EXPECT_NEAR(streamQueries[1].Position.Lon, -79.5, 1e-9);
  EXPECT_NEAR(streamQueries[1].Position.Lat, 3041, 1e-9);
  ASSERT_EQ(windQueries.size(), 1u);
  EXPECT_NEAR(windQueries[0].Position.Lat, 3041, 1e-9);
}

TEST(LegContextTest, EmptyConditionsMeanStillWaterTheTrueWindAndWaterEverywhere) {
  TWorld world;
  // The conditions bring only a steady wind, so the context must supply the missing stream and
  // water test.
  world.Conditions = routing_test::SteadyWind(90, 10);
  const TLegContext leg = world.Context(routing_test::Leg(0, 2), 3);
  const TMathTools math;
  const TBogen somewhere = math.MinutesToBogen(TMinutes{-200, 2000});
  const TCartesian stream = leg.StreamAt(somewhere, 1);
  EXPECT_EQ(stream.x, 0);
  EXPECT_EQ(stream.y, 0);
  const TCartesian wind = leg.WindAt(somewhere, 1);
  // The whole 10-knot wind lies along x, matching TrueWindVector.
  EXPECT_NEAR(wind.x, 10, 1e-12);
  EXPECT_NEAR(wind.y, 0, 1e-12);
  EXPECT_NEAR(leg.TrueWindVector.x, 10, 1e-12);
  EXPECT_TRUE(leg.Navigable(TMinutes{-200, 2000}));
}

TEST(LegContextTest, NavigableAsksTheConditionsAtThePosition) {
  TWorld world;
  // kStart lies inside the headland's box, while (-78, 3040) lies east of it.
  world.Conditions.Navigable = routing_test::Headland({-81, -79, 3039, 3041});
  const TLegContext leg = world.Context(routing_test::Leg(0, 2));
  EXPECT_FALSE(leg.Navigable(kStart));
  EXPECT_TRUE(leg.Navigable(TMinutes{-78, 3040}));
}

TEST(LegContextTest, APieceIsAfloatOnlyWhenNoLandLiesAnywhereAlongIt) {
  // A spit 0.02' wide (about 25 m east-west) between two afloat ends: a test
  // of the ends alone would let a piece cross it.
  const routing_test::TLand spit{-79.01, -78.99, 3030, 3050};
  struct Case {
    const char* name;
    bool own;  // the conditions bring their own piece test
    TMinutes from, to;
    bool afloat;
  };
  // In "ending on it", -79.0 falls within the spit's -79.01 to -78.99, so a dry end point fails
  // the piece too.
  const Case cases[] = {
      {"across the spit", false, {-79.2, 3040}, {-78.8, 3040}, false},
      {"along it", false, {-79.2, 3035}, {-79.2, 3045}, true},
      {"ending on it", false, {-79.2, 3040}, {-79.0, 3040}, false},
      {"the conditions' own test", true, {-79.2, 3040}, {-78.8, 3040}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TWorld world;
    world.Conditions.Navigable = routing_test::Headland(spit);
    // A NavigableBetween from the conditions replaces the context's own test, so even the crossing
    // reads afloat.
    if (c.own) world.Conditions.NavigableBetween = [](const TMinutes&, const TMinutes&) { return true; };
    const TLegContext leg = world.Context(routing_test::Leg(0, 2));
    EXPECT_EQ(leg.NavigableBetween(c.from, c.to), c.afloat);
  }
}

TEST(LegContextTest, AFailureKeepsTheLastMessageAndAWarningLeavesTheLegValid) {
  TWorld world;
  TLegContext leg = world.Context(routing_test::Leg(0, 2));
  EXPECT_TRUE(leg.Valid);
  // A message set without Fail is only a warning: Valid stays true.
  leg.Message = "Low VMG - routing might fail!";
  EXPECT_TRUE(leg.Valid);
  // Called twice, Fail keeps the second kind and message.
  leg.Fail(TRoutingFailure::Shallows, "Error: Routing across shallow waters!");
  leg.Fail(TRoutingFailure::MarkNotReached, "Error: Mark not reached within 4.0 hours!");
  EXPECT_FALSE(leg.Valid);
  EXPECT_EQ(leg.FailureKind, TRoutingFailure::MarkNotReached);
  EXPECT_EQ(leg.Message, "Error: Mark not reached within 4.0 hours!");
}

TEST(LegContextTest, TheBarGrowsByStepsUpToTheEndOfTheLegsScale) {
  struct Case {
    const char* name;
    float filled;  // where the bar stands before the step
    float step;
    float after;
  };
  // A step that would pass kLegProgressEnd is dropped, leaving the bar where it stood, while a bar
  // already at the end stays there.
  const Case cases[] = {
      {"from empty", 0, 1, 1},
      {"up to the end", kLegProgressEnd - 1, 1, kLegProgressEnd},
      {"at the end", kLegProgressEnd, 1, kLegProgressEnd},
      {"a step that would pass the end", kLegProgressEnd - 1, 2, kLegProgressEnd - 1},
  };
  TWorld world;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TRecordingProgress progress;
    TLegContext leg = world.Context(routing_test::Leg(0, 2), 0, &progress);
    EXPECT_TRUE(leg.Reporting());
    leg.Fill("Filled", c.filled);
    leg.Step("Stepped", c.step);
    // Fill and Step report once each, so the listener holds exactly two values.
    ASSERT_EQ(progress.Values.size(), 2u);
    EXPECT_EQ(progress.Texts[1], "Stepped");
    EXPECT_EQ(progress.Values[1], c.after);
  }
  TRecordingProgress progress;
  TLegContext leg = world.Context(routing_test::Leg(0, 2), 0, &progress);
  // FillToEnd reports kLegProgressEnd whatever the bar showed before.
  leg.FillToEnd("Done");
  EXPECT_EQ(progress.Values.back(), kLegProgressEnd);
  EXPECT_EQ(progress.Texts.back(), "Done");
}

TEST(LegContextTest, StopIsAskedOfTheListenerAndNeverWithoutOne) {
  TWorld world;
  // Without a listener the context neither reports nor asks to stop.
  const TLegContext silent = world.Context(routing_test::Leg(0, 2));
  EXPECT_FALSE(silent.Reporting());
  EXPECT_FALSE(silent.StopRequested());
  TRecordingProgress progress;
  // With StopAfter at 0 the listener answers yes at the first question.
  progress.StopAfter = 0;
  const TLegContext stopped = world.Context(routing_test::Leg(0, 2), 0, &progress);
  EXPECT_TRUE(stopped.StopRequested());
}

}  // namespace
}  // namespace corvane
