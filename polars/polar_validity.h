#pragma once
// Whether a polar table can be used to route a leg of a given type. Routing
// refuses a beat, a run or a reach whose check fails, so a table that holds
// zeros, NaN or implausible angles in any wind column never reaches the
// routing grids.
//
// Every check looks at the data columns 1 to nCols - 2 only (column 0 and
// the last column merely bound the wind range) and stops at the first
// failure. A table whose arrays are shorter than nCols / nRows say, or with
// fewer than three columns or rows, fails every check. All comparisons are
// written so that a NaN entry fails.

#include <string>

#include "polars/polars.h"

namespace corvane {

// Why routing refuses a beat, a run or a reach with the table: the first
// failed check of the functions below, naming the column by its wind speed,
// the value and the rule, e.g. "the beat angle at 10 kts is 0.0°; routing
// needs more than 30° and less than 65°" (UTF-8, a decimal point in every
// locale). Empty when the check passes.
std::string GetBeatFault(const TPolars& Polars);
std::string GetRunFault(const TPolars& Polars);
std::string GetReachFault(const TPolars& Polars);

// Why routing would refuse a polar the user keeps as their own: beats and runs
// must route; reaches must route too unless the table gives no speed in any
// fixed-angle row (a polar of beats and runs alone, as the built-in dinghy
// classes carry). Empty when routing takes the polar.
std::string GetOwnPolarFault(const TPolars& Polars);

// True when every data column has a beat angle strictly between 30 and 65
// degrees and a beat boat speed (Velocity[c][0]) strictly above 2 knots.
bool GetValidBeat(const TPolars& Polars);

// True when every data column has a gybe angle strictly above 110 and at
// most 180 degrees and a run boat speed (Velocity[c][nRows - 1]) strictly
// above 2 knots.
bool GetValidRun(const TPolars& Polars);

// True when every data column has a boat speed strictly above 2 knots in each
// of the fixed-angle rows 1 to nRows - 2.
bool GetValidReach(const TPolars& Polars);

}  // namespace corvane
