#pragma once
// The routed course as a GPX 1.1 file, for plotters and chart programs on
// board: the marks as waypoints, the best courses and laylines as routes.

#include <ostream>
#include <string>

#include "state/application_state.h"

namespace corvane {

// The marks of the tracks first to last (from 0) as waypoints (each mark
// once), then per routed track the best course from start to finish and,
// for a beat or a run, its two laylines, as routes. The best course's first
// point carries the leg's start and its last point the leg's finish, as the
// routing timed them (the course's legs one after the other), in UTC to the
// second. Positions in decimal degrees, north and east positive.
void WriteGpx(std::ostream& gpx, const TInterfaceApplicationMobile& state, int first, int last);

// text with the five characters XML reserves written as entities.
std::string XmlText(const std::string& text);

}  // namespace corvane
