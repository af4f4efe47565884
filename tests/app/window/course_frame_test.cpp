#include "app/window/course_frame.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace corvane {
namespace {

constexpr double kMinutesPerRadian = 180 * 60 / std::numbers::pi;

double MercatorY(double latMinutes) {
  return std::log(std::tan(std::numbers::pi / 4 + latMinutes / kMinutesPerRadian / 2)) * kMinutesPerRadian;
}

// The marks' extent in pixels at the framed zoom, both axes.
std::pair<double, double> PixelSpan(const std::vector<TMinutes>& marks, double zoom, double home) {
  double west = 1e9, east = -1e9, south = 1e9, north = -1e9;
  for (const TMinutes& m : marks) {
    west = std::min(west, m.Lon);
    east = std::max(east, m.Lon);
    south = std::min(south, MercatorY(m.Lat));
    north = std::max(north, MercatorY(m.Lat));
  }
  const double scale = (zoom + 1) * home;
  return {(east - west) * scale, (north - south) * scale};
}

TEST(CourseFrameTest, TheMarksFillTheImageOnTheTighterAxisAndFitOnTheOther) {
  struct Case {
    const char* name;
    std::vector<TMinutes> marks;
    double width, height;
  };
  // Minutes of arc near 50°40'N, as the racing area lies.
  const Case cases[] = {
      {"a long east-west leg in a wide image", {{-80, 3040}, {-70, 3041}}, 1200, 800},
      {"a north-south beat in a wide image", {{-80, 3036}, {-79.5, 3044}}, 1200, 800},
      {"a triangle in a tall image", {{-80, 3040}, {-74, 3043}, {-77, 3046}}, 500, 900},
  };
  const double home = 10;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TCourseFrame frame = FrameCourse(c.marks, c.width, c.height, home, 100);
    const auto [across, up] = PixelSpan(c.marks, frame.Zoom, home);
    EXPECT_LE(across, 0.8 * c.width + 1e-6);
    EXPECT_LE(up, 0.8 * c.height + 1e-6);
    EXPECT_TRUE(std::abs(across - 0.8 * c.width) < 1e-6 || std::abs(up - 0.8 * c.height) < 1e-6)
        << "as large as the image allows";
    // The centre lies halfway between the extreme marks on the chart.
    double west = 1e9, east = -1e9;
    for (const TMinutes& m : c.marks) west = std::min(west, m.Lon), east = std::max(east, m.Lon);
    EXPECT_NEAR(frame.Centre.Lon, (west + east) / 2, 1e-9);
  }
}

TEST(CourseFrameTest, ZoomStaysWithinItsLimits) {
  // A course wider than the whole chart at zoom 0 gets zoom 0; marks on one
  // spot get the largest zoom; no marks leave the view alone (zoom 0).
  EXPECT_EQ(FrameCourse({{-200, 2900}, {100, 3200}}, 800, 600, 10, 12).Zoom, 0);
  const TCourseFrame spot = FrameCourse({{-80, 3040}, {-80, 3040}}, 800, 600, 10, 12);
  EXPECT_EQ(spot.Zoom, 12);
  EXPECT_NEAR(spot.Centre.Lat, 3040, 1e-9);
  EXPECT_EQ(FrameCourse({}, 800, 600, 10, 12).Zoom, 0);
}

}  // namespace
}  // namespace corvane
