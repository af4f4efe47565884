#include "polars/polar_validity.h"

#include <array>
#include <charconv>
#include <cstddef>
#include <string>
#include <system_error>

namespace corvane {

namespace {

// Below this boat speed (knots) a column cannot be routed: the grids would
// need hours per cell and the tidal stream would dominate the boat.
constexpr double kMinimumSpeed = 2;

// The beat angle must lie strictly inside this range (degrees).
constexpr double kBeatAngleLow = 30;
constexpr double kBeatAngleHigh = 65;

// The gybe angle must be strictly above the low bound and at most the high
// one (degrees); 180 is a dead run.
constexpr double kGybeAngleLow = 110;
constexpr double kGybeAngleHigh = 180;

constexpr const char* kDegree = "\xC2\xB0";  // UTF-8

// True when the arrays are as large as nCols and nRows say and there is at
// least one data column and one fixed-angle row.
bool HasShape(const TPolars& polars) {
  if (polars.nCols < 3 || polars.nRows < 3) return false;
  const auto cols = static_cast<std::size_t>(polars.nCols);
  const auto rows = static_cast<std::size_t>(polars.nRows);
  if (polars.BeatAngles.size() < cols || polars.GybeAngles.size() < cols ||
      polars.Velocity.size() < cols) {
    return false;
  }
  for (std::size_t c = 0; c < cols; ++c) {
    if (polars.Velocity[c].size() < rows) return false;
  }
  return true;
}

// True when any data column gives a speed in a fixed-angle row; a table of
// a shape HasShape accepts.
bool CarriesReaches(const TPolars& polars) {
  for (int c = 1; c <= polars.nCols - 2; ++c) {
    for (int r = 1; r <= polars.nRows - 2; ++r) {
      if (polars.Velocity[static_cast<std::size_t>(c)][static_cast<std::size_t>(r)] != 0) return true;
    }
  }
  return false;
}

// A number in a fault, with a decimal point in every locale.
std::string Num(double value, int decimals) {
  std::array<char, 64> buffer{};
  const auto [end, error] =
      std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed, decimals);
  return error == std::errc() ? std::string(buffer.data(), end) : "?";
}

std::string Speed(double knots) { return Num(knots, 1) + " kts"; }
std::string Angle(double degrees) { return Num(degrees, 1) + kDegree; }
std::string SlowRule() { return "; routing needs more than " + Speed(kMinimumSpeed); }

// A data column by its wind speed ("10 kts"); by its number in a table too
// short to name it.
std::string ColumnName(const TPolars& polars, std::size_t col) {
  if (col < polars.WindVelocity.size()) return Num(polars.WindVelocity[col], 0) + " kts";
  return "column " + std::to_string(col);
}

constexpr const char* kMalformed = "the table is malformed: its arrays do not match its size";

// The first column whose check fails, as its fault; empty when every data
// column passes. check(column, its name) returns the column's fault or an
// empty text.
template <typename ColumnCheck>
std::string FirstFault(const TPolars& polars, ColumnCheck check) {
  if (!HasShape(polars)) return kMalformed;
  for (int c = 1; c <= polars.nCols - 2; ++c) {
    const auto col = static_cast<std::size_t>(c);
    std::string fault = check(col, ColumnName(polars, col));
    if (!fault.empty()) return fault;
  }
  return {};
}

}  // namespace

std::string GetBeatFault(const TPolars& Polars) {
  return FirstFault(Polars, [&](std::size_t col, const std::string& wind) -> std::string {
    const double angle = Polars.BeatAngles[col];
    if (!(angle > kBeatAngleLow && angle < kBeatAngleHigh)) {
      return "the beat angle at " + wind + " is " + Angle(angle) + "; routing needs more than " +
             Num(kBeatAngleLow, 0) + kDegree + " and less than " + Num(kBeatAngleHigh, 0) + kDegree;
    }
    const double speed = Polars.Velocity[col][0];
    if (!(speed > kMinimumSpeed)) return "the beat speed at " + wind + " is " + Speed(speed) + SlowRule();
    return {};
  });
}

std::string GetRunFault(const TPolars& Polars) {
  return FirstFault(Polars, [&](std::size_t col, const std::string& wind) -> std::string {
    const double angle = Polars.GybeAngles[col];
    if (!(angle > kGybeAngleLow && angle <= kGybeAngleHigh)) {
      return "the gybe angle at " + wind + " is " + Angle(angle) + "; routing needs more than " +
             Num(kGybeAngleLow, 0) + kDegree + " and at most " + Num(kGybeAngleHigh, 0) + kDegree;
    }
    const double speed = Polars.Velocity[col][static_cast<std::size_t>(Polars.nRows - 1)];
    if (!(speed > kMinimumSpeed)) return "the run speed at " + wind + " is " + Speed(speed) + SlowRule();
    return {};
  });
}

std::string GetReachFault(const TPolars& Polars) {
  return FirstFault(Polars, [&](std::size_t col, const std::string& wind) -> std::string {
    for (int r = 1; r <= Polars.nRows - 2; ++r) {
      const auto row = static_cast<std::size_t>(r);
      const double speed = Polars.Velocity[col][row];
      if (!(speed > kMinimumSpeed)) {
        const std::string angle =
            row < Polars.WindAngles.size() ? Num(Polars.WindAngles[row], 0) + kDegree : "row " + std::to_string(r);
        return "the speed at " + angle + " in " + wind + " is " + Speed(speed) + SlowRule();
      }
    }
    return {};
  });
}

bool GetValidBeat(const TPolars& Polars) { return GetBeatFault(Polars).empty(); }
bool GetValidRun(const TPolars& Polars) { return GetRunFault(Polars).empty(); }
bool GetValidReach(const TPolars& Polars) { return GetReachFault(Polars).empty(); }

std::string GetOwnPolarFault(const TPolars& Polars) {
  std::string fault = GetBeatFault(Polars);
  if (fault.empty()) fault = GetRunFault(Polars);
  if (!fault.empty() || !CarriesReaches(Polars)) return fault;
  return GetReachFault(Polars);
}

}  // namespace corvane
