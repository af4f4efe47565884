#pragma once
// A ring of n points around a centre (minutes of arc), at radii drawn
// between `least` and `most` and, when `tangled`, at random angles, so that
// its edges cross: polygons for checking a region test against the plain
// polygon test.

#include <cmath>
#include <random>

#include "core/math_tools.h"

namespace corvane::test_support {

inline TPolygon RandomRing(std::mt19937& random, float lon, float lat, float least, float most, int n, bool tangled) {
  std::uniform_real_distribution<float> radius(least, most);
  std::uniform_real_distribution<float> turn(0, 6.2831853f);
  TPolygon ring;
  for (int k = 0; k < n; ++k) {
    const float angle = tangled ? turn(random) : 6.2831853f * static_cast<float>(k) / static_cast<float>(n);
    const float r = radius(random);
    ring.push_back({lon + r * std::cos(angle), lat + r * std::sin(angle)});
  }
  return ring;
}

}  // namespace corvane::test_support
