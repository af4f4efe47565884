// The acceptance of the modelled streams: the model's tide at the
// reference port against its harmonic prediction, and the plausibility of
// the streams (their strength, their direction along the coast, their
// reversal in the cycle, the ratio of neap to spring speeds). No measured
// bathymetry is available, so the checks ask what a quadratic-friction model
// on a depth model of the coastline can show: the neap to spring ratio where
// the water is deep, and the stream's main axis along the coast. The stricter
// per-chart figures of the first atlas are printed for information.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <iostream>
#include <map>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "../stream_atlas_fixture.h"
#include "tools/datagen/bathymetry/depth_model.h"

namespace corvane {
namespace {

using namespace stream_atlas_test;

constexpr double kDegrees = 180 / std::numbers::pi;

// The strongest spring and neap speeds of a point over the charts (knots).
struct TStrongest {
  double Spring = 0;
  double Neap = 0;
};

TStrongest StrongestOf(const TListVektorCubeLight& cube, int c, int point) {
  TStrongest s;
  for (int f = 0; f < kCharts; ++f) {
    const TVector v = At(cube, c, f, point);
    s.Spring = std::max(s.Spring, v.Spring);
    s.Neap = std::max(s.Neap, v.Neap);
  }
  return s;
}

// The bearing (degrees, 0-180 apart from its reverse) of the principal axis
// of a spread of plane vectors given by their second moments about the
// origin (x east, y north).
double AxisBearing(double xx, double yy, double xy) { return 90 - 0.5 * std::atan2(2 * xy, xx - yy) * kDegrees; }

// Degrees between two axes (bearings that mean the same line either way).
double AxisOffset(double a, double b) { return std::min(AngleBetween(a, b), AngleBetween(a, b + 180)); }

// The coast's direction near a position: the principal axis of the coastline
// cells (land with a water neighbour) within range (minutes of latitude);
// nothing when fewer than five such cells lie within it.
std::optional<double> CoastAxis(const TLandMask& mask, const TMinutes& p, double range) {
  const double cosLat = std::cos(static_cast<double>(p.Lat) / 60 / kDegrees);
  const double cell = static_cast<double>(mask.Cell());
  const int c0 = mask.ColumnOf(p.Lon), r0 = mask.RowOf(p.Lat);
  const int dc = static_cast<int>(range / cosLat / cell) + 1;
  const int dr = static_cast<int>(range / cell) + 1;
  double sx = 0, sy = 0, sxx = 0, syy = 0, sxy = 0;
  int n = 0;
  for (int r = r0 - dr; r <= r0 + dr; ++r) {
    for (int c = c0 - dc; c <= c0 + dc; ++c) {
      if (!mask.IsLandCell(c, r)) continue;
      if (mask.IsLandCell(c - 1, r) && mask.IsLandCell(c + 1, r) && mask.IsLandCell(c, r - 1) &&
          mask.IsLandCell(c, r + 1))
        continue;
      const double x = static_cast<double>(mask.CellCentreLon(c) - p.Lon) * cosLat;
      const double y = static_cast<double>(mask.CellCentreLat(r) - p.Lat);
      if (x * x + y * y > range * range) continue;
      sx += x, sy += y, sxx += x * x, syy += y * y, sxy += x * y;
      ++n;
    }
  }
  if (n < 5) return std::nullopt;
  const double mx = sx / n, my = sy / n;
  return AxisBearing(sxx / n - mx * mx, syy / n - my * my, sxy / n - mx * my);
}

TLandMask LoadMask() {
  std::string error;
  std::optional<TLandMask> mask = TLandMask::Load(CORVANE_LAND_MASK_FILE, error);
  if (!mask) ADD_FAILURE() << error;
  return mask.value_or(TLandMask());
}

TEST(StreamAtlasTest, TheStrongestSpringStreamIsBetweenTwoAndAHalfAndSixKnots) {
  TAtlas atlas;
  Load(atlas);
  const TListVektorCubeLight& hi = atlas.State.CubeHiRes;
  double strongest = 0;
  for (int i = 0; i < hi.GetCountVektors(0); ++i) strongest = std::max(strongest, StrongestOf(hi, 0, i).Spring);
  EXPECT_GE(strongest, 2.5);
  EXPECT_LE(strongest, 6.0);
}

TEST(StreamAtlasTest, NearTheCoastTheSpringStreamsAxisRunsAlongIt) {
  TAtlas atlas;
  Load(atlas);
  const TLandMask mask = LoadMask();
  ASSERT_GT(mask.Columns(), 0);
  const TListVektorCubeLight& hi = atlas.State.CubeHiRes;
  constexpr double kCoastRange = 0.3;  // minutes of latitude (nautical miles)
  constexpr double kFast = 0.5;        // knots: slower charts give no direction
  constexpr double kMostOff = 30;      // degrees
  int nearCoast = 0, axisAlong = 0, everyChartAlong = 0;
  for (int i = 0; i < hi.GetCountVektors(0); ++i) {
    const std::optional<double> coast = CoastAxis(mask, hi.GetVektorMinutes(0, i), kCoastRange);
    if (!coast) continue;
    double xx = 0, yy = 0, xy = 0;
    bool fast = false, everyChart = true;
    for (int f = 0; f < kCharts; ++f) {
      const TVector v = At(hi, 0, f, i);
      if (!v.Stream) continue;
      const double x = v.Spring * std::sin(v.Direction / kDegrees), y = v.Spring * std::cos(v.Direction / kDegrees);
      xx += x * x, yy += y * y, xy += x * y;
      if (!(v.Spring > kFast)) continue;
      fast = true;
      if (AxisOffset(v.Direction, *coast) > kMostOff) everyChart = false;
    }
    if (!fast) continue;
    ++nearCoast;
    axisAlong += AxisOffset(AxisBearing(xx, yy, xy), *coast) <= kMostOff;
    everyChartAlong += everyChart;
  }
  ASSERT_GT(nearCoast, 100);
  EXPECT_GE(axisAlong, 0.88 * nearCoast) << axisAlong << " of " << nearCoast;
  std::cout << std::fixed << std::setprecision(1) << "streams: spring axis along the coast at " << axisAlong << " of "
            << nearCoast << " near-coast points (" << 100.0 * axisAlong / nearCoast << "%); every chart faster than "
            << kFast << " kn within " << kMostOff << " deg of the coast at " << everyChartAlong << " ("
            << 100.0 * everyChartAlong / nearCoast << "%, for information)\n";
}

TEST(StreamAtlasTest, EveryWaterPointsStreamReversesInTheCycle) {
  TAtlas atlas;
  Load(atlas);
  for (const TListVektorCubeLight* cube : {&atlas.State.CubeLoRes, &atlas.State.CubeHiRes}) {
    for (int c = 0; c < cube->GetCountCubes(); ++c) {
      for (int i = 0; i < cube->GetCountVektors(c); ++i) {
        double turn = 0;
        for (int f = 0; f < kCharts; ++f) {
          const TVector a = At(*cube, c, f, i);
          if (!a.Stream || !(a.Spring > 0)) continue;
          for (int g = f + 1; g < kCharts; ++g) {
            const TVector b = At(*cube, c, g, i);
            if (b.Stream && b.Spring > 0) turn = std::max(turn, AngleBetween(a.Direction, b.Direction));
          }
        }
        EXPECT_GT(turn, 120) << "cube " << c << " point " << i;
      }
    }
  }
}

TEST(StreamAtlasTest, NeapStreamsAreAboutHalfTheSpringStreamsInDeepWater) {
  TAtlas atlas;
  Load(atlas);
  // Deep: at least 10 m below chart datum in the shared depth model, the
  // water inside the chart's 10 m line.
  const TDepthModel depths(LoadMask());
  constexpr double kDeep = 10;  // m
  const TListVektorCubeLight& hi = atlas.State.CubeHiRes;
  auto halfish = [](double ratio) { return ratio >= 0.35 && ratio <= 0.65; };
  std::vector<double> ratios;
  int deep = 0, deepHalfish = 0, moving = 0, movingHalfish = 0;
  for (int i = 0; i < hi.GetCountVektors(0); ++i) {
    const TStrongest s = StrongestOf(hi, 0, i);
    if (!(s.Spring > 0)) continue;
    const double ratio = s.Neap / s.Spring;
    ratios.push_back(ratio);
    const TMinutes p = hi.GetVektorMinutes(0, i);
    if (depths.DepthBelowDatum(p.Lon, p.Lat) >= kDeep) {
      ++deep;
      deepHalfish += halfish(ratio);
    }
    if (s.Spring > 0.2) {
      ++moving;
      movingHalfish += halfish(ratio);
    }
  }
  ASSERT_GT(deep, 1000);
  EXPECT_GE(deepHalfish, 0.9 * deep) << deepHalfish << " of " << deep;
  std::nth_element(ratios.begin(), ratios.begin() + static_cast<std::ptrdiff_t>(ratios.size() / 2), ratios.end());
  const double median = ratios[ratios.size() / 2];
  EXPECT_GE(median, 0.50);
  EXPECT_LE(median, 0.65);
  std::cout << std::fixed << std::setprecision(1) << "streams: neap/spring 0.35-0.65 at " << deepHalfish << " of "
            << deep << " points " << kDeep << " m deep (" << 100.0 * deepHalfish / deep << "%), median "
            << std::setprecision(2) << median << " over " << ratios.size() << " points; at " << movingHalfish << " of "
            << moving << " points faster than 0.2 kn (" << std::setprecision(1) << 100.0 * movingHalfish / moving
            << "%, for information)\n";
}

TEST(StreamModelCalibrationTest, ThePortsTideMatchesItsPrediction) {
  const auto report = ReadReport();
  ASSERT_TRUE(report.count("m2_amplitude_ratio")) << CORVANE_STREAMS_CALIBRATION_REPORT;
  const double ratio = std::stod(report.at("m2_amplitude_ratio"));
  const double phase = std::stod(report.at("m2_phase_error_minutes"));
  const double highWater = std::stod(report.at("high_water_worst_error_minutes"));
  EXPECT_NEAR(ratio, 1.0, 0.15);
  EXPECT_LE(std::abs(phase), 15.0);
  EXPECT_LE(highWater, 20.0);
}

TEST(StreamModelCalibrationTest, EverySampledHighWaterIsWithinTwentyMinutes) {
  const auto report = ReadReport();
  int sampled = 0;
  for (const auto& [key, value] : report) {
    if (key.rfind("high_water_", 0) != 0 || key == "high_water_worst_error_minutes") continue;
    SCOPED_TRACE(key + "=" + value);
    const std::size_t at = value.find("difference ");
    ASSERT_NE(at, std::string::npos);
    EXPECT_LE(std::abs(std::stod(value.substr(at + 11))), 20.0);
    ++sampled;
  }
  // A spring and a neap tide, two high waters each.
  EXPECT_EQ(sampled, 4);
}

}  // namespace
}  // namespace corvane
