/*
 * Checks the chart's grid helpers: which minute step the grid lines take at a given scale, which
 * multiples of that step fall in a range, and how a grid value in minutes is written as degrees
 * and minutes with its hemisphere letter.
 */
#include "chart/graticule.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace corvane {
namespace {

// Each expected step is the first that puts lines at least 160 pixels apart: at 100 pixels a
// minute, 1 minute gives only 100 pixels and 2 minutes give 200. A scale too small, zero or NaN
// falls back to 60.
TEST(GraticuleTest, IntervalIsTheFinestThatKeepsLinesApart) {
  struct Case {
    const char* name;
    double pixelsPerMinute;
    double interval;
  };
  const Case cases[] = {
      {"whole chart", 40, 5},     {"overview", 100, 2},          {"track zoom", 170, 1},
      {"close", 400, 0.5},        {"closest", 2000, 0.1},         {"tiny chart", 0.5, 60},
      {"zero scale", 0, 60},      {"NaN scale", std::numeric_limits<double>::quiet_NaN(), 60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(GetGridInterval(c.pixelsPerMinute, 160), c.interval);
  }
}

TEST(GraticuleTest, ValuesAreTheMultiplesInTheRange) {
  // A multiple at either end counts, so 3040 and 3050 are both in. A zero step, a reversed range
  // or a NaN end gives no values.
  EXPECT_EQ(GetGridValues(-81.3, -78.1, 1), (std::vector<double>{-81, -80, -79}));
  EXPECT_EQ(GetGridValues(3040, 3050, 5), (std::vector<double>{3040, 3045, 3050}));
  const std::vector<double> tenths = GetGridValues(0.05, 0.35, 0.1);
  ASSERT_EQ(tenths.size(), 3u);
  EXPECT_DOUBLE_EQ(tenths[2], 0.30000000000000004);
  EXPECT_TRUE(GetGridValues(0, 10, 0).empty());
  EXPECT_TRUE(GetGridValues(10, 0, 1).empty());
  EXPECT_TRUE(GetGridValues(std::numeric_limits<double>::quiet_NaN(), 1, 1).empty());
}

TEST(GraticuleTest, LabelsInDegreesAndMinutes) {
  struct Case {
    const char* name;
    double minutes;
    double interval;
    bool latitude;
    std::string text;
  };
  const Case cases[] = {
      {"latitude", 3045, 5, true, "50°45'N"},
      {"latitude tenths", 3045.5, 0.5, true, "50°45.5'N"},
      {"latitude south", -125, 1, true, "02°05'S"},
      {"longitude west", -80, 1, false, "001°20'W"},
      {"longitude tenths", -77.2, 0.2, false, "001°17.2'W"},
      {"longitude east", 605, 5, false, "010°05'E"},
      {"Greenwich", 0, 1, false, "000°00'E"},
      {"whole degree", 3060, 60, true, "51°00'N"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.latitude ? FormatGridLatitude(c.minutes, c.interval) : FormatGridLongitude(c.minutes, c.interval),
              c.text);
  }
}

}  // namespace
}  // namespace corvane
