#pragma once
// What a routed leg shows the user, read off the courses routing sailed:
// the best course with its boats, time, finish, velocities made good and
// mean stream; the two laylines with the time each loses against the best
// course; the corners of the layline diamond without stream; the approach
// to the windward mark.

#include <optional>

#include "core/math_tools.h"
#include "routing/routing_data.h"
#include "routing/sailed_course.h"

namespace corvane {

// A layline loss below this (hours, 4 s) is the noise of routing, shown as 0.
inline constexpr double kLaylineLossMin = 4.0 / 3600;

// Writes the best course into the track, from the track's start moment:
// ListBestCourse (the finish, then every piece's start back to the start),
// ListBoat (a boat at every piece's start, from the finish end back to the
// start: its heading through the water, its side of the wind in Bug (1 with
// the wind on the starboard side, 2 on the port side), Tack where the boat
// changes side there, Attack the angle the stream sets it off its heading,
// Time the leg hours there; the start boat points along the track),
// TimeBestCourse, DateTimeFinishGMT and LOC (whole seconds, halves to
// even), TrackVMG (the mean velocity made good along the track over the
// whole time), TrackMinVMG (the least of any piece) and StreamOnTrack (the
// stream met, averaged over the time).
void SetBestCourse(const TSailedCourse& course, TRoutingData& track);

// Writes one layline: `left` is the route that starts on the side where
// the wind blows from the starboard side (boat angle < 0), the left one
// seen upwind. Its positions, from the finish back to the start, go to
// ListLaylineLeft (left) or ListLaylineRight; its loss against
// TimeBestCourse (0 below kLaylineLossMin or when the layline is faster) to
// TimeLaylineLeft on a beat and TimeLaylineRight on a run for the left
// route, crosswise for the right one. A route that could not be sailed
// leaves an empty list and a loss of 0.
void SetLayline(const std::optional<TSailedCourse>& route, bool left, TRoutingData& track);

// The first boat from the finish end that tacks gives FinalTack and the
// course from there to the mark, FinalCourse (degrees); a beat without a
// tack approaches the mark from the start. Beats only.
void SetTopMarkApproach(TRoutingData& track);

// The two corners of the layline diamond without stream (LayLineCrossRight,
// LayLineCrossLeft): where the courses at the boat angle `boatAngle`
// (degrees: the beat angle, or for a run the gybe angle) to the true wind
// `windDirection` (radians, where it comes from) from the two marks meet.
void SetLaylineCorners(int TypeOfCourse, double boatAngle, double windDirection, TRoutingData& track);

}  // namespace corvane
