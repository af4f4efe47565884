/*
 * Checks the velocity prediction built from catalogue designs. Each test copies a design by name,
 * builds a TVpp from it and asks for resistance, a solved sailing state or a tack time. The
 * constructor must refuse an incomplete design with std::invalid_argument whose message names the
 * class. Resistance must rise with speed and with heel. SolveWith solves for a fixed sail set,
 * while Solve chooses the set itself.
 */
#include "tools/datagen/polars/vpp.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/datagen/polars/catalogue.h"

namespace corvane::vpp {
namespace {

// Throws rather than returning null, so a mistyped class name fails its test at once. The result
// is a copy, so a case may change it.
TBoatDesign Design(const std::string& name) {
  const auto yachts = YachtCatalogue();
  const TBoatDesign* d = FindDesign(yachts, name);
  if (d == nullptr) throw std::logic_error("no class " + name);
  return *d;
}

TEST(VppTest, RefusesIncompleteDesignsNamingThem) {
  struct Case {
    std::string name;
    void (*change)(TBoatDesign&);
  };
  // Each case breaks one field of the default design and leaves the rest as catalogued.
  const std::vector<Case> cases = {
      {"no waterline", [](TBoatDesign& d) { d.Lwl = 0; }},
      {"no mast above the boom", [](TBoatDesign& d) { d.MastHeight = d.BoomHeight; }},
      {"no keel area", [](TBoatDesign& d) { d.KeelArea = 0; }},
      {"draft within the canoe body", [](TBoatDesign& d) { d.Draft = 0.2; }},
      {"no mass", [](TBoatDesign& d) { d.BoatMass = 0; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TBoatDesign d = Design(kDefaultClassName);
    c.change(d);
    // Construction must throw. If it does not, the test fails as "accepted"; an exception of
    // another type escapes the catch and fails the test too.
    try {
      const TVpp vpp(d);
      ADD_FAILURE() << "accepted";
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find(kDefaultClassName), std::string::npos) << e.what();
    }
  }
}

TEST(VppTest, UprightResistanceRisesWithSpeed) {
  for (const std::string name : {"SPORTBOAT-24-LIFT-FR", kDefaultClassName, "BLUEWATER-80-SHOAL-MH"}) {
    SCOPED_TRACE(name);
    const TVpp vpp(Design(name));
    // Starting at 0 also demands a positive resistance at the first speed, 0.5 kn.
    double previous = 0;
    for (double knots = 0.5; knots <= 25; knots += 0.5) {
      const double r = vpp.UprightResistance(knots);
      EXPECT_GT(r, previous) << knots << " kn";
      previous = r;
    }
  }
}

// A heeled hull makes more waves than an upright one, more the more it
// heels and the faster it goes; the rise at 20 degrees is a few per cent to
// a few tens of per cent of the upright resistance, not a multiple of it.
TEST(VppTest, HeelAddsResistanceGrowingWithHeelAndSpeed) {
  for (const std::string name : {"SPORTBOAT-24-LIFT-FR", kDefaultClassName, "BLUEWATER-80-SHOAL-MH"}) {
    SCOPED_TRACE(name);
    const TBoatDesign d = Design(name);
    const TVpp vpp(d);
    // The speed at Froude number 0.40, converted from m/s to knots by 3600 / 1852. For Lwl 10 m:
    // 0.40 * sqrt(98.07) = 3.96 m/s = 7.70 kn.
    const double fn040 = 0.40 * std::sqrt(9.80665 * d.Lwl) * 3600 / 1852;  // knots
    // At zero heel the heeled resistance must equal the upright one exactly.
    EXPECT_DOUBLE_EQ(vpp.HeeledResistance(fn040, 0), vpp.UprightResistance(fn040));
    double previous = vpp.UprightResistance(fn040);
    for (double heel : {5.0, 10.0, 20.0, 30.0}) {
      const double r = vpp.HeeledResistance(fn040, heel);
      EXPECT_GT(r, previous) << heel << " degrees";
      previous = r;
    }
    const double rise = vpp.HeeledResistance(fn040, 20) / vpp.UprightResistance(fn040) - 1;
    EXPECT_GT(rise, 0.01);
    EXPECT_LT(rise, 0.30);
    // At half that speed, the resistance added by 20 degrees of heel must be smaller in absolute
    // terms.
    const double slow = 0.5 * fn040;
    EXPECT_LT(vpp.HeeledResistance(slow, 20) - vpp.UprightResistance(slow),
              vpp.HeeledResistance(fn040, 20) - vpp.UprightResistance(fn040));
  }
}

// Upwind in a breeze the heel limit sets how much sail the boat carries; in
// light air it carries everything and heels less.
TEST(VppTest, DepowersToTheHeelLimitOnlyWhenTheWindNeedsIt) {
  const TBoatDesign d = Design(kDefaultClassName);
  const TVpp vpp(d);
  // At 6 kn Flat and Reef are both exactly 1 and the heel stays under MaxHeel. At 20 kn their
  // product falls below 1 while the heel sits within 0.1 degree of MaxHeel.
  const TSailingState light = vpp.SolveWith(6, 45, TSailSet::Upwind);
  EXPECT_EQ(light.Flat, 1);
  EXPECT_EQ(light.Reef, 1);
  EXPECT_LT(light.Heel, d.MaxHeel);

  const TSailingState breeze = vpp.SolveWith(20, 45, TSailSet::Upwind);
  EXPECT_LT(breeze.Flat * breeze.Reef, 1);
  EXPECT_NEAR(breeze.Heel, d.MaxHeel, 0.1);
  EXPECT_GT(breeze.Speed, light.Speed);
}

TEST(VppTest, SpinnakerPaysOffDownwindAndNotCloseHauled) {
  const TVpp vpp(Design("RACER-36-DEEP-FR"));
  // At 135 degrees the downwind set is faster and at 60 degrees the upwind set is. Solve must also
  // choose the downwind set at 150 degrees on its own.
  EXPECT_GT(vpp.SolveWith(12, 135, TSailSet::Downwind).Speed, vpp.SolveWith(12, 135, TSailSet::Upwind).Speed);
  EXPECT_GT(vpp.SolveWith(12, 60, TSailSet::Upwind).Speed, vpp.SolveWith(12, 60, TSailSet::Downwind).Speed);
  EXPECT_EQ(vpp.Solve(12, 150).Sails, TSailSet::Downwind);
}

TEST(VppTest, NoWayHeadToWind) {
  const TVpp vpp(Design(kDefaultClassName));
  // At 15 degrees off the wind the solved speed must be exactly zero.
  EXPECT_EQ(vpp.SolveWith(12, 15, TSailSet::Upwind).Speed, 0);
}

TEST(VppTest, TackTimeGrowsWithDisplacementAndFallsWithWind) {
  const TVpp light(Design("SPORTBOAT-24-LIFT-FR"));
  const TVpp heavy(Design("BLUEWATER-60-DEEP-MH"));
  // The lighter sportboat tacks faster than the heavy cruiser, and the heavy boat tacks faster in
  // 20 kn than in 6 kn.
  EXPECT_LT(light.TackTime(12), heavy.TackTime(12));
  EXPECT_GT(heavy.TackTime(6), heavy.TackTime(20));
}

}  // namespace
}  // namespace corvane::vpp
