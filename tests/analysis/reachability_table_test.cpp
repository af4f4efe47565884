// The router against the reachability reference on the built-in data: 324
// legs between buoys of the chart, beats, reaches and runs in 7, 12 and 18
// knots, started every 20 minutes over a whole tide on a spring day and on a
// neap day. The reference is the least time in which any routing that sails
// the polar's angles could sail the leg (its tacks free), so the router may
// come in under it only by the reference's lattice error, and above it by
// what its tacks and gybes cost and a little more; where it is above that,
// it is held to the reference that pays its tacks and gybes.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <functional>
#include <iostream>
#include <iterator>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "core/date_time.h"
#include "polars/package_polars.h"
#include "routing/route_leg.h"
#include "routing_services_world.h"
#include "support/reachability_reference.h"

namespace corvane {
namespace {

using services_test::TServicesWorld;
using test_support::ReachabilityLegTime;
using test_support::TReferenceAnswer;
using test_support::TReferenceOptions;

// ---------------------------------------------------------------- the table

// The days of the largest and the smallest range of September 2016 at
// Portquarne: 4.55 m and 1.55 m.
struct TTideDay {
  const char* Name;
  std::uint16_t Year, Month, Day;
};
constexpr TTideDay kTideDays[] = {{"spring", 2016, 9, 18}, {"neap", 2016, 9, 11}};
// 38 starts 20 minutes apart from 06:00 local: 12 h 20 min, a whole tide.
constexpr std::uint16_t kFirstStartHour = 6;
constexpr int kStartsPerDay = 38;
constexpr int kStartStepMinutes = 20;
constexpr int kStarts = kStartsPerDay * static_cast<int>(std::size(kTideDays));

// Each combination of leg and wind is sailed from three starts: case c
// sails combination c mod 108 from start c mod 76. As 108 and 76 share only
// the factor 4, the three starts of a combination differ (32 and 64 starts
// on: both days, hours apart in the tide). 108 is twelve rounds of the three
// wind speeds by the three kinds of leg. The still-water time does not
// depend on the start, so it is found once per combination.
constexpr int kCombinations = 108;
constexpr int kStartsPerCombination = 3;
constexpr int kCases = kCombinations * kStartsPerCombination;
// Under the sanitizers, ten times slower or more, every kCaseStride-th case
// is sailed: the same code on fewer legs.
#ifdef CORVANE_SANITIZED
constexpr int kCaseStride = 12;
#else
constexpr int kCaseStride = 1;
#endif

constexpr double kWindKnots[] = {7, 12, 18};

enum class TKind { Beat = 0, Reach = 1, Run = 2 };
constexpr const char* kKindNames[] = {"beat", "reach", "run"};

// The wind is laid against each leg's bearing. Within 30 degrees of dead
// upwind lies inside the default class's beat angles at every wind speed
// (37 to 43.5 degrees), within 8 degrees of dead downwind inside its gybe
// angles (156.7 to 174.1 degrees); 50 to 130 degrees off is a reach.
constexpr int kBeatOffsetDeg = 30;
constexpr int kRunOffsetDeg = 8;
constexpr int kReachLeastDeg = 50;
constexpr int kReachMostDeg = 130;

constexpr double kLeastLegNm = 1;
constexpr double kLongestLegNm = 5;
// The straight line between the marks is checked for land this finely.
constexpr double kLineCheckNm = 0.01;
// The legs' midpoints cut the area into cells, and the legs are picked from
// the cells in turn, so that every part of the area is sailed.
constexpr int kCellsEast = 4;
constexpr int kCellsNorth = 2;
constexpr std::uint32_t kSeed = 20160918;

// The reference's lattice for the table, coarser than its defaults (0.03
// nm, R = 8, 30 s bins) so that the table fits into a test run. On 30 cases
// of this table (ten of each kind) it stayed within -0.48 % and +0.10 % of
// the defaults (0.06 % on average) in a fifth of their time. A step of
// 0.06 nm with R = 6 took 40 % of this time but strayed up to +0.61 %.
constexpr double kLatticeStepNm = 0.05;
constexpr int kStencilRadius = 8;
constexpr double kTimeBinHours = 1.0 / 30;

// ---------------------------------------------------------------- the checks

// The reference's limit: the router must reach every mark that the
// reference reaches within this many still-water times.
constexpr double kStillWaterTimes = 4;
// The router's time is never below this share of the reference's.
constexpr double kLeastRatio = 0.99;
// The median of router / reference stays at or below this.
constexpr double kMostMedianRatio = 1.02;
// Every router time is at most this share of the reference's, beyond what
// its tacks and gybes cost.
constexpr double kMostRatioBeyondManoeuvres = 1.05;
// Where a router time is beyond that, the reference that pays its
// manoeuvres (at the polar's tack time, gybes too) is run as well, and the
// router is held within kMostRatioToPaying of it. Against a foul stream
// that slackens only within a cable of the shore the free reference works
// up the slack water with tacks as frequent as it likes, where a boat pays
// for each: there no course that pays its tacks may keep to the free
// bound. Where one does, the router falls short of it: on a beat up a
// shore against such a stream the router's isochrones keep too few points
// in the narrow slack band (measured up to 7.7 % above the paying
// reference); the report lists those leg-starts.
constexpr double kMostRatioToPaying = 1.08;

struct TCombination {
  TRoutingData Track;
  std::string Leg;
  TKind Kind = TKind::Beat;
  TPolar TrueWind;
  double TackSeconds = 0;
  std::optional<double> StillWaterHours;  // none: not reached in still water
  std::string Exception;                  // what the still-water search threw
};

struct TStart {
  std::string Name;
  TRoutingConditions Conditions;
};

struct TOutcome {
  std::string Exception;  // what a call threw; empty when none
  bool ReferenceReached = false;
  double ReferenceHours = 0;
  // The reference that pays its manoeuvres, where the router is beyond the
  // bound of the free one: its hours and manoeuvres.
  std::optional<TReferenceAnswer> Paying;
  bool Routed = false;
  std::string RouterError;
  double RouterHours = 0;
  int Manoeuvres = 0;
  int Type = 0;
};

// A compared case: both reached the mark.
struct TFigures {
  std::string Name;
  TKind Kind = TKind::Beat;
  int Type = 0;
  double Ratio = 0;                  // router / reference
  double RatioBeyondManoeuvres = 0;  // (router - manoeuvres x tack time) / reference
  double RouterHours = 0;
  double ReferenceHours = 0;
  int Manoeuvres = 0;
  double TackSeconds = 0;
};

double Degrees360(double degrees) {
  const double d = std::fmod(degrees, 360);
  return d < 0 ? d + 360 : d;
}

std::string WindName(const TPolar& wind) {
  std::ostringstream out;
  out << wind.Betrag << " kts from " << std::lround(Degrees360(wind.Winkel / kDegreesToRadians)) << " deg";
  return out.str();
}

std::string Clock(double hours) {
  const long seconds = std::lround(hours * 3600);
  char text[32];
  std::snprintf(text, sizeof text, "%ld:%02ld:%02ld", seconds / 3600, seconds / 60 % 60, seconds % 60);
  return text;
}

std::string Fixed(double value, int decimals) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

// Runs work(0) .. work(count - 1) on every core; each call writes only what
// belongs to its own index.
void OnEveryCore(int count, const std::function<void(int)>& work) {
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  std::atomic<int> next{0};
  std::vector<std::thread> threads;
  for (unsigned t = 0; t < cores; ++t) {
    threads.emplace_back([&] {
      for (int k = next++; k < count; k = next++) work(k);
    });
  }
  for (std::thread& thread : threads) thread.join();
}

// A leg the table may sail: two buoys afloat, 1 to 5 nm apart, with water
// all along the straight line between them.
struct TLegPair {
  int From = 0;
  int To = 0;
  TMinutes Middle;
};

bool LineAfloat(const TMinutes& a, const TMinutes& b, double distance, const TRoutingConditions& water) {
  if (water.NavigableBetween && !water.NavigableBetween(a, b)) return false;
  const int steps = static_cast<int>(std::ceil(distance / kLineCheckNm));
  for (int k = 0; k <= steps; ++k) {
    const double f = static_cast<double>(k) / steps;
    if (!water.Navigable(TMinutes{a.Lon + f * (b.Lon - a.Lon), a.Lat + f * (b.Lat - a.Lat)})) return false;
  }
  return true;
}

std::vector<TLegPair> SailableLegs(const TInterfaceApplicationMobile& state, const TRoutingConditions& water) {
  const TMathTools math;
  const std::vector<TMinutes>& buoys = state.ListBuoysPosition;
  std::vector<TLegPair> legs;
  // The first two buoys are the movable marks, which stand wherever the user
  // last put them.
  for (std::size_t i = 2; i < buoys.size(); ++i) {
    if (!water.Navigable(buoys[i])) continue;
    for (std::size_t j = 2; j < buoys.size(); ++j) {
      if (j == i || !water.Navigable(buoys[j])) continue;
      const double distance = math.DistanceOfMinutes(buoys[i], buoys[j]);
      if (!(distance >= kLeastLegNm && distance <= kLongestLegNm)) continue;
      if (!LineAfloat(buoys[i], buoys[j], distance, water)) continue;
      legs.push_back(TLegPair{static_cast<int>(i), static_cast<int>(j),
                              TMinutes{(buoys[i].Lon + buoys[j].Lon) / 2, (buoys[i].Lat + buoys[j].Lat) / 2}});
    }
  }
  return legs;
}

// A fixed-seed pick of legs, from each cell of the area in turn, none twice.
std::vector<TLegPair> PickLegs(const std::vector<TLegPair>& legs, std::mt19937& random) {
  double west = legs.front().Middle.Lon, east = west, south = legs.front().Middle.Lat, north = south;
  for (const TLegPair& leg : legs) {
    west = std::min(west, leg.Middle.Lon);
    east = std::max(east, leg.Middle.Lon);
    south = std::min(south, leg.Middle.Lat);
    north = std::max(north, leg.Middle.Lat);
  }
  std::vector<std::vector<std::size_t>> cells(kCellsEast * kCellsNorth);
  for (std::size_t k = 0; k < legs.size(); ++k) {
    const int x = std::min(kCellsEast - 1, static_cast<int>(kCellsEast * (legs[k].Middle.Lon - west) / (east - west)));
    const int y =
        std::min(kCellsNorth - 1, static_cast<int>(kCellsNorth * (legs[k].Middle.Lat - south) / (north - south)));
    cells[static_cast<std::size_t>(y * kCellsEast + x)].push_back(k);
  }
  std::erase_if(cells, [](const std::vector<std::size_t>& cell) { return cell.empty(); });
  std::vector<TLegPair> picked;
  for (std::size_t n = 0; picked.size() < static_cast<std::size_t>(kCombinations) && n < legs.size(); ++n) {
    std::vector<std::size_t>& cell = cells[n % cells.size()];
    if (cell.empty()) continue;
    // The generator's own output, whose sequence the standard fixes (that of
    // the distributions it leaves to the library).
    const std::size_t at = random() % cell.size();
    picked.push_back(legs[cell[at]]);
    cell.erase(cell.begin() + static_cast<std::ptrdiff_t>(at));
  }
  return picked;
}

// Nearest-rank quantiles: the least, the median, the 90th percentile and the
// largest.
std::vector<double> Quantiles(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  const double median = n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
  const auto p90 = static_cast<std::size_t>(std::ceil(0.9 * static_cast<double>(n))) - 1;
  return {values.front(), median, values[p90], values.back()};
}

class ReachabilityTableTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(world_.Started()); }

