#include "chart/wind_barb.h"

#include <cmath>

#include "core/constants.h"

namespace corvane {

TWindBarbCounts GetWindBarbCounts(double knots) {
  TWindBarbCounts counts;
  if (!(knots >= 0) || !std::isfinite(knots)) return counts;
  counts.Valid = true;
  // Units of 5 knots, the speed rounded to the nearest 5 (halves up).
  const long fives = std::lround(std::floor(knots / 5 + 0.5));
  if (fives == 0) {
    counts.Calm = true;
    return counts;
  }
  counts.Pennants = static_cast<int>(fives / 10);
  counts.Full = static_cast<int>((fives % 10) / 2);
  counts.Half = static_cast<int>(fives % 2);
  return counts;
}

TWindBarb GetWindBarb(const TPointF& p, const TPolar& wind, double length) {
  TWindBarb barb;
  const TWindBarbCounts counts = GetWindBarbCounts(wind.Betrag);
  if (!counts.Valid || !std::isfinite(wind.Winkel) || !(length > 0)) return barb;
  barb.Valid = true;
  barb.Station = p;
  if (counts.Calm) {
    barb.Calm = true;
    barb.CalmRadius = kWindBarbCalmRadius * length;
    return barb;
  }
  // u: along the staff, out toward the wind; n: the clockwise side on a
  // y-down screen (for a west wind, u points left and n up, north).
  const double ux = std::sin(wind.Winkel);
  const double uy = -std::cos(wind.Winkel);
  const double nx = -uy;
  const double ny = ux;
  auto at = [&](double along, double across) {
    return TPointF{static_cast<float>(p.X + along * ux + across * nx),
                   static_cast<float>(p.Y + along * uy + across * ny)};
  };
  const double slant = kWindBarbSlantDegrees * kDegreesToRadians;
  auto feather = [&](double along, double size) {
    // The free end leans out toward the staff's end.
    return TLineF{at(along, 0), at(along + size * std::cos(slant), size * std::sin(slant))};
  };
  barb.Staff = TLineF{at(0, 0), at(length, 0)};

  const double spacing = kWindBarbSpacing * length;
  const double full = kWindBarbFull * length;
  double along = length;
  for (int i = 0; i < counts.Pennants; ++i) {
    const double base = kWindBarbPennantBase * length;
    barb.Pennants.push_back(TPolygon{at(along, 0), at(along, full), at(along - base, 0), at(along, 0)});
    along -= base + spacing / 2;
  }
  for (int i = 0; i < counts.Full; ++i) {
    barb.Barbs.push_back(feather(along, full));
    along -= spacing;
  }
  if (counts.Half > 0) {
    // A lone half barb stands one spacing in from the end (WMO), so that it
    // is not read as a short full barb.
    if (counts.Pennants == 0 && counts.Full == 0) along -= spacing;
    barb.Barbs.push_back(feather(along, kWindBarbHalf * length));
  }
  return barb;
}

}  // namespace corvane
