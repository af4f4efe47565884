#include "routing/mark_approach.h"

#include <cmath>

#include "core/constants.h"

namespace corvane {

namespace {

// Angles scanned for a heading that lays the mark, before the crossing is
// refined by bisection.
constexpr double kScanStep = 2 * kDegreesToRadians;
constexpr int kBisections = 24;
// The scan narrows to the headings near the mark's direction while the
// stream across it is below this share of the boat's slowest speed; the
// margin covers the speed's change over the narrowed angles.
constexpr double kScanShare = 0.8;
constexpr double kScanMargin = 6 * kDegreesToRadians;
// Knots across the mark's line below which a velocity over ground lays the
// mark: a millimetre an hour.
constexpr double kLaysAcross = 1e-9;
// Displacements shorter than this (nautical miles, about 2 m) are the mark.
constexpr double kAtTheMark = 1e-3;

double Cross(const TCartesian& a, const TCartesian& b) { return a.x * b.y - a.y * b.x; }
double Dot(const TCartesian& a, const TCartesian& b) { return a.x * b.x + a.y * b.y; }

TCartesian Plus(const TCartesian& a, const TCartesian& b) { return {a.x + b.x, a.y + b.y}; }

// The direct approach on one side (sign +1 or -1): the angle whose velocity
// over ground points along `direction` (a unit vector) fastest, and that
// speed; speed 0 when none does.
struct TLaying {
  double Angle = 0;
  double Speed = 0;
};

TLaying LayOnSide(double sign, const TCartesian& direction, const TCartesian& stream, const TWindOnWater& wind,
                  const TBoatPerformance& performance) {
  const double beat = wind.Columns.BeatAngle;
  const double gybe = wind.Columns.GybeAngle;
  const auto overGround = [&](double a) { return Plus(BoatVelocity(performance, wind, sign * a), stream); };
  const auto across = [&](double a) { return Cross(overGround(a), direction); };
  TLaying best;
  const auto consider = [&](double a) {
    const double along = Dot(overGround(a), direction);
    if (along > best.Speed) best = TLaying{sign * a, along};
  };
  // A heading that lays the mark points off the mark's direction by no
  // more than the angle whose sine is the stream across it over the boat's
  // speed: only the angles of those headings are scanned (all of them in a
  // stream as fast as the boat).
  double first = beat;
  double last = gybe;
  const double slowest = std::min(performance.Speed(wind.Columns, beat), performance.Speed(wind.Columns, gybe));
  const double streamAcross = std::fabs(Cross(stream, direction));
  if (slowest > 0 && streamAcross < kScanShare * slowest) {
    const double off = std::asin(streamAcross / slowest) + kScanMargin;
    double centre = std::atan2(direction.x, direction.y) - wind.Direction;
    while (centre > kPi) centre -= 2 * kPi;
    while (centre < -kPi) centre += 2 * kPi;
    centre *= sign;
    first = std::max(beat, centre - off);
    last = std::min(gybe, centre + off);
    if (first > last) return best;
  }
  // A mark on the layline itself lies at the end of the angles, where the
  // arithmetic may put the crossing a hair outside them: a velocity within
  // kLaysAcross of the mark's line lays it.
  const auto lays = [&](double f) { return std::fabs(f) <= kLaysAcross; };
  double a0 = first;
  double f0 = across(a0);
  if (lays(f0)) consider(a0);
  while (a0 < last) {
    const double a1 = std::min(a0 + kScanStep, last);
    const double f1 = across(a1);
    if (lays(f1)) {
      consider(a1);
    } else if ((f0 < 0) != (f1 < 0) && !lays(f0)) {
      double lo = a0;
      double hi = a1;
      double flo = f0;
      for (int i = 0; i < kBisections; ++i) {
        const double mid = (lo + hi) / 2;
        const double fmid = across(mid);
        if ((fmid < 0) == (flo < 0)) {
          lo = mid;
          flo = fmid;
        } else {
          hi = mid;
        }
      }
      consider((lo + hi) / 2);
    }
    a0 = a1;
    f0 = f1;
  }
  return best;
}

}  // namespace

double TManoeuvreTimes::Between(double from, double to) const {
  if (from == 0 || (from > 0) == (to > 0)) return 0;
  return std::fabs(from) + std::fabs(to) < kPi ? Tack : Gybe;
}

TCartesian BoatVelocity(const TBoatPerformance& performance, const TWindOnWater& wind, double angle) {
  const double speed = performance.Speed(wind.Columns, angle);
  const double heading = wind.Direction + angle;
  return TCartesian{speed * std::sin(heading), speed * std::cos(heading)};
}

std::optional<TSplit> SplitBetweenHeadings(const TCartesian& displacement, const TCartesian& stream,
                                           const TWindOnWater& wind, const TBoatPerformance& performance,
                                           double currentAngle, double first, double second,
                                           const TManoeuvreTimes& manoeuvres) {
  TSplit split;
  split.TurnFirst = manoeuvres.Between(currentAngle, first);
  split.TurnSecond = manoeuvres.Between(first, second);
  const double drift = split.TurnFirst + split.TurnSecond;
  const TCartesian rest{displacement.x - drift * stream.x, displacement.y - drift * stream.y};
  const TCartesian g1 = Plus(BoatVelocity(performance, wind, first), stream);
  const TCartesian g2 = Plus(BoatVelocity(performance, wind, second), stream);
  const double det = Cross(g1, g2);
  if (det == 0) return std::nullopt;
  split.First = Cross(rest, g2) / det;
  split.Second = Cross(g1, rest) / det;
  return split;
}

std::optional<TApproach> LayMark(const TCartesian& displacement, const TCartesian& stream, const TWindOnWater& wind,
                                 const TBoatPerformance& performance, double currentAngle,
                                 const TManoeuvreTimes& manoeuvres) {
  if (!wind.Columns.Sailable) return std::nullopt;
  std::optional<TApproach> best;
  const auto offer = [&](const TApproach& approach) {
    if (!best || approach.Hours < best->Hours) best = approach;
  };
  // One heading. A turn onto the other side first costs its time, in which
  // the stream carries the boat: the heading must lay the mark from there.
  for (const double sign : {1.0, -1.0}) {
    // Whether the turn onto this side is a tack or a gybe depends on the
    // heading found, which depends on the drift in the turn: each kind is
    // tried and kept only where the heading needs that kind.
    const bool sameSide = currentAngle == 0 || (currentAngle > 0) == (sign > 0);
    const std::vector<double> turns =
        sameSide ? std::vector<double>{0} : std::vector<double>{manoeuvres.Tack, manoeuvres.Gybe};
    for (const double turn : turns) {
      const TCartesian rest{displacement.x - turn * stream.x, displacement.y - turn * stream.y};
      const double restDistance = std::hypot(rest.x, rest.y);
      if (restDistance < kAtTheMark) {
        offer(TApproach{turn, {TApproachLeg{sign * wind.Columns.BeatAngle, 0, turn}}});
        continue;
      }
      const TCartesian direction{rest.x / restDistance, rest.y / restDistance};
      const TLaying laying = LayOnSide(sign, direction, stream, wind, performance);
      if (!(laying.Speed > 0) || manoeuvres.Between(currentAngle, laying.Angle) != turn) continue;
      const double hours = restDistance / laying.Speed;
      offer(TApproach{turn + hours, {TApproachLeg{laying.Angle, hours, turn}}});
    }
  }

  return best;
}

std::optional<TApproach> FastestApproach(const TCartesian& displacement, const TCartesian& stream,
                                         const TWindOnWater& wind, const TBoatPerformance& performance,
                                         double currentAngle, const TManoeuvreTimes& manoeuvres) {
  if (!wind.Columns.Sailable) return std::nullopt;
  const double distance = std::hypot(displacement.x, displacement.y);
  if (distance < kAtTheMark) return TApproach{};
  std::optional<TApproach> best;
  const auto offer = [&](const TApproach& approach) {
    if (!best || approach.Hours < best->Hours) best = approach;
  };

  if (const std::optional<TApproach> direct =
          LayMark(displacement, stream, wind, performance, currentAngle, manoeuvres)) {
    offer(*direct);
  }

  // Two headings with one change of side: close hauled upwind, at the gybe
  // angle downwind, started on either side.
  for (const double angle : {wind.Columns.BeatAngle, wind.Columns.GybeAngle}) {
    for (const double firstSign : {1.0, -1.0}) {
      const double first = firstSign * angle;
      const std::optional<TSplit> split =
          SplitBetweenHeadings(displacement, stream, wind, performance, currentAngle, first, -first, manoeuvres);
      if (!split || !(split->First >= 0) || !(split->Second >= 0)) continue;
      offer(TApproach{split->TurnFirst + split->First + split->TurnSecond + split->Second,
                      {TApproachLeg{first, split->First, split->TurnFirst},
                       TApproachLeg{-first, split->Second, split->TurnSecond}}});
    }
  }
  return best;
}

}  // namespace corvane
