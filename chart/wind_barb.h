#pragma once
// The standard meteorological wind barb as point lists in bitmap pixels
// (origin top-left, y down). WMO Manual on Codes / station-model
// convention: the staff runs from the station toward the direction the
// wind comes from; at its far end, on the clockwise side (the low-pressure
// side in the northern hemisphere), a pennant stands for 50 knots, a full
// barb for 10 knots and a half barb for 5 knots, the speed being rounded to
// the nearest 5 knots; a calm (under 2.5 knots) is a circle round the
// station without a staff.

#include <vector>

#include "chart/arrow_geometry.h"
#include "core/types.h"

namespace corvane {

// Pennants, full barbs and half barbs of a speed (knots) rounded to the
// nearest 5 knots (halves up): 7 -> one half, 10 -> one full, 15 -> one full
// and one half, 55 -> one pennant and one half. Calm below 2.5 knots (no
// feather at all). A speed that is negative or not a number gives nothing
// (Valid false).
struct TWindBarbCounts {
  bool Valid = false;
  bool Calm = false;
  int Pennants = 0;
  int Full = 0;
  int Half = 0;
};
TWindBarbCounts GetWindBarbCounts(double knots);

// The barb of a wind (Betrag knots, Winkel radians clockwise from north: the
// direction it comes from) at the station p, with a staff length pixels
// long. Feathers from the staff's far end inward: pennants (0.15 length
// along the staff, 0.4 length high), full barbs 0.4 length long, then the
// half barb 0.2 length long, 0.14 length apart, slanting 60 degrees out from
// the staff; a lone half barb sits one spacing in from the end so that it
// reads as a half. Calm: CalmRadius 0.18 length, no staff. Nothing (Valid
// false) for an invalid speed, a direction that is not a number or a length
// that is not positive.
struct TWindBarb {
  bool Valid = false;
  bool Calm = false;
  TPointF Station;
  double CalmRadius = 0;
  TLineF Staff;
  std::vector<TLineF> Barbs;         // full and half barbs
  std::vector<TPolygon> Pennants;    // closed triangles
};
TWindBarb GetWindBarb(const TPointF& p, const TPolar& wind, double length);

// Proportions of the barb relative to its staff length.
inline constexpr double kWindBarbFull = 0.4;
inline constexpr double kWindBarbHalf = 0.2;
inline constexpr double kWindBarbSpacing = 0.14;
inline constexpr double kWindBarbPennantBase = 0.15;
inline constexpr double kWindBarbCalmRadius = 0.18;
inline constexpr double kWindBarbSlantDegrees = 60;  // between the staff and a feather

}  // namespace corvane
