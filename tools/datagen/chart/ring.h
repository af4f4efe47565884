#pragma once
// Points and closed rings in minutes of arc, as the chart generator's polygon
// work holds them before they are rounded to the data sets' thousandths.

#include <cstdlib>
#include <vector>

namespace corvane {

struct TPt {
  double x = 0;  // longitude, minutes of arc
  double y = 0;  // latitude, minutes of arc
};
using TRing = std::vector<TPt>;  // closed: the last point repeats the first

// Twice the signed area of a ring (square minutes of arc), positive when it
// runs anticlockwise (shoelace formula).
inline double TwiceSignedArea(const TRing& ring) {
  double twice = 0;
  for (std::size_t i = 0; i + 1 < ring.size(); ++i) {
    twice += ring[i].x * ring[i + 1].y - ring[i + 1].x * ring[i].y;
  }
  if (!ring.empty()) twice += ring.back().x * ring.front().y - ring.front().x * ring.back().y;
  return twice;
}

}  // namespace corvane
