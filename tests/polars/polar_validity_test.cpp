/*
 * Tests the three routing checks of a polar table (beat, run and reach) and the fault texts that
 * explain a failure. Each case starts from a table that passes all three, changes one cell and
 * expects only the checks covering that cell to fail. This pins the bounds: a beat angle strictly
 * between 30 and 65 degrees, a gybe angle above 110 and at most 180, and every speed above 2 kts,
 * with NaN failing each. Only the data columns between the first and last wind columns are
 * checked, as far as nCols reaches, and arrays shorter than the table size fail every check.
 */
#include "polars/polar_validity.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace corvane {
namespace {

// NaN fails every comparison, so these cases show the checks reject it rather than let it slip
// past a bound test.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// A table that passes all three checks: beat 40 degrees at 5 knots, gybe
// 150 degrees at 6 knots, every fixed-angle row at 6 knots, in the data
// columns 1 to 7; the bounding columns 0 and 8 stay 0.
TPolars GoodTable() {
  // Reset sizes the arrays for the nine wind columns and ten rows indexed below, all zero. Row 0
  // holds the beat speed, row 9 the run speed, and rows 1 to 8 the fixed-angle speeds.
  TPolars p;
  p.Reset();
  for (std::size_t c = 1; c <= 7; ++c) {
    p.BeatAngles[c] = 40;
    p.GybeAngles[c] = 150;
    p.Velocity[c][0] = 5;
    for (std::size_t r = 1; r <= 8; ++r) p.Velocity[c][r] = 6;
    p.Velocity[c][9] = 6;
  }
  return p;
}

// One change to the good table, and whether GetValidBeat, GetValidRun and GetValidReach should
// hold after it.
struct Case {
  std::string name;
  std::function<void(TPolars&)> change;
  bool beat;
  bool run;
  bool reach;
};

TEST(PolarValidityTest, ChecksAngleAndSpeedBoundsOfEveryDataColumn) {
  // Paired cases mark each bound as open or closed: 30 and 65 fail while 30.01 and 64.99 pass, 110
  // fails but 180 passes, and a speed of exactly 2 fails. The changes fall across columns 1 to 7,
  // and each one breaks only its own check.
  const std::vector<Case> cases = {
      {"unchanged", [](TPolars&) {}, true, true, true},
      {"beat angle exactly 30", [](TPolars& p) { p.BeatAngles[4] = 30; }, false, true, true},
      {"beat angle just above 30", [](TPolars& p) { p.BeatAngles[4] = 30.01; }, true, true, true},
      {"beat angle exactly 65", [](TPolars& p) { p.BeatAngles[1] = 65; }, false, true, true},
      {"beat angle just below 65", [](TPolars& p) { p.BeatAngles[1] = 64.99; }, true, true, true},
      {"beat speed exactly 2", [](TPolars& p) { p.Velocity[7][0] = 2; }, false, true, true},
      {"beat speed just above 2", [](TPolars& p) { p.Velocity[7][0] = 2.01; }, true, true, true},
      {"beat angle NaN", [](TPolars& p) { p.BeatAngles[3] = kNaN; }, false, true, true},
      {"gybe angle exactly 110", [](TPolars& p) { p.GybeAngles[2] = 110; }, true, false, true},
      {"gybe angle just above 110", [](TPolars& p) { p.GybeAngles[2] = 110.01; }, true, true, true},
      {"gybe angle exactly 180", [](TPolars& p) { p.GybeAngles[6] = 180; }, true, true, true},
      {"gybe angle above 180", [](TPolars& p) { p.GybeAngles[6] = 180.01; }, true, false, true},
      {"run speed exactly 2", [](TPolars& p) { p.Velocity[5][9] = 2; }, true, false, true},
      {"run speed NaN", [](TPolars& p) { p.Velocity[5][9] = kNaN; }, true, false, true},
      {"one reach speed exactly 2", [](TPolars& p) { p.Velocity[3][8] = 2; }, true, true, false},
      {"one reach speed 0 in the last data column", [](TPolars& p) { p.Velocity[7][1] = 0; }, true, true, false},
      {"reach speed NaN", [](TPolars& p) { p.Velocity[1][4] = kNaN; }, true, true, false},
      {"bounding columns are not data",
       [](TPolars& p) {
         // Values that break every bound are placed in columns 0 and 8; all checks still hold, so
         // the bounding columns are never read as data.
         p.BeatAngles[0] = 90;
         p.GybeAngles[8] = 20;
         p.Velocity[0][5] = 0;
         p.Velocity[8][9] = 0;
       },
       true, true, true},
      {"only beat and run rows, as a dinghy",
       [](TPolars& p) {
         // With every fixed-angle row zeroed, reach fails, while beat and run still hold because
         // they read only rows 0 and 9.
         for (std::size_t c = 1; c <= 7; ++c) {
           for (std::size_t r = 1; r <= 8; ++r) p.Velocity[c][r] = 0;
         }
       },
       true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh table per case keeps one change from leaking into the next.
    TPolars p = GoodTable();
    c.change(p);
    EXPECT_EQ(GetValidBeat(p), c.beat);
    EXPECT_EQ(GetValidRun(p), c.run);
    EXPECT_EQ(GetValidReach(p), c.reach);
  }
}

// Zero angles and speeds sit at or below every lower bound, so a freshly reset table passes
// nothing.
TEST(PolarValidityTest, ResetTableFailsEveryCheck) {
  TPolars p;
  p.Reset();
  EXPECT_FALSE(GetValidBeat(p));
  EXPECT_FALSE(GetValidRun(p));
  EXPECT_FALSE(GetValidReach(p));
}

// A table whose arrays were never sized, and one with a column cut short, must both answer false
// rather than index past the end.
TEST(PolarValidityTest, TableWithoutArraysOrWithShortArraysFailsWithoutReadingPastThem) {
  const TPolars empty;  // never reset: nCols 9 but no arrays
  EXPECT_FALSE(GetValidBeat(empty));
  EXPECT_FALSE(GetValidRun(empty));
  EXPECT_FALSE(GetValidReach(empty));

  TPolars shortColumn = GoodTable();
  // Cutting column 7 to five rows removes rows 5 to 9. Even the beat check fails, though its row 0
  // remains, so the sizes are checked for the whole table before any value.
  shortColumn.Velocity[7].resize(5);
  EXPECT_FALSE(GetValidBeat(shortColumn));
  EXPECT_FALSE(GetValidRun(shortColumn));
  EXPECT_FALSE(GetValidReach(shortColumn));
}

TEST(PolarValidityTest, ChecksFollowTheTableSize) {
  // Five wind columns: data columns 1 to 3 only.
  TPolars p = GoodTable();
  p.nCols = 5;
  // With nCols 5, column 4 becomes the bounding column; zeroing it like one keeps every check
  // true, so it is not read. The arrays still hold nine columns, which is accepted: only arrays
  // that are too short fail.
  p.BeatAngles[4] = 0;
  p.GybeAngles[4] = 0;
  p.Velocity[4].assign(10, 0);
  EXPECT_TRUE(GetValidBeat(p));
  EXPECT_TRUE(GetValidRun(p));
  EXPECT_TRUE(GetValidReach(p));
  // Column 3 is now the last data column and is still checked: 1 kt at 60 degrees fails the reach.
  p.Velocity[3][2] = 1;
  EXPECT_FALSE(GetValidReach(p));
}

// The faults the polar editor shows when it refuses to save: the first
// failing column by its wind speed, the value and the rule.
TEST(PolarValidityTest, FaultsNameTheColumnTheValueAndTheRule) {
  // Expected texts of the four fault getters; an empty string means no fault.
  struct FaultCase {
    const char* name;
    std::function<void(TPolars&)> change;
    std::string beat, run, reach, own;
  };
  const std::string deg = "\xC2\xB0";
  // The tail shared by every speed fault.
  const std::string slow = "; routing needs more than 2.0 kts";
  // Zeroes rows 1 to 8 in every data column, the same change as the dinghy case above.
  const auto zeroReaches = [](TPolars& p) {
    for (std::size_t c = 1; c <= 7; ++c) {
      for (std::size_t r = 1; r <= 8; ++r) p.Velocity[c][r] = 0;
    }
  };
  // Columns name their wind speed (1 is 6 kts, 2 is 8, 3 is 10, 4 is 12, 5 is 14, 7 is 20), and
  // rows 1, 4 and 8 name the angles 52, 90 and 150 degrees. Values print with one decimal, so
  // 95.25 reads 95.2, while the bounds print without decimals. The own-polar fault is the beat
  // fault, else the run fault, else the reach fault, except that a table whose reach speeds are
  // all zero passes it.
  const std::vector<FaultCase> cases{
      {"good", [](TPolars&) {}, "", "", "", ""},
      {"beat angle at 10 kts", [](TPolars& p) { p.BeatAngles[3] = 70; },
       "the beat angle at 10 kts is 70.0" + deg + "; routing needs more than 30" + deg + " and less than 65" + deg, "",
       "", "the beat angle at 10 kts is 70.0" + deg + "; routing needs more than 30" + deg + " and less than 65" + deg},
      {"beat speed NaN at 20 kts", [](TPolars& p) { p.Velocity[7][0] = kNaN; },
       "the beat speed at 20 kts is nan kts" + slow, "", "", "the beat speed at 20 kts is nan kts" + slow},
      {"gybe angle at 6 kts", [](TPolars& p) { p.GybeAngles[1] = 95.25; }, "",
       "the gybe angle at 6 kts is 95.2" + deg + "; routing needs more than 110" + deg + " and at most 180" + deg, "",
       "the gybe angle at 6 kts is 95.2" + deg + "; routing needs more than 110" + deg + " and at most 180" + deg},
      {"run speed and a reach speed",
       [](TPolars& p) {
         p.Velocity[4][9] = 1.5;
         p.Velocity[2][4] = 0;
       },
       "", "the run speed at 12 kts is 1.5 kts" + slow, "the speed at 90" + deg + " in 8 kts is 0.0 kts" + slow,
       "the run speed at 12 kts is 1.5 kts" + slow},
      {"one reach speed", [](TPolars& p) { p.Velocity[5][8] = 1; }, "", "",
       "the speed at 150" + deg + " in 14 kts is 1.0 kts" + slow,
       "the speed at 150" + deg + " in 14 kts is 1.0 kts" + slow},
      // A polar of beats and runs alone is kept: it routes every beat and run.
      {"no reach speeds at all", zeroReaches, "", "", "the speed at 52" + deg + " in 6 kts is 0.0 kts" + slow, ""},
      {"all zero", [](TPolars& p) { p.Reset(); },
       "the beat angle at 6 kts is 0.0" + deg + "; routing needs more than 30" + deg + " and less than 65" + deg,
       "the gybe angle at 6 kts is 0.0" + deg + "; routing needs more than 110" + deg + " and at most 180" + deg,
       "the speed at 52" + deg + " in 6 kts is 0.0 kts" + slow,
       "the beat angle at 6 kts is 0.0" + deg + "; routing needs more than 30" + deg + " and less than 65" + deg},
      {"short arrays", [](TPolars& p) { p.Velocity[7].resize(5); },
       "the table is malformed: its arrays do not match its size",
       "the table is malformed: its arrays do not match its size",
       "the table is malformed: its arrays do not match its size",
       "the table is malformed: its arrays do not match its size"},
  };
  for (const FaultCase& c : cases) {
    SCOPED_TRACE(c.name);
    TPolars p = GoodTable();
    c.change(p);
    EXPECT_EQ(GetBeatFault(p), c.beat);
    EXPECT_EQ(GetRunFault(p), c.run);
    EXPECT_EQ(GetReachFault(p), c.reach);
    EXPECT_EQ(GetOwnPolarFault(p), c.own);
    // GetValidBeat holds exactly when GetBeatFault is empty.
    EXPECT_EQ(GetValidBeat(p), c.beat.empty());
  }
}

}  // namespace
}  // namespace corvane
