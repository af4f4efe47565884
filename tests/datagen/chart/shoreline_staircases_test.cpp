#include "tools/datagen/chart/shoreline_staircases.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace corvane {
namespace {

// A coast digitised from a raster: east 0.3', a short diagonal, north 0.15',
// a short diagonal, and again, as the coastline database has it in places.
std::vector<TPt> Staircase(int steps) {
  std::vector<TPt> line{{0, 0}};
  for (int i = 0; i < steps; ++i) {
    const TPt p = line.back();
    line.push_back({p.x + 0.3, p.y});
    line.push_back({p.x + 0.4, p.y + 0.05});
    line.push_back({p.x + 0.4, p.y + 0.2});
    line.push_back({p.x + 0.5, p.y + 0.25});
  }
  return line;
}

double DistanceToSegment(const TPt& p, const TPt& a, const TPt& b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double t = ((p.x - a.x) * dx + (p.y - a.y) * dy) / (dx * dx + dy * dy);
  return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

TEST(ShorelineStaircases, AStaircaseBecomesALineAlongItsSlopeWithItsEndsKept) {
  std::vector<TPt> line = Staircase(6);
  const TPt first = line.front(), last = line.back();
  const TStaircaseMending m = MendStaircases(line);
  EXPECT_EQ(m.Stretches, 1);
  EXPECT_EQ(m.CornersRemoved, 22);  // the last diagonal ends no stair and stays
  EXPECT_EQ(line.front().x, first.x);
  EXPECT_EQ(line.front().y, first.y);
  EXPECT_EQ(line.back().x, last.x);
  EXPECT_EQ(line.back().y, last.y);
  // Away from its ends the mended line keeps close to the line through the
  // middles of the stairs' pieces, y = (x - 0.15) / 2; their corners stood
  // 0.067' off it.
  const TPt a{0.15, 0}, b{2.65, 1.25};
  for (std::size_t i = 3; i + 3 < line.size(); ++i) {
    EXPECT_LT(DistanceToSegment(line[i], a, b), 0.005) << "corner " << i;
  }
  EXPECT_GT(m.LargestShift, 0.02);
  EXPECT_LT(m.LargestShift, 0.1);
}

TEST(ShorelineStaircases, LinesThatAreNoStaircaseStayAsTheyAre) {
  struct Case {
    std::string name;
    std::vector<TPt> line;
  };
  const std::vector<Case> cases = {
      {"a natural coast", {{0, 0}, {0.07, 0.03}, {0.15, 0.02}, {0.21, 0.09}, {0.3, 0.08}, {0.36, 0.15}}},
      {"two stair pieces only", {{0, 0}, {0.3, 0}, {0.4, 0.05}, {0.4, 0.2}, {0.5, 0.3}, {0.7, 0.33}}},
      {"a harbour wall of long straight pieces", {{0, 0}, {1, 0}, {1, 0.8}, {1.6, 0.8}, {1.6, 0}, {2.5, 0}}},
      {"a square point of the coast, too big a step to cut", {{0, 0}, {0.45, 0}, {0.45, 0.45}, {0.9, 0.45}}},
      {"stairs parted by two other pieces",
       {{0, 0}, {0.3, 0}, {0.4, 0.05}, {0.45, 0.12}, {0.45, 0.3}, {0.55, 0.32}, {0.6, 0.4}, {0.9, 0.4}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<TPt> line = c.line;
    EXPECT_EQ(MendStaircases(line).Stretches, 0);
    ASSERT_EQ(line.size(), c.line.size());
    for (std::size_t i = 0; i < line.size(); ++i) {
      EXPECT_EQ(line[i].x, c.line[i].x);
      EXPECT_EQ(line[i].y, c.line[i].y);
    }
  }
}

}  // namespace
}  // namespace corvane
