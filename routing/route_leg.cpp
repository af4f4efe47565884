#include "routing/route_leg.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/constants.h"
#include "routing/boat_performance.h"
#include "routing/course_results.h"
#include "routing/fastest_course.h"
#include "routing/layline_routes.h"
#include "routing/leg_context.h"
#include "routing/leg_type.h"
#include "routing/leg_waters.h"
#include "routing/super_routing.h"

namespace corvane {

namespace {

const char* const kStepCourseType = "Detecting course type";
const char* const kStepResults = "Processing results";
const char* const kPolarsNotValidBeat = "Polars not valid beat!";
const char* const kPolarsNotValidRun = "Polars not valid run!";
const char* const kPolarsNotValidReach = "Polars not valid reach!";
const char* const kMessageLowVMGEstimate = "Error: Low VMG!";
const char* const kMessageShallow = "Error: Routing across shallow waters!";
const char* const kMessageFailed = "Routing failed";
const char* const kMessageWarnVMG = "Low VMG - routing might fail!";

// A mean velocity made good below this (knots) warns that the leg is slow.
constexpr double kWarnVMG = 2.0;
constexpr double kGybeSeconds = 2;
// Isochrones a leg takes in still water; in a foul stream it takes more.
// Each step may hold a tack or gybe within it as well as at its ends, so
// boards shorter than a step are sailed; finer steps would only cost more
// points for the same course.
constexpr double kIsochronesInStillWater = 20;
// Bounds of the time between isochrones, hours (20 s and 6 min).
constexpr double kShortestStep = 20.0 / 3600;
constexpr double kLongestStep = 0.1;
// The mark not reached within this many times the leg's time in still
// water is not reached: the stream holds the boat back for hours.
constexpr double kGiveUpFactor = 4;
// Kept isochrone points lie about a 75th of the leg apart at the mark's
// distance, never closer than 0.01 nm (20 m) nor farther than 0.06 nm: at
// most a third of what the boat sails in a step, or the sectors would hand
// points on at random from one isochrone to the next.
constexpr double kSectorsPerLeg = 75;
constexpr double kNarrowestSector = 0.01;
constexpr double kWidestSector = 0.06;

// The leg's time in still water in the chosen true wind, hours: the
// fastest approach over the whole leg. Nothing when the polar sails nothing
// in that wind.
std::optional<double> StillWaterHours(const TLegContext& leg, const TBoatPerformance& performance,
                                      const TManoeuvreTimes& manoeuvres) {
  const TLegFrame frame(leg.Track.TrackStart, leg.Track.TrackFinish);
  const TCartesian wind = leg.TrueWindVector;
  const TWindOnWater still{std::atan2(wind.x, wind.y), performance.ForWind(std::hypot(wind.x, wind.y))};
  const std::optional<TApproach> approach =
      FastestApproach(frame.ToPlane(leg.Track.TrackFinish), TCartesian{}, still, performance, 0, manoeuvres);
  if (!approach || !(approach->Hours > 0)) return std::nullopt;
  return approach->Hours;
}

// The fastest course, the laylines and what the user reads of them.
void RouteCourse(TLegContext& leg, TLegRouting& result) {
  TRoutingData& track = leg.Track;
  const int type = track.TypeOfCourse;
  const bool upwind = type == kCourseBeat;
  const TBoatPerformance performance(leg.Polars);
  const TPackagePolars lookups;
  const TManoeuvreTimes manoeuvres{lookups.GetBeatTackTime(leg.Conditions.TrueWind, leg.Polars) / 3600,
                                   kGybeSeconds / 3600};
  const std::optional<double> stillWater = StillWaterHours(leg, performance, manoeuvres);
  if (!stillWater) {
    leg.Fail(TRoutingFailure::Failed, kMessageFailed);
    return;
  }
  TCourseSearchOptions options;
  options.StepHours = std::clamp(*stillWater / kIsochronesInStillWater, kShortestStep, kLongestStep);
  options.GiveUpHours = kGiveUpFactor * *stillWater;
  options.SectorWidth = std::clamp(track.TrackDistance / kSectorsPerLeg, kNarrowestSector, kWidestSector);
  result.StepHours = options.StepHours;

  const TLegWaters waters(leg, performance, manoeuvres);
  const TCourseSearchResult search = SearchFastestCourse(waters, options);
  result.Isochrones = search.Isochrones;
  result.IsochronePoints = search.Points;
  if (!search.Course) {
    switch (search.Failure) {
      case TCourseSearchFailure::Cancelled:
        leg.Fail(TRoutingFailure::Cancelled, kMessageRoutingCancelled);
        break;
      case TCourseSearchFailure::Aground:
        leg.Fail(TRoutingFailure::Shallows, kMessageShallow);
        break;
      case TCourseSearchFailure::NoWind:
        leg.Fail(TRoutingFailure::Failed, kMessageFailed);
        break;
      case TCourseSearchFailure::NotReached:
        leg.Fail(TRoutingFailure::MarkNotReached, MarkNotReachedMessage(options.GiveUpHours));
        break;
    }
    return;
  }
  leg.Fill(kStepResults, 2 * kProgressK + 70);
  SetBestCourse(*search.Course, track);
  leg.FinishTimed = true;
  TSuperRouting().GetCurrentsWindShift(leg);
  result.Manoeuvres = search.Course->Manoeuvres();

  track.ListLaylineLeft.Clear();
  track.ListLaylineRight.Clear();
  track.LayLinesValid = false;
  if (type == kCourseBeat || type == kCourseRun) {
    // Laylines are meaningful where the leg needs tacks or gybes: well
    // inside the beat (gybe) angle of the true wind.
    const double courseWind =
        leg.MathTools.AngleRad180(track.TrackAngle * kDegreesToRadians, leg.Conditions.TrueWind.Winkel) *
        kRadiansToDegrees;
    constexpr double kLaylineMargin = 5;
    track.LayLinesValid = upwind ? leg.Polars.BeatAngle - kLaylineMargin > courseWind
                                 : courseWind > leg.Polars.GybeAngle + kLaylineMargin;
    for (const bool left : {true, false}) {
      SetLayline(SailLayline(waters, left ? -1 : 1, upwind, options.StepHours, options.GiveUpHours), left, track);
    }
    SetLaylineCorners(type, upwind ? leg.Polars.BeatAngle : leg.Polars.GybeAngle, leg.Conditions.TrueWind.Winkel,
                      track);
    SetTopMarkApproach(track);
  }
  if (track.TrackVMG < kWarnVMG) leg.Message = kMessageWarnVMG;
}

}  // namespace

std::string MarkNotReachedMessage(double hours) {
  char text[64];
  std::snprintf(text, sizeof text, "Error: Mark not reached within %.1f hours!", hours);
  return text;
}

TLegRouting RouteLeg(const TRoutingData& leg, double startHours, const TPolars& polars,
                     const TRoutingConditions& conditions, const TRoutingOptions& options,
                     TRoutingProgress* progress) {
  // The leg type, the fans and the laylines compare the wind's direction with
  // courses within one turn; a direction of several turns (or below zero)
  // would turn those tests over, so it is reduced once here.
  const double direction = TMathTools().ReduceRad(conditions.TrueWind.Winkel);
  if (direction != conditions.TrueWind.Winkel && !std::isnan(direction)) {
    TRoutingConditions reduced = conditions;
    reduced.TrueWind.Winkel = direction;
    return RouteLeg(leg, startHours, polars, reduced, options, progress);
  }
  TLegContext context(leg, startHours, polars, conditions, options, progress);
  TLegRouting result;
  const TLegTypeDetection detection;
  const TPackagePolars& lookups = detection.Physics.PackagePolars;

  detection.GetCourseInWater(context);
  if (context.Valid) {
    context.Step(kStepCourseType, 1);
    detection.GetTypeOfCourse(context);
    result.Detection = context.Detection;
    context.Fill(kStepCourseType, kLegProgressAfterCourseType);

    const int type = context.Track.TypeOfCourse;
    const bool valid = type == kCourseBeat   ? lookups.GetValidBeat(context.Polars)
                       : type == kCourseRun ? lookups.GetValidRun(context.Polars)
                                             : lookups.GetValidReach(context.Polars);
    if (!valid) {
      context.Fail(TRoutingFailure::PolarsNotValid, type == kCourseBeat  ? kPolarsNotValidBeat
                                                     : type == kCourseRun ? kPolarsNotValidRun
                                                                          : kPolarsNotValidReach);
    } else {
      // The table's lookups for the true wind, also for a leg refused for its
      // estimate: they describe the wind, not the routing.
      lookups.GetPolarData(conditions.TrueWind, context.Polars);
      if (type != kCourseReach) result.PolarsForWind = context.Polars;
      // The estimate of a reach is that of a reach, with the stream at both
      // marks; a beat's or run's is its cone's.
      if (type == kCourseReach) detection.Physics.GetGridTimeDefault(kCourseReach, 1, context);
      if (context.LowVMG) {
        context.Fail(TRoutingFailure::LowVMGEstimate, kMessageLowVMGEstimate);
      } else {
        RouteCourse(context, result);
      }
    }
    context.FillToEnd(kStepResults);
  }

  result.Track = std::move(context.Track);
  result.FinishTimed = context.FinishTimed;
  if (!context.Valid) {
    result.Error = TRoutingError{context.FailureKind, context.Message};
  } else {
    result.Warning = context.Message;
  }
  return result;
}

}  // namespace corvane
