#pragma once
// The boat's polar table read the way routing reads it thousands of times a
// leg: for one wind speed on the water, the sailable angles (from the beat
// angle to the gybe angle, on either side) and the boat speed at any angle
// between them. The answers are those of TPackagePolars (GetBeatAngle,
// GetGybeAngle, GetReachSpeed) to the last bit; only the searches through the
// table are done once per table instead of once per question.

#include <array>
#include <vector>

#include "polars/polars.h"

namespace corvane {

// A wind speed located in the table: the two columns around it (a bound
// column stands in for its neighbouring data column) and the sailable angles
// for it.
struct TWindColumns {
  bool Sailable = false;  // inside the table's wind range
  int First = 0;          // the column at or below the wind speed
  int Second = 0;         // the column at or above it
  double WindSpeed = 0;   // knots
  double BeatAngle = 0;   // radians, true wind angle of the best VMG upwind
  double GybeAngle = 0;   // radians, the same downwind
};

class TBoatPerformance {
 public:
  explicit TBoatPerformance(const TPolars& polars);

  // The columns and sailable angles for a wind speed (knots) felt on the
  // water; Sailable false (every speed 0) outside the table's wind range, for
  // NaN and for a malformed table.
  TWindColumns ForWind(double windSpeed) const;
  // Boat speed through the water (knots) at the true wind angle |angle|
  // (radians) in that wind: GetReachSpeed.
  double Speed(const TWindColumns& wind, double angle) const;
  // The fastest speed at any sailable angle in that wind, knots: a bound for
  // how far the boat gets in a given time.
  double TopSpeed(const TWindColumns& wind) const;

 private:
  // One data column's speed against angle, a broken line through its rows in
  // order of angle, as GetReachSpeedOfColumn reads it.
  struct TColumn {
    std::vector<double> Angles;  // degrees, ascending unless a beat angle lies beyond a fixed row
    std::vector<double> Speeds;  // knots
    // The fastest the line gets anywhere from 0 to 180 degrees: an end piece
    // carried on, or a beat angle beyond the first fixed row, may go above
    // every speed of the table.
    double Top = 0;
    // For every whole degree d from 0 to 180, the piece of the broken line
    // that the scan of GetReachSpeedOfColumn starts at 0 and reaches for d:
    // a scan for an angle in [d, d + 1) starts there.
    std::vector<int> PieceAtDegree;
  };
  double ColumnSpeed(int column, double degrees) const;
  double TopOfColumn(int column) const;

  bool wellFormed_ = false;
  std::vector<double> windSpeeds_;  // every column, knots
  std::vector<double> beatAngles_;  // every column, degrees
  std::vector<double> gybeAngles_;  // every column, degrees
  double gybeAngleMax_ = 0;         // degrees
  std::vector<TColumn> columns_;    // every column; only data columns filled
};

}  // namespace corvane