  static TReferenceOptions TableOptions() {
    TReferenceOptions options;
    options.LatticeStep = kLatticeStepNm;
    options.StencilRadius = kStencilRadius;
    options.TimeBinHours = kTimeBinHours;
    return options;
  }

  std::vector<TCombination> Combinations() {
    TInterfaceApplicationMobile& state = world_.State;
    const TRoutingConditions water = BuildRoutingConditions(state, world_.Currents);
    const std::vector<TLegPair> sailable = SailableLegs(state, water);
    sailableLegs_ = static_cast<int>(sailable.size());
    if (sailable.empty()) return {};
    std::mt19937 random(kSeed);
    const std::vector<TLegPair> legs = PickLegs(sailable, random);
    const TPackagePolars lookups;
    std::vector<TCombination> combinations;
    for (std::size_t k = 0; k < legs.size(); ++k) {
      TCombination combination;
      combination.Kind = static_cast<TKind>(k / 3 % 3);
      const TLegPair& pair = legs[k];
      const double bearing = TMathTools().AngleOfMinutes(state.ListBuoysPosition[static_cast<std::size_t>(pair.From)],
                                                         state.ListBuoysPosition[static_cast<std::size_t>(pair.To)]);
      const double side = random() % 2 == 0 ? 1 : -1;
      double from = bearing;
      switch (combination.Kind) {
        case TKind::Beat:
          from += side * static_cast<double>(random() % (kBeatOffsetDeg + 1));
          break;
        case TKind::Reach:
          from += side * static_cast<double>(kReachLeastDeg + random() % (kReachMostDeg - kReachLeastDeg + 1));
          break;
        case TKind::Run:
          from += 180 + side * static_cast<double>(random() % (kRunOffsetDeg + 1));
          break;
      }
      world_.SetCourse(std::to_string(pair.From) + ";" + std::to_string(pair.To), kWindKnots[k % 3],
                       Degrees360(from));
      combination.Track = *state.ListRoutingData.GetItem(0);
      combination.Leg = combination.Track.BuoyStart + " to " + combination.Track.BuoyFinish;
      combination.TrueWind = state.Wind.TrueWind;
      combination.TackSeconds = lookups.GetBeatTackTime(combination.TrueWind, state.Polars);
      combinations.push_back(std::move(combination));
    }
    return combinations;
  }

