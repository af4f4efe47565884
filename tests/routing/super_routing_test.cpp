/*
 * Unit tests of TSuperRouting's helpers, each fed either bare vectors or a TLegContext built from
 * the routing_test world of a 12-knot northerly, the test polar table and the test's own stream.
 * Most expected values come from the polar literals through BeatAt and RunAt, not from the lookups
 * under test, so a wrong interpolation in the routing shows up as a mismatch. GetCurrentsWindShift
 * and GetGridTimeDefault write into the context they receive (Track.CurrentsWindShift,
 * Track.CurrentsWind, LowVMG), so those cases build a fresh context and read it back after the
 * call.
 */
#include "routing/super_routing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/constants.h"
#include "routing_test_world.h"

namespace corvane {
namespace {

using routing_test::BeatAt;
using routing_test::kStart;
using routing_test::kWindSpeed;
using routing_test::TWorld;

constexpr double kDeg = kDegreesToRadians;

// Wind vectors point where the wind comes from, so the wind on the water is the plain vector sum.
// For example, 10 knots from north is (0, 10), and a stream of (0, 1) gives (0, 11), which is 11
// knots from 0 degrees.
TEST(SuperRoutingTest, WindOnTheWaterAddsTheStreamToTheWindOverGround) {
  struct Case {
    const char* name;
    TCartesian stream;
    double speed;
    double directionDeg;
  };
  // The east stream gives (1, 10): sqrt(101), about 10.05 knots, from atan(0.1) east of north.
  const Case cases[] = {
      {"no stream", {0, 0}, 10, 0},
      {"stream flowing into the wind", {0, 1}, 11, 0},
      {"stream flowing with the wind", {0, -1}, 9, 0},
      {"stream flowing east", {1, 0}, std::sqrt(101.0), std::atan(0.1) / kDeg},
  };
  TSuperRouting routing;
  const TCartesian windFromNorth = routing.MathTools.PolarToCartesian(TPolar{10, 0});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TPolar w = routing.GetWindOnWater(windFromNorth, c.stream);
    EXPECT_NEAR(w.Betrag, c.speed, 1e-12);
    EXPECT_NEAR(w.Winkel / kDeg, c.directionDeg, 1e-9);
  }
  // atan(0.1) is about 5.71 degrees, which pins the last case to a readable number.
  EXPECT_NEAR(routing.GetWindOnWater(windFromNorth, {1, 0}).Winkel / kDeg, 5.71, 0.01);
}

TEST(SuperRoutingTest, WindShiftOfTheStreamStaysWithinHalfATurn) {
  struct Case {
    const char* name;
    double windDeg;
    double combinedDeg;
    double shift;
  };
  // The shift is combined minus wind, wrapped into half a turn: 10 - 350 = -340 becomes +20, and
  // 350 - 10 = 340 becomes -20.
  const Case cases[] = {
      {"across north, veering", 350, 10, 20},
      {"across north, backing", 10, 350, -20},
      {"no stream", 200, 200, 0},
  };
  TSuperRouting routing;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TWorld world;
    world.Conditions = routing_test::SteadyWind(c.windDeg, 10);
    TLegContext leg = world.Context(routing_test::Leg(0, 2));
    const TCartesian wind = leg.TrueWindVector;
    const TCartesian combined = routing.MathTools.PolarToCartesian(TPolar{10, c.combinedDeg * kDeg});
    // The stream is chosen so that wind plus stream is 10 knots at combinedDeg, so only the
    // direction changes.
    leg.Track.StreamOnTrack = TCartesian{combined.x - wind.x, combined.y - wind.y};
    routing.GetCurrentsWindShift(leg);
    EXPECT_NEAR(leg.Track.CurrentsWindShift, c.shift, 1e-9);
    EXPECT_NEAR(leg.Track.CurrentsWind / kDeg, c.combinedDeg, 1e-9);
  }
  // A context marked Failed must leave CurrentsWindShift untouched, so the 7 set before the call
  // survives.
  TWorld world;
  TLegContext failed = world.Context(routing_test::Leg(0, 2));
  failed.Track.CurrentsWindShift = 7;
  failed.Track.StreamOnTrack = TCartesian{1, 0};
  failed.Fail(TRoutingFailure::Failed, "Routing failed");
  routing.GetCurrentsWindShift(failed);
  EXPECT_EQ(failed.Track.CurrentsWindShift, 7);
}

