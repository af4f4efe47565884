/*
 * Picks the grid interval for a zoom, lists the grid values in a range as integer multiples of the
 * interval, and formats a position in minutes as degrees and minutes, to tenths when the interval
 * is under one minute.
 */
#include "chart/graticule.h"

#include <cmath>
#include <cstdio>
#include <iterator>

namespace corvane {

namespace {

// Degrees and minutes of |minutes|, the minutes rounded to tenths when
// tenths is set, else to whole minutes.
std::string FormatAngle(double minutes, bool tenths, int degreeDigits, char positive, char negative) {
  const char hemisphere = minutes < 0 ? negative : positive;
  // Rounding is done on the whole count of minutes or tenths before the split, so a carry reaches
  // the degrees. For example, 59.96' to tenths becomes 600 units and prints as 01°00.0'N, not
  // 00°60.0'N.
  const long long units = std::llround(std::fabs(minutes) * (tenths ? 10 : 1));
  const long long perDegree = tenths ? 600 : 60;
  const long long degrees = units / perDegree;
  const long long rest = units % perDegree;
  char text[32];
  if (tenths) {
    std::snprintf(text, sizeof text, "%0*lld\u00b0%02lld.%lld'%c", degreeDigits, degrees, rest / 10, rest % 10,
                  hemisphere);
  } else {
    std::snprintf(text, sizeof text, "%0*lld\u00b0%02lld'%c", degreeDigits, degrees, rest, hemisphere);
  }
  return text;
}

}  // namespace

double GetGridInterval(double pixelsPerMinute, double minPixels) {
  // The list runs from finest to coarsest, so the first interval wide enough wins; a NaN scale
  // fails every test and falls through to the coarsest.
  for (double interval : kGridIntervals) {
    if (interval * pixelsPerMinute >= minPixels) return interval;
  }
  return kGridIntervals[std::size(kGridIntervals) - 1];
}

std::vector<double> GetGridValues(double from, double to, double interval) {
  std::vector<double> values;
  if (!(interval > 0) || !std::isfinite(from) || !std::isfinite(to) || !(from <= to)) return values;
  // Indices instead of repeated addition: 0.1 added 300 times drifts.
  const long long first = static_cast<long long>(std::ceil(from / interval - 1e-9));
  const long long last = static_cast<long long>(std::floor(to / interval + 1e-9));
  for (long long k = first; k <= last; ++k) values.push_back(static_cast<double>(k) * interval);
  return values;
}

std::string FormatGridLatitude(double minutes, double interval) {
  return FormatAngle(minutes, interval < 1, 2, 'N', 'S');
}

std::string FormatGridLongitude(double minutes, double interval) {
  return FormatAngle(minutes, interval < 1, 3, 'E', 'W');
}

}  // namespace corvane
