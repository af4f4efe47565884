#include "routing/boat_performance.h"

#include <algorithm>
#include <cmath>

#include "core/constants.h"
#include "polars/package_polars.h"

namespace corvane {

namespace {

std::size_t At(int i) { return static_cast<std::size_t>(i); }

// The arithmetic of TMathTools::LinearFunction, so that every answer is the
// lookup's own to the bit.
double Linear(double x, double x1, double y1, double x2, double y2) {
  if (x1 == x2) return (y1 + y2) / 2;
  return y1 + (y2 - y1) * (x - x1) / (x2 - x1);
}

// Whole degrees a column's scan is remembered for (0 ... 180).
constexpr int kWholeDegrees = 180;

// The piece of a broken line through `angles` that the scan of
// GetReachSpeedOfColumn reaches for `degrees`, going on from piece `start`.
int PieceFrom(const std::vector<double>& angles, int start, double degrees) {
  const int rows = static_cast<int>(angles.size());
  int j = start;
  while (j < rows - 2 && angles[At(j + 1)] <= degrees) ++j;
  return j;
}

}  // namespace

TBoatPerformance::TBoatPerformance(const TPolars& polars) {
  wellFormed_ = PolarTableWellFormed(polars);
  if (!wellFormed_) return;
  const int cols = polars.nCols;
  const int rows = polars.nRows;
  windSpeeds_.assign(polars.WindVelocity.begin(), polars.WindVelocity.begin() + cols);
  beatAngles_.assign(polars.BeatAngles.begin(), polars.BeatAngles.begin() + cols);
  gybeAngles_.assign(polars.GybeAngles.begin(), polars.GybeAngles.begin() + cols);
  gybeAngleMax_ = polars.GybeAngleMax;
  columns_.resize(At(cols));
  const int runRow = rows - 1;
  for (int c = 1; c <= cols - 2; ++c) {
    const auto angleOf = [&](int row) {
      if (row == 0) return polars.BeatAngles[At(c)];
      if (row == runRow) return polars.GybeAngles[At(c)];
      return polars.WindAngles[At(row)];
    };
    // The run row among the fixed rows by its angle; the beat row first.
    int runPlace = runRow;
    while (runPlace > 1 && angleOf(runRow) < angleOf(runPlace - 1)) --runPlace;
    TColumn& column = columns_[At(c)];
    for (int place = 0; place < rows; ++place) {
      const int row = place < runPlace ? place : (place == runPlace ? runRow : place - 1);
      column.Angles.push_back(angleOf(row));
      column.Speeds.push_back(polars.Velocity[At(c)][At(row)]);
    }
    for (int degree = 0; degree <= kWholeDegrees; ++degree) {
      column.PieceAtDegree.push_back(PieceFrom(column.Angles, 0, degree));
    }
    column.Top = TopOfColumn(c);
  }
}

double TBoatPerformance::TopOfColumn(int column) const {
  const TColumn& c = columns_[At(column)];
  // The scan's piece changes only at a row's angle and never goes back, so
  // between neighbouring angles one straight piece holds and its largest
  // value lies at an end.
  std::vector<double> ends{0, static_cast<double>(kWholeDegrees)};
  for (const double a : c.Angles) {
    if (a > 0 && a < kWholeDegrees) ends.push_back(a);
  }
  std::sort(ends.begin(), ends.end());
  double top = 0;
  for (std::size_t i = 0; i + 1 < ends.size(); ++i) {
    const int j = PieceFrom(c.Angles, 0, (ends[i] + ends[i + 1]) / 2);
    for (const double x : {ends[i], ends[i + 1]}) {
      top = std::max(top, Linear(x, c.Angles[At(j)], c.Speeds[At(j)], c.Angles[At(j + 1)], c.Speeds[At(j + 1)]));
    }
  }
  return top;
}

TWindColumns TBoatPerformance::ForWind(double windSpeed) const {
  TWindColumns wind;
  if (!wellFormed_) return wind;
  const int cols = static_cast<int>(windSpeeds_.size());
  int k = -1;
  for (int i = 0; i <= cols - 2 && k < 0; ++i) {
    if (windSpeeds_[At(i)] <= windSpeed && windSpeed <= windSpeeds_[At(i + 1)]) k = i;
  }
  if (k < 0) return wind;
  wind.Sailable = true;
  wind.First = k;
  wind.Second = k + 1;
  wind.WindSpeed = windSpeed;
  const int firstData = 1;
  const int lastData = cols - 2;
  const auto series = [&](const std::vector<double>& values) {
    if (k < firstData) return values[At(firstData)];
    if (k >= lastData) return values[At(lastData)];
    return Linear(windSpeed, windSpeeds_[At(k)], values[At(k)], windSpeeds_[At(k + 1)], values[At(k + 1)]);
  };
  wind.BeatAngle = series(beatAngles_) * kDegreesToRadians;
  wind.GybeAngle = std::min(series(gybeAngles_), gybeAngleMax_) * kDegreesToRadians;
  return wind;
}

double TBoatPerformance::ColumnSpeed(int column, double degrees) const {
  const TColumn& c = columns_[At(column)];
  // The scan from the first piece passes every piece whose next angle is at
  // or below the angle; for an angle at or above a whole degree it passes at
  // least those it passes for that degree, so it may start from there.
  int start = 0;
  if (degrees >= 0 && degrees <= kWholeDegrees) start = c.PieceAtDegree[static_cast<std::size_t>(degrees)];
  const int j = PieceFrom(c.Angles, start, degrees);
  return Linear(degrees, c.Angles[At(j)], c.Speeds[At(j)], c.Angles[At(j + 1)], c.Speeds[At(j + 1)]);
}

double TBoatPerformance::Speed(const TWindColumns& wind, double angle) const {
  if (!wind.Sailable) return 0;
  const int lastData = static_cast<int>(windSpeeds_.size()) - 2;
  const double degrees = std::fabs(angle) * kRadiansToDegrees;
  const double first = ColumnSpeed(std::clamp(wind.First, 1, lastData), degrees);
  const double second = ColumnSpeed(std::clamp(wind.Second, 1, lastData), degrees);
  return Linear(wind.WindSpeed, windSpeeds_[At(wind.First)], first, windSpeeds_[At(wind.Second)], second);
}

double TBoatPerformance::TopSpeed(const TWindColumns& wind) const {
  if (!wind.Sailable) return 0;
  const int lastData = static_cast<int>(windSpeeds_.size()) - 2;
  // Speed interpolates between the two columns' lines, so it never passes
  // the faster of their tops.
  return std::max(columns_[At(std::clamp(wind.First, 1, lastData))].Top,
                  columns_[At(std::clamp(wind.Second, 1, lastData))].Top);
}

}  // namespace corvane
