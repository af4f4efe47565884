#include "chart/wind_barb.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/constants.h"

namespace corvane {
namespace {

TEST(WindBarbTest, FeathersBySpeedRoundedToFiveKnots) {
  struct Case {
    const char* name;
    double knots;
    bool calm;
    int pennants;
    int full;
    int half;
  };
  const Case cases[] = {
      {"0 kn: calm", 0, true, 0, 0, 0},
      {"2.4 kn: calm", 2.4, true, 0, 0, 0},
      {"2.5 kn: half", 2.5, false, 0, 0, 1},
      {"7 kn: half", 7, false, 0, 0, 1},
      {"7.5 kn: full", 7.5, false, 0, 1, 0},
      {"10 kn: full", 10, false, 0, 1, 0},
      {"15 kn: full and half", 15, false, 0, 1, 1},
      {"25 kn: two full and half", 25, false, 0, 2, 1},
      {"47 kn: four full and half", 47, false, 0, 4, 1},
      {"48 kn: pennant", 48, false, 1, 0, 0},
      {"55 kn: pennant and half", 55, false, 1, 0, 1},
      {"65 kn: pennant, full, half", 65, false, 1, 1, 1},
      {"100 kn: two pennants", 100, false, 2, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TWindBarbCounts counts = GetWindBarbCounts(c.knots);
    EXPECT_TRUE(counts.Valid);
    EXPECT_EQ(counts.Calm, c.calm);
    EXPECT_EQ(counts.Pennants, c.pennants);
    EXPECT_EQ(counts.Full, c.full);
    EXPECT_EQ(counts.Half, c.half);
    // The drawing carries the same feathers.
    const TWindBarb barb = GetWindBarb(TPointF{100, 100}, TPolar{c.knots, 0}, 30);
    EXPECT_EQ(barb.Calm, c.calm);
    EXPECT_EQ(static_cast<int>(barb.Pennants.size()), c.pennants);
    EXPECT_EQ(static_cast<int>(barb.Barbs.size()), c.full + c.half);
  }
}

TEST(WindBarbTest, NoBarbForSpeedsThatAreNoSpeed) {
  for (double knots : {-1.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
    SCOPED_TRACE(knots);
    EXPECT_FALSE(GetWindBarbCounts(knots).Valid);
    EXPECT_FALSE(GetWindBarb(TPointF{0, 0}, TPolar{knots, 0}, 30).Valid);
  }
  EXPECT_FALSE(GetWindBarb(TPointF{0, 0}, TPolar{10, 0}, 0).Valid);
  EXPECT_FALSE(GetWindBarb(TPointF{0, 0}, TPolar{10, std::numeric_limits<double>::quiet_NaN()}, 30).Valid);
}

// The staff points from the station to where the wind comes from; the
// feathers stand on the clockwise side (for a west wind, north: up).
TEST(WindBarbTest, StaffTowardTheWindAndFeathersOnTheClockwiseSide) {
  struct Case {
    const char* name;
    double fromDegrees;
    float staffDx;  // staff end minus station, pixels (y down)
    float staffDy;
    float sideDx;   // sign of the feather's offset across the staff
    float sideDy;
  };
  const Case cases[] = {
      {"from north", 0, 0, -30, 1, 0},
      {"from east", 90, 30, 0, 0, 1},
      {"from south", 180, 0, 30, -1, 0},
      {"from west", 270, -30, 0, 0, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TPointF p{100, 100};
    const TWindBarb barb = GetWindBarb(p, TPolar{10, c.fromDegrees * kDegreesToRadians}, 30);
    ASSERT_TRUE(barb.Valid);
    EXPECT_NEAR(barb.Staff.From.X, 100, 1e-4);
    EXPECT_NEAR(barb.Staff.From.Y, 100, 1e-4);
    EXPECT_NEAR(barb.Staff.To.X - p.X, c.staffDx, 1e-4);
    EXPECT_NEAR(barb.Staff.To.Y - p.Y, c.staffDy, 1e-4);
    ASSERT_EQ(barb.Barbs.size(), 1u);
    // The full barb starts at the staff's end, is 0.4 staff long and leans
    // out toward the wind.
    const TLineF& feather = barb.Barbs[0];
    EXPECT_NEAR(feather.From.X, barb.Staff.To.X, 1e-4);
    EXPECT_NEAR(feather.From.Y, barb.Staff.To.Y, 1e-4);
    const double dx = feather.To.X - feather.From.X;
    const double dy = feather.To.Y - feather.From.Y;
    EXPECT_NEAR(std::hypot(dx, dy), kWindBarbFull * 30, 1e-3);
    const double across = dx * c.sideDx + dy * c.sideDy;
    const double along = (dx * c.staffDx + dy * c.staffDy) / 30;
    EXPECT_NEAR(across, kWindBarbFull * 30 * std::sin(kWindBarbSlantDegrees * kDegreesToRadians), 1e-3);
    EXPECT_GT(along, 0);
  }
}

TEST(WindBarbTest, LoneHalfBarbStandsInFromTheEndAndCalmIsACircle) {
  const TPointF p{0, 0};
  const TWindBarb half = GetWindBarb(p, TPolar{5, 0}, 30);  // north: staff up
  ASSERT_EQ(half.Barbs.size(), 1u);
  EXPECT_NEAR(half.Barbs[0].From.Y, -30 + kWindBarbSpacing * 30, 1e-4);
  const double halfLength = std::hypot(half.Barbs[0].To.X - half.Barbs[0].From.X,
                                       half.Barbs[0].To.Y - half.Barbs[0].From.Y);
  EXPECT_NEAR(halfLength, kWindBarbHalf * 30, 1e-3);

  // 15 knots: the full barb at the end, the half barb one spacing in.
  const TWindBarb fifteen = GetWindBarb(p, TPolar{15, 0}, 30);
  ASSERT_EQ(fifteen.Barbs.size(), 2u);
  EXPECT_NEAR(fifteen.Barbs[0].From.Y, -30, 1e-4);
  EXPECT_NEAR(fifteen.Barbs[1].From.Y, -30 + kWindBarbSpacing * 30, 1e-4);

  // 55 knots: a closed pennant triangle at the end, then the half barb.
  const TWindBarb storm = GetWindBarb(p, TPolar{55, 0}, 30);
  ASSERT_EQ(storm.Pennants.size(), 1u);
  EXPECT_EQ(storm.Pennants[0].size(), 4u);
  EXPECT_NEAR(storm.Pennants[0][0].Y, -30, 1e-4);
  EXPECT_NEAR(storm.Pennants[0][1].X, kWindBarbFull * 30, 1e-4);  // apex on the clockwise side (east)

  const TWindBarb calm = GetWindBarb(TPointF{5, 6}, TPolar{1, 0}, 30);
  EXPECT_TRUE(calm.Calm);
  EXPECT_NEAR(calm.CalmRadius, kWindBarbCalmRadius * 30, 1e-9);
  EXPECT_EQ(calm.Station.X, 5);
  EXPECT_TRUE(calm.Barbs.empty());
}

}  // namespace
}  // namespace corvane