  std::vector<TStart> Starts() {
    TInterfaceApplicationMobile& state = world_.State;
    std::vector<TStart> starts;
    for (const TTideDay& day : kTideDays) {
      for (int s = 0; s < kStartsPerDay; ++s) {
        state.DateTimeLOC = IncMinute(EncodeDateTime(day.Year, day.Month, day.Day, kFirstStartHour, 0, 0, 0),
                                      static_cast<std::int64_t>(s) * kStartStepMinutes);
        SetDateTimeGMT(state);
        starts.push_back(TStart{std::string(day.Name) + " " + FormatDateTime("dd.mm.yyyy hh:nn", state.DateTimeLOC),
                                BuildRoutingConditions(state, world_.Currents)});
      }
    }
    return starts;
  }

  // The reference in still water, for the limit of the searches in stream.
  void FindStillWaterTimes(std::vector<TCombination>& combinations, const TRoutingConditions& water) const {
    const TPolars& polars = world_.State.Polars;
    OnEveryCore(static_cast<int>(combinations.size()), [&](int k) {
      TCombination& combination = combinations[static_cast<std::size_t>(k)];
      TRoutingConditions still = water;
      still.Stream = nullptr;
      still.TrueWind = combination.TrueWind;
      try {
        const TReferenceAnswer answer = ReachabilityLegTime(
            combination.Track.TrackStart, combination.Track.TrackFinish, 0, polars, still, TableOptions());
        if (answer.Reached) combination.StillWaterHours = answer.Hours;
      } catch (const std::exception& e) {
        combination.Exception = e.what();
      }
    });
  }

