#pragma once
// A slow, independent yardstick for the router: the least time in which a
// boat can sail from one position to another through stream, wind and land,
// found by an earliest-arrival search on a fine lattice. It shares no code
// with the routing engine; it reads only the plain condition and polar types
// and the polar lookups, so that a fault of the engine cannot hide in it.
//
// The boat. The wind it feels is W = the wind over ground (a vector that
// points where the wind comes from) + the stream (a vector that points where
// the water flows): |W| knots from the direction of W. The boat may move
// through the water with any velocity of the convex hull H of the polar
// points speed(a) * unit(direction of W + a), for signed true wind angles a
// with beta <= |a| <= gamma (beta and gamma the beat and gybe angles of the
// table at |W|, speed the table's reach speed at |W| and a). Its velocity
// over ground is the stream plus a velocity of H. The hull holds every mix
// of headings, so tacks and gybes are free and as frequent as the search
// likes. The lookups hold a wind below the table's first data column to
// that column: in a calm the boat sails as in that column's wind (6 knots
// in the standard table).
//
// Why it bounds a real routing from below. A routing that sails these
// angles and speeds moves with a velocity of H at every moment (its headings
// are some of the hull's points), and each of its tacks and gybes only adds
// time; any course it sails through the same stream, wind and water is one
// this search may take. So the least time is a lower bound of every such
// routing. The answer is that least time plus the lattice's error below,
// which is never negative (only the smaller effects listed last can go
// either way): a routing may come in under the answer by at most that
// error, and otherwise only by a fault.
//
// Its errors. The search runs on a square lattice in a flat frame around the
// start (x = (lon - lon0) cos(lat0), y = lat - lat0, nautical miles) with
// edges to the offsets (i, j), gcd(|i|, |j|) = 1, i^2 + j^2 <= R^2. A
// straight course between two lattice directions is sailed as a mix of
// them. Where the hull is round that costs at most 1 / cos(half the widest
// angle between neighbouring directions) - 1: 0.25 % for R = 8 (widest
// 8.1 degrees), 0.49 % for R = 6 (11.3 degrees). At a corner of the hull
// it costs more: at the beat and gybe angles and where the table's speed
// curve kinks (its rows), a course just off the corner mixes directions on
// either side of it. Sweeping the wind direction every 1.5 degrees and the
// course every quarter degree with the test polar table, the worst found
// was 1.0 % for R = 8 (0.54 % for R = 12, 2.0 % for
// R = 6). Along a lattice direction, and for any course between the two
// beats or between the two runs (where the hull's edge is straight), there
// is no loss, and the last edge aims at the finish itself. So the answer is
// the least time plus at most about 1 % at the default R.
// Smaller: the wind speed is rounded to 0.01 knot for the hull, whose
// curve is sampled every degree (0.004 % of speed); an edge takes the
// conditions at its midpoint, at the time the boat passes it, from a cache
// whose time bins are TimeBinHours wide (the middle of the bin is used).
// The search takes the earliest arrival at each node as the only one worth
// going on from, which holds unless the stream or wind change within
// minutes by more than a boat gains by arriving earlier. Land narrower than
// half a lattice step may slip between the points at which the water is
// checked.
//
// Cost, with the defaults in an optimised build: about 0.05 s for a 3 nm
// leg and 0.15 s for a 5 nm leg (0.4 s where the stream differs at every
// point); memory about 15 bytes per node of the box plus 200 per node the
// search reaches.
//
// Thread safety: no state outlives a call, the inputs are only read, and the
// condition functions are called as routing calls them; calls may run on
// several threads at once.

#include <vector>

#include "core/types.h"
#include "polars/polars.h"
#include "routing/routing_conditions.h"

namespace corvane::test_support {

struct TReferenceOptions {
  // Spacing of the lattice, nautical miles (> 0). Time and memory grow as
  // the square of 1 / LatticeStep.
  double LatticeStep = 0.03;
  // R: the longest edge is R lattice steps (>= 1). R = 8 gives 120 edge
  // directions; time grows as R^2, the error near the hull's corners falls
  // as about 1 / R (see above).
  int StencilRadius = 8;
  // Hours of sailing after which the search gives up. 0: four times the
  // leg's time in still water (the same search with no stream, on a lattice
  // three times coarser and R at most 4: only a rough figure is needed), or
  // 6 hours when the finish cannot be reached in still water either.
  double MaxHours = 0;
  // Water around the start and finish that the search may use, nautical
  // miles on each side of the box that holds both. 0: the larger of 1 nm and
  // 0.6 times the leg's distance, room for a course that bends round a
  // stream.
  double MarginNm = 0;
  // Width of the time bins in which the stream and wind at an edge's
  // midpoint are cached, hours; the middle of the bin is used. 0: no cache,
  // every edge reads the conditions at its exact time.
  double TimeBinHours = 1.0 / 120;
  // Hours a tack and a gybe cost. 0 (both): free, as above, and the answer
  // is a lower bound. Otherwise the boat keeps to one side of the wind
  // (its headings may mix on that side at no cost) and each change of side
  // costs a tack, or a gybe where the course heads downwind: an edge whose
  // course lies between the two beats (or gybes) is sailed with one
  // manoeuvre, onto the other side. Such a boat cannot short-tack more
  // than once an edge, and makes a close-hauled heading off the lattice
  // good by mixing in a freer one (up to 2 % slower), so the answer
  // estimates, on the lattice, what a routing that pays its manoeuvres
  // could do; it bounds nothing.
  double TackHours = 0;
  double GybeHours = 0;
};

struct TReferenceAnswer {
  // False when the finish was not reached within MaxHours: the stream sets
  // the boat away faster than it can sail toward the finish, land closes it
  // off, the start or the finish lies on land, or the course would leave
  // the box of MarginNm.
  bool Reached = false;
  // Hours from the start to the finish; 0 when not reached.
  double Hours = 0;
  // The lattice course: the start, the lattice nodes passed, the finish
  // (minutes of arc). Every piece lies afloat as far as the water was
  // checked (see above). Empty when not reached.
  std::vector<TMinutes> Path;
  // Hours from the start at each position of Path.
  std::vector<double> PathHours;
  // Changes of side along the course when manoeuvres are paid for (0
  // otherwise); their time is part of Hours.
  int Manoeuvres = 0;
};

// The least time from `start` to `finish` (minutes of arc, east and north
// positive, the two no further apart than a lattice of four million nodes
// allows: about 30 nm at the default step), leaving `startHours` hours after
// the conditions' moment (the conditions are read at startHours + the hours
// sailed). Reads conditions.Stream, Wind, TrueWind and Navigable as
// routing_conditions.h describes them (land is Navigable's alone, tested at
// points along each piece; NavigableBetween is not asked), and the polar
// lookups of TPackagePolars on `polars`. A table whose lookups give no beat, no gybe
// angle or no speed at some wind leaves the boat without way there.
// Throws std::invalid_argument for options out of range and
// std::length_error when the lattice would exceed its node limit.
TReferenceAnswer ReachabilityLegTime(const TMinutes& start, const TMinutes& finish, double startHours,
                                     const TPolars& polars, const TRoutingConditions& conditions,
                                     const TReferenceOptions& options = {});

}  // namespace corvane::test_support
