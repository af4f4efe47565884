#pragma once
// The last stretch to a mark: the fastest way to cover a short displacement
// over ground when the stream and the wind may be taken as the same all the
// way. Either one heading that lays the mark (the boat's velocity over ground,
// its speed through the water plus the stream, points at it), or two headings
// on opposite sides of the wind with one tack or gybe between them (close
// hauled on both tacks upwind, at the gybe angle on both gybes downwind),
// whichever arrives first. A tack or gybe costs its time, during which the
// boat drifts with the stream and makes no way through the water.
//
// Units: nautical miles, knots, hours; directions radians clockwise from
// north. A signed boat angle a puts the heading at windDirection + a, where
// windDirection is where the wind on the water comes from: a > 0 with the
// wind on the port side, a < 0 with it on the starboard side.

#include <optional>
#include <vector>

#include "core/types.h"
#include "routing/boat_performance.h"

namespace corvane {

// Hours lost when the boat changes sides of the wind: through the wind (a
// tack) or through dead downwind (a gybe).
struct TManoeuvreTimes {
  double Tack = 0;
  double Gybe = 0;
  // The time of the turn from boat angle `from` to `to` (signed, radians): 0
  // on the same side or when `from` is 0 (no heading yet); otherwise a tack
  // when the bow turns through the wind (|from| + |to| < pi), else a gybe.
  double Between(double from, double to) const;
};

// The wind on the water where the boat sails, located in the polar table.
struct TWindOnWater {
  double Direction = 0;  // radians, where the wind comes from
  TWindColumns Columns;
};

// Boat velocity through the water at the signed boat angle, knots.
TCartesian BoatVelocity(const TBoatPerformance& performance, const TWindOnWater& wind, double angle);

struct TApproachLeg {
  double Angle = 0;  // signed boat angle, radians
  double Hours = 0;  // sailing time on it, the manoeuvre before it excluded
  double ManoeuvreHours = 0;  // the tack or gybe before it (0 when none)
};

struct TApproach {
  double Hours = 0;  // the whole stretch, manoeuvres included
  std::vector<TApproachLeg> Legs;  // one or two, in sailing order
};

// How long to sail on the signed angle `first` and then, after a turn onto
// `second`, on that angle, to cover `displacement` in a uniform stream and
// wind: both times (hours, turns excluded; the turns' drift taken off the
// displacement). A time below 0 says the displacement does not lie between
// the two velocities over ground: Second < 0, the second heading does not
// lay the mark yet; First < 0, it has passed the point where it would. A
// turn before `first` from `currentAngle` is paid as well. Nothing when the
// two velocities over ground are parallel.
struct TSplit {
  double First = 0;
  double Second = 0;
  double TurnFirst = 0;   // the turn onto `first`
  double TurnSecond = 0;  // the turn onto `second`
};
std::optional<TSplit> SplitBetweenHeadings(const TCartesian& displacement, const TCartesian& stream,
                                           const TWindOnWater& wind, const TBoatPerformance& performance,
                                           double currentAngle, double first, double second,
                                           const TManoeuvreTimes& manoeuvres);

// The fastest single heading that lays the mark (one leg; a turn onto the
// other side first is paid). Nothing when no heading does.
std::optional<TApproach> LayMark(const TCartesian& displacement, const TCartesian& stream, const TWindOnWater& wind,
                                 const TBoatPerformance& performance, double currentAngle,
                                 const TManoeuvreTimes& manoeuvres);

// The fastest approach over `displacement` (nautical miles, x east, y
// north) in a uniform `stream` (knots) and wind, for a boat now sailing at
// `currentAngle` (0 at the start of a leg: no turn to pay for). Only angles
// between the beat and the gybe angle are sailed. Nothing when no such
// approach exists (a stream too strong to stem, a wind outside the table).
std::optional<TApproach> FastestApproach(const TCartesian& displacement, const TCartesian& stream,
                                         const TWindOnWater& wind, const TBoatPerformance& performance,
                                         double currentAngle, const TManoeuvreTimes& manoeuvres);

}  // namespace corvane