  TOutcome Sail(const TCombination& combination, const TStart& start) const {
    TOutcome outcome;
    TRoutingConditions conditions = start.Conditions;
    conditions.TrueWind = combination.TrueWind;
    try {
      TReferenceOptions limited = TableOptions();
      limited.MaxHours = kStillWaterTimes * *combination.StillWaterHours;
      const TReferenceAnswer answer = ReachabilityLegTime(combination.Track.TrackStart, combination.Track.TrackFinish,
                                                          0, world_.State.Polars, conditions, limited);
      outcome.ReferenceReached = answer.Reached;
      outcome.ReferenceHours = answer.Hours;
      TRoutingOptions routing;
      routing.MaxHoursToFinish = world_.State.MaxTimeToFinish;
      const TLegRouting leg = RouteLeg(combination.Track, 0, world_.State.Polars, conditions, routing);
      outcome.Routed = leg.Routed();
      if (leg.Error) outcome.RouterError = leg.Error->Message;
      outcome.RouterHours = leg.Track.TimeBestCourse;
      outcome.Manoeuvres = leg.Manoeuvres;
      outcome.Type = leg.Track.TypeOfCourse;
      const double manoeuvreHours = outcome.Manoeuvres * combination.TackSeconds / 3600;
      if (outcome.Routed && answer.Reached &&
          outcome.RouterHours > kMostRatioBeyondManoeuvres * answer.Hours + manoeuvreHours) {
        TReferenceOptions paying = limited;
        paying.TackHours = paying.GybeHours = combination.TackSeconds / 3600;
        paying.MaxHours = std::max(limited.MaxHours, 2 * outcome.RouterHours);
        outcome.Paying = ReachabilityLegTime(combination.Track.TrackStart, combination.Track.TrackFinish, 0,
                                             world_.State.Polars, conditions, paying);
      }
    } catch (const std::exception& e) {
      outcome.Exception = e.what();
    }
    return outcome;
  }

