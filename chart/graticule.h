#pragma once
// The latitude and longitude grid of the chart: the interval for a zoom,
// the grid values across a range and their labels in degrees and minutes
// ("50°45'N", "001°20.5'W"). Positions are minutes of arc, north and east
// positive.

#include <iterator>
#include <string>
#include <vector>

namespace corvane {

// Grid intervals (minutes of arc) from finest to coarsest.
inline constexpr double kGridIntervals[] = {0.1, 0.2, 0.5, 1, 2, 5, 10, 15, 30, 60};
static_assert(std::size(kGridIntervals) == 10);

// The finest interval whose lines stand at least minPixels apart, for
// pixelsPerMinute pixels per minute of arc; the coarsest when none is wide
// enough or the scale is not a positive number.
double GetGridInterval(double pixelsPerMinute, double minPixels);

// The multiples of interval from `from` to `to` (minutes, both inclusive,
// from <= to), ascending; none for an interval that is not positive or a
// range that is not finite.
std::vector<double> GetGridValues(double from, double to, double interval);

// A latitude (minutes) as "50°45'N", with one decimal of the minutes
// ("50°45.5'N") when the interval is finer than a minute; south as "S".
std::string FormatGridLatitude(double minutes, double interval);
// A longitude (minutes) as "001°20'W" (three digits of degrees), "E" for
// east and for 0.
std::string FormatGridLongitude(double minutes, double interval);

}  // namespace corvane
