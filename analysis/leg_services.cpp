/*
 * Writes one leg's routing result into the application state and keeps the routing flags
 * consistent. ApplyLegRouting handles three outcomes. Marks ashore invalidate everything before
 * any result is copied. Invalid polars keep only the course type. Every other outcome copies the
 * results, times the finish, takes the wind polars and invalidates the routing if an error
 * remains. SetTrackStartTime chains legs, each starting at the previous leg's finish. Whenever
 * GetDrawRouting leaves DrawRouting false, or routing ends invalid, ResetRouting clears every
 * track's RoutingEnabled together with RoutingValid and DrawRouting.
 */
#include "analysis/leg_services.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include "core/date_time.h"

namespace corvane {

namespace {

// Whole seconds, halves to even (the default rounding mode), as the grids
// time a leg's finish.
std::int64_t WholeSeconds(double hours) {
  // nearbyint follows the current rounding mode: 1.25 h gives 4500 s, and a product of 2.5 s gives
  // 2 under the default mode.
  return static_cast<std::int64_t>(std::nearbyint(hours * 3600));
}

// The fields a leg's routing writes.
void CopyResults(const TRoutingData& from, TRoutingData& to) {
  // Start times, marks and positions are not among the copied fields, so the target keeps its own.
  to.TypeOfCourse = from.TypeOfCourse;
  to.TimeBestCourse = from.TimeBestCourse;
  to.TimeLaylineLeft = from.TimeLaylineLeft;
  to.TimeLaylineRight = from.TimeLaylineRight;
  to.ListBestCourse.Clone(from.ListBestCourse);
  to.ListLaylineLeft.Clone(from.ListLaylineLeft);
  to.ListLaylineRight.Clone(from.ListLaylineRight);
  to.LayLinesValid = from.LayLinesValid;
  to.LayLineCrossRight = from.LayLineCrossRight;
  to.LayLineCrossLeft = from.LayLineCrossLeft;
  to.ListBoat = from.ListBoat;
  to.TrackVMG = from.TrackVMG;
  to.TrackMinVMG = from.TrackMinVMG;
  to.StreamOnTrack = from.StreamOnTrack;
  to.FinalTack = from.FinalTack;
  to.FinalCourse = from.FinalCourse;
  to.CurrentsWind = from.CurrentsWind;
  to.CurrentsWindShift = from.CurrentsWindShift;
}

}  // namespace

bool TLegServices::ApplyLegRouting(bool SilentMode, const TLegRouting& Routed, TRoutingData& RoutingData,
                                   TInterfaceApplicationMobile& InterfaceApplicationMobile) {
  TInterfaceApplicationMobile& state = InterfaceApplicationMobile;
  const std::optional<TRoutingError>& error = Routed.Error;
  // Returns before ListDetection is cloned, so the previous detection list stays in place.
  if (error && error->Kind == TRoutingFailure::MarksAshore) {
    state.RoutingValid = false;
    state.AppMessage = error->Message;
    // Like every invalid leg, it leaves nothing of the run to draw.
    ResetRouting(state);
    return false;
  }
  state.ListDetection.Clone(Routed.Detection);
  // Only the course type is taken from a run with invalid polars; the other results of the target
  // are left as they were.
  if (error && error->Kind == TRoutingFailure::PolarsNotValid) {
    RoutingData.TypeOfCourse = Routed.Track.TypeOfCourse;
    state.AppMessage = error->Message;
  } else {
    CopyResults(Routed.Track, RoutingData);
    // The finish is the start plus the best-course time in whole seconds, the same offset added to
    // the GMT and local starts.
    if (Routed.FinishTimed) {
      const std::int64_t seconds = WholeSeconds(RoutingData.TimeBestCourse);
      RoutingData.DateTimeFinishGMT = IncSecond(RoutingData.DateTimeStartGMT, seconds);
      RoutingData.DateTimeFinishLOC = IncSecond(RoutingData.DateTimeStartLOC, seconds);
    }
    // Only these five lookups are copied into the state's polars.
    if (Routed.PolarsForWind) {
      const TPolars& lookups = *Routed.PolarsForWind;
      state.Polars.BeatSpeed = lookups.BeatSpeed;
      state.Polars.BeatAngle = lookups.BeatAngle;
      state.Polars.RunSpeed = lookups.RunSpeed;
      state.Polars.GybeAngle = lookups.GybeAngle;
      state.Polars.BeatTackTime = lookups.BeatTackTime;
    }
    // A remaining error still lets the results through but marks routing invalid; its message
    // takes precedence over a warning.
    if (error) {
      state.RoutingValid = false;
      state.AppMessage = error->Message;
    } else if (!Routed.Warning.empty()) {
      state.AppMessage = Routed.Warning;
    }
    if (DebugRouting) LogRouting(Routed, RoutingData, state);
  }

  // Silent mode sets DrawRouting without the time check, but the invalid-routing reset below still
  // clears it.
  if (SilentMode) {
    state.DrawRouting = true;
  } else {
    GetDrawRouting(state);
  }
  if (!state.RoutingValid) ResetRouting(state);
  // The return value comes from Routed itself, not from RoutingValid.
  return Routed.Routed();
}

void TLegServices::SetTrackStartTime(int IndexTrack, bool SingleTrack,
                                     TInterfaceApplicationMobile& InterfaceApplicationMobile) {
  TListRoutingData& tracks = InterfaceApplicationMobile.ListRoutingData;
  // Nothing is done for an index outside the list.
  TRoutingData* track = tracks.GetItem(IndexTrack);
  if (track == nullptr) return;
  const TRoutingData* previous = tracks.GetItem(IndexTrack - 1);
  // A track with no previous item, or one routed on its own, starts at the state's current moment.
  if (previous == nullptr || SingleTrack) {
    track->DateTimeStartGMT = InterfaceApplicationMobile.DateTimeGMT;
    track->DateTimeStartLOC = InterfaceApplicationMobile.DateTimeLOC;
  } else {
    track->DateTimeStartGMT = previous->DateTimeFinishGMT;
    track->DateTimeStartLOC = previous->DateTimeFinishLOC;
  }
}

void TLegServices::SetHoursToRefTideText(TRoutingData& RoutingData,
                                         TInterfaceApplicationMobile& InterfaceApplicationMobile) {
  RoutingData.HoursToRefTideText = PackageCurrents.PackageTides.GetTimeToRefTideText(
      InterfaceApplicationMobile.TimeZoneOffset, InterfaceApplicationMobile.TimeZone, RoutingData.DateTimeStartGMT);
}

void TLegServices::GetDrawRouting(TInterfaceApplicationMobile& InterfaceApplicationMobile) {
  TInterfaceApplicationMobile& state = InterfaceApplicationMobile;
  const auto& tracks = state.ListRoutingData.Items;
  // With boats drawn on the track, routing is shown while the moment lies between the first routed
  // track's start and the last routed track's finish, both ends included.
  if (state.DrawBoatsOnTrack) {
    state.DrawRouting = false;
    if (state.RoutingValid) {
      const auto routed = [](const std::unique_ptr<TRoutingData>& track) { return track->RoutingEnabled; };
      const auto first = std::find_if(tracks.begin(), tracks.end(), routed);
      const auto last = std::find_if(tracks.rbegin(), tracks.rend(), routed);
      if (first != tracks.end() && last != tracks.rend()) {
        state.DrawRouting = (*first)->DateTimeStartGMT <= state.DateTimeGMT &&
                            state.DateTimeGMT <= (*last)->DateTimeFinishGMT;
      }
    }
  } else {
    // Otherwise routing is shown only at the exact start moment of the first track, and only when
    // that track is routed.
    const TRoutingData* first = state.ListRoutingData.GetItem(0);
    state.DrawRouting = first != nullptr && state.DateTimeGMT == first->DateTimeStartGMT &&
                        first->RoutingEnabled && state.RoutingValid;
  }
  // A hidden routing is also discarded, so nothing stale is drawn later.
  if (!state.DrawRouting) ResetRouting(state);
}

void TLegServices::ResetRouting(TInterfaceApplicationMobile& InterfaceApplicationMobile) {
  for (const std::unique_ptr<TRoutingData>& track : InterfaceApplicationMobile.ListRoutingData.Items) {
    track->RoutingEnabled = false;
  }
  InterfaceApplicationMobile.RoutingValid = false;
  InterfaceApplicationMobile.DrawRouting = false;
}

void TLegServices::SetRoutingLineStroke(TInterfaceApplicationMobile& InterfaceApplicationMobile) {
  TListRoutingData& tracks = InterfaceApplicationMobile.ListRoutingData;
  // TrackType 0 and 2 style only the first track, 3 leaves it to the list, and 1 draws the beat
  // solid and the run dashed; other types leave the strokes unchanged.
  switch (InterfaceApplicationMobile.TrackType) {
    case 0:
    case 2:
      if (TRoutingData* track = tracks.GetItem(0)) track->StrokeDash = TStrokeDash::Solid;
      break;
    case 3:
      tracks.SetRoutingLineStroke();
      break;
    case 1:
      if (TRoutingData* beat = tracks.GetItem(0)) beat->StrokeDash = TStrokeDash::Solid;
      if (TRoutingData* run = tracks.GetItem(1)) run->StrokeDash = TStrokeDash::Dash;
      break;
    default:
      break;
  }
}

void TLegServices::LogRouting(const TLegRouting& Routed, const TRoutingData& RoutingData,
                              const TInterfaceApplicationMobile& state) {
  // An item with no arguments goes first, before the leg's fields.
  RoutingLog.AddItem();
  RoutingLog.AddItem("Track", RoutingData.BuoyStart + " -> " + RoutingData.BuoyFinish);
  RoutingLog.AddItem("TypeOfCourse", RoutingData.TypeOfCourse);
  RoutingLog.AddItem("RoutingValid", state.RoutingValid);
  RoutingLog.AddItem("AppMessage", state.AppMessage);
  RoutingLog.AddItem("StepHours", Routed.StepHours);
  RoutingLog.AddItem("Isochrones", Routed.Isochrones);
  RoutingLog.AddItem("IsochronePoints", Routed.IsochronePoints);
  RoutingLog.AddItem("Manoeuvres", Routed.Manoeuvres);
  RoutingLog.AddItem("TimeBestCourse", RoutingData.TimeBestCourse);
}

}  // namespace corvane