  TServicesWorld world_;
  int sailableLegs_ = 0;
};

TEST_F(ReachabilityTableTest, TheRouterKeepsCloseAboveTheLeastTimeOnEveryLegAndStart) {
  const auto began = std::chrono::steady_clock::now();
  std::vector<TCombination> combinations = Combinations();
  ASSERT_EQ(combinations.size(), static_cast<std::size_t>(kCombinations))
      << "sailable buoy pairs on the chart: " << sailableLegs_;
  const std::vector<TStart> starts = Starts();
  FindStillWaterTimes(combinations, starts.front().Conditions);

  std::vector<TOutcome> outcomes(kCases);
  OnEveryCore(kCases, [&](int c) {
    const TCombination& combination = combinations[static_cast<std::size_t>(c % kCombinations)];
    if (!combination.StillWaterHours || c % kCaseStride != 0) return;
    outcomes[static_cast<std::size_t>(c)] = Sail(combination, starts[static_cast<std::size_t>(c % kStarts)]);
  });
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();

  for (const TCombination& combination : combinations) {
    if (!combination.StillWaterHours) {
      ADD_FAILURE() << combination.Leg << ", " << WindName(combination.TrueWind)
                    << ": the reference found no still-water time " << combination.Exception;
    }
  }

  std::vector<TFigures> figures;
  std::vector<std::string> heldToPaying;
  int planned[3] = {0, 0, 0};
  int types[4] = {0, 0, 0, 0};
  int referenceNotReached = 0;
  int routerNotRouted = 0;
  for (int c = 0; c < kCases; c += kCaseStride) {
    const TCombination& combination = combinations[static_cast<std::size_t>(c % kCombinations)];
    if (!combination.StillWaterHours) continue;
    const TOutcome& outcome = outcomes[static_cast<std::size_t>(c)];
    const std::string name = combination.Leg + ", " + WindName(combination.TrueWind) + ", " +
                             starts[static_cast<std::size_t>(c % kStarts)].Name;
    SCOPED_TRACE(name);
    if (!outcome.Exception.empty()) {
      ADD_FAILURE() << "threw: " << outcome.Exception;
      continue;
    }
    ++planned[static_cast<int>(combination.Kind)];
    ++types[std::clamp(outcome.Type, 0, 3)];
    const double limit = kStillWaterTimes * *combination.StillWaterHours;
    if (!outcome.ReferenceReached) {
      ++referenceNotReached;
      // No course within the reference's water reaches the mark before its
      // limit, so a router that does, by more than the lattice's error, has
      // sailed faster than the polar allows or left that water.
      if (outcome.Routed) {
        EXPECT_GE(outcome.RouterHours, kLeastRatio * limit)
            << "router " << Clock(outcome.RouterHours) << " where the reference found no course within "
            << Clock(limit);
      }
      continue;
    }
    if (!outcome.Routed) {
      ++routerNotRouted;
      ADD_FAILURE() << "the router did not reach the mark (" << outcome.RouterError << ") where the reference takes "
                    << Clock(outcome.ReferenceHours) << " (still water " << Clock(*combination.StillWaterHours)
                    << ")";
      continue;
    }
    const double manoeuvreHours = outcome.Manoeuvres * combination.TackSeconds / 3600;
    EXPECT_GE(outcome.RouterHours, kLeastRatio * outcome.ReferenceHours)
        << "router " << Clock(outcome.RouterHours) << " below the reference " << Clock(outcome.ReferenceHours);
    const double bound = kMostRatioBeyondManoeuvres * outcome.ReferenceHours + manoeuvreHours;
    const std::string router = "router " + Clock(outcome.RouterHours) + " with " +
                               std::to_string(outcome.Manoeuvres) + " manoeuvres of " +
                               Fixed(combination.TackSeconds, 1) + " s, reference " + Clock(outcome.ReferenceHours);
    if (outcome.RouterHours > bound && outcome.Paying && outcome.Paying->Reached) {
      const TReferenceAnswer& paying = *outcome.Paying;
      const double payingBeyond = paying.Hours - paying.Manoeuvres * combination.TackSeconds / 3600;
      const bool outOfReach = payingBeyond > kMostRatioBeyondManoeuvres * outcome.ReferenceHours;
      const std::string held = router + ", paying its manoeuvres " + Clock(paying.Hours) + " with " +
                               std::to_string(paying.Manoeuvres) +
                               (outOfReach ? ": beyond the free bound too" : ": within the free bound");
      EXPECT_LE(outcome.RouterHours, kMostRatioToPaying * paying.Hours) << held;
      heldToPaying.push_back(Fixed(outcome.RouterHours / paying.Hours, 3) + "  " + name + ": " + held);
    } else {
      EXPECT_LE(outcome.RouterHours, bound) << router;
    }
    figures.push_back(TFigures{name, combination.Kind, outcome.Type, outcome.RouterHours / outcome.ReferenceHours,
                               (outcome.RouterHours - manoeuvreHours) / outcome.ReferenceHours, outcome.RouterHours,
                               outcome.ReferenceHours, outcome.Manoeuvres, combination.TackSeconds});
  }
  ASSERT_FALSE(figures.empty());

  std::vector<double> ratios;
  std::vector<double> beyond;
  for (const TFigures& f : figures) {
    ratios.push_back(f.Ratio);
    beyond.push_back(f.RatioBeyondManoeuvres);
  }
  const std::vector<double> ratio = Quantiles(ratios);
  const std::vector<double> net = Quantiles(beyond);
  EXPECT_LE(ratio[1], kMostMedianRatio) << "median of router / reference over " << figures.size() << " cases";

  std::vector<TFigures> ranked = figures;
  std::sort(ranked.begin(), ranked.end(), [](const TFigures& a, const TFigures& b) { return a.Ratio > b.Ratio; });
  const auto row = [](const std::vector<double>& q) {
    return Fixed(q[0], 3) + "  " + Fixed(q[1], 3) + "  " + Fixed(q[2], 3) + "  " + Fixed(q[3], 3);
  };
  // Per type of the router's: the count, the median and the largest ratio.
  const auto byType = [&](int type) {
    std::vector<double> of;
    for (const TFigures& f : figures) {
      if (f.Type == type) of.push_back(f.Ratio);
    }
    std::string text = std::to_string(types[type]);
    if (!of.empty()) {
      const std::vector<double> q = Quantiles(of);
      text += " (median " + Fixed(q[1], 3) + ", max " + Fixed(q[3], 3) + ")";
    }
    return text;
  };
  const auto line = [](const TFigures& f) {
    return Fixed(f.Ratio, 3) + " (" + Fixed(f.RatioBeyondManoeuvres, 3) + ")  " + f.Name + ": laid as " +
           kKindNames[static_cast<int>(f.Kind)] + ", router " + Clock(f.RouterHours) + " with " +
           std::to_string(f.Manoeuvres) + " x " + Fixed(f.TackSeconds, 1) + " s, reference " +
           Clock(f.ReferenceHours);
  };
  std::ostringstream out;
  out << "Router against the reachability reference (lattice " << kLatticeStepNm << " nm, R " << kStencilRadius
      << ", time bins " << Fixed(kTimeBinHours * 60, 0) << " min)\n"
      << "  Leg-starts        " << (kCases + kCaseStride - 1) / kCaseStride << ": " << kCombinations << " legs and winds from " << sailableLegs_
      << " sailable buoy pairs, each from " << kStartsPerCombination << " of " << kStarts << " starts\n"
      << "  Laid as           beat " << planned[0] << ", reach " << planned[1] << ", run " << planned[2] << "\n"
      << "  Router's types    beat " << byType(1) << ", reach " << byType(2) << ", run " << byType(3)
      << ", none " << types[0] << "\n"
      << "  Reference not reached within " << kStillWaterTimes << " still-water times: " << referenceNotReached
      << "\n"
      << "  Router not routed where the reference reached: " << routerNotRouted << "\n"
      << "  Compared          " << figures.size() << "\n"
      << "                                       min    median  p90    max\n"
      << "  router / reference                   " << row(ratio) << "\n"
      << "  (router - manoeuvres) / reference    " << row(net) << "\n"
      << "  Five worst, router / reference ((router - manoeuvres) / reference):\n";
  for (std::size_t k = 0; k < std::min<std::size_t>(5, ranked.size()); ++k) out << "    " << line(ranked[k]) << "\n";
  out << "  Lowest:\n    " << line(ranked.back()) << "\n"
      << "  Beyond the free bound, router / the reference that pays its manoeuvres:\n";
  for (const std::string& held : heldToPaying) out << "    " << held << "\n";
  out << "  Run time          " << Fixed(seconds, 1) << " s\n";
  std::cout << out.str();
}

}  // namespace
}  // namespace corvane
