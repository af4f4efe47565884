#include "chart/arrow_geometry.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/constants.h"

namespace corvane {
namespace {

TEST(ArrowGeometryTest, ArrowShape) {
  EXPECT_TRUE(GetArrowPolygon(TPointF{10, 10}, 0, 90).empty());
  EXPECT_TRUE(GetArrowPolygon(TPointF{10, 10}, -3, 90).empty());

  // Angle 90 points to the right of the screen.
  const TPolygon arrow = GetArrowPolygon(TPointF{100, 50}, 30, 90);
  ASSERT_EQ(arrow.size(), 8u);
  EXPECT_NEAR(arrow[0].X, 130, 1e-4);
  EXPECT_NEAR(arrow[0].Y, 50, 1e-4);
  EXPECT_EQ(arrow[7].X, arrow[0].X);
  EXPECT_EQ(arrow[7].Y, arrow[0].Y);
  // Head L/2 wide each side at the centre (y down: bearing 180 is below).
  EXPECT_NEAR(arrow[1].X, 100, 1e-4);
  EXPECT_NEAR(arrow[1].Y, 65, 1e-4);
  EXPECT_NEAR(arrow[6].Y, 35, 1e-4);
  // Neck L/6 ahead of the centre and L/6 across; shaft end L behind.
  EXPECT_NEAR(arrow[2].X, 105, 0.01);
  EXPECT_NEAR(arrow[2].Y, 55, 0.01);
  EXPECT_NEAR(arrow[3].X, 70, 0.01);
  EXPECT_NEAR(arrow[3].Y, 55, 0.01);
  EXPECT_NEAR(arrow[4].X, 70, 0.01);
  EXPECT_NEAR(arrow[4].Y, 45, 0.01);
  EXPECT_EQ(GetArrowWidth(30), 60);
  EXPECT_EQ(GetArrowHeight(30), 30);
}

}  // namespace
}  // namespace corvane
