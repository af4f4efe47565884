#pragma once
// The model's predictions against the certificates': the ratio ours /
// certificate per quantity and wind speed, summarised by its median and
// interquartile range over a set of boats.

#include <functional>
#include <string>
#include <vector>

#include "tools/datagen/polars/certificate_table.h"

namespace corvane::vpp {

struct TRatioSummary {
  double Median = 0;
  double Lower = 0;  // first quartile
  double Upper = 0;  // third quartile
  int Count = 0;     // boats with both values; the rest are skipped
};

using TCertificateFilter = std::function<bool(const TCertificate&)>;

// Over the boats the filter keeps (all without one); quartiles by linear
// interpolation between order statistics. Count 0 when no boat has both.
TRatioSummary SummariseRatios(const std::vector<TCertificate>& certificates, const std::vector<TPerformance>& ours,
                              std::size_t wind, std::size_t quantity, const TCertificateFilter& keep = {});

// A Markdown table: one row per calibrated quantity (beat angle and VMG,
// speeds at 52, 90 and 150 degrees, run angle and VMG), one column per wind
// speed, cells "median (lower–upper)".
std::string RatioTable(const std::vector<TCertificate>& certificates, const std::vector<TPerformance>& ours,
                       const TCertificateFilter& keep = {});

}  // namespace corvane::vpp
