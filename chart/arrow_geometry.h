#pragma once
// The stream arrow as a point list in bitmap pixels (origin top-left, y
// down); the wind barb is in chart/wind_barb.h. Angles on the screen are clockwise from north
// (up); a screen direction a is the unit vector (sin a, -cos a).

#include <vector>

#include "core/types.h"

namespace corvane {

// Extent of an arrow of length L (pixels): 2L long, L wide.
double GetArrowWidth(double length);
double GetArrowHeight(double length);

// The closed arrow polygon (8 points, the last repeating the tip) of length
// L pixels, centred on p and pointing to angleDegrees (clockwise from up):
// a head L/2 wide each side from the tip back to p, a shaft L/3 wide from
// L/6 before p to L behind it. Empty when L <= 0 (or NaN).
TPolygon GetArrowPolygon(const TPointF& p, double length, double angleDegrees);

struct TLineF {
  TPointF From;
  TPointF To;
};

}  // namespace corvane
