// The course table: courses routed end to end on the built-in data sets
// (beats, runs and reaches in both stream directions, a leg along the shore,
// a windward-leeward course, GRIB wind, a depth line, a calibration, a
// dinghy, and a failure), each pinned to its leg types and leg times as the
// isochrone routing finds them: the time to the mark itself, each piece
// sailed in the stream and the wind of its own middle, legs after the first
// starting when the leg before finishes. Every time was checked against the
// reachability reference of the routing tests (the same polar, stream and
// land, tacks free): of those checked again last, the routing lies 0.1 to
// 3.5 % above it, the most on the long beats against the stream, where it
// pays its tacks (the default course: 11 tacks, 1.2 % above beyond them).
// The times are those of the polar library computed by the velocity
// prediction program calibrated on measured rating certificates (which also
// types the windward-leeward course's downwind leg a run, needs a wind a
// little further aft for the dinghy's second leg to stay a reach, and, with
// the resistance of the heeled hull, points the default class at 39.6
// degrees in 12 knots, so that the three-leg course's first leg, 35 degrees
// off the wind, is a beat).
// A change of the engine that moves a leg's time by more than a second, or
// types a leg differently, shows here by the course's name.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "run_corvane.h"

namespace corvane {
namespace {

struct TLeg {
  int Type;        // 1 beat, 2 reach, 3 run
  double Seconds;  // TimeBestCourse
};

struct TCourseCase {
  const char* Name;
  std::vector<std::string> Args;
  int ExitCode;
  std::vector<TLeg> Legs;
  const char* Message;  // standard error, empty when none
};

// A failing case names its course rather than dumping the struct's bytes.
void PrintTo(const TCourseCase& c, std::ostream* os) { *os << c.Name; }

const std::string kGribWind = std::string(CORVANE_GRIB_FIXTURES) + "/wind_bits.grb";

// Times are local at the reference port (high water 13:16, low water 17:24
// on 1 September 2016); without --time the default moment, 15:00.
const std::vector<TCourseCase>& Cases() {
  static const std::vector<TCourseCase> cases = {
      {"DefaultCourse", {}, 0, {{1, 3853.2}}, ""},
      {"ThreeLegCourse", {"--course", "183,177,37,183", "--wind", "12@95"}, 0,
       {{1, 2233.6}, {2, 1169.9}, {3, 2256.8}}, ""},
      {"BeatBeforeHighWater", {"--course", "183,177", "--wind", "12@60", "--time", "2016-09-01 09:00"}, 0,
       {{1, 1343.6}}, ""},
      {"BeatAfterHighWater", {"--course", "183,177", "--wind", "12@60", "--time", "2016-09-01 15:00"}, 0,
       {{1, 2741.5}}, ""},
      {"BeatFreshWindNearLowWater",
       {"--course", "183,177", "--wind", "16@60", "--time", "2016-09-01 18:00"}, 0, {{1, 1659.4}}, ""},
      {"RunAfterHighWater", {"--course", "37,183", "--wind", "12@95", "--time", "2016-09-01 15:00"}, 0,
       {{3, 2128.1}}, ""},
      {"RunBeforeHighWater", {"--course", "37,183", "--wind", "12@95", "--time", "2016-09-01 09:00"}, 0,
       {{3, 2814.1}}, ""},
      // Dead downwind in a fresh breeze the default class gybes through its
      // run cone: the leg is a run, not a reach.
      {"DeadRunFreshWind", {"--course", "183,88", "--wind", "14@50"}, 0, {{3, 555.1}}, ""},
      {"ReachAfterHighWater", {"--course", "183,177", "--wind", "12@150", "--time", "2016-09-01 15:00"}, 0,
       {{2, 1816.3}}, ""},
      {"ReachBeforeHighWater", {"--course", "183,177", "--wind", "12@150", "--time", "2016-09-01 09:00"}, 0,
       {{2, 1041.7}}, ""},
      {"BeatAlongTheShore", {"--course", "126,152", "--wind", "12@80", "--time", "2016-09-01 15:00"}, 0,
       {{1, 1092.1}}, ""},
      {"WindwardLeeward", {"--windward-leeward", "--wind", "10@220", "--time", "2016-09-01 12:00"}, 0,
       {{1, 545.8}, {3, 829.9}}, ""},
      {"GribWindBeat", {"--grib", kGribWind, "--time", "2016-06-12 07:30", "--course", "183,27"}, 0,
       {{1, 872.1}}, ""},
      {"GribWindReach", {"--grib", kGribWind, "--time", "2016-06-12 07:30", "--course", "183,177"}, 0,
       {{2, 1955.8}}, ""},
      {"DepthLine", {"--depth", "2", "--course", "183,177", "--wind", "12@60"}, 0, {{1, 2753.3}}, ""},
      {"Calibrated", {"--shift", "60", "--range", "30", "--course", "183,177", "--wind", "12@60"}, 0,
       {{1, 3374.6}}, ""},
      {"DinghyRun", {"--boat", "DUO-CLASSIC-420", "--course", "37,183", "--wind", "10@95"}, 0, {{3, 1353.9}}, ""},
      {"DinghyBeat", {"--boat", "DUO-CLASSIC-420", "--course", "183,177", "--wind", "10@60"}, 0,
       {{1, 4467.4}}, ""},
      {"TwoReachesInTheEast", {"--course", "26,104,190", "--wind", "14@240", "--time", "2016-09-01 11:00"}, 0,
       {{2, 1050.7}, {2, 1564.3}}, ""},
      // In the forecast's wind of 08:30 the beat bends across open water,
      // clear of the shallows by the western shore.
      {"GribWindBeatInTheForecastOfLater",
       {"--grib", kGribWind, "--time", "2016-06-12 08:30", "--course", "183,177"}, 0, {{1, 1859.0}}, ""},
      {"DinghyCannotReach", {"--boat", "DUO-CLASSIC-420", "--course", "37,183,177", "--wind", "10@105"}, 1,
       {{3, 1301.2}, {2, 0.0}}, "Polars not valid reach!\n"},
  };
  return cases;
}

class CourseTableTest : public ::testing::TestWithParam<TCourseCase> {};

TEST_P(CourseTableTest, RoutesToTheMeasuredLegTypesAndTimes) {
  const TCourseCase& c = GetParam();
  std::vector<std::string> args = {"route", "--json"};
  args.insert(args.end(), c.Args.begin(), c.Args.end());
  const TCorvaneOutcome outcome = TCorvaneRunner().Run(args);
  EXPECT_EQ(outcome.code, c.ExitCode);
  EXPECT_EQ(outcome.err, c.Message);

  const nlohmann::json json = nlohmann::json::parse(outcome.out, nullptr, false);
  ASSERT_FALSE(json.is_discarded()) << outcome.out;
  const nlohmann::json& tracks = json.at("tracks");
  ASSERT_EQ(tracks.size(), c.Legs.size());
  for (std::size_t i = 0; i < c.Legs.size(); ++i) {
    SCOPED_TRACE("leg " + std::to_string(i + 1));
    EXPECT_EQ(tracks[i].at("TypeOfCourse").get<int>(), c.Legs[i].Type);
    EXPECT_NEAR(tracks[i].at("TimeBestCourse").get<double>() * 3600, c.Legs[i].Seconds, 1.0);
  }
}

INSTANTIATE_TEST_SUITE_P(Courses, CourseTableTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<TCourseCase>& info) { return info.param.Name; });

}  // namespace
}  // namespace corvane
