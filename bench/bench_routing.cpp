// Routing runs on the built-in data at the default moment (1 September 2016
// 15:00 local): the default course, Orrasey Post to Fennick Post, a beat of
// 2.99 nm in the default wind of 7 knots from 060; and a three-leg course
// in 12 knots from 095: a beat to Fennick Post, a reach of 2.17 nm on to
// buoy 37 and a run of 3.70 nm back to Orrasey Post. Each iteration of the
// first two is a whole silent run as printing starts it: the drawn field of
// the moment, the conditions of the run, and per leg the leg-type detection
// and the routing with its results; the last two time the routing of the
// legs alone.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "analysis/routing_run.h"
#include "built_in_course.h"
#include "core/type_names.h"

namespace corvane {
namespace {

void RunCourse(benchmark::State& bench, const std::string& waypoints, double knots, double degrees) {
  auto setup = std::make_unique<TBuiltInCourse>(waypoints, knots, degrees);
  if (!setup->Started) {
    bench.SkipWithError("the built-in start-up did not complete");
    return;
  }
  TRoutingRunResult result;
  for (auto _ : bench) {
    result = GetRoutingNew(true, false, setup->Apps, setup->Controls, setup->State);
    benchmark::DoNotOptimize(result);
  }
  std::string types;
  for (const auto& track : setup->State.ListRoutingData.Items) {
    types += (types.empty() ? "" : ", ") + TTypes().GetTypeOfCourse(track->TypeOfCourse);
  }
  bench.SetLabel(types);
  if (!result.AllRouted()) bench.SkipWithError(("not every leg routed: " + setup->State.AppMessage).c_str());
}

// The engine alone: the legs of a job prepared once, routed again and again.
void RouteJobOnly(benchmark::State& bench, const std::string& waypoints, double knots, double degrees) {
  auto setup = std::make_unique<TBuiltInCourse>(waypoints, knots, degrees);
  if (!setup->Started) {
    bench.SkipWithError("the built-in start-up did not complete");
    return;
  }
  const TRoutingJob job = PrepareRouting(true, false, setup->Apps, setup->Controls, setup->State);
  int routed = 0;
  for (auto _ : bench) {
    const TRoutedCourse course = RouteJob(job);
    routed = 0;
    for (const TLegRouting& leg : course.Legs) routed += leg.Routed() ? 1 : 0;
    benchmark::DoNotOptimize(routed);
  }
  bench.SetLabel(std::to_string(routed) + " of " + std::to_string(job.Legs.size()) + " legs routed");
}

void BM_RouteDefaultCourse(benchmark::State& bench) { RunCourse(bench, kDefaultCourse, 7, 60); }
void BM_RouteThreeLegs(benchmark::State& bench) { RunCourse(bench, kThreeLegCourse, 12, 95); }
void BM_RouteJobDefaultCourse(benchmark::State& bench) { RouteJobOnly(bench, kDefaultCourse, 7, 60); }
void BM_RouteJobThreeLegs(benchmark::State& bench) { RouteJobOnly(bench, kThreeLegCourse, 12, 95); }

BENCHMARK(BM_RouteDefaultCourse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RouteThreeLegs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RouteJobDefaultCourse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RouteJobThreeLegs)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace corvane