// Beats and runs take the polar angle, 38.4 and 158 at 12 knots. Reaches take the track's angle to
// the true wind folded to 0...180, so 260 gives 100, and type 0 gives 0. On the water, (0, 1)
// freshens the wind to 13 knots, giving BeatAt(13) = 37.6, and (0, -1) eases it to 11, giving
// RunAt(11) = 156.5.
TEST(SuperRoutingTest, BoatAnglesComeFromThePolarOrTheCourse) {
  struct Case {
    const char* name;
    int type;
    double bearing;
    TCartesian stream;
    double overGroundDeg;  // GetAngleBoatWindOverGround: the true wind
    double onWaterDeg;     // GetAngleBoatWindOnWater: the wind on the water
  };
  const Case cases[] = {
      {"beat", kCourseBeat, 0, {0, 0}, 38.4, 38.4},
      // A stream flowing into the wind freshens it to 13 knots on the water.
      {"beat in a stream", kCourseBeat, 0, {0, 1}, 38.4, BeatAt(13).AngleDeg},
      {"run", kCourseRun, 180, {0, 0}, 158, 158},
      {"run in a stream", kCourseRun, 180, {0, -1}, 158, routing_test::RunAt(11).AngleDeg},
      // A reach keeps the angle between its track and the true wind.
      {"reach", kCourseReach, 100, {0, 0}, 100, 100},
      {"reach in a stream", kCourseReach, 100, {1, 1}, 100, 100},
      {"reach with the wind on the other side", kCourseReach, 260, {0, 0}, 100, 100},
      {"no type", 0, 100, {0, 0}, 0, 0},
  };
  TSuperRouting routing;
  TWorld world;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TRoutingData track = routing_test::Leg(c.bearing, 2);
    // The reach cases read TrackAngle, so it is set to the bearing before the context is made.
    track.TrackAngle = c.bearing;
    const TLegContext leg = world.Context(track);
    EXPECT_NEAR(routing.GetAngleBoatWindOverGround(c.type, leg), c.overGroundDeg, 1e-9);
    EXPECT_NEAR(routing.GetAngleBoatWindOnWater(c.type, leg.TrueWindVector, c.stream, leg) / kDeg,
                c.onWaterDeg, 1e-6);
  }
}

// The beat angle is passed in fixed at 38.4. Only the boat speed follows the wind on the water, so
// BeatAt(11).Speed is 6.7 with a foul stream, and the stream's 1 knot is then added or taken off
// along the course.
TEST(SuperRoutingTest, VelocityMadeGoodTakesTheStreamAlongTheCourse) {
  TSuperRouting routing;
  const TPolars polars = routing_test::TestPolars();
  const TCartesian wind = routing.MathTools.PolarToCartesian(TPolar{kWindSpeed, 0});
  const double beat = 38.4 * kDeg;
  struct Case {
    const char* name;
    TCartesian stream;
    double vmg;
  };
  const Case cases[] = {
      {"still water", {0, 0}, 6.9 * std::cos(beat)},
      // The boat feels the wind less the stream and loses its speed.
      {"foul stream", {0, -1}, BeatAt(11).Speed * std::cos(beat) - 1},
      {"fair stream", {0, 1}, BeatAt(13).Speed * std::cos(beat) + 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // stb and bbb are out-parameters for the two sides; on a course straight into the wind both
    // must come out equal.
    double stb = 0;
    double bbb = 0;
    routing.GetVMGOverGround(kCourseBeat, wind, c.stream, beat, 0, polars, stb, bbb);
    EXPECT_NEAR(stb, c.vmg, 1e-9);
    EXPECT_NEAR(bbb, c.vmg, 1e-9);
  }
  // Across the stream only the heading counts: 90 degrees off the course
  // makes nothing good on either side.
  double stb = 0;
  double bbb = 0;
  // 7.8 is the table's 90-degree speed at 12 knots, and the two sides come out with opposite
  // signs.
  routing.GetVMGOverGround(kCourseReach, wind, TCartesian{0, 0}, 90 * kDeg, 90, polars, stb, bbb);
  EXPECT_NEAR(std::max(stb, bbb), 7.8, 1e-9);
  EXPECT_NEAR(std::min(stb, bbb), -7.8, 1e-9);
}

TEST(SuperRoutingTest, BoatVectorOverGroundAddsTheStreamToTheBoatsWay) {
  TSuperRouting routing;
  const TPolars polars = routing_test::TestPolars();
  const TCartesian wind = routing.MathTools.PolarToCartesian(TPolar{kWindSpeed, 0});
  const TCartesian stream{0.5, 0};
  const TPolar windOnWater = routing.GetWindOnWater(wind, stream);
  const double angle = routing.GetPolarBeatAngle(windOnWater, polars);
  // A 0.5-knot east stream must add 0.5 to the east component only. The comparison is made by
  // components so that a heading near north cannot wrap.
  const TPolar v = routing.GetBoatVektorOverGround(kCourseBeat, polars, wind, stream, angle);
  const double speed = routing.PackagePolars.GetBeatSpeed(windOnWater, polars);
  const double heading = windOnWater.Winkel + angle;
  EXPECT_NEAR(v.Betrag * std::sin(v.Winkel), speed * std::sin(heading) + 0.5, 1e-9);
  EXPECT_NEAR(v.Betrag * std::cos(v.Winkel), speed * std::cos(heading), 1e-9);
}

// The first estimate ignores the GRIB wind of 4 knots from 90 and the 2-knot stream. For the
// 20-degree course, the heading sits 38.4 - 20 = 18.4 degrees off the course, so 3 miles at 6.9 *
// cos(18.4), about 6.55 knots, takes about 0.46 h.
TEST(SuperRoutingTest, FirstEstimatesSailThePolarInTheTrueWind) {
  struct Case {
    const char* name;
    int type;
    double bearing;
    double hours;
  };
  const Case cases[] = {
      {"beat into the wind", kCourseBeat, 0, 3 / BeatAt(12).MadeGood()},
      // A course 20 degrees off the wind takes up part of the beat angle.
      {"beat 20 degrees off the wind", kCourseBeat, 20, 3 / std::cos(18.4 * kDeg) / 6.9},
      {"reach across the wind", kCourseReach, 90, 3 / 7.8},
  };
  TSuperRouting routing;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TWorld world;
    // Neither a GRIB wind nor the stream changes the first estimate.
    world.Conditions.Wind = routing_test::GribWind(4, 90);
    world.Conditions.Stream = routing_test::UniformStream(2, 0);
    TLegContext leg = world.Context(routing_test::Leg(c.bearing, 3));
    EXPECT_NEAR(routing.GetTimeToFinishNoCurrents(c.type, leg), c.hours, 1e-4);
    EXPECT_FALSE(leg.LowVMG);
  }
}

