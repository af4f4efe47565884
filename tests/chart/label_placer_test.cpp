#include "chart/label_placer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <vector>

namespace corvane {
namespace {

TRectF R(float left, float top, float right, float bottom) { return TRectF{left, top, right, bottom}; }

TEST(LabelPlacerTest, BoxesOverlapOnlyWithSharedInterior) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* name;
    TRectF a;
    TRectF b;
    bool overlap;
  };
  const Case cases[] = {
      {"same box", R(0, 0, 10, 10), R(0, 0, 10, 10), true},
      {"corner inside", R(0, 0, 10, 10), R(9, 9, 20, 20), true},
      {"one inside the other", R(0, 0, 10, 10), R(2, 2, 3, 3), true},
      {"cross shape", R(0, 4, 10, 6), R(4, 0, 6, 10), true},
      {"touching edge", R(0, 0, 10, 10), R(10, 0, 20, 10), false},
      {"touching corner", R(0, 0, 10, 10), R(10, 10, 20, 20), false},
      {"apart", R(0, 0, 10, 10), R(30, 30, 40, 40), false},
      {"empty box", R(5, 5, 5, 5), R(0, 0, 10, 10), false},
      {"inverted box", R(10, 10, 0, 0), R(0, 0, 10, 10), false},
      {"NaN corner", R(nan, 0, 10, 10), R(0, 0, 10, 10), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(BoxesOverlap(c.a, c.b), c.overlap);
    EXPECT_EQ(BoxesOverlap(c.b, c.a), c.overlap);
  }
}

TEST(LabelPlacerTest, FirstFreeCandidateIsTaken) {
  struct Case {
    const char* name;
    std::vector<TRectF> candidates;
    std::optional<std::size_t> taken;
  };
  // One occupied box (0, 0)-(20, 10) in every case.
  const Case cases[] = {
      {"free in its place", {R(30, 0, 50, 10)}, 0},
      {"shifted down", {R(10, 5, 30, 15), R(10, 10, 30, 20)}, 1},
      {"second shift", {R(10, 5, 30, 15), R(0, 0, 5, 5), R(25, 0, 45, 10)}, 2},
      {"dropped", {R(10, 5, 30, 15), R(-5, -5, 5, 5)}, std::nullopt},
      {"no candidate", {}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TLabelPlacer placer;
    placer.Reserve(R(0, 0, 20, 10));
    EXPECT_EQ(placer.Place(c.candidates), c.taken);
    EXPECT_EQ(placer.Occupied().size(), c.taken ? 2u : 1u);
    if (c.taken) {
      EXPECT_TRUE(placer.Collides(c.candidates[*c.taken]));
    }
  }
}

TEST(LabelPlacerTest, SoftBoxesAreAvoidedWhenPossibleButNeverDropALabel) {
  TLabelPlacer placer;
  placer.ReserveSoft(R(0, 0, 20, 10));  // a stream arrow
  // The usual place lies on the arrow, the shifted one is free.
  EXPECT_EQ(placer.Place({R(5, 0, 15, 10), R(5, 20, 15, 30)}), std::optional<std::size_t>(1));
  // Only places on the arrow: the label still stands, in its usual place.
  EXPECT_EQ(placer.Place({R(2, 2, 8, 8), R(12, 2, 18, 8)}), std::optional<std::size_t>(0));
  // The soft box itself is not occupied: only the two labels are.
  EXPECT_EQ(placer.Occupied().size(), 2u);
  EXPECT_FALSE(placer.Collides(R(16, 0, 20, 2)));
}

TEST(LabelPlacerTest, PriorityDecidesWhichOfTwoOverlappingLabelsStays) {
  // A stream label offered before a buoy name at the same place: the buoy
  // name wins, the stream label tries its shift, and an area name that has
  // no free place is dropped.
  const std::vector<TLabelRequest> requests{
      {TLabelPriority::Stream, {R(0, 0, 20, 10), R(0, 12, 20, 22)}},
      {TLabelPriority::Buoy, {R(5, 0, 25, 10)}},
      {TLabelPriority::Area, {R(0, 5, 40, 15)}},
      {TLabelPriority::Overlay, {R(100, 100, 200, 200)}, true},
      {TLabelPriority::CourseMark, {R(150, 150, 160, 160)}},
      {TLabelPriority::Buoy, {R(300, 0, 310, 10)}, true},
      {TLabelPriority::Buoy, {R(305, 5, 315, 15), R(320, 0, 330, 10)}},
  };
  TLabelPlacer placer;
  const auto taken = PlaceInOrder(requests, placer);
  ASSERT_EQ(taken.size(), requests.size());
  EXPECT_EQ(taken[0], std::optional<std::size_t>(1));  // shifted below the buoy name
  EXPECT_EQ(taken[1], std::optional<std::size_t>(0));
  EXPECT_EQ(taken[2], std::nullopt);                   // the area name yields
  EXPECT_EQ(taken[3], std::optional<std::size_t>(0));  // the overlay box is kept clear
  EXPECT_EQ(taken[4], std::nullopt);                   // under the overlay
  EXPECT_EQ(taken[5], std::optional<std::size_t>(0));  // a symbol offered before ...
  EXPECT_EQ(taken[6], std::optional<std::size_t>(1));  // ... pushes its own name aside
  // Every occupied box apart from every other.
  const std::vector<TRectF>& boxes = placer.Occupied();
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    for (std::size_t j = i + 1; j < boxes.size(); ++j) EXPECT_FALSE(BoxesOverlap(boxes[i], boxes[j])) << i << " " << j;
  }
}

TEST(LabelPlacerTest, GrowBoxAddsTheMarginOnEverySide) {
  const TRectF grown = GrowBox(R(10, 20, 30, 40), 2);
  EXPECT_EQ(grown.Left, 8);
  EXPECT_EQ(grown.Top, 18);
  EXPECT_EQ(grown.Right, 32);
  EXPECT_EQ(grown.Bottom, 42);
}

}  // namespace
}  // namespace corvane
