#pragma once
// The laylines of a beat or a run as a crew sails them: from the start on one
// side of the wind only (close hauled upwind, at the gybe angle downwind)
// until the mark is laid on the other side, one tack or gybe, and on to the
// mark. The stream bends both stretches and decides where the mark is laid;
// each piece is sailed as leg_waters.h sails it.

#include <optional>

#include "routing/leg_waters.h"
#include "routing/sailed_course.h"

namespace corvane {

// The layline route that starts on the side of `sign` (+1: the wind on the
// port side, boat angle > 0; -1: on the starboard side), upwind or downwind,
// in steps of `stepHours` (the mark is laid to within one step). Nothing when
// it runs aground or does not reach the mark within `giveUpHours`.
std::optional<TSailedCourse> SailLayline(const TLegWaters& waters, double sign, bool upwind, double stepHours,
                                         double giveUpHours);

}  // namespace corvane
