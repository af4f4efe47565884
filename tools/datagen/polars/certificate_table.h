#pragma once
// Rating certificates in the comma-separated layout of the ORC data set used
// to calibrate the VPP: the boat's dimensions and the rating body's own
// predicted performance at 7 wind speeds. Empty cells read as NaN.

#include <array>
#include <istream>
#include <ostream>
#include <string>
#include <vector>

namespace corvane::vpp {

inline constexpr std::array<int, 7> kCertificateWinds{6, 8, 10, 12, 14, 16, 20};
// Per wind speed: beat angle and VMG, speeds at the fixed true wind angles,
// run angle and VMG (columns "<quantity>_<wind>").
inline constexpr std::array<const char*, 12> kCertificateQuantities{
    "beat_angle", "beat_vmg", "v52", "v60", "v75", "v90", "v110", "v120", "v135", "v150", "run_angle", "run_vmg"};
inline constexpr std::size_t kBeatAngle = 0;
inline constexpr std::size_t kBeatVmg = 1;
inline constexpr std::size_t kFirstFixedAngle = 2;
inline constexpr std::size_t kRunAngle = 10;
inline constexpr std::size_t kRunVmg = 11;

// [wind][quantity], NaN where unknown.
using TPerformance = std::array<std::array<double, kCertificateQuantities.size()>, kCertificateWinds.size()>;

TPerformance UnknownPerformance();

struct TCertificate {
  bool WhiteSails = false;                  // no spinnaker of either kind
  double Loa = 0, Beam = 0, Draft = 0;      // m
  double Displacement = 0;                  // kg, without crew
  double Genoa = 0, Main = 0;               // m^2
  double Spinnaker = 0, SpinnakerAsym = 0;  // m^2
  double Crew = 0;                          // kg
  double WettedSurface = 0;                 // m^2
  TPerformance Performance = UnknownPerformance();
};

// Reads every row; throws std::runtime_error on a missing column or a row
// with the wrong number of cells, naming the line.
std::vector<TCertificate> ReadCertificates(std::istream& in);

// The performance columns' header, then one line per row (NaN as an empty
// cell), with two decimals.
void WritePerformanceHeader(std::ostream& out);
void WritePerformanceRow(std::ostream& out, const TPerformance& row);

}  // namespace corvane::vpp
