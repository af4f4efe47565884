#pragma once
// Whether a leg is a beat, a run or a reach, and whether its marks are
// afloat.
//
// A beat is a leg whose finish lies inside the cone that the two close-hauled
// courses sweep from the start, over ground, in the stream and the true wind
// (each edge followed in 60 steps of a first estimate of the leg's time, on
// until it has covered 2.5 track lengths, at most 180 steps); a run the same
// with the two courses at the gybe angle; a reach any other leg. The cone
// always sails the chosen true wind, so that a forecast does not change what
// kind of leg a course is.

#include "core/types.h"
#include "routing/leg_context.h"
#include "routing/super_routing.h"

namespace corvane {

class TLegTypeDetection {
 public:
  // Fails the leg with "Error: Course marks in shallow waters!" when the
  // start or the finish mark is not navigable.
  void GetCourseInWater(TLegContext& Leg) const;
  // Whether the finish lies inside the cone of a beat (1) or a run (3). Sets
  // the leg's LowVMG through the time estimate; for a beat the cone (down
  // the left edge, back up the right, closed) goes to the leg's Detection.
  // Reports "Detecting course type" every 18 steps.
  bool GetFinishInLaylines(int TypeOfCourse, TLegContext& Leg) const;
  // TypeOfCourse: 1 (beat) when the beat cone holds the finish, else 3 (run)
  // when the run cone does, else 2 (reach). Leaves LowVMG as the last cone's
  // estimate set it.
  void GetTypeOfCourse(TLegContext& Leg) const;

  TSuperRouting Physics;
};

}  // namespace corvane
