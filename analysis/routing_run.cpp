/*
 * Carries out a routing run against the shared application state. PrepareRouting copies what the
 * legs need into a TRoutingJob, and RouteJob turns that job into one TLegRouting per leg tried.
 * ApplyRouting then writes those results back by position: result leg k belongs to track
 * FirstTrack + k. Only the first and third steps touch the state; the job and the routed course
 * pass between them by value. TCourseProgress merges the legs' progress reports into one value for
 * the caller, and RoutingInputsKey turns a run's inputs into a text for comparing two states.
 */
#include "analysis/routing_run.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/run_conditions.h"
#include "core/date_time.h"

namespace corvane {

namespace {

// Without a message sink (Messages nullptr) the text is dropped.
void ShowMessage(TPackageControls& controls, TMessageKind kind, const std::string& text) {
  if (controls.Messages != nullptr) controls.Messages->ShowMessage(kind, text);
}

// The progress of a course whose legs route at the same time: each leg's
// value on the leg scale, and the course's as their mean, handed on with the
// text of the leg that reported last.
class TCourseProgress {
 public:
  TCourseProgress(TRoutingProgress& outer, int legs)
      : outer_(outer), values_(static_cast<std::size_t>(legs)) {
    // std::atomic can be neither copied nor moved, so the vector is sized in the constructor and
    // each value is then stored as 0; the course therefore reads 0 until a leg reports.
    for (std::atomic<float>& value : values_) value = 0;
  }

  // The listener handed to one leg's RouteLeg: its reports go to the course under its leg index,
  // and a stop asked of the outer listener stops every leg.
  class TLeg : public TRoutingProgress {
   public:
    TLeg(TCourseProgress& course, int leg) : course_(course), leg_(leg) {}
    void Report(const std::string& text, float value) override { course_.Report(leg_, text, value); }
    bool StopRequested() const override { return course_.outer_.StopRequested(); }

   private:
    TCourseProgress& course_;
    int leg_;
  };

 private:
  // Example: with three legs at 1, 0.5 and 0, the course reports 1.5 / 3 = 0.5, labelled "Leg 2 of
  // 3: ..." when leg index 1 reported; a single leg passes its text unchanged.
  void Report(int leg, const std::string& text, float value) {
    values_[static_cast<std::size_t>(leg)] = value;
    float sum = 0;
    for (const std::atomic<float>& v : values_) sum += v;
    const std::string label =
        values_.size() > 1 ? "Leg " + std::to_string(leg + 1) + " of " + std::to_string(values_.size()) + ": " + text
                           : text;
    // Only the call to the outer listener is under the lock, so it receives one report at a time;
    // the values themselves are read atomically before it.
    std::lock_guard<std::mutex> lock(mutex_);
    outer_.Report(label, sum / static_cast<float>(values_.size()));
  }

