#include "routing/leg_waters.h"

#include <algorithm>
#include <cmath>

#include "core/constants.h"

namespace corvane {

namespace {

// Passes of the search for the middle of a piece, and how close a middle
// found again must lie to the one read already to count as found: within
// kSameMiddle nautical miles (about 5 m), or within kSameMiddleShare of the
// piece's length. In a stream that changes evenly along the piece the one
// read then differs from the middle's by at most that share of the change
// from one end of the piece to the other.
constexpr int kMiddlePasses = 2;
constexpr double kSameMiddle = 0.003;
constexpr double kSameMiddleShare = 0.05;
// Positions closer than this to the mark (nautical miles, about 2 m) are on it.
constexpr double kAtTheMark = 1e-3;
// The share of the first stretch of a two-heading approach sailed beyond
// the layline, and how often an approach may start again from where its
// first stretch ended.
constexpr double kOverstand = 0.01;
constexpr int kApproachesAgain = 1;

TCartesian Add(const TCartesian& a, const TCartesian& b) { return {a.x + b.x, a.y + b.y}; }
TCartesian Scale(const TCartesian& a, double f) { return {a.x * f, a.y * f}; }

double HeadingOf(double windDirection, double angle) {
  const double heading = std::fmod(windDirection + angle, kTwoPi);
  return heading < 0 ? heading + kTwoPi : heading;
}

}  // namespace

TLegWaters::TLegWaters(TLegContext& leg, const TBoatPerformance& performance, const TManoeuvreTimes& manoeuvres)
    : leg_(leg),
      performance_(performance),
      manoeuvres_(manoeuvres),
      frame_(leg.Track.TrackStart, leg.Track.TrackFinish),
      mark_(frame_.ToPlane(leg.Track.TrackFinish)) {}

TCartesian TLegWaters::StreamAt(const TCartesian& p, double hours) const {
  return leg_.StreamAt(frame_.ToMinutes(p), hours);
}

TCartesian TLegWaters::WindAt(const TCartesian& p, double hours) const {
  return leg_.WindAt(frame_.ToMinutes(p), hours);
}

TWindOnWater TLegWaters::WindOnWater(const TCartesian& wind, const TCartesian& stream) const {
  const TCartesian w = Add(wind, stream);
  return TWindOnWater{std::atan2(w.x, w.y), performance_.ForWind(std::hypot(w.x, w.y))};
}

bool TLegWaters::Afloat(const TCartesian& from, const TCartesian& to) const {
  return leg_.NavigableBetween(frame_.ToMinutes(from), frame_.ToMinutes(to));
}

std::optional<TCoursePiece> TLegWaters::Sail(const TCartesian& from, double startHours, double angle,
                                             double manoeuvreHours, double hours, const TCartesian& stream,
                                             const TCartesian& wind) const {
  const double sailing = std::max(hours - manoeuvreHours, 0.0);
  // The piece is sailed in the stream and the wind of its own middle: a
  // first guess from those at its start, then the middle of the piece that
  // guess gives, once more unless it lies close to the first.
  TCoursePiece piece;
  piece.Stream = stream;
  piece.Wind = wind;
  TCartesian to = from;
  TCartesian lastMiddle{std::nan(""), 0};
  for (int pass = 0; pass < kMiddlePasses; ++pass) {
    const TWindOnWater windHere = WindOnWater(piece.Wind, piece.Stream);
    if (!windHere.Columns.Sailable) return std::nullopt;
    piece.Angle = std::copysign(
        std::clamp(std::fabs(angle), windHere.Columns.BeatAngle, windHere.Columns.GybeAngle), angle);
    to = Add(from, Add(Scale(piece.Stream, hours), Scale(BoatVelocity(performance_, windHere, piece.Angle), sailing)));
    const TCartesian middle = Scale(Add(from, to), 0.5);
    const double length = std::hypot(to.x - from.x, to.y - from.y);
    if (std::hypot(middle.x - lastMiddle.x, middle.y - lastMiddle.y) < std::max(kSameMiddle, kSameMiddleShare * length)) {
      break;
    }
    piece.Stream = StreamAt(middle, startHours + hours / 2);
    piece.Wind = WindAt(middle, startHours + hours / 2);
    lastMiddle = middle;
  }
  const TWindOnWater windThere = WindOnWater(piece.Wind, piece.Stream);
  if (!windThere.Columns.Sailable) return std::nullopt;
  piece.Angle = std::copysign(
      std::clamp(std::fabs(angle), windThere.Columns.BeatAngle, windThere.Columns.GybeAngle), angle);
  piece.StartHours = startHours;
  piece.Hours = hours;
  piece.ManoeuvreHours = manoeuvreHours;
  piece.BoatSpeed = performance_.Speed(windThere.Columns, piece.Angle);
  piece.Heading = HeadingOf(windThere.Direction, piece.Angle);
  to = Add(from, Add(Scale(piece.Stream, hours), Scale(BoatVelocity(performance_, windThere, piece.Angle), sailing)));
  if (!Afloat(from, to)) return std::nullopt;
  piece.From = frame_.ToMinutes(from);
  piece.To = frame_.ToMinutes(to);
  return piece;
}

std::optional<TCoursePiece> TLegWaters::SailToMark(const TCartesian& from, double startHours, double currentAngle,
                                                   const TCartesian& stream, const TCartesian& wind) const {
  // One heading that lays the mark; a straight piece has its middle
  // halfway, read at the time the boat passes it, found again until it holds.
  const TCartesian toMark{mark_.x - from.x, mark_.y - from.y};
  const TCartesian middle = Add(from, Scale(toMark, 0.5));
  TCartesian streamThere = stream;
  TCartesian windThere = wind;
  std::optional<TApproach> direct;
  for (int pass = 0; pass <= kMiddlePasses; ++pass) {
    direct = LayMark(toMark, streamThere, WindOnWater(windThere, streamThere), performance_, currentAngle,
                     manoeuvres_);
    if (!direct) return std::nullopt;
    if (pass == kMiddlePasses) break;
    streamThere = StreamAt(middle, startHours + direct->Hours / 2);
    windThere = WindAt(middle, startHours + direct->Hours / 2);
  }
  if (!Afloat(from, mark_)) return std::nullopt;
  const TWindOnWater there = WindOnWater(windThere, streamThere);
  const TApproachLeg& leg = direct->Legs.front();
  TCoursePiece piece;
  piece.From = frame_.ToMinutes(from);
  piece.To = frame_.ToMinutes(mark_);
  piece.StartHours = startHours;
  piece.Hours = direct->Hours;
  piece.ManoeuvreHours = leg.ManoeuvreHours;
  piece.Angle = leg.Angle;
  piece.Heading = HeadingOf(there.Direction, leg.Angle);
  piece.BoatSpeed = performance_.Speed(there.Columns, leg.Angle);
  piece.Stream = streamThere;
  piece.Wind = windThere;
  return piece;
}

std::optional<std::vector<TCoursePiece>> TLegWaters::Approach(const TCartesian& from, double startHours,
                                                              double currentAngle, const TCartesian& stream,
                                                              const TCartesian& wind) const {
  return Approach(from, startHours, currentAngle, stream, wind, 0);
}

std::optional<std::vector<TCoursePiece>> TLegWaters::Approach(const TCartesian& from, double startHours,
                                                              double currentAngle, const TCartesian& stream,
                                                              const TCartesian& wind, int again) const {
  const TCartesian toMark{mark_.x - from.x, mark_.y - from.y};
  if (std::hypot(toMark.x, toMark.y) < kAtTheMark) return std::vector<TCoursePiece>{};
  // The plan, in the stream and wind midway to the mark: one heading, or
  // two with a tack or gybe between them.
  std::optional<TApproach> plan =
      FastestApproach(toMark, stream, WindOnWater(wind, stream), performance_, currentAngle, manoeuvres_);
  if (!plan) return std::nullopt;
  const TCartesian middle = Add(from, Scale(toMark, 0.5));
  const TCartesian streamThere = StreamAt(middle, startHours + plan->Hours / 2);
  const TCartesian windThere = WindAt(middle, startHours + plan->Hours / 2);
  plan = FastestApproach(toMark, streamThere, WindOnWater(windThere, streamThere), performance_, currentAngle,
                         manoeuvres_);
  if (!plan) return std::nullopt;
  std::vector<TCoursePiece> pieces;
  TCartesian at = from;
  double hours = startHours;
  double angle = currentAngle;
  TCartesian streamAt = streamThere;
  TCartesian windAt = windThere;
  if (plan->Legs.size() > 1 && plan->Legs.front().Hours > 0) {
    // The first stretch sailed in its own conditions for its planned time
    // and a little more, as a crew overstands a layline: the second then
    // lays the mark from wherever the first ended, a shade freer than close
    // hauled, rather than a shade too high to sail.
    const TApproachLeg& first = plan->Legs.front();
    const double sailed = first.Hours * (1 + kOverstand);
    const std::optional<TCoursePiece> piece =
        Sail(at, hours, first.Angle, first.ManoeuvreHours, first.ManoeuvreHours + sailed, streamAt, windAt);
    if (!piece) return std::nullopt;
    pieces.push_back(*piece);
    at = frame_.ToPlane(piece->To);
    hours = piece->EndHours();
    angle = piece->Angle;
    streamAt = piece->Stream;
    windAt = piece->Wind;
  }
  if (const std::optional<TCoursePiece> last = SailToMark(at, hours, angle, streamAt, windAt)) {
    pieces.push_back(*last);
    return pieces;
  }
  // The stream along the first stretch moved the layline past it: one more
  // approach from where the boat is.
  if (again >= kApproachesAgain) return std::nullopt;
  std::optional<std::vector<TCoursePiece>> rest = Approach(at, hours, angle, streamAt, windAt, again + 1);
  if (!rest) return std::nullopt;
  pieces.insert(pieces.end(), rest->begin(), rest->end());
  return pieces;
}

}  // namespace corvane