// The grid's hours per line: the track over the mean of the best VMG at the
// start, now, and at the finish, when the first estimate says the boat gets
// there; both with the stream of that moment and the true wind.
TEST(SuperRoutingTest, GridTimeStepReadsTheStreamAtTheStartAndAtTheEstimatedFinish) {
  const double estimate = 3 / BeatAt(12).MadeGood();  // 0.555 h
  ASSERT_NEAR(estimate, 0.555, 0.001);
  // 1 knot foul (toward 180) on a beat north, then fair once it turns.
  const double foul = BeatAt(11).MadeGood() - 1;
  const double fair = BeatAt(13).MadeGood() + 1;
  struct Case {
    const char* name;
    double flipHours;
    double startHours;
    double startVMG, finishVMG;
  };
  // With an estimate of 0.555 h, a flip at 0.3 falls inside a leg started at 0. A leg started at
  // 0.4 sees fair water from its start, and one started at 1.7 ends at 2.255, after the flip at 2.
  const Case cases[] = {
      {"foul throughout", 2, 0, foul, foul},
      {"turns while the boat sails", 0.3, 0, foul, fair},
      {"turned before the leg starts", 0.3, 0.4, fair, fair},
      {"turns later in the day, leg started late", 2, 1.7, foul, fair},
  };
  TSuperRouting routing;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TWorld world;
    world.Conditions.Stream = routing_test::ReversingStream(1, 180, c.flipHours);
    world.Conditions.Wind = routing_test::GribWind(4, 90);
    TLegContext leg = world.Context(routing_test::Leg(0, 3), c.startHours);
    // The expected value uses the mean of the start and finish VMG, not an average over the leg;
    // the call splits this time over 60 lines.
    const double hours = 3 / ((c.startVMG + c.finishVMG) / 2);
    EXPECT_NEAR(routing.GetGridTimeDefault(kCourseBeat, 60, leg), hours / 60, 1e-9);
    EXPECT_FALSE(leg.LowVMG);
  }
}

// LowVMG is raised when the first estimate exceeds MaxHoursToFinish. 60 miles at about 5.4 knots
// takes roughly 11 h, over the limit of 5, and 3 miles takes 0.555 h, over the limit of 0.5. With
// zero lines the step is 0, yet the flag is still set.
TEST(SuperRoutingTest, LegsLongerThanTheLimitRaiseLowVMGEvenWithoutGridLines) {
  struct Case {
    const char* name;
    double distance;
    double limit;
    int lines;
    bool lowVMG;
  };
  const Case cases[] = {
      {"60 miles", 60, 5, 0, true},
      {"3 miles", 3, 5, 1, false},
      {"3 miles under a limit of half an hour", 3, 0.5, 1, true},
  };
  TSuperRouting routing;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TWorld world;
    world.Options.MaxHoursToFinish = c.limit;
    TLegContext leg = world.Context(routing_test::Leg(0, c.distance));
    const double step = routing.GetGridTimeDefault(kCourseBeat, c.lines, leg);
    if (c.lines == 0) {
      EXPECT_EQ(step, 0);
    } else {
      EXPECT_GT(step, 0);
    }
    EXPECT_EQ(leg.LowVMG, c.lowVMG);
  }
}

}  // namespace
}  // namespace corvane
