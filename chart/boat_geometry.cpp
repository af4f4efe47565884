/*
 * Builds the boat symbol's point lists in bitmap pixels by rotating fixed hull-unit offsets by the
 * heading and scaling them by s about p. The hull comes from kBoatHull and the boom from offsets
 * chosen by course type. The heading line and the label point are points straight ahead of p,
 * found through Ahead. GetBoatBox bounds the hull together with both boom ends.
 */
#include "chart/boat_geometry.h"

#include <cmath>

#include "chart/label_placer.h"

namespace corvane {

namespace {

// Heading 0 gives (p.X, p.Y - distance), straight up on the bitmap.
TPointF Ahead(const TPointF& p, double headingRad, double distance) {
  return TPointF{static_cast<float>(p.X + distance * std::sin(headingRad)),
                 static_cast<float>(p.Y - distance * std::cos(headingRad))};
}

}  // namespace

TPolygon GetBoatHull(const TPointF& p, double headingRad, double s) {
  const double cosA = std::cos(headingRad);
  const double sinA = std::sin(headingRad);
  TPolygon hull;
  hull.reserve(kBoatHull.size());
  for (const TPointF& h : kBoatHull) {
    // At heading 0 a hull point (hx, hy) maps to p + s(-hx, hy), so the bow (0, -17) lands 17 s
    // above p.
    hull.push_back(TPointF{static_cast<float>(p.X + s * (-h.X * cosA - h.Y * sinA)),
                           static_cast<float>(p.Y + s * (-h.X * sinA + h.Y * cosA))});
  }
  return hull;
}

TRectF GetBoatBox(const TPointF& p, double headingRad, double s, std::uint8_t bug, int typeOfCourse) {
  TPolygon points = GetBoatHull(p, headingRad, s);
  const TLineF boom = GetBoatBoom(p, headingRad, s, bug, typeOfCourse);
  points.push_back(boom.From);
  points.push_back(boom.To);
  return BoundsOf(points);
}

TLineF GetBoatHeadingLine(const TPointF& p, double headingRad, double s) {
  return TLineF{p, Ahead(p, headingRad, 40 * s)};
}

TLineF GetBoatBoom(const TPointF& p, double headingRad, double s, std::uint8_t bug, int typeOfCourse) {
  double a = 3;
  double b = 15;
  if (typeOfCourse == 2) {
    a = 10;
    b = 13;
  } else if (typeOfCourse == 3) {
    a = 18;
    b = 5;
  }
  // Bug 1 gives -1 and bug 2 gives +1; any other value gives 0, so the boom lies along the centre
  // line.
  const double side = bug == 1 ? -1 : bug == 2 ? 1 : 0;  // upper sign for bug 1
  const double cosA = std::cos(headingRad);
  const double sinA = std::sin(headingRad);
  const TPointF mast = Ahead(p, headingRad, 5 * s);
  // At heading 0 the end is mast + s(side a, b): a beat with bug 2 ends 3 s right of the mast and
  // 15 s aft.
  const TPointF end{static_cast<float>(mast.X + s * (side * a * cosA - b * sinA)),
                    static_cast<float>(mast.Y + s * (side * a * sinA + b * cosA))};
  return TLineF{mast, end};
}

TPointF GetBoatLabelPoint(const TPointF& p, double headingRad, double s) {
  return Ahead(p, headingRad, 50 * s);
}

}  // namespace corvane
