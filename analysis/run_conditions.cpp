/*
 * Builds the routing conditions for the state's moment: the true wind, the stream everywhere, the
 * navigable water and a wind that varies with position and elapsed hours. StreamOfMoment picks the
 * stream's source: a loaded GRIB current or the simulator's cube taken as they stand, or else the
 * tidal atlas scaled to the moment's tide range. The water and the wind cube are held by shared
 * pointers captured in the returned functions, so those functions keep them alive after the state
 * changes.
 */
#include "analysis/run_conditions.h"

#include <cmath>
#include <memory>

#include "core/date_time.h"
#include "tides/in_water.h"
#include "tides/stream_snapshot.h"

namespace corvane {

namespace {

// Whole seconds of hours, truncated toward zero, as every routing query has
// taken its time.
std::int64_t WholeSeconds(double hours) { return static_cast<std::int64_t>(std::trunc(hours * 3600)); }

// The atlas's charts around the moment: the chart ring that the tide model
// writes into a cube list for that moment.
TChartWindow AtlasWindow(const TPackageTides& tides, std::size_t fields) {
  TListVektorCubeLight indexing;
  // One zeroed slot per chart of the atlas, so the tide model has a time field of the atlas's size
  // to write its indexing into before ChartWindowOf reads the window back.
  indexing.TimeField.assign(fields, 0);
  tides.SetStreamCubeLightIndexing(indexing);
  return ChartWindowOf(indexing);
}

// A cube's fields as they stand (a GRIB current's, or the simulator's cube,
// which the tide model does not touch).
std::shared_ptr<const TUnpackedStreamAtlas> FieldsAsTheyStand(const TListVektorCubeLight& cube) {
  auto atlas = std::make_shared<TUnpackedStreamAtlas>();
  for (const TVektorCubeLight& source : cube.ListVektorCube) {
    TUnpackedStreamAtlas::TCube& out = atlas->Cubes.emplace_back(StreamCubeOf(source));
    for (const TVektorFieldLight& field : source.ListVektorField) out.Fields.push_back(field.ValueC);
  }
  return atlas;
}

std::shared_ptr<const TStreamSnapshot> StreamOfMoment(const TInterfaceApplicationMobile& state,
                                                      TPackageCurrents& currents) {
  // A hidden current gives no snapshot, and BuildRoutingConditions then leaves the stream as
  // default-constructed.
  if (state.HideCurrent) return nullptr;
  const TDateTime moment = state.DateTimeGMT;
  // A GRIB current is used only when it is loaded and its cube index is 0; its window lists every
  // field in order, so with three times the fields are 0, 1 and 2.
  if (state.GRIBCurrentLoaded && state.GRIBCurrentCube == 0) {
    const TListVektorCubeLight& grib = state.CubeLoRes;
    TChartWindow window;
    for (std::size_t f = 0; f < grib.TimeField.size(); ++f) {
      window.Times.push_back(grib.TimeField[f]);
      window.Fields.push_back(static_cast<int>(f));
    }
    return std::make_shared<TStreamSnapshot>(FieldsAsTheyStand(grib), std::move(window), moment,
                                             state.TideTimeShift);
  }
  if (state.AppType == kAppTypeSimulator) {
    return std::make_shared<TStreamSnapshot>(FieldsAsTheyStand(state.CubeHiRes), ChartWindowOf(state.CubeHiRes),
                                             moment, state.TideTimeShift);
  }
  TPackageTides& tides = currents.PackageTides;
  // Without tides for the moment there is no stream.
  if (!tides.GetTides(moment)) return nullptr;
  // The chart times follow the reference gauge (low or high water); the list must be chosen before
  // the index is looked up, and both before AtlasWindow reads the indexing.
  tides.SetListChartTimes(state.RefTide == kGaugeLowWater ? tides.ListTideTimesLW : tides.ListTideTimesHW);
  tides.GetListChartTimeIndex(moment);
  const TListVektorCubeLight& atlas = state.CubeHiRes;
  // The day's mean range places the moment between neaps and springs; the scaled atlas comes from
  // the currents' cache, keyed on the cube, both mean ranges, this range and the range shift.
  const double range = tides.GetMeanTideRange(state.SecondaryPort, 0, moment);
  std::shared_ptr<const TUnpackedStreamAtlas> unpacked = currents.StreamAtlases.Get(
      atlas, tides.MeanRangeNeaps, tides.MeanRangeSprings, range, state.TideRangeShift);
  return std::make_shared<TStreamSnapshot>(std::move(unpacked), AtlasWindow(tides, atlas.TimeField.size()),
                                           moment, state.TideTimeShift);
}

}  // namespace

TRoutingConditions BuildRoutingConditions(const TInterfaceApplicationMobile& state,
                                          TPackageCurrents& currents) {
  TRoutingConditions conditions;
  conditions.TrueWind = state.Wind.TrueWind;

  if (std::shared_ptr<const TStreamSnapshot> stream = StreamOfMoment(state, currents)) {
    conditions.Stream = stream->Everywhere();
  }
  // The simulator gets no navigable-water tests, so its routes are not limited by depth.
  if (state.AppType != kAppTypeSimulator) {
    std::shared_ptr<const TNavigableWater> water = currents.NavigableWaters.Get(
        state.ListMapTiles, state.ListDrafts, state.ListInvDrafts, state.IndexDepthLine);
    // The water is captured by value, so both tests keep the shared water alive for as long as the
    // conditions live.
    conditions.Navigable = [water](const TMinutes& position) { return water->Contains(position); };
    conditions.NavigableBetween = [water](const TMinutes& from, const TMinutes& to) {
      return water->ContainsPiece(from, to);
    };
  }

  if (state.GRIBWindLoaded && !state.CubeWind.ListVektorCube.empty()) {
    auto wind = std::make_shared<TListVektorCubeLight>(state.CubeWind);
    // The searches build their buckets on first use; build them here, before
    // the cube is shared, so that readers only read.
    wind->GetNearestPositions(0, TMinutes{});
    const TDateTime moment = state.DateTimeGMT;
    const TMathTools math;
    const TCartesian fixed = math.PolarToCartesian(state.Wind.TrueWind);
    std::shared_ptr<const TListVektorCubeLight> shared = std::move(wind);
    conditions.Wind = [shared, moment, fixed](const TMinutes& position, double hours) {
      // The elapsed hours are truncated to whole seconds: 1.5 h gives 5400 s, and 0.0005 h (1.8 s)
      // gives 1 s.
      const TDateTime t = IncSecond(moment, WholeSeconds(hours));
      // A time outside the GRIB cube falls back to the state's fixed true wind, converted once to
      // Cartesian.
      if (!shared->GetDateTimeInCube(t)) return fixed;
      return shared->GetTINVektor(false, 0, position, t);
    };
  }
  return conditions;
}

}  // namespace corvane
