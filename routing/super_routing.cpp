/*
 * Implements the over-ground sailing physics: the wind on the water is the vector sum of wind over
 * ground and stream, and the boat's angle, polar speed, velocity over ground and VMG along a
 * course are all taken from that sum. Durations build on each other: GetGridTimeDefault first
 * calls GetTimeToFinishNoCurrents so that the finish VMG is sampled at the estimated arrival time.
 * Both of them set the leg's LowVMG, so the verdict of the later call is the one that stands. The
 * only state written is LowVMG in the leg context and the CurrentsWind fields of the track.
 */
#include "routing/super_routing.h"

#include <algorithm>
#include <cmath>

#include "core/constants.h"

namespace corvane {

TPolar TSuperRouting::GetWindOnWater(const TCartesian& WindOverGround,
                                     const TCartesian& Current) const {
  return MathTools.CartesianToPolar(MathTools.AddCartesian(WindOverGround, Current));
}

// The course arrives in degrees while Winkel is already in radians, so only the course is
// converted before the unsigned difference is taken.
double TSuperRouting::GetAngleCourseWind(double AngleCourse, const TPolar& WindOnWater) const {
  return MathTools.AngleRad180(AngleCourse * kDegreesToRadians, WindOnWater.Winkel);
}

// Subtracting the course gives the wind's bearing relative to the bow: wind from 90° on a course
// of 30° gives pi/3.
double TSuperRouting::GetAngleCourseToWind(double AngleCourse, const TPolar& WindOnWater) const {
  return MathTools.AddRad(WindOnWater.Winkel, -AngleCourse * kDegreesToRadians);
}

// Only the reach lookup uses SailingAngle; beat and run speeds depend on the wind speed alone, so
// the same speed serves both tacks or gybes.
double TSuperRouting::GetBoatSpeed(int TypeOfCourse, const TPolar& Wind, const TPolars& Polars,
                                double SailingAngle) const {
  switch (TypeOfCourse) {
    case kCourseBeat:
      return PackagePolars.GetBeatSpeed(Wind, Polars);
    case kCourseRun:
      return PackagePolars.GetRunSpeed(Wind, Polars);
    case kCourseReach:
      return PackagePolars.GetReachSpeed(Wind, SailingAngle, Polars);
    default:
      return 0;
  }
}

// PackagePolars gives degrees; these two convert to radians, the unit that GetBoatVektorOverGround
// and GetVMGOverGround expect.
double TSuperRouting::GetPolarBeatAngle(const TPolar& WindOnWater, const TPolars& Polars) const {
  return PackagePolars.GetBeatAngle(WindOnWater, Polars) * kDegreesToRadians;
}

double TSuperRouting::GetPolarGybeAngle(const TPolar& WindOnWater, const TPolars& Polars) const {
  return PackagePolars.GetGybeAngle(WindOnWater, Polars) * kDegreesToRadians;
}

// Unlike the wind-on-water variant below, this stays in degrees and always sails in the chosen
// true wind, so the leg type and the first estimates do not depend on the stream. For a reach, the
// radian course-wind angle is converted back to degrees.
double TSuperRouting::GetAngleBoatWindOverGround(int TypeOfCourse, const TLegContext& Leg) const {
  const TPolar& trueWind = Leg.Conditions.TrueWind;
  const TPolars& polars = Leg.Polars;
  switch (TypeOfCourse) {
    case kCourseBeat:
      return PackagePolars.GetBeatAngle(trueWind, polars);
    case kCourseRun:
      return PackagePolars.GetGybeAngle(trueWind, polars);
    case kCourseReach:
      return GetAngleCourseWind(Leg.Track.TrackAngle, trueWind) * kRadiansToDegrees;
    default:
      return 0;
  }
}

// Beat and gybe angles follow the speed felt on the water. The reach angle still comes from the
// true wind's direction, so for a reach the stream does not move it.
double TSuperRouting::GetAngleBoatWindOnWater(int TypeOfCourse, const TCartesian& WindOverGround,
                                              const TCartesian& Currents,
                                              const TLegContext& Leg) const {
  const TPolar windOnWater = GetWindOnWater(WindOverGround, Currents);
  const TPolars& polars = Leg.Polars;
  switch (TypeOfCourse) {
    case kCourseBeat:
      return GetPolarBeatAngle(windOnWater, polars);
    case kCourseRun:
      return GetPolarGybeAngle(windOnWater, polars);
    case kCourseReach:
      return GetAngleCourseWind(Leg.Track.TrackAngle, Leg.Conditions.TrueWind);
    default:
      return 0;
  }
}

TPolar TSuperRouting::GetBoatVektorOverGround(int TypeOfCourse, const TPolars& Polars,
                                              const TCartesian& WindOverGround, const TCartesian& Stream,
                                              double AngleBoatWindOnWater) const {
  const TPolar windOnWater = GetWindOnWater(WindOverGround, Stream);
  // The heading is left unreduced: only its sine and cosine are used.
  const double heading = AngleBoatWindOnWater + windOnWater.Winkel;
  // The polar speed is looked up for the wind-on-water speed. The stream is then added back to the
  // through-water vector to give the velocity over ground.
  const double speed = GetBoatSpeed(TypeOfCourse, windOnWater, Polars, AngleBoatWindOnWater);
  const TCartesian throughWater = MathTools.PolarToCartesian(TPolar{speed, heading});
  return MathTools.CartesianToPolar(MathTools.AddCartesian(throughWater, Stream));
}

void TSuperRouting::GetVMGOverGround(int TypeOfCourse, const TCartesian& WindOverGround,
                                     const TCartesian& Currents, double AngleBoatWindOnWater,
                                     double AngleCourse, const TPolars& Polars, double& VMG_STB,
                                     double& VMG_BBB) const {
  // Both headings share one polar speed; they mirror each other about the wind on the water, one
  // on each side.
  const TPolar windOnWater = GetWindOnWater(WindOverGround, Currents);
  const double heading1 = MathTools.AddRad(windOnWater.Winkel, AngleBoatWindOnWater);
  const double heading2 = MathTools.AddRad(windOnWater.Winkel, -AngleBoatWindOnWater);
  const double course = AngleCourse * kDegreesToRadians;
  const double speed = GetBoatSpeed(TypeOfCourse, windOnWater, Polars, AngleBoatWindOnWater);
  const TPolar stream = MathTools.CartesianToPolar(Currents);
  // The stream's part along the course is the same on both sides, so it is added to each VMG. For
  // example, a 1 kn stream 60° off the course adds 0.5 kn.
  const double streamAlong = stream.Betrag * std::cos(MathTools.AngleRad180(course, stream.Winkel));
  VMG_STB = speed * std::cos(MathTools.AddRad(heading1, -course)) + streamAlong;
  VMG_BBB = speed * std::cos(MathTools.AddRad(course, -heading2)) + streamAlong;
}

// Worked case, beat: a beat angle of 40° on a course dead upwind (course-wind 0) gives offCourse
// 40° and factor cos 40° ≈ 0.766. A 3 nm leg at 5 kn then takes 3 / 0.766 / 5 ≈ 0.78 h. For a
// reach the boat angle equals the course-wind angle, so the factor is 1.
double TSuperRouting::GetTimeToFinishNoCurrents(int TypeOfCourse, TLegContext& Leg) const {
  const TPolar& trueWind = Leg.Conditions.TrueWind;
  const double boatAngle = GetAngleBoatWindOverGround(TypeOfCourse, Leg);
  const double courseWind = GetAngleCourseWind(Leg.Track.TrackAngle, trueWind);
  const double speed = GetBoatSpeed(TypeOfCourse, trueWind, Leg.Polars, boatAngle * kDegreesToRadians);
  // The boat sails off the course by the part of its angle to the wind that
  // the course itself does not take up.
  const double offCourse = std::max<double>(boatAngle - courseWind * kRadiansToDegrees, 0);
  double factor = std::cos(offCourse * kDegreesToRadians);
  // An off-course angle of 90° or more makes the cosine zero or negative, which would give an
  // infinite or negative time, so the factor falls back to 1.
  if (factor <= 0) factor = 1;
  const double hours = speed > 0 ? Leg.Track.TrackDistance / factor / speed : 0;
  // A zero boat speed gives 0 hours, so LowVMG stays false in that case.
  Leg.LowVMG = hours > Leg.Options.MaxHoursToFinish;
  return hours;
}

// The wind is the leg's true wind vector at both ends. Only the stream varies: it is sampled at
// the start at time 0 and at the finish after the no-stream estimate.
double TSuperRouting::GetGridTimeDefault(int TypeOfCourse, int DefaultGridLines,
                                         TLegContext& Leg) const {
  const double estimate = GetTimeToFinishNoCurrents(TypeOfCourse, Leg);
  const TCartesian wind = Leg.TrueWindVector;
  const auto bestVMG = [&](const TMinutes& position, double elapsed) {
    const TCartesian stream = Leg.StreamAt(position, elapsed);
    const double angle = GetAngleBoatWindOnWater(TypeOfCourse, wind, stream, Leg);
    double stb = 0;
    double bbb = 0;
    GetVMGOverGround(TypeOfCourse, wind, stream, angle, Leg.Track.TrackAngle, Leg.Polars, stb, bbb);
    return std::max(stb, bbb);
  };
  // Worked case: best VMGs of 4 kn and 6 kn average to 5 kn. A 10 nm leg then takes 2 h, and with
  // 20 grid lines each step is 0.1 h.
  const double v = (bestVMG(Leg.Track.TrackStart, 0) + bestVMG(Leg.Track.TrackFinish, estimate)) / 2;
  // fabs keeps the hours positive even when the mean VMG points away from the mark.
  const double hours = v != 0 ? Leg.Track.TrackDistance / std::fabs(v) : 0;
  // This overwrites the LowVMG that the estimate above just set, judging by the whole-leg time
  // instead.
  Leg.LowVMG = hours > Leg.Options.MaxHoursToFinish;
  return DefaultGridLines >= 1 ? hours / DefaultGridLines : 0;
}

void TSuperRouting::GetCurrentsWindShift(TLegContext& Leg) const {
  // An invalid leg returns at once and keeps whatever CurrentsWind values it held before.
  if (!Leg.Valid) return;
  TRoutingData& track = Leg.Track;
  const TPolar& trueWind = Leg.Conditions.TrueWind;
  const TCartesian combined =
      MathTools.AddCartesian(MathTools.PolarToCartesian(trueWind), track.StreamOnTrack);
  track.CurrentsWind = MathTools.CartesianToRadiant(combined);
  double shift = (track.CurrentsWind - trueWind.Winkel) * kRadiansToDegrees;
  // Wraps the shift into [-180, 180]: a CurrentsWind of 350° against a true wind of 10° gives
  // 340°, which becomes -20°.
  if (shift > 180) shift -= 360;
  if (shift < -180) shift += 360;
  track.CurrentsWindShift = shift;
}

}  // namespace corvane