  TRoutingProgress& outer_;
  std::vector<std::atomic<float>> values_;
  std::mutex mutex_;
};

}  // namespace

TRoutingJob PrepareRouting(bool SilentMode, bool SingleTrack, TPackageApps& PackageApps,
                           TPackageControls& PackageControls,
                           TInterfaceApplicationMobile& InterfaceApplicationMobile,
                           TRoutingRunWindow* Window, bool DrawBeforeRun) {
  TInterfaceApplicationMobile& state = InterfaceApplicationMobile;
  TPackageApps& apps = PackageApps;
  // Without a window, the calls go to a local TRoutingRunWindow whose operations do nothing.
  TRoutingRunWindow none;
  TRoutingRunWindow& window = Window != nullptr ? *Window : none;
  TRoutingJob job;
  job.SilentMode = SilentMode;
  job.SingleTrack = SingleTrack;

  // Field and wind are taken first because BuildRoutingConditions below copies from the state they
  // fill. The reset also comes before the wind check, so no old results stay shown when the run is
  // refused.
  apps.PackageCurrents.GetTidalCurrents(kCurrentsSourceDrawn, state);
  apps.GetGRIBWindField(state);
  apps.GetTrueGRIBWindCourse(state);
  apps.ResetRouting(state);
  apps.SetRoutingLineStroke(state);
  if (DrawBeforeRun) window.DrawOffScreen();

  // Written as a negated >= so that a NaN wind speed is refused too. A refused run returns a job
  // with Started false, which RouteJob and ApplyRouting pass over.
  if (!SilentMode && !(state.Wind.TrueWind.Betrag >= kRoutingMinWindSpeed)) {
    ShowMessage(PackageControls, TMessageKind::Information, kMessageLowWindSpeed);
    return job;
  }
  job.Started = true;
  if (!SilentMode) {
    window.ShowResultsTab();
    window.SetControlsRouting(false);
    window.SetDataResults();
    if (DrawBeforeRun) window.RepaintMap();
  }

  const TListRoutingData& tracks = state.ListRoutingData;
  // Example: SingleTrack with IndexTrack 2 gives the range 2 ... 2; without it, four tracks give 0
  // ... 3.
  job.FirstTrack = SingleTrack ? tracks.IndexTrack : 0;
  job.LastTrack = SingleTrack ? tracks.IndexTrack : tracks.Count() - 1;
  for (int i = job.FirstTrack; i <= job.LastTrack; ++i) {
    const TRoutingData* track = tracks.GetItem(i);
    // A missing item ends the range just before it, so LastTrack keeps matching the copied Legs.
    // An IndexTrack outside the list gives LastTrack = FirstTrack - 1 and no legs.
    if (track == nullptr) {
      job.LastTrack = i - 1;
      break;
    }
    // The legs are copied so that RouteJob reads no state while ApplyRouting later writes the
    // tracks.
    job.Legs.push_back(*track);
  }
  job.MomentGMT = state.DateTimeGMT;
  job.Conditions = BuildRoutingConditions(state, apps.PackageCurrents);
  job.Polars = state.Polars;
  job.Options.MaxHoursToFinish = state.MaxTimeToFinish;
  return job;
}

TRoutedCourse RouteJob(const TRoutingJob& Job, TRoutingProgress* Progress) {
  TRoutedCourse routed;
  const int legs = static_cast<int>(Job.Legs.size());
  // A refused job, or one with no legs, gives an empty course.
  if (!Job.Started || legs == 0) return routed;
  std::unique_ptr<TCourseProgress> course;
  if (Progress != nullptr) course = std::make_unique<TCourseProgress>(*Progress, legs);
  TDateTime start = Job.MomentGMT;
  for (int i = 0; i < legs; ++i) {
    const TRoutingData& leg = Job.Legs[static_cast<std::size_t>(i)];
    std::unique_ptr<TCourseProgress::TLeg> listener;
    if (course) listener = std::make_unique<TCourseProgress::TLeg>(*course, i);
    // The date difference times 24 is the leg's offset in hours from the chosen moment: a leg
    // starting 0.0625 days later starts at 1.5 hours.
    const double hours = (start - Job.MomentGMT) * 24;
    TLegRouting& result = routed.Legs.emplace_back(
        RouteLeg(leg, hours, Job.Polars, Job.Conditions, Job.Options, listener.get()));
    // A polar refusal does not end the course, and the next leg then starts from the refused leg's
    // old finish. Any other error, a cancel included, stops here, so Routed.Legs can be shorter
    // than Job.Legs.
    if (result.Error && result.Error->Kind != TRoutingFailure::PolarsNotValid) break;
    // A timed finish adds the best course's hours rounded to whole seconds (1.25 h gives 4500 s);
    // otherwise the leg's DateTimeFinishGMT as copied into the job is used.
    start = result.FinishTimed
                ? IncSecond(start, static_cast<std::int64_t>(std::nearbyint(result.Track.TimeBestCourse * 3600)))
                : leg.DateTimeFinishGMT;
  }
  return routed;
}

TRoutingRunResult ApplyRouting(const TRoutingJob& Job, const TRoutedCourse& Routed,
                               TPackageApps& PackageApps, TPackageControls& PackageControls,
                               TInterfaceApplicationMobile& InterfaceApplicationMobile,
                               TRoutingRunWindow* Window) {
  TInterfaceApplicationMobile& state = InterfaceApplicationMobile;
  TPackageApps& apps = PackageApps;
  TRoutingRunWindow none;
  TRoutingRunWindow& window = Window != nullptr ? *Window : none;
  TRoutingRunResult result;
  // A refused job changes nothing in the state; its result keeps Started false.
  if (!Job.Started) return result;
  result.Started = true;
  const bool silent = Job.SilentMode;

  TListRoutingData& tracks = state.ListRoutingData;
  // AppMessage is cleared once for the whole run, and RoutingValid is set before the first leg;
  // the loop condition then stops after the leg that sets it false.
  state.AppMessage.clear();
  state.RoutingValid = true;
  // Each leg's messages, in order, shown once the chart shows the course.
  std::vector<std::string> messages;
  for (int i = Job.FirstTrack; i <= Job.LastTrack && state.RoutingValid; ++i) {
    TRoutingData* track = tracks.GetItem(i);
    // Routed legs are counted from the job's first track, so track FirstTrack + k takes
    // Routed.Legs[k].
    const std::size_t leg = static_cast<std::size_t>(i - Job.FirstTrack);
    // A shorter routed course (RouteJob stopped at a failing leg) ends the loop at its last routed
    // leg.
    if (track == nullptr || leg >= Routed.Legs.size()) break;
    // IndexTrack is set first because the later calls here, ApplyLegRouting and the line styles,
    // work on the selected track. The start moment comes before the high-water text, which is
    // taken for that moment.
    tracks.IndexTrack = i;
    track->RoutingEnabled = true;
    apps.SetTrackStartTime(i, Job.SingleTrack, state);
    apps.SetHoursToRefTideText(*track, state);
    // The ashore warning is queued before the leg's own message, so the messages keep leg order.
    if (!silent && apps.GetCourseAshore(*track, state)) messages.emplace_back(kMessageCourseAshore);

    const TLegRouting& routed = Routed.Legs[leg];
    const bool cancelled = routed.Error && routed.Error->Kind == TRoutingFailure::Cancelled;
    result.Cancelled = result.Cancelled || cancelled;
    ++result.LegsTried;
    if (apps.ApplyLegRouting(silent, routed, *track, state)) ++result.LegsRouted;
    apps.SetRoutingLineStroke(state);
    // A cancelled leg's text is not queued.
    if (!silent && !cancelled && !state.AppMessage.empty()) messages.push_back(state.AppMessage);
  }

  // Whichever leg came last, a windward-leeward course selects track 0 again.
  if (state.TrackType == kTrackTypeWindwardLeeward) tracks.IndexTrack = 0;
  // The chart is drawn once, after all legs, and even when the run is silent.
  window.DrawOffScreen();
  if (!silent) {
    window.RepaintMap();
    // Messages come after the repaint, so each one shows over a chart that already has the course.
    for (const std::string& message : messages) ShowMessage(PackageControls, TMessageKind::Plain, message);
    window.SetDataResults();
    window.SetControlsRouting(true);
    window.SetTimeSteps();
  }
  result.RoutingValid = state.RoutingValid;
  return result;
}

std::string RoutingInputsKey(const TInterfaceApplicationMobile& InterfaceApplicationMobile) {
  const TInterfaceApplicationMobile& state = InterfaceApplicationMobile;
  std::ostringstream key;
  // Seventeen significant digits tell any two doubles apart, so a changed wind or polar value
  // changes the key.
  key.precision(17);
  // The three GRIB flags are written with no separator between them, as in "101".
  key << state.DateTimeGMT << ' ' << state.Wind.TrueWind.Betrag << ' ' << state.Wind.TrueWind.Winkel << ' '
      << state.GRIBWindLoaded << state.GRIBWindValid << state.GRIBCurrentLoaded << ' ' << state.TideTimeShift << ' '
      << state.TideRangeShift << ' ' << state.HideCurrent << ' ' << state.IndexDepthLine << ' ' << state.BoatClass
      << ' ' << state.TrackType << ' ' << state.ListWayPoints << ' ' << state.ListRoutingData.IndexTrack << ' '
      << state.ListRoutingData.IndexTopMark << ' ' << state.MaxTimeToFinish;
  // Every value of the polar table and each track's start and finish coordinates go into the key,
  // with " | " before each track.
  for (const std::vector<double>& column : state.Polars.Velocity) {
    for (const double speed : column) key << ' ' << speed;
  }
  for (const auto& track : state.ListRoutingData.Items) {
    key << " | " << track->TrackStart.Lon << ' ' << track->TrackStart.Lat << ' ' << track->TrackFinish.Lon << ' '
        << track->TrackFinish.Lat;
  }
  return key.str();
}

TRoutingRunResult GetRoutingNew(bool SilentMode, bool SingleTrack, TPackageApps& PackageApps,
                                TPackageControls& PackageControls,
                                TInterfaceApplicationMobile& InterfaceApplicationMobile,
                                TRoutingRunWindow* Window) {
  const TRoutingJob job =
      PrepareRouting(SilentMode, SingleTrack, PackageApps, PackageControls, InterfaceApplicationMobile, Window);
  // RouteJob runs without a listener here: no progress is reported and no stop can be asked.
  const TRoutedCourse routed = RouteJob(job);
  return ApplyRouting(job, routed, PackageApps, PackageControls, InterfaceApplicationMobile, Window);
}

TRoutingRunResult GetRoutingThrough(int LastTrack, bool SilentMode, TPackageApps& PackageApps,
                                    TPackageControls& PackageControls,
                                    TInterfaceApplicationMobile& InterfaceApplicationMobile,
                                    TRoutingRunWindow* Window) {
  TRoutingJob job =
      PrepareRouting(SilentMode, false, PackageApps, PackageControls, InterfaceApplicationMobile, Window);
  // This only ever shortens the job; a LastTrack at or beyond its end leaves the whole course.
  // Example: five tracks and LastTrack 2 give LastTrack 2 and three legs. LastTrack -1 gives
  // FirstTrack - 1 and no legs, a run that is Started yet tries none.
  if (job.LastTrack > LastTrack) {
    job.LastTrack = std::max(LastTrack, job.FirstTrack - 1);
    job.Legs.resize(static_cast<std::size_t>(job.LastTrack - job.FirstTrack + 1));
  }
  const TRoutedCourse routed = RouteJob(job);
  return ApplyRouting(job, routed, PackageApps, PackageControls, InterfaceApplicationMobile, Window);
}

}  // namespace corvane
