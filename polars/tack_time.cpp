#include "polars/tack_time.h"

#include <algorithm>
#include <cmath>

namespace corvane {

namespace {

constexpr double kKgPerTonne = 1000;
// The loss of a massless boat and its growth per cube root of a tonne
// (seconds): the constants the polar library was generated with; changing
// them changes every built-in tack time.
constexpr double kBaseSeconds = 2.5;
constexpr double kSecondsPerCubeRootTonne = 2.2;
// The wind range over which the loss falls from 1.1 to 0.9 times.
constexpr double kLightWind = 6;  // knots
constexpr double kWindSpan = 14;  // knots, up to 20
constexpr double kLightFactor = 1.1;
constexpr double kFactorDrop = 0.2;

}  // namespace

double TackTimeSeconds(double DisplacementKg, double TrueWindKnots) {
  const double tonnes = DisplacementKg / kKgPerTonne;
  const double windFactor = kLightFactor - kFactorDrop * std::clamp((TrueWindKnots - kLightWind) / kWindSpan, 0.0, 1.0);
  return (kBaseSeconds + kSecondsPerCubeRootTonne * std::cbrt(tonnes)) * windFactor;
}

}  // namespace corvane
