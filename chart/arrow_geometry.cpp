#include "chart/arrow_geometry.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/constants.h"

namespace corvane {

namespace {

struct TArrowCorner {
  double Bearing;  // degrees relative to the arrow's angle
  double Radius;   // fraction of the length
};

// Bearings and radii of the arrow's corners around its centre, tip first.
// The shaft corners behind the centre: the point (L/6 across, L behind) lies
// at radius sqrt(1 + 1/36) L = 1.0138 L, bearing 180 -+ atan(1/6) =
// 180 -+ 9.4623 degrees; the neck (L/6 across, L/6 ahead) at radius
// sqrt(2)/6 L = 0.2357 L and bearing 45.
constexpr std::array<TArrowCorner, 7> kArrowCorners{{
    {0, 1},
    {90, 0.5},
    {45, 0.2357},
    {-189.4623, 1.0138},
    {-170.5377, 1.0138},
    {-45, 0.2357},
    {-90, 0.5},
}};

double RoundHalfEven(double value) { return std::nearbyint(static_cast<double>(value)); }

}  // namespace

double GetArrowWidth(double length) { return 2 * length; }
double GetArrowHeight(double length) { return length; }

TPolygon GetArrowPolygon(const TPointF& p, double length, double angleDegrees) {
  TPolygon polygon;
  if (!(length > 0)) return polygon;
  polygon.reserve(kArrowCorners.size() + 1);
  for (const TArrowCorner& corner : kArrowCorners) {
    const double a = (angleDegrees + corner.Bearing) * kDegreesToRadians;
    const double r = corner.Radius * length;
    polygon.push_back(TPointF{static_cast<float>(p.X + r * std::sin(a)),
                              static_cast<float>(p.Y - r * std::cos(a))});
  }
  polygon.push_back(polygon.front());
  return polygon;
}

}  // namespace corvane
