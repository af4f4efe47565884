#include "polars/tack_time.h"

#include <gtest/gtest.h>

#include <vector>

namespace corvane {
namespace {

TEST(TackTimeTest, GrowsWithMassAndFallsWithWind) {
  struct Case {
    const char* name;
    double kg;
    double knots;
    double seconds;
  };
  const std::vector<Case> cases{
      // One tonne in 13 knots, half way through the wind range: 2.5 + 2.2.
      {"one tonne, mid range", 1000, 13, 4.7},
      {"4460 kg at 6 kts", 4460, 6, 6.733459},
      {"4460 kg below the range", 4460, 2, 6.733459},
      {"4460 kg at 20 kts", 4460, 20, 5.509193},
      {"4460 kg above the range", 4460, 35, 5.509193},
      // Eight times the mass: twice the part that grows with it.
      {"eight tonnes, mid range", 8000, 13, 6.9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(TackTimeSeconds(c.kg, c.knots), c.seconds, 1e-6);
  }
}

}  // namespace
}  // namespace corvane
