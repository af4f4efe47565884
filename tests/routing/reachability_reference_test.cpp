#include "support/reachability_reference.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <stdexcept>
#include <thread>
#include <vector>

#include "core/constants.h"
#include "routing_test_world.h"

namespace corvane {
namespace {

using routing_test::kStart;
using test_support::ReachabilityLegTime;
using test_support::TReferenceAnswer;
using test_support::TReferenceOptions;

// The 12 knot column of the table (data column 4).
constexpr int k12 = 3;
constexpr int kRow75 = 2;

// Along a lattice direction, and on a beat in any direction (the hull's
// upwind edge is straight, so mixing two lattice directions on it costs
// nothing), the lattice is exact up to rounding.
constexpr double kExact = 1e-6;
// Between two lattice directions on a reach the course mixes them: 0.08 %
// slower at the corner of 75 degrees below with the default 120 directions,
// up to about 1 % at the sharpest corners of the hull.
constexpr double kBetweenDirections = 0.005;
// The hand figures interpolate the beat speed and angle in wind speed; the
// table interpolates each column's speed at the interpolated angle. The two
// differ by under 0.05 % at 11 and 13 knots.
constexpr double kInterpolation = 0.001;
// Conditions read at the middle of 30 s bins instead of the exact times: a
// stream turning within the leg moves the time by about 0.01 %.
constexpr double kTimeBins = 0.0005;

double Radians(double degrees) { return degrees * kDegreesToRadians; }

using routing_test::Ahead;
using routing_test::LandAround;
using routing_test::WaterBut;

// Whether every piece of the path is afloat at points a hundredth of a
// piece apart, much finer than the reference checks.
bool PathAfloat(const std::vector<TMinutes>& path, const std::function<bool(const TMinutes&)>& navigable) {
  for (std::size_t k = 0; k + 1 < path.size(); ++k) {
    for (int s = 0; s <= 100; ++s) {
      const double f = s / 100.0;
      const TMinutes p{path[k].Lon + f * (path[k + 1].Lon - path[k].Lon),
                       path[k].Lat + f * (path[k + 1].Lat - path[k].Lat)};
      if (!navigable(p)) return false;
    }
  }
  return true;
}

TEST(ReachabilityReferenceTest, StillWaterTimesFollowThePolarTable) {
  const double beat = routing_test::kBeatSpeeds[k12] * std::cos(Radians(routing_test::kBeatAngles[k12]));
  const double run = routing_test::kRunSpeeds[k12] * std::fabs(std::cos(Radians(routing_test::kGybeAngles[k12])));
  // From the row of 60 degrees to 75 and on to 90 the speed rises from 7.8
  // to 7.9 knots and falls back to 7.8, linearly in angle: the curve turns
  // outward at 75 degrees, a corner of the hull, so a course of 75 degrees to
  // the wind sails that polar point alone.
  const double reach75 = routing_test::kRowSpeeds[kRow75][k12];
  struct Case {
    const char* name;
    double windFromDeg;
    double bearingDeg;
    double speed;  // knots made good along the leg
    double tolerance;
  };
  const Case cases[] = {
      {"dead upwind", 0, 0, beat, kExact},
      {"dead upwind between lattice directions", 30, 30, beat, kExact},
      {"75 degrees to starboard", 15, 90, reach75, kExact},
      {"75 degrees to port", 165, 90, reach75, kExact},
      {"75 degrees between lattice directions", 5, 80, reach75, kBetweenDirections},
      {"dead downwind", 0, 180, run, kExact},
  };
  const TPolars polars = routing_test::TestPolars();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const double distance = 2;
    const TReferenceAnswer answer = ReachabilityLegTime(kStart, Ahead(kStart, c.bearingDeg, distance), 0, polars,
                                                        routing_test::SteadyWind(c.windFromDeg));
    ASSERT_TRUE(answer.Reached);
    const double expected = distance / c.speed;
    // The lattice can only add time: its courses are courses the boat can sail.
    EXPECT_GE(answer.Hours, expected * (1 - kExact));
    EXPECT_LE(answer.Hours, expected * (1 + c.tolerance));
  }
}

TEST(ReachabilityReferenceTest, PaidManoeuvresCostTheirTimeOncePerChangeOfSide) {
  const double beat = routing_test::kBeatSpeeds[k12] * std::cos(Radians(routing_test::kBeatAngles[k12]));
  const double run = routing_test::kRunSpeeds[k12] * std::fabs(std::cos(Radians(routing_test::kGybeAngles[k12])));
  const double reach75 = routing_test::kRowSpeeds[kRow75][k12];
  constexpr double kTack = 30.0 / 3600;
  constexpr double kGybe = 10.0 / 3600;
  struct Case {
    const char* name;
    double windFromDeg;
    double bearingDeg;
    double speed;          // knots made good along the leg between manoeuvres
    int manoeuvres;        // the fewest the leg needs
    double manoeuvreHours;
    double tolerance;
  };
  // A beat or a run dead along the wind takes two boards, so one tack or
  // gybe; a reach none. The boards keep to one side, mixing lattice
  // directions on it: a close-hauled heading off the lattice is made good
  // by mixing with a freer one, up to 2 % slower (1.7 % at 30 degrees).
  const Case cases[] = {
      {"dead upwind", 0, 0, beat, 1, kTack, 0.01},
      {"dead upwind between lattice directions", 30, 30, beat, 1, kTack, 0.02},
      {"dead downwind", 0, 180, run, 1, kGybe, 0.01},
      {"75 degrees to starboard", 15, 90, reach75, 0, 0, kExact},
  };
  const TPolars polars = routing_test::TestPolars();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const double distance = 2;
    TReferenceOptions paying;
    paying.TackHours = kTack;
    paying.GybeHours = kGybe;
    const TReferenceAnswer answer = ReachabilityLegTime(kStart, Ahead(kStart, c.bearingDeg, distance), 0, polars,
                                                        routing_test::SteadyWind(c.windFromDeg), paying);
    ASSERT_TRUE(answer.Reached);
    EXPECT_EQ(answer.Manoeuvres, c.manoeuvres);
    const double expected = distance / c.speed + c.manoeuvreHours;
    EXPECT_GE(answer.Hours, expected * (1 - kExact));
    EXPECT_LE(answer.Hours, expected * (1 + c.tolerance));
  }
}

