// The marching-squares outlines of the chart's depth areas, on grids small
// enough to draw by hand: how many rings, which way round, where they cross
// the grid lines and what they enclose.

#include "tools/datagen/chart/contour_rings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

namespace corvane {
namespace {

// Rows given from the north, as they are drawn here; unit steps from (0, 0).
TContourGrid Grid(const std::vector<std::vector<float>>& rowsFromNorth) {
  TContourGrid grid;
  grid.Rows = static_cast<int>(rowsFromNorth.size());
  grid.Columns = static_cast<int>(rowsFromNorth.front().size());
  for (auto row = rowsFromNorth.rbegin(); row != rowsFromNorth.rend(); ++row) {
    grid.Values.insert(grid.Values.end(), row->begin(), row->end());
  }
  return grid;
}

TEST(ContourRings, RingsRunRoundTheInsideWithItOnTheirLeft) {
  struct Case {
    const char* name;
    std::vector<std::vector<float>> rows;
    double level;
    bool above;
    int anticlockwise;  // rings round an area
    int clockwise;      // rings round a hole
    double area;        // enclosed, square steps: areas less holes
  };
  const std::vector<Case> cases = {
      // Crossings half way between 1 and 0: a diamond of diagonals 1.
      {"one sample", {{0, 0, 0}, {0, 1, 0}, {0, 0, 0}}, 0.5, true, 1, 0, 0.5},
      // At a quarter of the way from the 1 the diagonals are 0.5.
      {"crossing interpolated", {{0, 0, 0}, {0, 1, 0}, {0, 0, 0}}, 0.75, true, 1, 0, 0.125},
      {"below the level", {{1, 1, 1}, {1, 0, 1}, {1, 1, 1}}, 0.5, false, 1, 0, 0.5},
      {"equal to the level is outside", {{0, 0, 0}, {0, 1, 0}, {0, 0, 0}}, 1, true, 0, 0, 0},
      // A ring of eight samples round a low middle: an area with a hole.
      {"area with a hole",
       {{0, 0, 0, 0, 0}, {0, 1, 1, 1, 0}, {0, 1, 0, 1, 0}, {0, 1, 1, 1, 0}, {0, 0, 0, 0, 0}},
       0.5, true, 1, 1, 8.5 - 0.5},
      // Inside samples on the grid's edge: closed half a step beyond it, the
      // corners cut.
      {"edge of the grid", {{1, 1}, {1, 1}}, 0.5, true, 1, 0, 4 - 0.5},
      // Diagonal corners: joined through a middle that is inside, else apart.
      {"saddle joined", {{0, 0, 0, 0}, {0, 0, 2, 0}, {0, 2, 0, 0}, {0, 0, 0, 0}}, 0.5, true, 1, 0, 2.625},
      {"saddle apart", {{0, 0, 0, 0}, {0, 0, 1, 0}, {0, 1, 0, 0}, {0, 0, 0, 0}}, 0.5, true, 2, 0, 1},
      {"nothing inside", {{0, 0}, {0, 0}}, 0.5, true, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<TRing> rings = ContourRings(Grid(c.rows), c.level, c.above);
    int anticlockwise = 0, clockwise = 0;
    double area = 0;
    for (const TRing& ring : rings) {
      ASSERT_GE(ring.size(), 4u);
      EXPECT_EQ(ring.front().x, ring.back().x);
      EXPECT_EQ(ring.front().y, ring.back().y);
      const double twice = TwiceSignedArea(ring);
      (twice > 0 ? anticlockwise : clockwise) += 1;
      area += twice / 2;
    }
    EXPECT_EQ(anticlockwise, c.anticlockwise);
    EXPECT_EQ(clockwise, c.clockwise);
    EXPECT_NEAR(area, c.area, 1e-3);
  }
}

TEST(ContourRings, CrossingsLieOnTheGridLinesInTheGridsPlace) {
  TContourGrid grid = Grid({{0, 0, 0}, {0, 4, 0}, {0, 0, 0}});
  grid.West = -90;
  grid.South = 3040;
  grid.Step = 0.01;
  const std::vector<TRing> rings = ContourRings(grid, 3, true);
  ASSERT_EQ(rings.size(), 1u);
  // The middle sample at (-89.99, 3040.01); the level a quarter of the way
  // from it to each neighbour.
  std::vector<std::pair<double, double>> corners;
  for (std::size_t i = 0; i + 1 < rings[0].size(); ++i) corners.emplace_back(rings[0][i].x, rings[0][i].y);
  ASSERT_EQ(corners.size(), 4u);
  const std::vector<std::pair<double, double>> expected = {
      {-89.99, 3040.0075}, {-89.9875, 3040.01}, {-89.99, 3040.0125}, {-89.9925, 3040.01}};
  for (const auto& [x, y] : expected) {
    SCOPED_TRACE(std::to_string(x) + " " + std::to_string(y));
    EXPECT_TRUE(std::any_of(corners.begin(), corners.end(), [&](const auto& p) {
      return std::abs(p.first - x) < 1e-9 && std::abs(p.second - y) < 1e-9;
    }));
  }
}

TEST(ContourRings, ValuesThatDoNotFillTheGridAreRefused) {
  TContourGrid grid = Grid({{0, 1}, {1, 0}});
  grid.Values.pop_back();
  EXPECT_THROW(ContourRings(grid, 0.5, true), std::invalid_argument);
}

}  // namespace
}  // namespace corvane
