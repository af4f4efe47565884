/*
 * Pairs each certificate with the prediction at the same index, forms the ratio ours / certificate
 * for one wind speed and quantity, and reduces the ratios to their median and quartiles.
 * RatioTable calls SummariseRatios once per row of kRows and wind column, so each cell runs a
 * separate pass over all boats.
 */
#include "tools/datagen/polars/certificate_compare.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace corvane::vpp {

namespace {

// Needs a non-empty sorted vector. With 4 values and p = 0.5, at = 1.5, so the result is the mean
// of sorted[1] and sorted[2]. At p = 1, above is clamped to the last index.
double Quantile(const std::vector<double>& sorted, double p) {
  const double at = p * static_cast<double>(sorted.size() - 1);
  const auto below = static_cast<std::size_t>(std::floor(at));
  const std::size_t above = std::min(below + 1, sorted.size() - 1);
  const double t = at - static_cast<double>(below);
  return sorted[below] + t * (sorted[above] - sorted[below]);
}

struct TRow {
  const char* Label;
  std::size_t Quantity;
};
// The fixed-angle offsets follow kCertificateQuantities: +0 is v52, +3 is v90 and +7 is v150.
constexpr TRow kRows[] = {
    {"beat angle", kBeatAngle},
    {"beat VMG", kBeatVmg},
    {"speed at 52°", kFirstFixedAngle + 0},
    {"speed at 90°", kFirstFixedAngle + 3},
    {"speed at 150°", kFirstFixedAngle + 7},
    {"run angle", kRunAngle},
    {"run VMG", kRunVmg},
};

}  // namespace

TRatioSummary SummariseRatios(const std::vector<TCertificate>& certificates, const std::vector<TPerformance>& ours,
                              std::size_t wind, std::size_t quantity, const TCertificateFilter& keep) {
  // Predictions are matched to certificates by index alone, so the two vectors must have the same
  // length.
  if (certificates.size() != ours.size()) throw std::invalid_argument("one prediction per certificate");
  std::vector<double> ratios;
  for (std::size_t i = 0; i < certificates.size(); ++i) {
    if (keep && !keep(certificates[i])) continue;
    const double theirs = certificates[i].Performance[wind][quantity];
    const double mine = ours[i][wind][quantity];
    // Requiring the certificate value to be positive keeps zeros and NaN cells out of the
    // division.
    if (std::isfinite(theirs) && theirs > 0 && std::isfinite(mine)) ratios.push_back(mine / theirs);
  }
  TRatioSummary s;
  s.Count = static_cast<int>(ratios.size());
  if (ratios.empty()) return s;
  std::sort(ratios.begin(), ratios.end());
  s.Median = Quantile(ratios, 0.5);
  s.Lower = Quantile(ratios, 0.25);
  s.Upper = Quantile(ratios, 0.75);
  return s;
}

std::string RatioTable(const std::vector<TCertificate>& certificates, const std::vector<TPerformance>& ours,
                       const TCertificateFilter& keep) {
  std::string table = "| |";
  for (int w : kCertificateWinds) table += " " + std::to_string(w) + " kn |";
  table += "\n|---|";
  for (std::size_t w = 0; w < kCertificateWinds.size(); ++w) table += "---|";
  table += "\n";
  int boats = 0;
  for (const TRow& row : kRows) {
    table += std::string("| ") + row.Label + " |";
    for (std::size_t w = 0; w < kCertificateWinds.size(); ++w) {
      const TRatioSummary s = SummariseRatios(certificates, ours, w, row.Quantity, keep);
      // The footer reports the largest count of any cell, not one count shared by every cell.
      boats = std::max(boats, s.Count);
      char cell[48];
      std::snprintf(cell, sizeof cell, " %.2f (%.2f–%.2f) |", s.Median, s.Lower, s.Upper);
      table += s.Count > 0 ? cell : " – |";
    }
    table += "\n";
  }
  return table + "(" + std::to_string(boats) + " boats)\n";
}

}  // namespace corvane::vpp
