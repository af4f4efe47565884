#pragma once
// The fastest course from the start mark to the finish mark of a leg through
// the stream and the wind of the leg's time, by isochrones.
//
// From the start, every few minutes, the boat sails on from each point of the
// last isochrone for one time step on a fan of headings (the beat angle to
// the gybe angle, on either side of the wind; a change of side pays its tack
// or gybe). Each new point's piece is sailed in the stream and the wind at
// its own middle, and must stay afloat along its whole length. Of the new
// points the isochrone keeps, in each narrow sector seen from a "drifting
// pole" (where a boat that did not sail would have been carried by the
// stream since the start), the one farthest from the pole: the edge of what
// the boat can reach by then. Seen from the drifting water the reachable set
// is the polar's hull grown in time, so the sectors follow it whether the
// stream carries the boat towards the mark or away from it.
//
// The mark: from every point of an isochrone within a few steps of it, the
// last stretch is sailed straight on the heading that lays it, or on two
// tacks (gybes), in the stream and the wind between point and mark
// (mark_approach.h). The earliest such arrival is the leg's time; the search
// goes on while a later isochrone could still arrive sooner, and stops only
// when none can (every point of a later isochrone is at least as late as the
// isochrone itself). It gives up when the mark is not reached within
// GiveUpHours, or when no point of an isochrone is afloat.

#include <optional>
#include <string>

#include "routing/leg_waters.h"
#include "routing/sailed_course.h"

namespace corvane {

struct TCourseSearchOptions {
  double StepHours = 0;     // time between isochrones
  double GiveUpHours = 0;   // the mark not reached by then is not reached
  double SectorWidth = 0;   // nautical miles between the kept points of an isochrone
};

enum class TCourseSearchFailure {
  NoWind,      // the wind on the water lies outside the polar table at the start
  Aground,     // no isochrone point afloat: the start is hemmed in by land
  NotReached,  // the mark was not reached within GiveUpHours
  Cancelled,   // the progress listener asked to stop
};

struct TCourseSearchResult {
  std::optional<TSailedCourse> Course;
  TCourseSearchFailure Failure = TCourseSearchFailure::NotReached;
  int Isochrones = 0;  // isochrones built
  int Points = 0;      // isochrone points kept, all isochrones together
};

// The fastest course of the leg through its waters. Reports progress on the
// leg's bar and stops when the leg's listener asks.
TCourseSearchResult SearchFastestCourse(const TLegWaters& waters, const TCourseSearchOptions& options);

}  // namespace corvane