TEST(ReachabilityReferenceTest, AStreamAlongABeatShiftsTheWindAndTheSpeedOverGround) {
  // 12 knots from the north over water flowing 1 knot south: 11 knots felt,
  // from the north. Flowing north: 13 knots felt.
  struct Case {
    const char* name;
    double towardDeg;
    double speed;  // knots made good over ground
  };
  const Case cases[] = {
      {"foul", 180, routing_test::BeatAt(11).MadeGood() - 1},
      {"fair", 0, routing_test::BeatAt(13).MadeGood() + 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    routing_test::TWorld world;
    world.Conditions.Stream = routing_test::UniformStream(1, c.towardDeg);
    const double distance = 2;
    const TReferenceAnswer answer =
        ReachabilityLegTime(kStart, Ahead(kStart, 0, distance), 0, world.Polars, world.Conditions);
    ASSERT_TRUE(answer.Reached);
    EXPECT_NEAR(answer.Hours, distance / c.speed, kInterpolation * distance / c.speed);
  }
}

TEST(ReachabilityReferenceTest, FinishesThatCannotBeReachedAreNotReached) {
  // 5 knots flowing south against 12 from the north leaves 7 knots felt,
  // whose beat makes good about 4 knots: the boat loses ground however it
  // sails.
  const TMinutes upwind = Ahead(kStart, 0, 1.5);
  const std::vector<routing_test::TLand> ring = {
      LandAround(-0.5, 0.5, 1.0, 1.2), LandAround(-0.5, 0.5, 1.8, 2.0),
      LandAround(-0.5, -0.3, 1.0, 2.0), LandAround(0.3, 0.5, 1.0, 2.0)};
  struct Case {
    const char* name;
    std::function<void(routing_test::TWorld&)> arrange;
    double maxHours;
  };
  const Case cases[] = {
      {"cap shorter than the leg in still water", [](routing_test::TWorld&) {}, 0.2},
      {"stream stronger than the beat, capped at 2 h",
       [](routing_test::TWorld& w) { w.Conditions.Stream = routing_test::UniformStream(5, 180); }, 2},
      {"stream stronger than the beat, default cap",
       [](routing_test::TWorld& w) { w.Conditions.Stream = routing_test::UniformStream(5, 180); }, 0},
      {"finish inside a ring of land", [&](routing_test::TWorld& w) { w.Conditions.Navigable = WaterBut(ring); },
       0},
      {"finish on land",
       [](routing_test::TWorld& w) { w.Conditions.Navigable = WaterBut({LandAround(-0.1, 0.1, 1.4, 1.6)}); }, 0},
      {"start on land",
       [](routing_test::TWorld& w) { w.Conditions.Navigable = WaterBut({LandAround(-0.1, 0.1, -0.1, 0.1)}); }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    routing_test::TWorld world;
    c.arrange(world);
    TReferenceOptions options;
    options.MaxHours = c.maxHours;
    const TReferenceAnswer answer = ReachabilityLegTime(kStart, upwind, 0, world.Polars, world.Conditions, options);
    EXPECT_FALSE(answer.Reached);
    EXPECT_EQ(answer.Hours, 0);
    EXPECT_TRUE(answer.Path.empty());
  }
}

TEST(ReachabilityReferenceTest, ACourseGoesRoundLandThroughTheGap) {
  // A wall 0.1 nm thick halfway along a 3 nm leg, open only between 0.4 and
  // 0.6 nm to the left of the straight line. A reach must bend to it; a beat
  // tacks anyway, and a gap between its laylines costs it nothing.
  struct Case {
    const char* name;
    double windFromDeg;
    double bearingDeg;
    bool costsTime;
  };
  const Case cases[] = {
      {"reach across the wall", 15, 90, true},
      {"beat across the wall", 90, 90, false},
  };
  const double distance = 3;
  const double gapSouth = 0.4;
  const double gapNorth = 0.6;
  const double wallWest = 1.45;
  const double wallEast = 1.55;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    routing_test::TWorld world;
    world.Conditions = routing_test::SteadyWind(c.windFromDeg);
    const TMinutes finish = Ahead(kStart, c.bearingDeg, distance);
    const TReferenceAnswer open = ReachabilityLegTime(kStart, finish, 0, world.Polars, world.Conditions);
    world.Conditions.Navigable = WaterBut({LandAround(wallWest, wallEast, -2, gapSouth),
                                           LandAround(wallWest, wallEast, gapNorth, 2)});
    const TReferenceAnswer walled = ReachabilityLegTime(kStart, finish, 0, world.Polars, world.Conditions);
    ASSERT_TRUE(open.Reached);
    ASSERT_TRUE(walled.Reached);
    if (c.costsTime) {
      EXPECT_GT(walled.Hours, open.Hours * 1.001);
    } else {
      EXPECT_NEAR(walled.Hours, open.Hours, kExact * open.Hours);
    }
    EXPECT_TRUE(PathAfloat(walled.Path, world.Conditions.Navigable));
    ASSERT_GE(walled.Path.size(), 2u);
    EXPECT_EQ(walled.Path.front().Lon, kStart.Lon);
    EXPECT_EQ(walled.Path.front().Lat, kStart.Lat);
    EXPECT_EQ(walled.Path.back().Lon, finish.Lon);
    EXPECT_EQ(walled.Path.back().Lat, finish.Lat);
  }
}

TEST(ReachabilityReferenceTest, TimeBinsOfTheConditionsChangeTheTimeLittle) {
  // A stream across the leg that turns while the boat sails it, and a wind
  // that veers: the cached conditions against the ones read at the exact
  // times.
  struct Case {
    const char* name;
    double startHours;
    double flipHours;
  };
  const Case cases[] = {
      {"turning at the start", 0, 0.1},
      {"turning mid-leg", 0.5, 0.7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    routing_test::TWorld world;
    world.Conditions.Stream = routing_test::ReversingStream(1.5, 90, c.flipHours);
    world.Conditions.Wind = routing_test::GribWind(12, 0, 10, 0);
    const TMinutes finish = Ahead(kStart, 20, 2);
    TReferenceOptions exact;
    exact.TimeBinHours = 0;
    const TReferenceAnswer binned = ReachabilityLegTime(kStart, finish, c.startHours, world.Polars, world.Conditions);
    const TReferenceAnswer timed =
        ReachabilityLegTime(kStart, finish, c.startHours, world.Polars, world.Conditions, exact);
    ASSERT_TRUE(binned.Reached);
    ASSERT_TRUE(timed.Reached);
    EXPECT_NEAR(binned.Hours, timed.Hours, kTimeBins * timed.Hours);
  }
}

TEST(ReachabilityReferenceTest, CallsOnSeveralThreadsAgreeWithOneCall) {
  routing_test::TWorld world;
  world.Conditions.Stream = routing_test::CrossStream(1.2, 40);
  world.Conditions.Navigable = WaterBut({LandAround(0.8, 1.0, 0.5, 2.5)});
  const TMinutes finish = Ahead(kStart, 40, 2);
  const TReferenceAnswer alone = ReachabilityLegTime(kStart, finish, 0, world.Polars, world.Conditions);
  ASSERT_TRUE(alone.Reached);
  std::vector<TReferenceAnswer> answers(4);
  std::vector<std::thread> threads;
  for (TReferenceAnswer& answer : answers) {
    threads.emplace_back([&] { answer = ReachabilityLegTime(kStart, finish, 0, world.Polars, world.Conditions); });
  }
  for (std::thread& thread : threads) thread.join();
  for (const TReferenceAnswer& answer : answers) {
    EXPECT_TRUE(answer.Reached);
    EXPECT_EQ(answer.Hours, alone.Hours);
  }
}

TEST(ReachabilityReferenceTest, OptionsOutOfRangeAreRefused) {
  struct Case {
    const char* name;
    TReferenceOptions options;
    bool tooLarge;  // std::length_error rather than std::invalid_argument
  };
  const Case cases[] = {
      {"zero step", {0, 8, 0, 0, 1.0 / 120}, false},
      {"no stencil", {0.03, 0, 0, 0, 1.0 / 120}, false},
      {"negative cap", {0.03, 8, -1, 0, 1.0 / 120}, false},
      {"negative time bin", {0.03, 8, 0, 0, -1}, false},
      {"negative tack time", {0.03, 8, 0, 0, 1.0 / 120, -1, 0}, false},
      {"negative gybe time", {0.03, 8, 0, 0, 1.0 / 120, 0, -1}, false},
      {"lattice too large", {0.001, 8, 0, 0, 1.0 / 120}, true},
  };
  const routing_test::TWorld world;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto call = [&] {
      ReachabilityLegTime(kStart, Ahead(kStart, 0, 3), 0, world.Polars, world.Conditions, c.options);
    };
    if (c.tooLarge) {
      EXPECT_THROW(call(), std::length_error);
    } else {
      EXPECT_THROW(call(), std::invalid_argument);
    }
  }
}

}  // namespace
}  // namespace corvane
