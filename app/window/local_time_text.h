#pragma once
// Moments as the user reads them beside the start time: local clock time
// with its zone ("01.09.2016 - 15:00 GMT+1"), and the same moment in GMT,
// in which GRIB files and the tide table are timed, for a tooltip.

#include <string>

#include "core/types.h"

namespace corvane {

// The zone of the local clock at a GMT moment: "GMT", "GMT+1", "GMT-3".
// timeZoneOffset and timeZone as the tide table gives them (summer time
// adds an hour).
std::string LocalZoneName(int timeZoneOffset, int timeZone, TDateTime gmt);

// "dd.mm.yyyy - hh:nn" in local time, then the zone.
std::string LocalTimeWithZone(int timeZoneOffset, int timeZone, TDateTime gmt);

// "dd.mm.yyyy - hh:nn GMT".
std::string GMTTimeText(TDateTime gmt);

}  // namespace corvane
